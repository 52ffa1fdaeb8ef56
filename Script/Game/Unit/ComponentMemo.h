#pragma once
// The component of one kind that each pooled object was asked for, kept by
// the object's address. A pooled object is taken again and again, and finding
// its component by kind casts every component ahead of it (a monster's unit
// sits behind its transform, animator and events); the kept one answers at
// once.
//
// What it answers is what the object's own GetComponent<T> answers: the first
// component of the kind that is not waiting for its destroy. Components join
// an object at the end and leave it without reordering the rest, and a
// waiting destroy is never called off, so the first component of the kind
// stays the first until it dies or waits to be destroyed; then, and for an
// object met for the first time, the object is asked again.

#include <cstddef>

#include "framework/core/AddressIndex.h"
#include "platform/Object.h"

template <class T>
class ComponentMemo {
public:
    // Room for this many objects, so remembering them allocates nothing.
    void Reserve(size_t objects) { m_index.Reserve(objects); }

    T* Of(eng::SceneObject* object) {
        if (!object) return nullptr;
        if (const eng::Ref<T>* kept = m_index.Find(object))
            if (T* found = kept->Get(); found && found->sceneObject() == object && !found->IsDestroyPending())
                return found;
        T* found = object->GetComponent<T>();
        if (found) m_index.Set(object, eng::Ref<T>(found));
        return found;
    }

private:
    AddressIndex<eng::Ref<T>> m_index;
};
