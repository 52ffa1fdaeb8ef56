#pragma once
// Static configuration that starts from a settings value of the running
// engine: read once per engine run, so a replaced value lasts until the next
// run begins (a new engine is a new run, as in tests).

#include <cstdint>
#include <string>

#include "platform/Engine.h"

// Reads the text setting into the value when a new engine run has begun since
// `run` was last set, and returns true; false when this run already read it.
// With no engine running the value becomes "".
inline bool ReadSettingOncePerRun(uint64_t& run, const char* path, std::string& value) {
    uint64_t current = eng::Engine::RunId();
    if (run == current) return false;
    run = current;
    eng::Engine* engine = eng::Engine::Current();
    value = engine ? engine->settings().GetString(path) : "";
    return true;
}
