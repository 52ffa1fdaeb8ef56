#pragma once
// Handing an address to the device (the browser, the mail program, the app
// store). Only three kinds of address leave the game: "https://" web pages,
// "mailto:" with a plain address and at most a subject and a body, and
// "market://" store pages. Anything else, a local file, a script, a text that
// a program would read as an option, is refused, since the addresses come from
// server data that a hostile reply could fill.

#include <string>
#include <string_view>

namespace eng {

bool IsOpenableUrl(std::string_view url);
// A mail address of the plain form local@domain.tld, in letters, digits and
// ". _ % + -", without anything that would start a header or a second address.
bool LooksLikeMailAddress(std::string_view address);
// Percent-escapes every byte outside the unreserved set (letters, digits, "-._~").
std::string PercentEscape(std::string_view text);

// What opens an address on the device; the engine records the addresses
// and, when one is installed, passes them on.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the device could not be asked.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace eng
