#pragma once
// Templates: the game's prefabricated object trees. A template is a builder
// function under a name; instancing it makes a new scene object and lets the
// builder fill it (child objects, components, their fields). The builder works
// on an object that is not active in the hierarchy, so every component's
// fields are set before it wakes, as for an object loaded whole; the new
// instance wakes when it joins its parent.
//
// Instances are named after the template with the engine's copy suffix
// ("Name(Clone)"). Templates are owned by the resource store
// (platform/Resources.h), which registers the builders by name.

#include <functional>
#include <memory>
#include <string>

#include "platform/Object.h"

namespace eng {

// The suffix the engine gives copies of templates, sprites and other assets.
inline constexpr const char* kCopySuffix = "(Clone)";

class Template : public Object {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder builder) : m_name(std::move(name)), m_builder(std::move(builder)) {}

    const std::string& name() const { return m_name; }

    // A new instance, under the parent (local placement as the builder left
    // it) or at the scene root. Null only when no engine runs.
    SceneObject* Instantiate(Transform* parent = nullptr) const;

    // Builds the template's tree away from the scene, hands it to the visitor
    // and frees it again. No component of it wakes, enables or is destroyed
    // with hooks: this reads the template as it is stored.
    void Inspect(const std::function<void(const SceneObject& root)>& visitor) const;
    // The first component of type T on the template's root, read by the
    // reader while the tree exists; false when the root has none.
    template <class T, class Reader>
    bool ReadRootComponent(Reader&& reader) const {
        bool found = false;
        Inspect([&](const SceneObject& root) {
            if (T* c = root.GetComponent<T>()) {
                found = true;
                reader(static_cast<const T&>(*c));
            }
        });
        return found;
    }

private:
    // Builds under a new inactive holder; the caller takes the root out of it.
    SceneObject* Build(SceneObject*& holder) const;

    std::string m_name;
    Builder m_builder;
};

}  // namespace eng
