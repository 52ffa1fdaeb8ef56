/*
 * Expands a composite format string in one pass from left to right, copying plain text and
 * replacing placeholders with their arguments' text. A placeholder runs to the first closing brace
 * and is split into index, alignment and number format; FormatArg::ToString then turns the chosen
 * argument into text. Malformed input is logged and copied through as written, and scanning goes
 * on behind it. The exception is an unclosed brace, where the rest of the text is copied and the
 * loop ends.
 */
#include "framework/core/TextFormat.h"

#include "framework/core/NumberFormat.h"
#include "framework/core/Utf16.h"
#include "platform/Log.h"

std::string FormatArg::ToString(std::string_view format) const {
    // The integer cases pass m_width, the byte size of the caller's type, because the value itself
    // has been widened to 64 bits. Text ignores the format, so "{0:N0}" on a string gives the
    // string unchanged.
    switch (m_kind) {
        case Kind::Signed: return numtext::FormatInt(m_signed, format, m_width);
        case Kind::Unsigned: return numtext::FormatUInt(m_unsigned, format, m_width);
        case Kind::Float: return numtext::FormatFloat(static_cast<float>(m_real), format);
        case Kind::Double: return numtext::FormatDouble(m_real, format);
        case Kind::Text: break;
    }
    return m_text;
}

namespace textformat {

namespace {
void FormatError(std::string_view format, const std::string& what) {
    eng::Log::Error("Format: " + what + " in \"" + std::string(format) + "\"");
}

bool ParseIndex(std::string_view text, int& out) {
    // Six digits at most, so the largest result is 999999 and the sum cannot overflow an int.
    // Signs and spaces are refused.
    if (text.empty() || text.size() > 6) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}
}  // namespace

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    // No room reserved beyond the format: a short text stays in the string's
    // own buffer instead of taking heap memory for every number drawn.
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            FormatError(format, "a stray \"}\"");
            out.push_back('}');
            ++i;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            FormatError(format, "an unclosed \"{\"");
            out += format.substr(i);
            break;
        }
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const std::string_view written = format.substr(i, close - i + 1);
        // Moved on before the checks, so that each continue below resumes behind the placeholder;
        // otherwise a bad one would be read again forever.
        i = close + 1;

        // The colon is looked for first, so a comma inside the number format is not taken for an
        // alignment. "{0,6:N0}" gives head "0,6" and formatText "N0", and head then splits into
        // index 0 and alignment 6.
        const size_t colon = item.find(':');
        std::string_view head = item.substr(0, colon);
        const std::string_view formatText =
            colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        int alignment = 0;
        if (size_t comma = head.find(','); comma != std::string_view::npos) {
            std::string_view a = head.substr(comma + 1);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
            const bool negative = !a.empty() && a.front() == '-';
            int width = 0;
            if (!ParseIndex(negative ? a.substr(1) : a, width)) {
                FormatError(format, "a bad alignment");
                out += written;
                continue;
            }
            alignment = negative ? -width : width;
            head = head.substr(0, comma);
        }
        while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
        int index = 0;
        if (!ParseIndex(head, index) || index >= static_cast<int>(args.size())) {
            FormatError(format, "no argument for " + std::string(written));
            out += written;
            continue;
        }
        std::string value = args[index].ToString(formatText);
        // Width counts UTF-16 units, not bytes. "Bob" with alignment -8 gets 8 - 3 = 5 spaces
        // behind it, with 8 in front; a value wider than the alignment is kept whole.
        const int pad = (alignment < 0 ? -alignment : alignment) - utf16::Length(value);
        if (pad > 0 && alignment > 0) out.append(pad, ' ');
        out += value;
        if (pad > 0 && alignment < 0) out.append(pad, ' ');
    }
    return out;
}

}  // namespace textformat
