/*
 * Writes elements, numbers and pairs as parenthesised groups, with the element texts supplied by
 * the derived class's AppendString. Texts are copied as they are, without escaping, so a comma
 * inside one looks like a separator.
 */
#include "Script/Data/Util/GenerateValueToString.h"

namespace tamrelData {

namespace {
std::string Join(const std::vector<std::string>& texts) {
    std::string out;
    // The comma goes before every text but the first, so an empty list gives an empty string.
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) out += ',';
        out += texts[i];
    }
    return out;
}
}  // namespace

std::string GenerateValueToString::GenerateElement() const {
    std::vector<std::string> texts;
    AppendString(texts);
    return "(" + Join(texts) + ")";
}

std::string GenerateValueToString::GenerateElement(int64_t serialTeam) const {
    std::vector<std::string> texts;
    AppendString(texts);
    return "(" + std::to_string(serialTeam) + "," + Join(texts) + ")";
}

std::string GenerateValueToString::GenerateValuesString(const std::vector<int64_t>& values) {
    std::string out;
    for (int64_t v : values) {
        // Empty only before the first value, since each value adds at least its parentheses.
        if (!out.empty()) out += ',';
        out += "(" + std::to_string(v) + ")";
    }
    return out;
}

std::string GenerateValueToString::GenerateValuesString(const std::map<int64_t, int64_t>& values) {
    std::string out;
    for (const auto& [key, value] : values) {
        if (!out.empty()) out += ',';
        out += "(" + std::to_string(key) + "," + std::to_string(value) + ")";
    }
    return out;
}

}  // namespace tamrelData
