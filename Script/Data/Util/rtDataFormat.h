#pragma once
// Composite formatting of the engine's messages: "{0}" ... "{N}" are replaced by
// the arguments in order, "{{" and "}}" stand for single braces. A placeholder
// whose number has no argument is kept as it stands, so a bad format never throws.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tamrelData {

std::string rtDataFormat(std::string_view format, const std::vector<std::string>& args);
inline std::string rtDataFormat(std::string_view format, std::initializer_list<std::string> args) {
    return rtDataFormat(format, std::vector<std::string>(args));
}

// Shortest text that reads back as the same double ("0", "2.5", "-1E-05" style is not used: "1e-05").
std::string rtDataNumberText(double value);

// Writes one line to the process's standard output (the engine's console).
void rtDataConsoleWrite(std::string_view line);

// The current local date and time as text ("2026-12-26T10:38:22+09:00"), from the running
// engine's wall clock when there is one, else from the system clock.
std::string rtDataNowText();

}  // namespace tamrelData
