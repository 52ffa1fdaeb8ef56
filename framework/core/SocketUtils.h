#pragma once
// Small helpers beside the socket client.

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace OstrelSocket {

class SocketUtils {
public:
    // The entries in order; with validOnly, zeros are skipped.
    static std::vector<uint64_t> ToList(std::span<const uint64_t> values, bool validOnly = false);
    static std::vector<uint32_t> ToList(std::span<const uint32_t> values, bool validOnly = false);
    // Copies count bytes; std::invalid_argument for a missing array, a
    // negative number or a range past the end of its array.
    static void Copy(std::span<const uint8_t> source, int sourceOffset, std::span<uint8_t> target, int targetOffset,
                     int count);
    // Braces holding nothing or only digits are placeholders, filled with the
    // parameters in order (the number is ignored), then with the optional
    // text once they are used up; any other braces stay as written.
    template <class... Args>
    static std::string FormatOpt(std::string_view text, std::string_view optional, const Args&... parameters) {
        std::vector<std::string> list;
        (list.push_back(ToText(parameters)), ...);
        return FormatOptList(text, optional, list);
    }
    static std::string FormatOptList(std::string_view text, std::string_view optional,
                                     const std::vector<std::string>& parameters);

private:
    template <class T>
    static std::string ToText(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

}  // namespace OstrelSocket
