/*
 * Filters zeros from integer lists, copies checked byte ranges and fills brace placeholders in one
 * pass over the text.
 */
#include "framework/core/SocketUtils.h"

#include <cstring>
#include <stdexcept>

namespace OstrelSocket {

namespace {
template <class T>
std::vector<T> Listed(std::span<const T> values, bool validOnly) {
    std::vector<T> out;
    for (T v : values)
        if (!validOnly || v != 0) out.push_back(v);
    return out;
}
}  // namespace

std::vector<uint64_t> SocketUtils::ToList(std::span<const uint64_t> values, bool validOnly) {
    return Listed(values, validOnly);
}

std::vector<uint32_t> SocketUtils::ToList(std::span<const uint32_t> values, bool validOnly) {
    return Listed(values, validOnly);
}

void SocketUtils::Copy(std::span<const uint8_t> source, int sourceOffset, std::span<uint8_t> target, int targetOffset,
                       int count) {
    // An empty span whose data is null throws here, even for a count of 0.
    if (!source.data() || !target.data()) throw std::invalid_argument("SocketUtils.Copy: missing array");
    if (sourceOffset < 0 || targetOffset < 0 || count < 0)
        throw std::invalid_argument("SocketUtils.Copy: negative offset or count");
    // The signs are checked first, since a negative number cast to size_t would become huge.
    if (static_cast<size_t>(sourceOffset) + static_cast<size_t>(count) > source.size() ||
        static_cast<size_t>(targetOffset) + static_cast<size_t>(count) > target.size())
        throw std::invalid_argument("SocketUtils.Copy: range past the end of its array");
    // Source and target may overlap in the same array, which memmove allows.
    if (count > 0) std::memmove(target.data() + targetOffset, source.data() + sourceOffset, static_cast<size_t>(count));
}

std::string SocketUtils::FormatOptList(std::string_view text, std::string_view optional,
                                       const std::vector<std::string>& parameters) {
    std::string out;
    size_t next = 0;
    bool open = false;
    size_t start = 0;
    for (char c : text) {
        if (c == '{') {
            open = true;
            // Remembers where the brace went in the output, so that a closing brace can cut the
            // placeholder off again; a second opening brace starts over.
            start = out.size();
            out += c;
        } else if (open && c >= '0' && c <= '9') {
            out += c;
        } else if (open && c == '}') {
            out.resize(start);
            // The text "{1}/{}" with the single parameter 5 and the optional text "-" gives "5/-".
            out += next < parameters.size() ? parameters[next++] : std::string(optional);
            open = false;
        } else {
            out += c;
            open = false;
        }
    }
    return out;
}

}  // namespace OstrelSocket
