#pragma once
// Pool of plain objects (not scene objects): the objects in use in an ordered
// active list, recycled objects on a stack (the last recycled is reused first)
// and an optional factory for new ones. Objects are shared, so one that the
// pool forgets (Remove) stays alive for whoever still holds it. The pool never
// resets an object: a recycled one comes back as it was left.
//
// Each object the pool has seen keeps a note of whether it waits, so that
// recycling one already waiting does nothing (it can never be handed out
// twice) without a search of the stack. A caller walking the active list can
// recycle entries in place (RecycleAt) and close the gaps afterwards
// (Compact, or CompactSparse once they are half the list), keeping the order;
// until then the active list holds null entries and its readers pass them over.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/AddressIndex.h"

template <class T>
class ClassPoolManager {
public:
    using Ptr = std::shared_ptr<T>;

    ClassPoolManager() = default;

    // The factory used when no recycled object is left; an empty function removes it.
    void SetEvent(std::function<Ptr()> factory) { EventCreateClass = std::move(factory); }

    // A recycled object when there is one, else a new one; it joins the end of the active list.
    Ptr Pop() {
        Ptr object;
        if (!m_stackInactive.empty()) {
            object = std::move(m_stackInactive.back());
            m_stackInactive.pop_back();
        } else {
            if (EventCreateClass) object = EventCreateClass();
            // A factory that hands back nothing, or an object already in use or waiting,
            // must not put one object in the lists twice.
            if (!object || IsActive(object.get()) || IsWaiting(object.get())) object = std::make_shared<T>();
        }
        m_mapWaiting.Set(object.get(), false);
        m_listActive.push_back(object);
        return object;
    }

    // Forgets the object for good: it leaves the active list without being recycled.
    void Remove(const T* object) {
        auto it = std::find_if(m_listActive.begin(), m_listActive.end(),
                               [object](const Ptr& p) { return p.get() == object; });
        if (it != m_listActive.end()) {
            m_listActive.erase(it);
            m_mapWaiting.Erase(object);
        }
    }
    void Remove(const Ptr& object) { Remove(object.get()); }

    // Recycles the active entry at the index; nothing past the end.
    void RemoveAt(size_t index) {
        if (index >= m_listActive.size()) return;
        if (!m_listActive[index] && m_nHoles > 0) --m_nHoles;
        Recycle(m_listActive[index]);
        m_listActive.erase(m_listActive.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // Recycles the active entry at the index and leaves its slot empty (null) until Compact.
    void RecycleAt(size_t index) {
        if (index >= m_listActive.size() || !m_listActive[index]) return;
        Recycle(m_listActive[index]);
        m_listActive[index].reset();
        ++m_nHoles;
    }
    // Closes the slots RecycleAt emptied, keeping the order of the rest.
    void Compact() {
        if (m_nHoles > 0) std::erase(m_listActive, nullptr);
        m_nHoles = 0;
    }
    // The same once the emptied slots are half the list (each closing then pays for as many
    // recycles as it moves entries), or the list is full (so Pop does not make it grow).
    void CompactSparse() {
        if (m_nHoles > 0 && (2 * m_nHoles >= m_listActive.size() || m_listActive.size() == m_listActive.capacity()))
            Compact();
    }
    // Slots emptied and not yet closed.
    size_t GetHoleCount() const { return m_nHoles; }

    // Room for this many objects in all, made now (with the factory) and waiting, so a
    // steady use up to that many allocates nothing.
    void Reserve(size_t count) {
        m_listActive.reserve(count);
        m_stackInactive.reserve(count);
        m_mapWaiting.Reserve(count);
        while (m_listActive.size() + m_stackInactive.size() < count) {
            Ptr object = EventCreateClass ? EventCreateClass() : nullptr;
            if (!object || IsActive(object.get()) || IsWaiting(object.get())) object = std::make_shared<T>();
            m_mapWaiting.Set(object.get(), true);
            m_stackInactive.push_back(std::move(object));
        }
    }

    // Recycles every active entry in list order, so the last active ends on top.
    void Init() {
        for (auto& object : m_listActive) Recycle(object);
        m_listActive.clear();
        m_nHoles = 0;
    }

    // The live list, not a copy. Callers iterate it and may clear it; they must
    // not change it while the pool does.
    std::vector<Ptr>& GetActiveList() { return m_listActive; }
    const std::vector<Ptr>& GetActiveList() const { return m_listActive; }
    Ptr GetActiveFirst() const { return m_listActive.empty() ? nullptr : m_listActive.front(); }
    Ptr GetActiveAt(size_t index) const { return index < m_listActive.size() ? m_listActive[index] : nullptr; }
    int GetActiveCount() const { return static_cast<int>(m_listActive.size() - m_nHoles); }
    size_t GetMadeCount() const { return m_listActive.size() - m_nHoles + m_stackInactive.size(); }

    std::function<Ptr()> EventCreateClass;

private:
    bool IsActive(const T* object) const {
        return std::any_of(m_listActive.begin(), m_listActive.end(),
                           [object](const Ptr& p) { return p.get() == object; });
    }
    bool IsWaiting(const T* object) {
        const bool* waiting = m_mapWaiting.Find(object);
        return waiting && *waiting;
    }
    void Recycle(const Ptr& object) {
        if (!object) return;
        if (bool* waiting = m_mapWaiting.Find(object.get())) {
            if (*waiting) return;
            *waiting = true;
        } else {
            m_mapWaiting.Set(object.get(), true);
        }
        m_stackInactive.push_back(object);
    }

    std::vector<Ptr> m_listActive;
    size_t m_nHoles = 0;
    std::vector<Ptr> m_stackInactive;
    // Whether each object seen waits on the stack (an entry is made once per object),
    // in one flat table: recycling reads one slot, not a node of a hash map.
    AddressIndex<bool> m_mapWaiting;
};
