/*
 * Lays out and draws text with several font files, falling back from one to the next by glyph.
 * Load opens the files in order of preference; Render then decodes runs into coloured glyphs,
 * breaks them into lines and draws the lines onto one surface. Measuring and drawing both pick a
 * font through FileFor and a sized face through Face, so wrapping uses the fonts that later draw
 * the text. Code points are the working form throughout, with UTF-8 at the edges.
 */
#include "platform/sdl/FontSet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace eng {

namespace {

// Sizes are clamped to this range, which also bounds the face cache to 253 sizes per file.
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;

// 0x3000 is the ideographic space, which allows a line break just as a plain space does.
bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

Uint8 ColorByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// The lead byte gives the length and the top bits; each continuation byte adds six more. C3 A9
// starts as 3 and becomes (3 << 6) | 0x29 = 0xE9. A broken or cut-off sequence, a surrogate or a
// value above 0x10FFFF yields U+FFFD and skips one byte, so decoding picks up again at the next
// valid lead byte.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c >> 6) == 2;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The reverse of DecodeUtf8: 0xE9 becomes C3 A9. SDL_ttf takes runs as UTF-8, so RenderLine
// converts its code points back through here.
std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (uint32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<std::string> FontSet::FilesFromSettings(const Settings& settings) {
    std::vector<std::string> files;
    const auto& root = settings.Root();
    auto it = root.find("window");
    if (it != root.end() && it->is_object()) {
        auto fonts = it->find("fonts");
        if (fonts != it->end() && fonts->is_array())
            for (const auto& f : *fonts)
                if (f.is_string()) files.push_back(f.get<std::string>());
    }
    // The built-in pair applies only when the settings name no font at all. Order matters, because
    // the first file that has a glyph draws it.
    if (files.empty())
        files = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                 "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
    return files;
}

FontSet::FontSet() {
    if (TTF_Init() != 0) Log::Error(std::string("Fonts cannot start: ") + TTF_GetError());
}

FontSet::~FontSet() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [key, face] : m_faces) TTF_CloseFont(face);
    for (TTF_Font* f : m_probes) TTF_CloseFont(f);
    TTF_Quit();
}

bool FontSet::Load(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        // The probe serves only to ask which glyphs a file has, so its size does not matter;
        // drawing uses the faces from Face. An unreadable file enters neither list, which keeps
        // m_files and m_probes on the same indexes.
        TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), 16, 0);
        if (!probe) {
            Log::Warning("Font not found or not readable: " + file);
            continue;
        }
        m_files.push_back(file);
        m_probes.push_back(probe);
    }
    if (m_files.empty()) Log::Error("No font could be opened; labels are not drawn");
    return !m_files.empty();
}

TTF_Font* FontSet::Face(size_t file, int pixels) const {
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    auto key = std::make_pair(file, pixels);
    auto it = m_faces.find(key);
    if (it != m_faces.end()) return it->second;
    TTF_Font* face = TTF_OpenFontIndex(m_files[file].c_str(), pixels, 0);
    // A failed open is cached as null too, so the file is not tried again for every glyph.
    m_faces[key] = face;
    return face;
}

size_t FontSet::FileFor(uint32_t cp) const {
    for (size_t i = 0; i < m_probes.size(); ++i)
        if (TTF_GlyphIsProvided32(m_probes[i], cp)) return i;
    // When no font has the glyph, the first one draws its own placeholder. The same 0 comes back
    // with no fonts loaded, so Render and LineCount check m_files before getting here.
    return 0;
}

// Counts occurrences, not distinct characters: the same missing glyph twice adds 2.
int FontSet::CountMissing(const std::string& utf8) const {
    int missing = 0;
    for (uint32_t cp : DecodeUtf8(utf8)) {
        if (cp == '\n' || IsSpace(cp)) continue;
        bool found = false;
        for (TTF_Font* f : m_probes) found = found || TTF_GlyphIsProvided32(f, cp);
        missing += found ? 0 : 1;
    }
    return missing;
}

int FontSet::Advance(uint32_t cp, int pixels) const {
    TTF_Font* face = Face(FileFor(cp), pixels);
    int advance = 0;
    if (!face || TTF_GlyphMetrics32(face, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0) return 0;
    return advance;
}

// Returns a surface the caller must free, or null if no run could be drawn. A run that fails is
// left out and takes no width.
SDL_Surface* FontSet::RenderLine(const Line& line, int pixels) const {
    // Runs of code points that the same font draws in the same colour, side by side.
    std::vector<SDL_Surface*> parts;
    size_t start = 0;
    int width = 0, height = 0;
    auto same = [](const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    while (start < line.size()) {
        size_t file = FileFor(line[start].cp);
        const Color colour = line[start].color;
        size_t end = start + 1;
        while (end < line.size() && FileFor(line[end].cp) == file && same(line[end].color, colour)) ++end;
        TTF_Font* face = Face(file, pixels);
        std::u32string points;
        for (size_t i = start; i < end; ++i) points.push_back(line[i].cp);
        std::string run = EncodeUtf8(points);
        const SDL_Color fg{ColorByte(colour.r), ColorByte(colour.g), ColorByte(colour.b), ColorByte(colour.a)};
        SDL_Surface* part = face ? TTF_RenderUTF8_Blended(face, run.c_str(), fg) : nullptr;
        if (part) {
            parts.push_back(part);
            width += part->w;
            height = std::max(height, part->h);
        }
        start = end;
    }
    if (parts.empty()) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, 0);
        int x = 0;
        for (SDL_Surface* part : parts) {
            // Without blending, the pixels are copied with their alpha as it is, instead of being
            // mixed into the transparent background.
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            // Fonts differ in height, so a lower part is centred in the row: one 20 high in a row
            // of 26 starts 3 down.
            SDL_Rect to{x, (height - part->h) / 2, part->w, part->h};
            SDL_BlitSurface(part, nullptr, out, &to);
            x += part->w;
        }
    }
    for (SDL_Surface* part : parts) SDL_FreeSurface(part);
    return out;
}

// The text is drawn as it stands, tags included; LineCount, by contrast, parses tags first.
SDL_Surface* FontSet::Render(const std::string& utf8, int pixels, int maxWidth) const {
    return Render({TextRun{utf8, false, Color::white()}}, Color::white(), pixels, maxWidth);
}

FontSet::Line FontSet::Glyphs(const std::vector<TextRun>& runs, const Color& base) const {
    Line glyphs;
    for (const TextRun& run : runs)
        for (uint32_t cp : DecodeUtf8(run.text)) glyphs.push_back({cp, run.coloured ? run.color : base});
    return glyphs;
}

// Breaks at the last space that fits and drops that space. With advances of 10 and maxWidth 50,
// "ab cdef" overflows at e: the cut at index 2 emits "ab", and "cd" carries on with width 20 to
// become "cdef". A maxWidth of 0 or less breaks only at line breaks.
std::vector<FontSet::Line> FontSet::Lines(const Line& glyphs, int pixels, int maxWidth) const {
    std::vector<Line> lines;
    Line line;
    int lineWidth = 0;
    size_t lastSpace = std::string::npos;
    for (const Glyph& g : glyphs) {
        const uint32_t cp = g.cp;
        if (cp == '\n') {
            lines.push_back(line);
            line.clear();
            lineWidth = 0;
            lastSpace = std::string::npos;
            continue;
        }
        if (cp < 0x20) continue;
        int advance = Advance(cp, pixels);
        // A space never starts a wrap, so it may hang past the edge. The test for an empty line
        // lets a glyph wider than maxWidth stand alone instead of emitting empty lines.
        if (maxWidth > 0 && lineWidth + advance > maxWidth && !line.empty() && !IsSpace(cp)) {
            // Without a space the line is cut right before the current glyph, which also wraps
            // scripts written without spaces.
            size_t cut = lastSpace != std::string::npos ? lastSpace : line.size();
            lines.emplace_back(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(cut));
            line = cut < line.size() ? Line(line.begin() + static_cast<std::ptrdiff_t>(cut) + 1, line.end()) : Line();
            lineWidth = 0;
            for (const Glyph& c : line) lineWidth += Advance(c.cp, pixels);
            // The carried-over part began after the last space, so it holds none.
            lastSpace = std::string::npos;
        }
        if (IsSpace(cp)) lastSpace = line.size();
        line.push_back(g);
        lineWidth += advance;
    }
    // The last line is added even when empty: empty text gives one line, and "a\n" gives two.
    lines.push_back(line);
    return lines;
}

int FontSet::LineCount(const std::string& utf8, int pixels, int maxWidth) const {
    if (m_files.empty()) return 0;
    const Line glyphs = Glyphs(ParseRichText(utf8), Color::white());
    // Clamped as in Render, so both wrap at the same size.
    return static_cast<int>(Lines(glyphs, std::clamp(pixels, kMinPixels, kMaxPixels), maxWidth).size());
}

SDL_Surface* FontSet::Render(const std::vector<TextRun>& runs, const Color& base, int pixels, int maxWidth) const {
    if (m_files.empty()) return nullptr;
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    const std::vector<Line> lines = Lines(Glyphs(runs, base), pixels, maxWidth);
    // The first font sets the spacing for all lines, whichever fonts draw them, so rows stay even.
    int skip = TTF_FontLineSkip(Face(0, pixels));
    std::vector<SDL_Surface*> rendered;
    int width = 0;
    for (const auto& l : lines) {
        SDL_Surface* s = l.empty() ? nullptr : RenderLine(l, pixels);
        // An empty line leaves a null here, which keeps its row: with a skip of 20, the third line
        // sits at 40 even if the second is blank.
        rendered.push_back(s);
        if (s) width = std::max(width, s->w);
    }
    int height = skip * static_cast<int>(lines.size());
    SDL_Surface* out = nullptr;
    if (width > 0 && height > 0) out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) SDL_FillRect(out, nullptr, 0);
    for (size_t i = 0; i < rendered.size(); ++i) {
        if (!rendered[i]) continue;
        if (out) {
            // Each line centred across the block.
            SDL_Rect to{(width - rendered[i]->w) / 2, static_cast<int>(i) * skip, rendered[i]->w, rendered[i]->h};
            SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
            SDL_BlitSurface(rendered[i], nullptr, out, &to);
        }
        // Freed whether or not the block surface could be made; the block itself passes to the
        // caller, who must free it.
        SDL_FreeSurface(rendered[i]);
    }
    return out;
}

}  // namespace eng
