#pragma once
// Null-safe setters for widgets and scene objects, so a screen can write to
// the widgets its template filled in without testing each for null.
//
// A target is a raw pointer or an eng::Ref handle; a handle whose target was
// freed reads as empty. Single-target forms of the show, enable, sprite, raw
// image, fill, text, colour and alpha setters ignore an empty target. The
// collection forms (any range of targets: vectors, arrays, spans) apply the
// single-target form to each element in order, skipping empty ones; the
// collection forms of SetActive instead want every element present and log an
// error for one that is not. The transform setters (position, anchored
// position, scale) and the alpha getters require their target: an empty one
// is logged as an error and nothing happens.

#include <concepts>
#include <cstdint>
#include <ranges>
#include <span>
#include <string>
#include <type_traits>

#include "framework/core/Tamrel.h"
#include "platform/Log.h"
#include "platform/UI.h"

namespace iuitools {

template <class P>
struct Pointee {};
template <class T>
struct Pointee<T*> {
    using type = T;
};
template <class T>
struct Pointee<eng::Ref<T>> {
    using type = T;
};
template <class P>
using PointeeT = typename Pointee<std::remove_cvref_t<P>>::type;

// P is a pointer or handle to a Base (or a class derived from it).
template <class P, class Base>
concept TargetOf = requires {
    typename PointeeT<P>;
}
&&std::derived_from<std::remove_cv_t<PointeeT<P>>, Base>;

template <class R, class Base>
concept RangeOf = std::ranges::range<R> && TargetOf<std::ranges::range_value_t<R>, Base>;

template <class T>
T* Get(T* p) {
    return p;
}
template <class T>
T* Get(const eng::Ref<T>& r) {
    return r.Get();
}

template <class P>
concept ActiveTarget = TargetOf<P, eng::Component> || TargetOf<P, eng::SceneObject>;
template <class P>
concept LabelTarget = TargetOf<P, eng::TextLabel> || TargetOf<P, eng::RichTextLabel>;
template <class P>
concept ColorTarget = TargetOf<P, eng::Graphic> || TargetOf<P, eng::SpriteRenderer>;
template <class P>
concept AlphaTarget = ColorTarget<P> || TargetOf<P, eng::CanvasGroup>;
template <class T>
concept TransformArg = TargetOf<T, eng::Transform> || RangeOf<T, eng::Transform>;
template <class T>
concept RectArg = TargetOf<T, eng::UIRect> || RangeOf<T, eng::UIRect>;

inline eng::SceneObject* ObjectOf(eng::SceneObject* o) { return o; }
inline eng::SceneObject* ObjectOf(eng::Component* c) { return c ? c->sceneObject() : nullptr; }

// Logs that a required target is missing; true when it is.
bool Missing(const void* target, const char* operation);
// The replacements of SetLabelText: backslash-n to a line break, then backslash-t to a tab.
void ReplaceEscapes(std::string& text);
// A number's default text form.
std::string NumberText(double v);
std::string NumberText(float v);

}  // namespace iuitools

class IUITools {
public:
    // ---- Showing scene objects -------------------------------------------
    template <iuitools::ActiveTarget P>
    static void SetActive(const P& target, bool flag) {
        if (eng::SceneObject* o = iuitools::ObjectOf(iuitools::Get(target))) o->SetActive(flag);
    }
    template <class R>
    requires iuitools::RangeOf<R, eng::Component>
    static void SetActive(const R& targets, bool flag) {
        for (const auto& t : targets)
            if (!iuitools::Missing(iuitools::Get(t), "SetActive")) SetActive(t, flag);
    }
    // Touches only the objects whose own or hierarchy state differs from the flag.
    template <class R>
    requires iuitools::RangeOf<R, eng::SceneObject>
    static void SetActive(const R& targets, bool flag) {
        for (const auto& t : targets) {
            eng::SceneObject* o = iuitools::Get(t);
            if (iuitools::Missing(o, "SetActive")) continue;
            if (o->activeInHierarchy() != flag || o->activeSelf() != flag) o->SetActive(flag);
        }
    }
    // The object's own state (true also under an inactive parent); false for an empty target.
    template <iuitools::ActiveTarget P>
    static bool GetActive(const P& target) {
        eng::SceneObject* o = iuitools::ObjectOf(iuitools::Get(target));
        return o && o->activeSelf();
    }

    // ---- Enabling components ----------------------------------------------
    template <class P>
    requires iuitools::TargetOf<P, eng::Component>
    static void SetEnable(const P& target, bool flag) {
        if (eng::Component* c = iuitools::Get(target); c && c->enabled() != flag) c->SetEnabled(flag);
    }
    template <class R>
    requires iuitools::RangeOf<R, eng::Component>
    static void SetEnable(const R& targets, bool flag) {
        for (const auto& t : targets) SetEnable(t, flag);
    }
    template <class P>
    requires iuitools::TargetOf<P, eng::Component>
    static bool GetEnable(const P& target) {
        eng::Component* c = iuitools::Get(target);
        return c && c->enabled();
    }

    // ---- Sprites ----------------------------------------------------------
    // The provider's sprite of that name (none when it has none); with snap the
    // image takes the sprite's pixel size.
    template <class P>
    requires iuitools::TargetOf<P, eng::Image>
    static void SetSprite(const P& image, const std::string& spriteName, bool snap = false) {
        if (eng::Image* img = iuitools::Get(image)) PutSprite(img, Tamrel::GetUISprite(spriteName), snap);
    }
    template <class P>
    requires iuitools::TargetOf<P, eng::Image>
    static void SetSprite(const P& image, const std::string& spriteName, float width, float height) {
        if (eng::Image* img = iuitools::Get(image)) PutSprite(img, Tamrel::GetUISprite(spriteName), width, height);
    }
    // A sprite over the whole texture, pivot at the lower-left corner.
    template <class P>
    requires iuitools::TargetOf<P, eng::Image>
    static void SetSprite(const P& image, const eng::Texture* texture, bool snap = false) {
        SetSprite(image, texture, eng::Vector2::zero(), 100.0f, snap);
    }
    template <class P>
    requires iuitools::TargetOf<P, eng::Image>
    static void SetSprite(const P& image, const eng::Texture* texture, eng::Vector2 pivot, float pixelsPerUnit,
                          bool snap) {
        if (eng::Image* img = iuitools::Get(image)) PutTextureSprite(img, texture, pivot, pixelsPerUnit, snap);
    }
    template <class P>
    requires iuitools::TargetOf<P, eng::SpriteRenderer>
    static void SetSprite(const P& renderer, const std::string& spriteName) {
        if (eng::SpriteRenderer* r = iuitools::Get(renderer)) r->SetSprite(Tamrel::GetUISprite(spriteName));
    }
    template <class P>
    requires iuitools::TargetOf<P, eng::SpriteRenderer>
    static void SetSprite(const P& renderer, const eng::Texture* texture) {
        if (eng::SpriteRenderer* r = iuitools::Get(renderer)) PutTextureSprite(r, texture);
    }
    template <class R, class... V>
    requires iuitools::RangeOf<R, eng::Image> || iuitools::RangeOf<R, eng::SpriteRenderer>
    static void SetSprite(const R& targets, const V&... value) {
        for (const auto& t : targets) SetSprite(t, value...);
    }

    // As SetSprite by name, looked up among the sprite atlases.
    template <class P>
    requires iuitools::TargetOf<P, eng::Image>
    static void SetSpriteAtlas(const P& image, const std::string& spriteName, bool snap = false) {
        if (eng::Image* img = iuitools::Get(image)) PutSprite(img, Tamrel::GetUISpriteAtlas(spriteName), snap);
    }
    template <class P>
    requires iuitools::TargetOf<P, eng::Image>
    static void SetSpriteAtlas(const P& image, const std::string& spriteName, float width, float height) {
        if (eng::Image* img = iuitools::Get(image)) PutSprite(img, Tamrel::GetUISpriteAtlas(spriteName), width, height);
    }
    template <class P>
    requires iuitools::TargetOf<P, eng::SpriteRenderer>
    static void SetSpriteAtlas(const P& renderer, const std::string& spriteName) {
        if (eng::SpriteRenderer* r = iuitools::Get(renderer)) r->SetSprite(Tamrel::GetUISpriteAtlas(spriteName));
    }
    template <class R, class... V>
    requires iuitools::RangeOf<R, eng::Image> || iuitools::RangeOf<R, eng::SpriteRenderer>
    static void SetSpriteAtlas(const R& targets, const V&... value) {
        for (const auto& t : targets) SetSpriteAtlas(t, value...);
    }

    template <class P>
    requires iuitools::TargetOf<P, eng::RawImage>
    static void SetRawImage(const P& rawImage, const eng::Texture* texture, bool snap = false) {
        eng::RawImage* r = iuitools::Get(rawImage);
        if (!r) return;
        r->SetTexture(texture);
        if (snap) r->SetNativeSize();
    }
    template <class R>
    requires iuitools::RangeOf<R, eng::RawImage>
    static void SetRawImage(const R& targets, const eng::Texture* texture, bool snap = false) {
        for (const auto& t : targets) SetRawImage(t, texture, snap);
    }

    // ---- Fill amounts -----------------------------------------------------
    // Written only when it differs from the image's fill amount.
    template <class P>
    requires iuitools::TargetOf<P, eng::Image>
    static void SetFillAmount(const P& image, float amount) {
        if (eng::Image* img = iuitools::Get(image); img && img->fillAmount() != amount) img->SetFillAmount(amount);
    }
    template <class P>
    requires iuitools::TargetOf<P, eng::Image>
    static void SetFillAmount(const P& image, float current, float maximum) { SetFillAmount(image, current / maximum); }
    template <class R, class... V>
    requires iuitools::RangeOf<R, eng::Image>
    static void SetFillAmount(const R& targets, V... value) {
        for (const auto& t : targets) SetFillAmount(t, static_cast<float>(value)...);
    }
    template <class T, class... V>
    static void FillAmount(const T& target, V... value) {
        SetFillAmount(target, static_cast<float>(value)...);
    }
    // 0 for an empty image.
    template <class P>
    requires iuitools::TargetOf<P, eng::Image>
    static float GetFillAmount(const P& image) {
        eng::Image* img = iuitools::Get(image);
        return img ? img->fillAmount() : 0.0f;
    }

    // ---- Label texts ------------------------------------------------------
    template <iuitools::LabelTarget P>
    static void SetLabelText(const P& label, double value) {
        Write(label, iuitools::NumberText(value));
    }
    template <iuitools::LabelTarget P>
    static void SetLabelText(const P& label, float value) {
        Write(label, iuitools::NumberText(value));
    }
    template <iuitools::LabelTarget P>
    static void SetLabelText(const P& label, int32_t value) {
        Write(label, std::to_string(value));
    }
    template <iuitools::LabelTarget P>
    static void SetLabelText(const P& label, uint64_t value) {
        Write(label, std::to_string(value));
    }
    // Backslash-n becomes a line break and backslash-t a tab.
    template <iuitools::LabelTarget P>
    static void SetLabelText(const P& label, const std::string& text) {
        if (!iuitools::Get(label)) return;
        std::string shown = text;
        iuitools::ReplaceEscapes(shown);
        Write(label, std::move(shown));
    }
    // A missing text is written as the empty text.
    template <iuitools::LabelTarget P>
    static void SetLabelText(const P& label, const char* text) {
        SetLabelText(label, std::string(text ? text : ""));
    }
    // The replacements are made in the caller's builder itself, which keeps
    // them; the text is copied into the label's own room (no heap memory
    // once both have held a text this long).
    template <iuitools::LabelTarget P>
    static void SetLabelText(const P& label, std::string* builder) {
        if (!iuitools::Get(label) || iuitools::Missing(builder, "SetLabelText")) return;
        iuitools::ReplaceEscapes(*builder);
        iuitools::Get(label)->AssignText(*builder);
    }
    template <class R, class V>
    requires iuitools::RangeOf<R, eng::TextLabel> || iuitools::RangeOf<R, eng::RichTextLabel>
    static void SetLabelText(const R& labels, const V& value) {
        for (const auto& l : labels) SetLabelText(l, value);
    }

    // ---- Colours and alpha ------------------------------------------------
    template <iuitools::ColorTarget P>
    static void SetColor(const P& target, const eng::Color& color) {
        if (auto* t = iuitools::Get(target)) t->SetColor(color);
    }
    // Channels 0 to 255.
    template <iuitools::ColorTarget P>
    static void SetColor(const P& target, int r, int g, int b, int a) {
        SetColor(target, eng::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f));
    }
    template <iuitools::ColorTarget P>
    static void SetColor(const P& target, float r, float g, float b, float a) {
        SetColor(target, eng::Color(r, g, b, a));
    }
    template <iuitools::ColorTarget P>
    static void SetColor(const P& target, const eng::Vector4& v) {
        SetColor(target, eng::Color(v.x, v.y, v.z, v.w));
    }
    // Opaque.
    template <iuitools::ColorTarget P>
    static void SetColor(const P& target, const eng::Vector3& v) {
        SetColor(target, eng::Color(v.x, v.y, v.z, 1.0f));
    }
    template <class R, class... V>
    requires iuitools::RangeOf<R, eng::Graphic> || iuitools::RangeOf<R, eng::SpriteRenderer>
    static void SetColor(const R& targets, const V&... value) {
        for (const auto& t : targets) SetColor(t, value...);
    }

    // A graphic or sprite keeps its red, green and blue; a canvas group takes the alpha.
    template <iuitools::AlphaTarget P>
    static void SetAlpha(const P& target, float alpha) {
        auto* t = iuitools::Get(target);
        if (!t) return;
        if constexpr (iuitools::TargetOf<P, eng::CanvasGroup>) {
            t->SetAlpha(alpha);
        } else {
            eng::Color c = t->color();
            c.a = alpha;
            t->SetColor(c);
        }
    }
    template <class R>
    requires iuitools::RangeOf<R, eng::Graphic> || iuitools::RangeOf<R, eng::SpriteRenderer> ||
        iuitools::RangeOf<R, eng::CanvasGroup>
    static void SetAlpha(const R& targets, float alpha) {
        for (const auto& t : targets) SetAlpha(t, alpha);
    }
    // The alpha of the colour; the target is required (0 and an error when it is missing).
    template <iuitools::ColorTarget P>
    static float GetAlpha(const P& target) {
        auto* t = iuitools::Get(target);
        return iuitools::Missing(t, "GetAlpha") ? 0.0f : t->color().a;
    }

    // ---- Transform components ---------------------------------------------
    template <iuitools::TransformArg T>
    static void SetPositionX(const T& target, float v) {
        EditPosition(target, 0, v, false, "SetPositionX");
    }
    template <iuitools::TransformArg T>
    static void SetPositionY(const T& target, float v) {
        EditPosition(target, 1, v, false, "SetPositionY");
    }
    template <iuitools::TransformArg T>
    static void SetPositionZ(const T& target, float v) {
        EditPosition(target, 2, v, false, "SetPositionZ");
    }
    template <iuitools::TransformArg T>
    static void AddPositionX(const T& target, float v) {
        EditPosition(target, 0, v, true, "AddPositionX");
    }
    template <iuitools::TransformArg T>
    static void AddPositionY(const T& target, float v) {
        EditPosition(target, 1, v, true, "AddPositionY");
    }
    template <iuitools::TransformArg T>
    static void AddPositionZ(const T& target, float v) {
        EditPosition(target, 2, v, true, "AddPositionZ");
    }
    // Vectors of a collection, in place.
    static void SetPositionX(std::span<eng::Vector3> points, float v) { EditPoints(points, 0, v, false); }
    static void SetPositionY(std::span<eng::Vector3> points, float v) { EditPoints(points, 1, v, false); }
    static void SetPositionZ(std::span<eng::Vector3> points, float v) { EditPoints(points, 2, v, false); }
    static void AddPositionX(std::span<eng::Vector3> points, float v) { EditPoints(points, 0, v, true); }
    static void AddPositionY(std::span<eng::Vector3> points, float v) { EditPoints(points, 1, v, true); }
    static void AddPositionZ(std::span<eng::Vector3> points, float v) { EditPoints(points, 2, v, true); }

    template <iuitools::RectArg T>
    static void SetAnchoredPositionX(const T& target, float v) {
        EditAnchored(target, 0, v, false, "SetAnchoredPositionX");
    }
    template <iuitools::RectArg T>
    static void SetAnchoredPositionY(const T& target, float v) {
        EditAnchored(target, 1, v, false, "SetAnchoredPositionY");
    }
    template <iuitools::RectArg T>
    static void AddAnchoredPositionX(const T& target, float v) {
        EditAnchored(target, 0, v, true, "AddAnchoredPositionX");
    }
    template <iuitools::RectArg T>
    static void AddAnchoredPositionY(const T& target, float v) {
        EditAnchored(target, 1, v, true, "AddAnchoredPositionY");
    }

    template <iuitools::TransformArg T>
    static void SetScaleX(const T& target, float v) {
        EditScale(target, 0, v, "SetScaleX");
    }
    template <iuitools::TransformArg T>
    static void SetScaleY(const T& target, float v) {
        EditScale(target, 1, v, "SetScaleY");
    }
    template <iuitools::TransformArg T>
    static void SetScaleZ(const T& target, float v) {
        EditScale(target, 2, v, "SetScaleZ");
    }

private:
    template <iuitools::LabelTarget P>
    static void Write(const P& label, std::string text) {
        if (auto* l = iuitools::Get(label)) l->SetText(std::move(text));
    }

    static void PutSprite(eng::Image* image, const eng::Sprite* sprite, bool snap);
    static void PutSprite(eng::Image* image, const eng::Sprite* sprite, float width, float height);
    static void PutTextureSprite(eng::Image* image, const eng::Texture* texture, eng::Vector2 pivot,
                                 float pixelsPerUnit, bool snap);
    static void PutTextureSprite(eng::SpriteRenderer* renderer, const eng::Texture* texture);

    static float& Axis(eng::Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
    static void EditPoints(std::span<eng::Vector3> points, int axis, float v, bool add) {
        for (eng::Vector3& p : points) Axis(p, axis) = add ? Axis(p, axis) + v : v;
    }

    template <class T>
    static void EditPosition(const T& target, int axis, float v, bool add, const char* op) {
        if constexpr (iuitools::RangeOf<T, eng::Transform>) {
            for (const auto& t : target) EditPosition(t, axis, v, add, op);
        } else {
            static_assert(iuitools::TargetOf<T, eng::Transform>, "a transform or a collection of transforms");
            eng::Transform* t = iuitools::Get(target);
            if (iuitools::Missing(t, op)) return;
            eng::Vector3 p = t->position();
            Axis(p, axis) = add ? Axis(p, axis) + v : v;
            t->SetPosition(p);
        }
    }
    template <class T>
    static void EditAnchored(const T& target, int axis, float v, bool add, const char* op) {
        if constexpr (iuitools::RangeOf<T, eng::UIRect>) {
            for (const auto& t : target) EditAnchored(t, axis, v, add, op);
        } else {
            static_assert(iuitools::TargetOf<T, eng::UIRect>, "a UI rectangle or a collection of them");
            eng::UIRect* r = iuitools::Get(target);
            if (iuitools::Missing(r, op)) return;
            eng::Vector2 p = r->anchoredPosition();
            float& c = axis == 0 ? p.x : p.y;
            c = add ? c + v : v;
            r->SetAnchoredPosition(p);
        }
    }
    template <class T>
    static void EditScale(const T& target, int axis, float v, const char* op) {
        if constexpr (iuitools::RangeOf<T, eng::Transform>) {
            for (const auto& t : target) EditScale(t, axis, v, op);
        } else {
            static_assert(iuitools::TargetOf<T, eng::Transform>, "a transform or a collection of transforms");
            eng::Transform* t = iuitools::Get(target);
            if (iuitools::Missing(t, op)) return;
            eng::Vector3 s = t->localScale();
            Axis(s, axis) = v;
            t->SetLocalScale(s);
        }
    }
};
