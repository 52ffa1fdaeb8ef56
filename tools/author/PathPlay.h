#pragma once
// The path tool's monster set run headless on the game's monster mover: the
// set starts, each monster walks the prepared path frame by frame, finished
// monsters are parked, and the set starts again when the last one is done.

#include <memory>
#include <string>
#include <vector>

#include "tools/author/PathTool.h"
#include "tools/author/ToolCameraControl.h"

namespace author {

struct PlaySettings {
    float seconds = 10;
    // Seconds of scaled time per frame.
    float step = 1.0f / 60.0f;
};

// One line per start and per finish, in time order. Needs a running engine
// (the mover reads the frame time).
std::vector<std::string> RunPathPlay(ZM4Tool::PathTool& tool, const ZM4Tool::ToolCameraControl& camera,
                                     const std::shared_ptr<const PathInfo>& path, const PlaySettings& settings);

}  // namespace author
