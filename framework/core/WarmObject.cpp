#include "framework/core/WarmObject.h"

#include <cstddef>

#include "framework/core/PoolManager.h"
#include "platform/Object.h"

namespace {

void Ask(const void* address) { __builtin_prefetch(address, 1, 3); }

// A transform's fields reach past its first line (placement, then the child list).
constexpr std::ptrdiff_t kTransformLines = 3;
constexpr std::ptrdiff_t kLine = 64;

// Every line a wake of the object reads, in the order a warm asks for them (each component's
// handle block last: reading it needs the component's own line).
template <class Visit>
void VisitParkedLines(const eng::SceneObject* object, int depth, Visit& visit) {
    if (!object) return;
    const auto& components = object->components();
    visit(object->Life().get());
    for (const auto& c : components) visit(c.get());
    const eng::Transform* t = object->transform();
    for (std::ptrdiff_t line = 1; line < kTransformLines; ++line)
        visit(reinterpret_cast<const char*>(t) + kLine * line);
    for (const auto& c : components) visit(c->Life().get());
    if (depth <= 0) return;
    for (const eng::Transform* child : t->children()) VisitParkedLines(child->sceneObject(), depth - 1, visit);
}

}  // namespace

void WarmParkedObject(const eng::SceneObject* object, int depth) {
    auto ask = [](const void* at) { Ask(at); };
    VisitParkedLines(object, depth, ask);
}

void WarmNextTake(const PoolGroup* group) {
    if (group && !group->m_stackUnuseResource.empty())
        WarmParkedObject(group->m_stackUnuseResource.back()->GetGameObject());
}

void ParkedLines::Note(const eng::SceneObject* object, int depth) {
    auto add = [this](const void* at) { Add(at); };
    VisitParkedLines(object, depth, add);
}

void ParkedLines::NoteBytes(const void* at, uint32_t bytes) {
    const auto* first = static_cast<const char*>(at);
    for (uint32_t offset = 0; offset < bytes; offset += kLine) Add(first + offset);
}

void ParkedLines::Ask() const {
    for (uint32_t i = 0; i < m_count; ++i) ::Ask(m_lines[i]);
}
