/*
 * Builds a template's tree under an inactive holder, then either moves the root out as a live
 * instance or lends it to a visitor, and destroys the holder before returning.
 */
#include "platform/Template.h"

#include "platform/Engine.h"

namespace eng {

SceneObject* Template::Build(SceneObject*& holder) const {
    Engine& engine = Engine::Get();
    holder = engine.CreateObject("[template " + m_name + "]");
    // Must come before the root is created: anything the builder adds is then inactive in the
    // hierarchy from the start.
    holder->SetActive(false);
    SceneObject* root = engine.CreateObject(m_name, holder->transform());
    if (m_builder) Engine::Guard(("build template " + m_name).c_str(), nullptr, [&] { m_builder(*root); });
    return root;
}

SceneObject* Template::Instantiate(Transform* parent) const {
    if (!Engine::Current()) return nullptr;
    SceneObject* holder = nullptr;
    SceneObject* root = Build(holder);
    root->SetName(m_name + kCopySuffix);
    root->transform()->SetParent(parent, false);
    // The root has already left; destroyed any earlier, the holder would take the new instance
    // with it.
    Engine::Get().DestroyImmediate(holder);
    return root;
}

void Template::Inspect(const std::function<void(const SceneObject& root)>& visitor) const {
    if (!Engine::Current()) return;
    SceneObject* holder = nullptr;
    SceneObject* root = Build(holder);
    Engine::Guard(("inspect template " + m_name).c_str(), nullptr, [&] { visitor(*root); });
    Engine::Get().DestroyImmediate(holder);
}

}  // namespace eng
