#pragma once
// The support mail the settings popup and the rate-us prompt open: a new mail
// to the game's support address with a fixed subject and a body naming the
// player and the device, every part escaped so that no text of the player's
// or of the server's can add a header or a second address.

#include <string>
#include <string_view>

inline constexpr const char* kSupportMailSubject = "Quillon Customer Support";

// Percent-escapes outside the unreserved set, spaces as "%20" (never "+").
std::string MailEscape(std::string_view text);
// "Name : ", "PUID : " and "Device Model : " lines for the signed-in player.
std::string SupportMailBody();
// "mailto:" + address + "?subject=" + subject + "&body=" + body, each escaped;
// empty when the address does not look like a mail address.
std::string SupportMailUrl(const std::string& email, const std::string& title, const std::string& body);
// Opens the mail; refuses, with a log line, an address that is not plainly one.
bool ContactUs(const std::string& email, const std::string& title, const std::string& body);
