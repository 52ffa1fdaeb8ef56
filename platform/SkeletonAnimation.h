#pragma once
// The skeletal 2D animation runtime as a small state model: an animation set
// on a track (by name, looping or not) gives a track entry whose time scale
// the caller then sets. Nothing is drawn; every set is recorded, and each
// track's current animation can be read (tests, the window's overlay).

#include <deque>
#include <map>
#include <string>

#include "platform/Object.h"

namespace eng {

struct SkeletonTrackEntry {
    int trackIndex = 0;
    std::string animationName;
    bool loop = false;
    float timeScale = 1.0f;
};

class SkeletonAnimationState {
public:
    // The new entry stays valid for the state's life (entries are never moved).
    SkeletonTrackEntry* SetAnimation(int trackIndex, const std::string& animationName, bool loop) {
        m_entries.push_back({trackIndex, animationName, loop, 1.0f});
        m_current[trackIndex] = &m_entries.back();
        return &m_entries.back();
    }
    // Null for a track nothing was set on.
    const SkeletonTrackEntry* GetCurrent(int trackIndex) const {
        auto it = m_current.find(trackIndex);
        return it == m_current.end() ? nullptr : it->second;
    }
    // Every entry made, in order.
    const std::deque<SkeletonTrackEntry>& entries() const { return m_entries; }

private:
    std::deque<SkeletonTrackEntry> m_entries;
    std::map<int, const SkeletonTrackEntry*> m_current;
};

// The component a skeletal model carries.
class SkeletonAnimation : public Component {
public:
    SkeletonAnimationState& AnimationState() { return m_state; }
    const SkeletonAnimationState& AnimationState() const { return m_state; }

private:
    SkeletonAnimationState m_state;
};

}  // namespace eng
