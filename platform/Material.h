#pragma once
// Shaders and materials: nothing is drawn, so a shader is its name and a
// material the shader it uses with the named float values a shader would read.

#include <map>
#include <string>

namespace eng {

// A shader is known by name; Find gives the one shared shader of that name.
class Shader {
public:
    explicit Shader(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }
    static const Shader* Find(const std::string& name);

private:
    std::string m_name;
};

struct Material {
    const Shader* shader = nullptr;
    std::map<std::string, float> floats;

    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    // 0 for a value never set.
    float GetFloat(const std::string& name) const {
        auto it = floats.find(name);
        return it == floats.end() ? 0.0f : it->second;
    }
    bool HasFloat(const std::string& name) const { return floats.count(name) != 0; }
};

}  // namespace eng
