#pragma once
// A picture of one frame, written as PNG from whatever a renderer shows.

#include <cstdint>
#include <filesystem>

struct SDL_Renderer;

namespace eng {

class Engine;

struct ScreenshotRequest {
    std::filesystem::path file;
    int64_t frame = 0;  // 0: none asked
    bool written = false;

    bool Due(int64_t current) const { return frame > 0 && !written && current == frame; }
};

// Reads back what the renderer drew and writes it as PNG (through a temporary
// file and a rename, so a reader never sees half a picture); false, logged,
// when it cannot.
bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file);
// The picture and, beside it, the frame's widget list (platform/WidgetList.h).
bool SaveScreenshot(Engine& engine, SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace eng
