#pragma once
// Small helpers shared by the UI library's tests.

#include "platform/UI.h"
#include "platform/testing/TestEngine.h"

namespace uitest {

// Quarter-second frames: exact in binary, so timed values land exactly.
inline eng::test::TestEngineOptions QuarterSecondFrames() {
    eng::test::TestEngineOptions o;
    o.frameStep = 0.25f;
    return o;
}

// An object with a UI rectangle of the given size.
inline eng::SceneObject* MakeUI(eng::Engine& e, const char* name, eng::Transform* parent = nullptr,
                                eng::Vector2 size = {100, 100}) {
    eng::SceneObject* o = e.CreateObject(name, parent);
    eng::UIRect::Of(o)->SetSize(size);
    return o;
}

}  // namespace uitest
