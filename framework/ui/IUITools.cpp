/*
 * Holds the parts of the widget setters that need no template: the missing-target log, the text
 * conversions for labels and the sprite writes. The templates in the header unwrap a handle and
 * drop an empty widget before they call the sprite writers, which therefore use the widget pointer
 * unchecked.
 */
#include "framework/ui/IUITools.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace iuitools {

bool Missing(const void* target, const char* operation) {
    if (target) return false;
    eng::Log::Error(std::string("IUITools.") + operation + ": the target is missing");
    return true;
}

namespace {
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not itself searched. The
    // text looked for must not be empty, since that would match at every position and the loop
    // would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The shortest text that reads back as the same number; scientific form when
// the integer part would have more digits than both the number's own digits
// and the type's precision, or when the number is below 0.0001.
template <class T>
std::string ShortestText(T v, int precision) {
    // These values must leave first: their to_chars text has no exponent part, which the parsing
    // below relies on.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    char buf[64];
    // Gives the fewest digits that read back exactly, so 1234.5 becomes 1.2345e+03: digits 12345,
    // exponent 3 and four integer digits.
    auto res = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    size_t e = sci.find('e');
    bool negative = sci[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    int exponent = std::atoi(sci.c_str() + e + 1);
    int count = static_cast<int>(digits.size());
    int integerDigits = exponent + 1;
    std::string out = negative ? "-" : "";
    // A float of 1e7 has one digit and eight integer digits, more than 7, and becomes 1E+07;
    // 16777216 needs all eight of its digits and stays plain. At the small end 0.0001 has -3
    // integer digits and stays plain, while 0.00001 has -4 and becomes 1E-05.
    if (integerDigits > std::max(count, precision) || integerDigits < -3) {
        out += digits[0];
        if (count > 1) out += "." + digits.substr(1);
        std::string ex = std::to_string(std::abs(exponent));
        if (ex.size() < 2) ex = "0" + ex;
        out += std::string("E") + (exponent < 0 ? "-" : "+") + ex;
    } else if (integerDigits <= 0) {
        out += "0." + std::string(static_cast<size_t>(-integerDigits), '0') + digits;
    } else if (integerDigits >= count) {
        // 1200 arrives as digits 12 with four integer digits, so two zeros are appended.
        out += digits + std::string(static_cast<size_t>(integerDigits - count), '0');
    } else {
        out += digits.substr(0, static_cast<size_t>(integerDigits)) + "." +
               digits.substr(static_cast<size_t>(integerDigits));
    }
    return out;
}
}  // namespace

void ReplaceEscapes(std::string& text) {
    if (text.empty()) return;
    ReplaceAll(text, "\\n", "\n");
    ReplaceAll(text, "\\t", "\t");
}

std::string NumberText(double v) { return ShortestText(v, 15); }
// Kept apart from the double form because widening 0.1f to double would show the digits of its
// rounding error instead of 0.1.
std::string NumberText(float v) { return ShortestText(v, 7); }

}  // namespace iuitools

void IUITools::PutSprite(eng::Image* image, const eng::Sprite* sprite, bool snap) {
    image->SetSprite(sprite);
    // Follows the sprite write because the size is taken from the sprite now on the image.
    if (snap) image->SetNativeSize();
}

void IUITools::PutSprite(eng::Image* image, const eng::Sprite* sprite, float width, float height) {
    image->SetSprite(sprite);
    image->uiRect()->SetSize({width, height});
}

void IUITools::PutTextureSprite(eng::Image* image, const eng::Texture* texture, eng::Vector2 pivot, float pixelsPerUnit,
                                bool snap) {
    // A missing texture leaves the old sprite in place, unlike a null sprite in PutSprite, which
    // is passed on to the image.
    if (iuitools::Missing(texture, "SetSprite")) return;
    eng::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    image->SetSprite(eng::Sprite::Create(*texture, whole, pivot, pixelsPerUnit));
    if (snap) image->SetNativeSize();
}

void IUITools::PutTextureSprite(eng::SpriteRenderer* renderer, const eng::Texture* texture) {
    if (iuitools::Missing(texture, "SetSprite")) return;
    eng::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    renderer->SetSprite(eng::Sprite::Create(*texture, whole, eng::Vector2::zero()));
}
