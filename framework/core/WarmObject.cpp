#include "framework/core/WarmObject.h"

#include <cstddef>

#include "framework/core/PoolManager.h"
#include "platform/Object.h"

namespace {

void Ask(const void* address) { __builtin_prefetch(address, 1, 3); }

// A transform's fields reach past its first line (placement, then the child list).
constexpr std::ptrdiff_t kTransformLines = 3;
constexpr std::ptrdiff_t kLine = 64;

}  // namespace

void WarmParkedObject(const eng::SceneObject* object, int depth) {
    if (!object) return;
    // The object's own line is read here anyway: its component list and transform.
    const auto& components = object->components();
    Ask(object->Life().get());
    for (const auto& c : components) Ask(c.get());
    const eng::Transform* t = object->transform();
    for (std::ptrdiff_t line = 1; line < kTransformLines; ++line) Ask(reinterpret_cast<const char*>(t) + kLine * line);
    // Each component's handle block, as the component's own line arrives.
    for (const auto& c : components) Ask(c->Life().get());
    if (depth <= 0) return;
    for (const eng::Transform* child : t->children()) WarmParkedObject(child->sceneObject(), depth - 1);
}

void WarmNextTake(const PoolGroup* group) {
    if (group && !group->m_stackUnuseResource.empty())
        WarmParkedObject(group->m_stackUnuseResource.back()->GetGameObject());
}
