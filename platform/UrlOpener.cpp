/*
 * Decides by text alone whether an address may be opened, and escapes text for use inside one.
 * IsOpenableUrl first checks the characters of the whole address, then branches on its exact
 * lower-case scheme prefix. The mail branch splits at the first '?' and passes the halves to
 * LooksLikeMailAddress and IsMailQuery. PercentEscape produces just what IsEscapedValue accepts,
 * so a subject or body should go through it before the address is put together.
 */
#include "platform/UrlOpener.h"

#include <array>

namespace eng {

namespace {

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsUnreserved(char c) { return IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Printable ASCII without spaces, quotes, angle brackets or a backslash:
// nothing a program reading the address could take apart differently.
bool IsPlainUrlText(std::string_view text) {
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        // The bounds also refuse control characters, DEL and every byte of a non-ASCII UTF-8
        // character; such text has to be percent-escaped first.
        if (c <= 0x20 || c >= 0x7F || ch == '"' || ch == '\'' || ch == '<' || ch == '>' || ch == '\\' || ch == '`')
            return false;
    }
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsHex(char h) { return (h >= '0' && h <= '9') || (h >= 'A' && h <= 'F') || (h >= 'a' && h <= 'f'); }

// Unreserved characters and complete "%XX" escapes only.
bool IsEscapedValue(std::string_view value) {
    for (size_t i = 0; i < value.size(); ++i) {
        if (IsUnreserved(value[i])) continue;
        // Both digits must exist before they are read: "%41" passes, while "%4" at the end is
        // refused by the length test.
        if (value[i] != '%' || i + 2 >= value.size() || !IsHex(value[i + 1]) || !IsHex(value[i + 2])) return false;
        i += 2;
    }
    return true;
}

// "subject=…&body=…": each at most once, values fully escaped.
bool IsMailQuery(std::string_view query) {
    bool subject = false, body = false;
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view part = query.substr(0, amp);
        // The last part has no '&' after it, so the rest becomes empty and ends the loop. An empty
        // query never enters the loop and passes.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        size_t eq = part.find('=');
        if (eq == std::string_view::npos) return false;
        std::string_view name = part.substr(0, eq);
        // An unknown name also binds to the body flag here, but the name test on the next line
        // refuses it before the flag is set.
        bool& seen = name == "subject" ? subject : body;
        if ((name != "subject" && name != "body") || seen) return false;
        seen = true;
        if (!IsEscapedValue(part.substr(eq + 1))) return false;
    }
    return true;
}

}  // namespace

bool LooksLikeMailAddress(std::string_view address) {
    size_t at = address.find('@');
    // Exactly one '@', with something in front of it.
    if (at == 0 || at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) return false;
    std::string_view local = address.substr(0, at), domain = address.substr(at + 1);
    for (char c : local)
        if (!IsAlnum(c) && c != '.' && c != '_' && c != '%' && c != '+' && c != '-') return false;
    size_t dot = domain.rfind('.');
    // The last dot needs text on both sides, so "a@host" and "a@host." both fail.
    if (domain.empty() || dot == 0 || dot == std::string_view::npos || dot + 1 == domain.size()) return false;
    for (char c : domain)
        if (!IsAlnum(c) && c != '.' && c != '-') return false;
    return domain.front() != '-' && domain.find("..") == std::string_view::npos;
}

std::string PercentEscape(std::string_view text) {
    static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string out;
    // Three characters per byte is the worst case, so the string never grows while it is filled.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        if (IsUnreserved(ch)) {
            out += ch;
            continue;
        }
        // Where char is signed, a byte from 0x80 up would be negative and c >> 4 would index
        // outside kHex. As unsigned, 0xC3 gives "%C3".
        auto c = static_cast<unsigned char>(ch);
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

bool IsOpenableUrl(std::string_view url) {
    if (!IsPlainUrlText(url)) return false;
    if (StartsWith(url, "https://")) {
        std::string_view rest = url.substr(8);
        // The host ends at the first of these, or at the end of the text, so an '@' later in the
        // path or query is allowed.
        size_t end = rest.find_first_of("/?#");
        std::string_view host = rest.substr(0, end);
        // A host, optionally with a port; no credentials in front of it.
        return !host.empty() && host.find('@') == std::string_view::npos && host.front() != '-';
    }
    // The prefix is 9 characters long, so something must follow it.
    if (StartsWith(url, "market://")) return url.size() > 9 && url.find('@') == std::string_view::npos;
    if (StartsWith(url, "mailto:")) {
        std::string_view rest = url.substr(7);
        size_t q = rest.find('?');
        if (!LooksLikeMailAddress(rest.substr(0, q))) return false;
        return q == std::string_view::npos || IsMailQuery(rest.substr(q + 1));
    }
    return false;
}

}  // namespace eng
