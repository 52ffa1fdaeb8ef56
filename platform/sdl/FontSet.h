#pragma once
// The fonts labels are drawn with: font files found by path at run time (the
// settings value "/window/fonts", a list tried in order), each glyph taken
// from the first font that has it, so Latin, Korean and Japanese texts mix in
// one label without missing-glyph boxes.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/RichText.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): the font library's own tag

namespace eng {

class Settings;

class FontSet {
public:
    // The font files a settings file names, or the system's usual ones when it names none.
    static std::vector<std::string> FilesFromSettings(const Settings& settings);

    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Keeps the files that open; each one that does not is logged. False when none opens.
    bool Load(const std::vector<std::string>& files);
    bool empty() const { return m_files.empty(); }

    // Code points of the text (UTF-8) that no font has.
    int CountMissing(const std::string& utf8) const;
    // The text laid out in lines no wider than maxWidth pixels (breaking at
    // spaces where it can, anywhere else where it must, and at line feeds),
    // white on clear; null when there is nothing to draw. The caller frees it.
    SDL_Surface* Render(const std::string& utf8, int pixels, int maxWidth) const;
    // The runs laid out the same way, as one text: a coloured run in its own
    // colour, any other in `base`.
    SDL_Surface* Render(const std::vector<TextRun>& runs, const Color& base, int pixels, int maxWidth) const;
    // How many lines Render lays the text out in (its colour tags left out, as drawn).
    int LineCount(const std::string& utf8, int pixels, int maxWidth) const;

private:
    // A code point and the colour it is drawn in.
    struct Glyph {
        uint32_t cp;
        Color color;
    };
    using Line = std::vector<Glyph>;
    TTF_Font* Face(size_t file, int pixels) const;
    // The first font with the glyph, or the first font when none has it.
    size_t FileFor(uint32_t codePoint) const;
    int Advance(uint32_t codePoint, int pixels) const;
    SDL_Surface* RenderLine(const Line& line, int pixels) const;
    Line Glyphs(const std::vector<TextRun>& runs, const Color& base) const;
    std::vector<Line> Lines(const Line& glyphs, int pixels, int maxWidth) const;

    std::vector<std::string> m_files;
    // A probe face of every file (size 16) for glyph coverage.
    std::vector<TTF_Font*> m_probes;
    mutable std::map<std::pair<size_t, int>, TTF_Font*> m_faces;
};

// The code points of a UTF-8 text; a byte that does not decode counts as U+FFFD.
std::u32string DecodeUtf8(const std::string& utf8);
std::string EncodeUtf8(const std::u32string& text);

}  // namespace eng
