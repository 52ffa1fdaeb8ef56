/*
 * Makes the texts of the engine's messages: filled-in formats, numbers and the local time. Formats
 * are scanned once and arguments are copied in unscanned, so braces inside an argument stay as
 * they are.
 */
#include "Script/Data/Util/rtDataFormat.h"

#include <charconv>
#include <cstdio>

#include "platform/Clock.h"
#include "platform/DateTimeText.h"
#include "platform/Engine.h"

namespace tamrelData {

std::string rtDataFormat(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" even when an
        // argument 0 exists.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                size_t n = 0;
                auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
                // The whole text between the braces must be a number with an argument. With one
                // argument "{0}" is replaced, while "{1}" and "{0:x}" fall through and are copied
                // character by character.
                if (ec == std::errc() && end == digits.data() + digits.size() && n < args.size()) {
                    out += args[n];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

std::string rtDataNumberText(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("NaN");
}

void rtDataConsoleWrite(std::string_view line) {
    std::string text(line);
    // Text and newline go out in one write, and the flush shows the line at once even when the
    // output is a pipe.
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::string rtDataNowText() {
    eng::DateTime now;
    if (eng::Engine* engine = eng::Engine::Current()) {
        now = engine->clock().NowLocal();
    } else {
        now = eng::SystemClock().NowLocal();
    }
    return eng::ToIsoString(now);
}

}  // namespace tamrelData
