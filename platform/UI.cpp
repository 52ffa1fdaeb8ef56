/*
 * Holds the behaviour of the widgets: whether they can be used, how they react to taps, drags and
 * typing, and when listeners are told. Taps pass through the interactable check before any state
 * changes. The scroll view measures content and viewport in the viewport's local space, moves the
 * content at once, and leaves reporting to LateUpdate. Input field edits funnel through SetText,
 * which applies the limit, refreshes the label and then notifies, while the engine holds which
 * field has the focus.
 */
#include "platform/UI.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/EventSystem.h"

namespace eng {

// NaN is replaced first, because comparisons with it are false and a clamp may let it through.
void CanvasGroup::SetAlpha(float alpha) { m_alpha = std::isnan(alpha) ? 0.0f : mathf::Clamp01(alpha); }

void Image::SetFillAmount(float amount) { m_fillAmount = std::isnan(amount) ? 0.0f : mathf::Clamp01(amount); }

void Image::SetNativeSize() {
    if (const Sprite* s = sprite()) uiRect()->SetSize(s->size());
}

void RawImage::SetNativeSize() {
    if (const Texture* t = texture())
        uiRect()->SetSize({static_cast<float>(t->width()), static_cast<float>(t->height())});
}

bool Selectable::IsInteractable() const {
    if (!m_interactable || !isActiveAndEnabled()) return false;
    // Starts at the widget's own object. All groups on one object are checked before the walk may
    // stop, so a group that ignores its parents still blocks by its own flag. Disabled groups
    // count for nothing.
    for (const Transform* t = transform(); t; t = t->parent()) {
        bool ignoreParents = false;
        for (CanvasGroup* g : t->sceneObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable()) return false;
            ignoreParents = ignoreParents || g->ignoreParents();
        }
        if (ignoreParents) break;
    }
    return true;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    m_onClick.Invoke();
    return true;
}

void Toggle::SetIsOn(bool on) {
    if (m_isOn == on) return;
    // Stored before notifying, so a listener reads the new state, and one that sets the same state
    // again returns early instead of recursing.
    m_isOn = on;
    m_onValueChanged.Invoke(on);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!m_isOn);
    return true;
}

// --- ScrollView ---

UIRect* ScrollView::viewport() const {
    if (UIRect* v = m_viewport.Get()) return v;
    return sceneObject()->GetComponent<UIRect>();
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    UIRect* view = viewport();
    if (!view) return {};
    Rect r = view->rect();
    return {{r.x, r.y}, {r.width, r.height}};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
    UIRect* view = viewport();
    UIRect* c = content();
    if (!view || !c) return {};
    // Inverted infinities let the first corner set both ends. Taking all the corners gives an
    // upright box even when the content is rotated against the viewport.
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Vector3& corner : c->WorldCorners()) {
        Vector3 p = view->transform()->InverseTransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

Vector2 ScrollView::normalizedPosition() const {
    Bounds v = ViewBounds(), c = ContentBounds();
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        // Viewport 0 to 100 and content -50 to 250 give (0 + 50) / (300 - 100) = 0.25. Content
        // that fits skips the division, which equal sizes would turn into one by zero.
        if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
        return (viewMin - contentMin) / (contentSize - viewSize);
    };
    return {axis(v.min.x, v.size.x, c.min.x, c.size.x), axis(v.min.y, v.size.y, c.min.y, c.size.y)};
}

void ScrollView::SetAxis(int axis, float value) {
    UIRect* view = viewport();
    UIRect* c = content();
    if (!view || !c) return;
    Bounds vb = ViewBounds(), cb = ContentBounds();
    float viewMin = axis == 0 ? vb.min.x : vb.min.y;
    float viewSize = axis == 0 ? vb.size.x : vb.size.y;
    float contentMin = axis == 0 ? cb.min.x : cb.min.y;
    float contentSize = axis == 0 ? cb.size.x : cb.size.y;
    // The inverse of normalizedPosition: for value 0.25, viewport 0 to 100 and content 300 wide,
    // the content's low edge belongs at -50, and the offset is the way there from where it is now.
    float offset = viewMin - value * (contentSize - viewSize) - contentMin;
    Vector3 local = axis == 0 ? Vector3{offset, 0, 0} : Vector3{0, offset, 0};
    // Subtracting the transformed origin leaves a pure movement in world space, so the content
    // need not be a direct child of the viewport.
    Vector3 worldDelta = view->transform()->TransformPoint(local) - view->transform()->TransformPoint({});
    c->transform()->SetPosition(c->transform()->position() + worldDelta);
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    SetAxis(0, position.x);
    SetAxis(1, position.y);
}

void ScrollView::SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
void ScrollView::SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }

// Applies no end limits; OnScroll pulls the content back itself afterwards.
void ScrollView::Scroll(Vector2 delta) {
    UIRect* c = content();
    if (!c || !isActiveAndEnabled()) return;
    Vector2 p = c->anchoredPosition();
    if (m_horizontal) p.x += delta.x;
    if (m_vertical) p.y += delta.y;
    c->SetAnchoredPosition(p);
}

void ScrollView::OnBeginDrag(PointerEventData&) { StopMovement(); }

void ScrollView::OnScroll(PointerEventData& e) {
    if (!content() || !isActiveAndEnabled()) return;
    StopMovement();
    // A turn away from the user shows what lies above: the content moves down.
    Scroll({e.scrollDelta.x * kWheelStep, -e.scrollDelta.y * kWheelStep});
    // Read after the move: a notch that brings y to 1.2 is set back to 1.
    const Vector2 at = normalizedPosition();
    if (m_horizontal && (at.x < 0 || at.x > 1)) SetAxis(0, std::clamp(at.x, 0.0f, 1.0f));
    if (m_vertical && (at.y < 0 || at.y > 1)) SetAxis(1, std::clamp(at.y, 0.0f, 1.0f));
}

void ScrollView::OnDrag(PointerEventData& e) {
    UIRect* c = content();
    if (!c || !isActiveAndEnabled()) return;
    // The finger's movement in the space the content is placed in.
    const Transform* space = c->transform()->parent();
    Vector3 plane = c->transform()->position();
    Vector3 now = EventSystem::ScreenToWorld(e.pressEventCamera, e.position, plane);
    // Both finger positions are projected at the content's depth, so only their difference counts
    // and the content does not jump to the finger.
    Vector3 before = EventSystem::ScreenToWorld(e.pressEventCamera, e.position - e.delta, plane);
    // Anchored positions are in the parent's units: under a parent scaled by 2, a world movement
    // of 10 is 5 units.
    if (space) {
        now = space->InverseTransformPoint(now);
        before = space->InverseTransformPoint(before);
    }
    Scroll((now - before).xy());
}

void ScrollView::Start() {
    if (UIRect* c = content()) {
        // Content already in place at the start is not reported as moved. Content set later is,
        // because m_hasLast is still false then.
        m_lastContentPosition = c->anchoredPosition();
        m_hasLast = true;
    }
}

void ScrollView::LateUpdate() {
    UIRect* c = content();
    if (!c) {
        m_hasLast = false;
        return;
    }
    Vector2 p = c->anchoredPosition();
    if (m_hasLast && p.x == m_lastContentPosition.x && p.y == m_lastContentPosition.y) return;
    // Recorded before the listeners run, so if one of them moves the content, the next late step
    // sees a difference and reports it.
    m_lastContentPosition = p;
    m_hasLast = true;
    m_onValueChanged.Invoke(normalizedPosition());
}

// --- InputField ---

std::string InputField::Limited(std::string text) const {
    if (m_maxCharacters <= 0) return text;
    int points = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Count lead bytes only, so a code point is never cut in two.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // With limit 3, "abcd" is cut at "d", the fourth lead byte, leaving "abc" and any
        // continuation bytes of the third character whole.
        if (points++ == m_maxCharacters) {
            text.resize(i);
            break;
        }
    }
    return text;
}

void InputField::SetTextWithoutNotify(std::string text) {
    m_text = Limited(std::move(text));
    if (TextLabel* shown = label()) shown->SetText(m_text);
}

void InputField::SetText(std::string text) {
    std::string limited = Limited(std::move(text));
    // Compared after cutting, so typing into a full field changes nothing and notifies nobody.
    if (limited == m_text) return;
    SetTextWithoutNotify(std::move(limited));
    m_onValueChanged.Invoke(m_text);
}

void InputField::ActivateInputField() { engine().SetFocusedInputField(this); }

void InputField::DeactivateInputField() {
    // Without the check, disabling one field would take the focus from another.
    if (isFocused()) engine().SetFocusedInputField(nullptr);
}

bool InputField::isFocused() const { return engine().focusedInputField() == this; }

void InputField::InsertText(const std::string& typed) { SetText(m_text + typed); }

void InputField::DeleteBackward() {
    if (m_text.empty()) return;
    // Steps back over continuation bytes to the lead byte: for "aé", three bytes long, it goes
    // from 2 to 1 and keeps "a".
    size_t at = m_text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(m_text[at]) & 0xC0) == 0x80) --at;
    SetText(m_text.substr(0, at));
}

void InputField::FinishEdit() {
    // Focus is released before the listeners run, so one that activates a field again keeps it
    // focused.
    DeactivateInputField();
    m_onEditEnd.Invoke(m_text);
}

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace eng
