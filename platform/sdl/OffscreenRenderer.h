#pragma once
// Draws frames with SDL's software renderer onto a surface in memory: no
// display is needed, so headless runs take screenshots with it and the
// renderer tests read its pixels.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/FrameIO.h"
#include "platform/Math.h"
#include "platform/sdl/Screenshot.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

class Painter;
class Settings;

class OffscreenRenderer : public FrameRenderer {
public:
    explicit OffscreenRenderer(std::vector<std::string> fontFiles);
    ~OffscreenRenderer() override;

    // Draws the engine's current frame at its screen size; false, logged, when it cannot.
    bool Draw(Engine& engine);
    int width() const;
    int height() const;
    // A pixel of the last drawing, in output pixels (the screen's, unless the
    // display sets an output size) from the lower left.
    Color32 PixelAt(int x, int y) const;
    bool SavePng(const std::filesystem::path& file) const;
    const Painter* painter() const { return m_painter.get(); }

    // Draws only the asked frame (drawing costs nothing on the others) and writes it.
    void RequestScreenshot(std::filesystem::path file, int64_t frame) { m_shot = {std::move(file), frame, false}; }
    const ScreenshotRequest& screenshot() const { return m_shot; }
    void RenderFrame(Engine& engine) override;

private:
    void Release();

    std::vector<std::string> m_fontFiles;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<Painter> m_painter;
    ScreenshotRequest m_shot;
};

}  // namespace eng
