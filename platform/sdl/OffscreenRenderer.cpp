/*
 * Keeps a surface, a software renderer on it and a painter on that, built by the first Draw and
 * rebuilt when the output size changes. RenderFrame is the path for a requested screenshot: it
 * draws only when the asked frame comes up, then saves from the same renderer. The pixel and size
 * readers look at the surface the last Draw left, and answer zero before there is one.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/Painter.h"

namespace eng {

OffscreenRenderer::OffscreenRenderer(std::vector<std::string> fontFiles) : m_fontFiles(std::move(fontFiles)) {}

OffscreenRenderer::~OffscreenRenderer() { Release(); }

// Frees in reverse order of creation, as each object uses the next. The pointers are cleared so
// that Draw can build anew and the destructor can call this again.
void OffscreenRenderer::Release() {
    m_painter.reset();  // its textures belong to the renderer
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    m_renderer = nullptr;
    m_surface = nullptr;
}

bool OffscreenRenderer::Draw(Engine& engine) {
    const Display& display = engine.display();
    // The picture is the output's size, the screen stretched over it as a window shows it.
    int w = display.OutputWidth(), h = display.OutputHeight();
    // A refused size returns before Release, so the previous drawing stays readable.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || display.screenWidth <= 0 || display.screenHeight <= 0) {
        Log::Error("Off-screen drawing: the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                   ", the screen " + std::to_string(display.screenWidth) + " x " +
                   std::to_string(display.screenHeight));
        return false;
    }
    // An unchanged size keeps the painter and with it the pictures and texts it has cached.
    if (!m_surface || m_surface->w != w || m_surface->h != h) {
        Release();
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        if (!m_renderer) {
            Log::Error(std::string("Off-screen drawing cannot start: ") + SDL_GetError());
            Release();
            return false;
        }
        m_painter = std::make_unique<Painter>(m_renderer, m_fontFiles);
    }
    m_painter->Paint(engine, display.screenWidth, display.screenHeight);
    SDL_RenderPresent(m_renderer);
    return true;
}

int OffscreenRenderer::width() const { return m_surface ? m_surface->w : 0; }
int OffscreenRenderer::height() const { return m_surface ? m_surface->h : 0; }

Color32 OffscreenRenderer::PixelAt(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return {};
    // Surface rows count from the top: with a height of 600, y = 0 reads row 599.
    int row = m_surface->h - 1 - y;
    // The pitch is in bytes and may include padding, so the row is found in bytes before the cast
    // to pixels.
    auto* line = reinterpret_cast<const uint8_t*>(m_surface->pixels) + static_cast<ptrdiff_t>(row) * m_surface->pitch;
    Uint32 p = reinterpret_cast<const Uint32*>(line)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, m_surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file) const {
    return m_renderer && SaveRendererPng(m_renderer, file);
}

void OffscreenRenderer::RenderFrame(Engine& engine) {
    if (!m_shot.Due(engine.time().frameCount)) return;
    // After a failure written stays false, but Due matches only the one frame number, so later
    // frames do not try again.
    m_shot.written = Draw(engine) && SaveScreenshot(engine, m_renderer, m_shot.file);
}

}  // namespace eng
