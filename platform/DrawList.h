#pragma once
// What a frame shows, as a flat list a renderer paints from the first item to
// the last: every visible sprite, image, label and particle system the engine
// holds (a scroll view's rows only where its viewport shows them), placed in screen pixels and ordered as the hit test orders them
// (platform/DrawOrder.h). Building it needs no drawing library, so the
// placement and the order are the same for every renderer.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace eng {

class Engine;
class SceneObject;
class Sprite;
class Texture;

struct DrawItem {
    enum class Kind {
        Quad,      // a sprite or texture, or a flat rectangle of the colour when neither is set
        Text,      // a label's text laid out in the rectangle
        Particles  // a particle system that is alive, as a simple shape
    };
    Kind kind = Kind::Quad;
    // Screen pixels, 0, 0 at the lower left: bottom left, top left, top right, bottom right.
    std::array<Vector2, 4> corners;
    // The final colour: the widget's, its alpha times the canvas groups' above it.
    Color color = Color::white();
    const Sprite* sprite = nullptr;
    const Texture* texture = nullptr;  // a raw image's texture (sprites carry their own)
    // Drawn as a placeholder shape whatever it holds (a skeletal model, which has no art of its own here).
    bool placeholder = false;
    // Under a scroll view's content: drawn only within this screen rectangle
    // (the viewport's; renderers clip to it). An item wholly outside it is not
    // in the list at all.
    bool clipped = false;
    Rect clip;
    // The share drawn from the left edge, in [0, 1].
    float fillAmount = 1.0f;
    // How far the picture is drawn in grey, in [0, 1]: its material's "_EffectAmount".
    float grey = 0;
    // Text items: the text as written, with its colour tags (platform/RichText.h;
    // valid until the scene changes), and its size in screen pixels.
    std::string_view text;
    float fontPixels = 0;
    // The name a placeholder is coloured from (the sprite's, else the object's).
    std::string_view name;
    // The object that holds it, and what it is: "image", "button" (an image
    // that takes clicks), "rawimage", "text", "richtext", "sprite", "particles"
    // or "skeleton".
    const SceneObject* object = nullptr;
    const char* role = "image";
};

// The screen box around four corners.
Rect BoundsOf(const std::array<Vector2, 4>& corners);
// The part of an item's box that shows: its box met with its clip.
Rect VisibleBounds(const DrawItem& item);

// The items of the engine's current scene, lowest first.
std::vector<DrawItem> BuildDrawList(Engine& engine);

}  // namespace eng
