#include "Script/Data/Util/GenerateValueToString.h"

namespace tamrelData {

namespace {
std::string Join(const std::vector<std::string>& texts) {
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) out += ',';
        out += texts[i];
    }
    return out;
}

// "(" + inner + ")" by appending: the operator+ form with a leading literal
// trips a false -Wrestrict in GCC 12's optimised builds.
std::string Parenthesised(const std::string& inner) {
    std::string out = "(";
    out += inner;
    out += ')';
    return out;
}
}  // namespace

std::string GenerateValueToString::GenerateElement() const {
    std::vector<std::string> texts;
    AppendString(texts);
    return Parenthesised(Join(texts));
}

std::string GenerateValueToString::GenerateElement(int64_t serialTeam) const {
    std::vector<std::string> texts;
    AppendString(texts);
    return Parenthesised(std::to_string(serialTeam) + "," + Join(texts));
}

std::string GenerateValueToString::GenerateValuesString(const std::vector<int64_t>& values) {
    std::string out;
    for (int64_t v : values) {
        if (!out.empty()) out += ',';
        out += Parenthesised(std::to_string(v));
    }
    return out;
}

std::string GenerateValueToString::GenerateValuesString(const std::map<int64_t, int64_t>& values) {
    std::string out;
    for (const auto& [key, value] : values) {
        if (!out.empty()) out += ',';
        out += Parenthesised(std::to_string(key) + "," + std::to_string(value));
    }
    return out;
}

}  // namespace tamrelData
