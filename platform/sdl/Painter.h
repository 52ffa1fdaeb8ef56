#pragma once
// Paints a frame's draw list (platform/DrawList.h) onto an SDL renderer, be
// it a window's or a software one on an off-screen surface. Pictures come
// from the content folder ("<texture path>.png" or ".jpg"); a sprite without
// a picture is painted as a flat shape coloured from its name, so everything
// the game places is visible before real art exists.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/FontSet.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Engine;

class Painter {
public:
    // The renderer stays the caller's and must outlive the painter.
    Painter(SDL_Renderer* renderer, const std::vector<std::string>& fontFiles);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Clears the output and paints the engine's current frame, its screen
    // (screenWidth x screenHeight engine pixels) stretched over the whole output.
    void Paint(Engine& engine, int screenWidth, int screenHeight);

    const FontSet& fonts() const { return m_fonts; }
    // The colour of a placeholder shape for a name.
    static Color PlaceholderColor(std::string_view name);

private:
    struct Picture {
        SDL_Texture* texture = nullptr;  // null: the content has no picture for it
        int width = 0, height = 0;
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int64_t lastFrame = 0;
    };

    const Picture& PictureOf(Engine& engine, const Texture* texture);
    void PaintQuad(Engine& engine, const DrawItem& item);
    void PaintText(const DrawItem& item);
    void PaintShape(const std::array<Vector2, 4>& corners, Color color, bool outline);
    void DropUnusedText();
    // Keeps what is painted next within the screen rectangle; the whole output for none.
    void SetClip(const std::optional<Rect>& clip);

    SDL_Renderer* m_renderer;
    FontSet m_fonts;
    std::map<std::string, Picture> m_pictures;  // by texture resource path
    std::map<std::string, TextEntry> m_texts;   // by size, width and text
    float m_scaleX = 1, m_scaleY = 1;
    int m_outputHeight = 0;
    int64_t m_frame = 0;
};

}  // namespace eng
