#pragma once
// What a device does around each frame: an input source reports its keys and
// fingers to the engine's input just before the frame's snapshot, and the
// frame renderer shows what the engine holds once the frame's work is done.
// A headless run installs neither; a desktop window is both. Nothing above the
// engine layer knows which one runs.

namespace eng {

class Engine;

class InputSource {
public:
    virtual ~InputSource() = default;
    // Called at the start of each frame, before the input snapshot.
    virtual void FeedInput(Engine& engine) = 0;
};

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Called at the end of each frame, after the scene load phase and its hooks.
    virtual void RenderFrame(Engine& engine) = 0;
};

}  // namespace eng
