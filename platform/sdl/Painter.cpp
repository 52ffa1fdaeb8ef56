/*
 * Turns the draw list into SDL calls, item by item in list order, so later items cover earlier
 * ones. Paint first sets the scales and output height that the clip, quad, shape and text steps
 * share to turn lower-left screen coordinates into top-left output pixels. Pictures are loaded on
 * first use and kept for the painter's life, while label textures are dropped soon after they are
 * no longer drawn. Both caches hold textures of the one renderer.
 */
#include "platform/sdl/Painter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RichText.h"
#include "platform/Sprite.h"
#include "platform/TextAssets.h"

namespace eng {

namespace {

const Color kBackground(0.07f, 0.08f, 0.11f, 1.0f);

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

// Converts hue, saturation and value to RGB, so the same name gets the same colour in every run.
// With these constants each channel lies between 0.3825 and 0.85. A hash with remainder 90 gives
// hue 1.5, case 1, and about (0.62, 0.85, 0.38).
Color Painter::PlaceholderColor(std::string_view name) {
    // FNV-1a of the name picks a hue; saturation and value stay fixed so every shape reads well.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    float hue = static_cast<float>(h % 360u) / 60.0f;
    float s = 0.55f, v = 0.85f;
    float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}

Painter::Painter(SDL_Renderer* renderer, const std::vector<std::string>& fontFiles) : m_renderer(renderer) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    m_fonts.Load(fontFiles);
}

// Destroys the cached textures by hand, which needs the renderer to be still alive.
Painter::~Painter() {
    for (auto& [path, p] : m_pictures)
        if (p.texture) SDL_DestroyTexture(p.texture);
    for (auto& [key, t] : m_texts)
        if (t.texture) SDL_DestroyTexture(t.texture);
    IMG_Quit();
}

void Painter::Paint(Engine& engine, int screenWidth, int screenHeight) {
    ++m_frame;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    // An 800 pixel wide screen on a 1600 pixel output gives 2. The axes scale separately, so a
    // different aspect ratio stretches the picture.
    m_scaleX = screenWidth > 0 ? static_cast<float>(outW) / static_cast<float>(screenWidth) : 1.0f;
    m_scaleY = screenHeight > 0 ? static_cast<float>(outH) / static_cast<float>(screenHeight) : 1.0f;
    m_outputHeight = outH;
    SDL_Color bg = ToSdl(kBackground);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(m_renderer);
    // Shapes and lines without a texture take the renderer's own blend mode, so translucent
    // placeholders depend on this; textures carry their own mode.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // The clip of the last item: set again only when it changes.
    std::optional<Rect> clip;
    for (const DrawItem& item : BuildDrawList(engine)) {
        const std::optional<Rect> wanted = item.clipped ? std::optional<Rect>(item.clip) : std::nullopt;
        if (wanted != clip) {
            clip = wanted;
            SetClip(clip);
        }
        switch (item.kind) {
            case DrawItem::Kind::Quad: PaintQuad(engine, item); break;
            case DrawItem::Kind::Text: PaintText(item); break;
            // Particles are shown as one flat quad in the name's colour; of the item's colour only
            // the alpha counts.
            case DrawItem::Kind::Particles: {
                Color c = PlaceholderColor(item.name);
                c.a = item.color.a;
                PaintShape(item.corners, c, false);
                break;
            }
        }
    }
    // The clip is renderer state that outlasts this call, while the next Paint starts by assuming
    // none is set.
    if (clip) SetClip(std::nullopt);
    // Runs after the items, when each label shown this frame already carries the current frame
    // number.
    DropUnusedText();
}

void Painter::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // Screen pixels from the lower left to output pixels from the top left, the
    // edges rounded outwards so a row's border pixel is not lost.
    const int x0 = static_cast<int>(std::floor(clip->xMin() * m_scaleX));
    const int x1 = static_cast<int>(std::ceil(clip->xMax() * m_scaleX));
    // The y axis flips, so yMax gives the top: on a 600 pixel output at scale 1, a clip from y 100
    // to 150 covers rows 450 to 500.
    const int top = static_cast<int>(std::floor(static_cast<float>(m_outputHeight) - clip->yMax() * m_scaleY));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(m_outputHeight) - clip->yMin() * m_scaleY));
    // An inverted rectangle becomes an empty one instead of getting a negative size.
    const SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(m_renderer, &r);
}

// Finds the texture's picture in the cache or loads it, from the encoded bytes if the texture
// carries them, else from the content folder. The returned reference stays valid while other
// pictures are added, since map nodes do not move.
const Painter::Picture& Painter::PictureOf(Engine& engine, const Texture* texture) {
    std::string path = engine.resources().PathOf(texture);
    // A texture without a resource path goes by its name, which then serves as cache key and as
    // file path.
    if (path.empty()) path = texture->name();
    auto it = m_pictures.find(path);
    if (it != m_pictures.end()) return it->second;
    // The entry is made before loading, so a failure is remembered as a null texture: it is logged
    // once, and the disk is not searched again each frame.
    Picture& picture = m_pictures[path];
    if (!texture->encoded().empty()) {
        const std::string& bytes = texture->encoded();
        // SDL reads straight from these bytes without copying them. The 1 passed to IMG_Load_RW
        // makes it close the source, also on failure.
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* surface = source ? IMG_Load_RW(source, 1) : nullptr;
        if (!surface) {
            Log::Warning("Downloaded picture does not read: " + path + ": " + IMG_GetError());
            return picture;
        }
        picture.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        picture.width = surface->w;
        picture.height = surface->h;
        SDL_FreeSurface(surface);
        if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        return picture;
    }
    if (!IsSafeAssetPath(path)) {
        Log::Error("Picture path leaves the content folder: " + path);
        return picture;
    }
    std::filesystem::path folder = ContentFolder();
    // With both files present the .png wins. A .png that exists but does not read ends the search,
    // so the .jpg is not tried.
    for (const char* ext : {".png", ".jpg"}) {
        std::filesystem::path file = folder / (path + ext);
        std::error_code ec;
        if (folder.empty() || !std::filesystem::is_regular_file(file, ec)) continue;
        SDL_Surface* surface = IMG_Load(file.string().c_str());
        if (!surface) {
            Log::Warning("Picture does not read: " + file.string() + ": " + IMG_GetError());
            break;
        }
        picture.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        picture.width = surface->w;
        picture.height = surface->h;
        SDL_FreeSurface(surface);
        if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        break;
    }
    return picture;
}

// Paints one of three things: a placeholder shape when asked for or when the art has no texture,
// the picture or the sprite's part of it, or a plain coloured quad when the item names no art.
// Corners run lower left, upper left, upper right, lower right, and the fill amount keeps the left
// part.
void Painter::PaintQuad(Engine& engine, const DrawItem& item) {
    const Texture* texture = item.sprite ? item.sprite->texture() : item.texture;
    const Picture* picture = texture ? &PictureOf(engine, texture) : nullptr;
    bool hasArt = item.sprite || item.texture;
    if (item.placeholder || (hasArt && (!picture || !picture->texture))) {
        // No picture yet: a shape in the name's colour, tinted by the widget's.
        Color c = PlaceholderColor(item.name);
        c = {c.r * item.color.r, c.g * item.color.g, c.b * item.color.b, item.color.a};
        // Moves each channel towards the colour's brightness by the grey amount: pure red at 0.5
        // has brightness 0.3 and becomes (0.65, 0.15, 0.15).
        if (item.grey > 0) {
            const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            c = {c.r + (lum - c.r) * item.grey, c.g + (lum - c.g) * item.grey, c.b + (lum - c.b) * item.grey, c.a};
        }
        float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        auto q = item.corners;
        // Only the right-hand corners move, each along its own edge, so a rotated quad is cut
        // correctly too. A 200 wide bar filled to 0.25 ends 50 from its left side.
        q[2] = q[1] + (item.corners[2] - q[1]) * f;
        q[3] = q[0] + (item.corners[3] - q[0]) * f;
        PaintShape(q, c, true);
        return;
    }
    float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    // Texture coordinates of the sprite's rectangle (texture pixels count from the lower left).
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    if (item.sprite && picture) {
        // The size the texture states goes before the size of the loaded file. Coordinates are
        // fractions, so a rectangle from 64 to 128 in a stated width of 256 gives 0.25 to 0.5
        // whatever the file's resolution.
        float tw = texture->width() > 0 ? static_cast<float>(texture->width()) : static_cast<float>(picture->width);
        float th = texture->height() > 0 ? static_cast<float>(texture->height()) : static_cast<float>(picture->height);
        const Rect& r = item.sprite->rect();
        u0 = r.xMin() / tw;
        u1 = r.xMax() / tw;
        // SDL counts v from the top: in a height of 256, a sprite from y 0 to 64 gets vTop 0.75
        // and vBottom 1.
        vTop = 1 - r.yMax() / th;
        vBottom = 1 - r.yMin() / th;
    }
    // The picture is cut at the same fraction as the quad, so a partial fill crops it rather than
    // squeezing it.
    float uf = u0 + (u1 - u0) * f;
    const auto& c = item.corners;
    Vector2 pts[4] = {c[0], c[1], c[1] + (c[2] - c[1]) * f, c[0] + (c[3] - c[0]) * f};
    float us[4] = {u0, u0, uf, uf};
    float vs[4] = {vBottom, vTop, vTop, vBottom};
    SDL_Vertex v[4];
    SDL_Color col = ToSdl(item.color);
    for (int i = 0; i < 4; ++i)
        v[i] = {{pts[i].x * m_scaleX, static_cast<float>(m_outputHeight) - pts[i].y * m_scaleY}, col, {us[i], vs[i]}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Without a texture the vertex colour alone fills the quad; with one it multiplies the
    // picture.
    SDL_RenderGeometry(m_renderer, picture ? picture->texture : nullptr, v, 4, indices, 6);
}

void Painter::PaintShape(const std::array<Vector2, 4>& corners, Color color, bool outline) {
    SDL_Vertex v[4];
    SDL_Color col = ToSdl(color);
    SDL_FPoint pts[5];
    for (int i = 0; i < 4; ++i) {
        pts[i] = {corners[i].x * m_scaleX, static_cast<float>(m_outputHeight) - corners[i].y * m_scaleY};
        v[i] = {pts[i], col, {0, 0}};
    }
    // Repeating the first corner closes the outline, four edges from five points.
    pts[4] = pts[0];
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, nullptr, v, 4, indices, 6);
    if (outline) {
        // The outline has half the fill's brightness and the same alpha.
        SDL_SetRenderDrawColor(m_renderer, col.r / 2, col.g / 2, col.b / 2, col.a);
        SDL_RenderDrawLinesF(m_renderer, pts, 5);
    }
}

// Draws a label from a cached texture, rendering it only when its key is new. The texture is
// copied at its own size, so text is not stretched to the box and may stick out of it.
void Painter::PaintText(const DrawItem& item) {
    // Labels are laid out upright in the box around their corners, centred.
    float minX = item.corners[0].x, maxX = minX, minY = item.corners[0].y, maxY = minY;
    for (const Vector2& p : item.corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The font size follows the vertical scale and the wrapping width the horizontal one, so
    // glyphs are rendered at output resolution.
    int pixels = static_cast<int>(std::lround(item.fontPixels * m_scaleY));
    int maxWidth = static_cast<int>((maxX - minX) * m_scaleX);
    const std::vector<TextRun> runs = ParseRichText(item.text);
    if (runs.empty() || pixels < 1) return;
    // The runs are drawn in their final colours; the label's alpha (and its
    // canvas groups') is laid over the whole text when it is drawn, so a fade
    // needs no new texture.
    const Color base(item.color.r, item.color.g, item.color.b);
    const SDL_Color tint = ToSdl(base);
    // Everything baked into the texture has to be in the key, here size, wrapping width, base
    // colour and the text with its tags. White "Hi" at 30 pixels in a 200 wide box is
    // "30:200:255,255,255:Hi".
    std::string key = std::to_string(pixels) + ":" + std::to_string(maxWidth) + ":" + std::to_string(tint.r) + "," +
                      std::to_string(tint.g) + "," + std::to_string(tint.b) + ":" + std::string(item.text);
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        TextEntry entry;
        if (SDL_Surface* s = m_fonts.Render(runs, base, pixels, maxWidth)) {
            entry.texture = SDL_CreateTextureFromSurface(m_renderer, s);
            entry.width = s->w;
            entry.height = s->h;
            SDL_FreeSurface(s);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
        // A text that gave no texture is stored as well, so it is not rendered again every frame
        // while its label is shown.
        it = m_texts.emplace(key, entry).first;
    }
    it->second.lastFrame = m_frame;
    if (!it->second.texture) return;
    SDL_SetTextureAlphaMod(it->second.texture, ToSdl(item.color).a);
    float cx = (minX + maxX) * 0.5f * m_scaleX;
    float cy = static_cast<float>(m_outputHeight) - (minY + maxY) * 0.5f * m_scaleY;
    SDL_FRect to{cx - static_cast<float>(it->second.width) * 0.5f, cy - static_cast<float>(it->second.height) * 0.5f,
                 static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
    SDL_RenderCopyF(m_renderer, it->second.texture, nullptr, &to);
}

void Painter::DropUnusedText() {
    // Texts not shown in the last frames are let go, so changing numbers do not pile up.
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        // A text last drawn in frame 10 survives frames 11 and 12 and goes in frame 13, so a label
        // that blinks out briefly keeps its texture.
        if (m_frame - it->second.lastFrame > 2) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
