#pragma once
// The UI widget model. Nothing is drawn: every widget is a component holding
// the state a renderer would read, and every piece of that state can be read
// back by a test. Widgets place themselves with the object's UIRect
// (platform/UIRect.h); a test finds an object by path and calls Click,
// SetText or Scroll on the widget as a finger would, or taps and drags it
// through the pointer hit test (platform/EventSystem.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"
#include "platform/Sprite.h"
#include "platform/UIEvent.h"
#include "platform/UIRect.h"

namespace eng {

// The root of a set of widgets. A canvas with a camera is drawn by that
// camera (in its depth order, culled by its mask); one without a camera, and
// under no canvas that has one, is drawn straight onto the screen above every
// camera, its world units being screen pixels.
class Canvas : public Component {
public:
    int sortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order) { m_sortOrder = order; }
    Camera* worldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { m_worldCamera = camera; }

private:
    int m_sortOrder = 0;
    Ref<Camera> m_worldCamera;
};

class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    // Kept within [0, 1].
    void SetAlpha(float alpha);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    bool ignoreParents() const { return m_ignoreParents; }
    void SetIgnoreParents(bool v) { m_ignoreParents = v; }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_ignoreParents = false;
};

// Any UI widget with a colour.
class Graphic : public Component {
public:
    const Color& color() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    // The object's rectangle, added when it has none.
    UIRect* uiRect() const { return UIRect::Of(sceneObject()); }
    // Whether the pointer hit test finds this graphic (and so blocks what lies below it).
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v) { m_raycastTarget = v; }
    // The rendering material; null when the widget draws with the default one.
    Material* material() const { return m_material.get(); }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

private:
    Color m_color = Color::white();
    bool m_raycastTarget = true;
    std::shared_ptr<Material> m_material;
};

class Image : public Graphic {
public:
    // Null when none is set or its owner freed it.
    const Sprite* sprite() const { return m_sprite.Get(); }
    // A sprite owned elsewhere (the resource provider).
    void SetSprite(const Sprite* sprite) { m_sprite.Set(sprite); }
    // A sprite this image keeps alive (one made over a texture).
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite.Set(std::move(sprite)); }
    void SetSprite(std::nullptr_t) { m_sprite.Set(static_cast<const Sprite*>(nullptr)); }
    float fillAmount() const { return m_fillAmount; }
    // Kept within [0, 1]; a value that is not a number counts as 0.
    void SetFillAmount(float amount);
    // The rectangle takes the sprite's own pixel size; nothing without a sprite.
    void SetNativeSize();

private:
    SpriteSlot m_sprite;
    float m_fillAmount = 1.0f;
};

class RawImage : public Graphic {
public:
    const Texture* texture() const { return m_texture.Get(); }
    void SetTexture(const Texture* texture) { m_texture = texture; }
    // The rectangle takes the texture's pixel size; nothing without a texture.
    void SetNativeSize();

private:
    Ref<const Texture> m_texture;
};

// A label; its text may carry colour tags (platform/RichText.h), kept as
// written and styled when drawn.
class TextLabel : public Graphic {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // Copies into the text's own room, which stays: no heap memory once the
    // label has held a text this long (ReserveText makes the room ahead).
    void AssignText(std::string_view text) { m_text.assign(text); }
    void ReserveText(size_t length) { m_text.reserve(length); }
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }

private:
    std::string m_text;
    int m_fontSize = 14;
};

// A label of a fractional size, its text styled as a TextLabel's.
class RichTextLabel : public Graphic {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // Copies into the text's own room, which stays: no heap memory once the
    // label has held a text this long (ReserveText makes the room ahead).
    void AssignText(std::string_view text) { m_text.assign(text); }
    void ReserveText(size_t length) { m_text.reserve(length); }
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }

private:
    std::string m_text;
    float m_fontSize = 36.0f;
};

// A sprite placed in the world (not on a canvas).
class Renderer : public Component {
public:
    int sortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order) { m_sortOrder = order; }
    // The materials the renderer shares with others; entries may be null.
    std::vector<std::shared_ptr<Material>>& sharedMaterials() { return m_sharedMaterials; }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_sharedMaterials; }

private:
    int m_sortOrder = 0;
    std::vector<std::shared_ptr<Material>> m_sharedMaterials;
};

class SpriteRenderer : public Renderer {
public:
    const Sprite* sprite() const { return m_sprite.Get(); }
    void SetSprite(const Sprite* sprite) { m_sprite.Set(sprite); }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite.Set(std::move(sprite)); }
    void SetSprite(std::nullptr_t) { m_sprite.Set(static_cast<const Sprite*>(nullptr)); }
    const Color& color() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    // A stretched sprite (a beam): drawn at this size in world units instead of its own.
    bool HasDrawSize() const { return m_bDrawSize; }
    const Vector2& drawSize() const { return m_drawSize; }
    void SetDrawSize(const Vector2& size) {
        m_drawSize = size;
        m_bDrawSize = true;
    }

private:
    SpriteSlot m_sprite;
    Color m_color = Color::white();
    Vector2 m_drawSize;
    bool m_bDrawSize = false;
};

// Base of the widgets a finger can use.
class Selectable : public Component {
public:
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    // Usable now: interactable itself, active and enabled, and no canvas group
    // above it (up to one that ignores its parents) turns interaction off.
    bool IsInteractable() const;

private:
    bool m_interactable = true;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<>& onClick() { return m_onClick; }
    // A tap: runs the click listeners when the button is usable; false otherwise.
    bool Click();
    void OnPointerClick(PointerEventData&) override { Click(); }

private:
    UIEvent<> m_onClick;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return m_isOn; }
    // Notifies the listeners when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { m_isOn = on; }
    UIEvent<bool>& onValueChanged() { return m_onValueChanged; }
    // A tap: flips the state when the toggle is usable.
    bool Click();
    void OnPointerClick(PointerEventData&) override { Click(); }

private:
    bool m_isOn = false;
    UIEvent<bool> m_onValueChanged;
};

// A rectangle (the viewport) through which a larger content rectangle is seen.
// Moving the content by any means is reported once, in the late step of the
// frame, to the value-changed listeners with the normalised position.
// A finger dragging over it (or over a child that takes no drag itself)
// moves the content by the finger's movement in the content's units.
class ScrollView : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    UIRect* content() const { return m_content.Get(); }
    void SetContent(UIRect* content) { m_content = content; }
    // The viewport; the scroll view's own rectangle when none is set.
    UIRect* viewport() const;
    void SetViewport(UIRect* viewport) { m_viewport = viewport; }
    bool horizontal() const { return m_horizontal; }
    void SetHorizontal(bool v) { m_horizontal = v; }
    bool vertical() const { return m_vertical; }
    void SetVertical(bool v) { m_vertical = v; }
    const Vector2& velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = Vector2::zero(); }

    // 0 is the left and the bottom, 1 the right and the top; a content no
    // larger than the viewport reads 0 or 1 by which side it overhangs.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    UIEvent<Vector2>& onValueChanged() { return m_onValueChanged; }
    // A drag: moves the content along the enabled axes when the view is enabled.
    void Scroll(Vector2 delta);
    // A finger drag stops any running movement and scrolls by the finger's movement.
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override {}
    // Content units one wheel notch moves.
    static constexpr float kWheelStep = 120;
    // A wheel moves the content by notches, never past either end.
    void OnScroll(PointerEventData& e) override;

    void Start() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, size;
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    void SetAxis(int axis, float value);

    Ref<UIRect> m_content;
    Ref<UIRect> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    Vector2 m_velocity;
    Vector2 m_lastContentPosition;
    bool m_hasLast = false;
    UIEvent<Vector2> m_onValueChanged;
};

class InputField : public Selectable {
public:
    const std::string& text() const { return m_text; }
    // Cut to the character limit; notifies the value-changed listeners on a change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // 0: no limit. Counted in code points.
    int maxCharacters() const { return m_maxCharacters; }
    void SetMaxCharacters(int limit) { m_maxCharacters = limit < 0 ? 0 : limit; }
    TextLabel* label() const { return m_label.Get(); }
    void SetLabel(TextLabel* label) { m_label = label; }
    UIEvent<const std::string&>& onValueChanged() { return m_onValueChanged; }
    UIEvent<const std::string&>& onEditEnd() { return m_onEditEnd; }
    // Typing goes to the field (the engine's focused field) until editing ends.
    void ActivateInputField();
    // Stops typing without telling the end-edit listeners.
    void DeactivateInputField();
    bool isFocused() const;
    // Typed or composed text, added at the end within the character limit.
    void InsertText(const std::string& typed);
    // Takes away the last code point.
    void DeleteBackward();
    // Enter, or the focus moving away: typing stops and the end-edit
    // listeners get the text.
    void FinishEdit();
    void OnDisable() override;

private:
    std::string Limited(std::string text) const;

    std::string m_text;
    int m_maxCharacters = 0;
    Ref<TextLabel> m_label;
    UIEvent<const std::string&> m_onValueChanged;
    UIEvent<const std::string&> m_onEditEnd;
};

}  // namespace eng
