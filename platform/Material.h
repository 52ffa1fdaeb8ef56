#pragma once
// Shaders and materials: nothing is drawn, so a shader is its name and a
// material the shader it uses.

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
};

}  // namespace eng
