#pragma once
// A pooled instance of a template and its component of one kind, through the
// caller's note of the template's pool group: what ObjectPoolManager's
// CreateObject followed by GetComponent<T> gives, without the look-up of the
// group by name while the note holds, nor the search of the object's
// components (the pool's record keeps the component it found the first time).
// Spawns, their shadows and the items deaths drop take every unit this way.

#include <string>

#include "framework/core/PoolGroupNote.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/WarmObject.h"

template <class T>
struct PooledTake {
    eng::SceneObject* object = nullptr;
    // Null when the instance has no component of the kind.
    T* component = nullptr;
    // The group the instance came from, to hand it back to.
    PoolGroup* group = nullptr;
};

template <class T>
PooledTake<T> TakePooled(const std::string& templateName, PoolGroupNote& note) {
    // Made as CreateObject makes a group the name has none of.
    PoolGroup* group = ObjectPoolManager::GroupOf(templateName, note, true);
    Pool* taken = group ? group->AddResource(templateName) : nullptr;
    // Units come in bursts too (a rank of five, the items a rank's deaths drop).
    WarmNextTake(group);
    eng::SceneObject* object = taken ? taken->GetGameObject() : nullptr;
    if (!object) return {nullptr, nullptr, group};
    return {object, taken->KeptComponent<T>(), group};
}
