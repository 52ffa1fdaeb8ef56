#pragma once
// Builds value-list texts such as "(1,a,b),(2,c)" from elements that append
// the texts of their own values.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tamrelData {

class GenerateValueToString {
public:
    virtual ~GenerateValueToString() = default;
    virtual void AppendString(std::vector<std::string>& texts) const = 0;

    // "(" + the texts joined by "," + ")".
    std::string GenerateElement() const;
    // "(" + serialTeam + "," + the texts joined by "," + ")"; with no texts it ends in ",)".
    std::string GenerateElement(int64_t serialTeam) const;

    // (1),(2): each value in parentheses; empty for an empty list.
    static std::string GenerateValuesString(const std::vector<int64_t>& values);
    // (1,5),(2,6): each pair in parentheses, in the map's order.
    static std::string GenerateValuesString(const std::map<int64_t, int64_t>& values);

    // Every element's GenerateElement joined by ","; elements may be held by value or by pointer.
    template <class Element>
    static std::string GenerateValuesString(const std::vector<Element>& elements) {
        std::string out;
        for (const auto& e : elements) {
            if (!out.empty()) out += ',';
            out += Deref(e).GenerateElement();
        }
        return out;
    }
    template <class Element>
    static std::string GenerateValuesString(int64_t serialTeam, const std::vector<Element>& elements) {
        std::string out;
        for (const auto& e : elements) {
            if (!out.empty()) out += ',';
            out += Deref(e).GenerateElement(serialTeam);
        }
        return out;
    }

private:
    template <class Element>
    static const GenerateValueToString& Deref(const Element& e) {
        // Raw and smart pointers alike.
        if constexpr (requires { *e; }) {
            return *e;
        } else {
            return e;
        }
    }
};

}  // namespace tamrelData
