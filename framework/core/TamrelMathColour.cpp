/*
 * Converts colours between float channels, byte channels, packed integers, vectors and hexadecimal
 * text. Float colours are rounded to bytes by ToColor32 before they are packed or printed, so
 * those paths lose precision and clamp to 0..1. No state is kept between calls.
 */
#include "framework/core/TamrelMath.h"

#include <algorithm>
#include <cmath>

#include "framework/core/TextFormat.h"
#include "platform/Log.h"

using eng::Vector3;

// ---- Colours --------------------------------------------------------------------

int32_t TamrelMath::ToInt(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Widening to unsigned first keeps an alpha of 128 or more from shifting into the sign bit of
    // an int. Red 255, green 128, blue 0, alpha 255 packs to 0xFFFF8000, which is returned as
    // -32768.
    return static_cast<int32_t>((uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b);
}
int32_t TamrelMath::ToInt(uint8_t r, uint8_t g, uint8_t b) { return ToInt(r, g, b, 0); }
int32_t TamrelMath::ToInt(const eng::Color32& c) { return ToInt(c.r, c.g, c.b, c.a); }
int32_t TamrelMath::ToInt(const eng::Color& c) { return ToInt(ToColor32(c)); }

namespace {
uint8_t ChannelByte(float channel) {
    // 0.5 becomes 127.5 and rounds to the even 128. The clamp must come before the cast, since
    // converting an out-of-range double to a byte is undefined.
    const double v = std::nearbyint(static_cast<double>(channel) * 255.0);
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}
}  // namespace

eng::Color32 TamrelMath::ToColor32(const eng::Color& c) {
    return {ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), ChannelByte(c.a)};
}
eng::Color32 TamrelMath::ToColor32(uint32_t rgba) {
    return {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
            static_cast<uint8_t>(rgba)};
}
eng::Color32 TamrelMath::ToColor32(int32_t rgba) { return ToColor32(static_cast<uint32_t>(rgba)); }
eng::Color TamrelMath::ToColor(int32_t rgba) { return ToColor(ToColor32(rgba)); }
// Signedness alone selects the layout: 0xFF8000FF is red 128, blue 255 here, but red 255, green
// 128 through the int32_t overload. ToInt's result needs a cast to uint32_t to be read back by
// this one.
eng::Color TamrelMath::ToColor(uint32_t argb) {
    return ToColor(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
                   static_cast<uint8_t>(argb >> 24));
}
eng::Color TamrelMath::ToColor(const eng::Color32& c) { return ToColor(c.r, c.g, c.b, c.a); }
eng::Color TamrelMath::ToColor(float r, float g, float b, float a) { return {r, g, b, a}; }
eng::Color TamrelMath::ToColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
// Unlike the byte overload, nothing bounds the inputs: 510 gives 2.0.
eng::Color TamrelMath::ToColor(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}
eng::Color TamrelMath::ToColor(const Vector3& v) { return {v.x, v.y, v.z, 1.0f}; }
eng::Color TamrelMath::ToColor(const eng::Vector4& v) { return {v.x, v.y, v.z, v.w}; }

eng::Color TamrelMath::ToColor(std::string_view _strHex) {
    std::string_view s = _strHex;
    while (!s.empty() && (s.front() == ' ' || (s.front() >= '\t' && s.front() <= '\r'))) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || (s.back() >= '\t' && s.back() <= '\r'))) s.remove_suffix(1);
    uint32_t value = 0;
    // Eight digits fill the 32 bits of value.
    bool ok = !s.empty() && s.size() <= 8;
    for (char ch : s) {
        int d = -1;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        if (d < 0) ok = false;
        value = (value << 4) | static_cast<uint32_t>(d < 0 ? 0 : d);
    }
    if (!ok) {
        eng::Log::Error("ToColor: \"" + std::string(_strHex) + "\" is not a hexadecimal colour");
        return {0, 0, 0, 1};
    }
    // Digits align to the right, so "FF" is pure blue, and with eight digits the leading two are
    // ignored.
    return {((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f, 1.0f};
}

Vector3 TamrelMath::ToVector3(const eng::Color& c) { return {c.r, c.g, c.b}; }
eng::Vector4 TamrelMath::ToVector4(const eng::Color& c) { return {c.r, c.g, c.b, c.a}; }
Vector3 TamrelMath::ToVector3(const eng::Color32& c) { return {float(c.r), float(c.g), float(c.b)}; }
eng::Vector4 TamrelMath::ToVector4(const eng::Color32& c) { return {float(c.r), float(c.g), float(c.b), float(c.a)}; }

// Alpha is dropped, and two-digit padding keeps the text readable by ToColor.
std::string TamrelMath::ToHexString(const eng::Color32& c) {
    return textformat::Format("{0:X2}{1:X2}{2:X2}", c.r, c.g, c.b);
}
std::string TamrelMath::ToHexString(const eng::Color& c) { return ToHexString(ToColor32(c)); }
