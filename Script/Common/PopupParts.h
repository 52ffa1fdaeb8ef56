#pragma once
// Small builders the lobby's popup templates share: a coloured box, a light
// label, a captioned button, a tappable box and the close mark, a click
// binding, a player of named clips, a window filling its parent and a
// vertical scroll over a top-hung content, each a child placed from its
// parent's centre (PopupPart) unless anchored otherwise.

#include <initializer_list>
#include <string>
#include <utility>

#include "Script/Common/PopupWindow.h"
#include "Script/Common/TextSizes.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace popup_parts {

// A child of that size at `at`, measured from the anchor point (a share of
// the parent's rectangle) to its own pivot; both the centre unless given.
inline eng::SceneObject* Part(eng::SceneObject& parent, const std::string& name, eng::Vector2 size,
                              eng::Vector2 at = {}, eng::Vector2 anchor = {0.5f, 0.5f},
                              eng::Vector2 pivot = {0.5f, 0.5f}) {
    eng::SceneObject* o = PopupPart(parent, name.c_str(), size);
    eng::UIRect* rect = eng::UIRect::Of(o);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot);
    // Placed once the anchors are set: the position is measured from them.
    rect->SetAnchoredPosition(at);
    return o;
}

inline eng::Image* Box(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at,
                       eng::Color color) {
    auto* image = Part(parent, name, size, at)->AddComponent<eng::Image>();
    image->SetColor(color);
    return image;
}

// A coloured box that takes no finger: a picture over what lies below.
inline eng::Image* Picture(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at,
                           eng::Color color) {
    eng::Image* image = Box(parent, name, size, at, color);
    image->SetRaycastTarget(false);
    return image;
}

inline eng::TextLabel* Text(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at,
                            int font = kLabelFontSize) {
    auto* label = Part(parent, name, size, at)->AddComponent<eng::TextLabel>();
    label->SetFontSize(font);
    label->SetColor(eng::Color(0.95f, 0.95f, 0.97f));
    label->SetRaycastTarget(false);
    return label;
}

// A coloured button of that size with a caption, which *caption receives when asked.
inline eng::Button* Button(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at,
                           eng::Color color, eng::TextLabel** caption, int font = kSmallLabelFontSize) {
    eng::SceneObject* o = Part(parent, name, size, at);
    o->AddComponent<eng::Image>()->SetColor(color);
    auto* button = o->AddComponent<eng::Button>();
    eng::TextLabel* text = Text(*o, "Text", {size.x - 8, size.y - 8}, {}, font);
    if (caption) *caption = text;
    return button;
}

template <class F>
void OnClick(eng::Button* button, F f) {
    button->onClick().AddListener(std::move(f));
}

// A call of the target's method through its handle: nothing once the target is gone.
template <class T, class M>
auto Bind(T* target, M method) {
    eng::Ref<T> self(target);
    return [self, method] {
        if (T* t = self.Get()) (t->*method)();
    };
}

// A coloured box that runs the call when tapped.
template <class F>
eng::SceneObject* Clickable(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at,
                            eng::Color color, F call) {
    eng::SceneObject* o = Box(parent, name, size, at, color)->sceneObject();
    o->AddComponent<eng::Button>()->onClick().AddListener(std::move(call));
    return o;
}

// A button of the popup look (PopupButton) named Close, of that size, captioned "X", that runs the call.
template <class F>
eng::Button* CloseButton(eng::SceneObject& parent, eng::Vector2 at, eng::Vector2 size, F call) {
    eng::TextLabel* caption = nullptr;
    eng::Button* close = PopupButton(parent, "Close", at, &caption);
    eng::UIRect::Of(close->sceneObject())->SetSize(size);
    caption->SetText("X");
    close->onClick().AddListener(std::move(call));
    return close;
}

// The square "X" mark named Close, `side` units across, that runs the call.
template <class F>
eng::SceneObject* CloseMark(eng::SceneObject& parent, eng::Vector2 at, F call, float side = 80) {
    eng::SceneObject* o = Clickable(parent, "Close", {side, side}, at, eng::Color(0.45f, 0.2f, 0.22f), std::move(call));
    Text(*o, "Text", {side - 8, side - 8}, {})->SetText("X");
    return o;
}

// A lobby window filling its parent, on a backdrop of that colour.
inline eng::SceneObject* FilledWindow(eng::SceneObject& parent, const char* name, eng::Color backdrop) {
    eng::SceneObject* o = parent.engine().CreateObject(name, parent.transform());
    eng::UIRect* rect = eng::UIRect::Of(o);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSize({0, 0});
    o->AddComponent<eng::Image>()->SetColor(backdrop);
    return o;
}

// A vertical scroll view on `view` over a content of that size hung from the view's top edge.
inline eng::ScrollView* TopHungScroll(eng::SceneObject& view, eng::Vector2 contentSize) {
    eng::SceneObject* content = Part(view, "Content", contentSize, {}, {0.5f, 1}, {0.5f, 1});
    auto* scroll = view.AddComponent<eng::ScrollView>();
    scroll->SetContent(eng::UIRect::Of(content));
    scroll->SetHorizontal(false);
    return scroll;
}

// A player that does not start by itself, holding clips of those names and lengths.
inline eng::Animation* Clips(eng::SceneObject& o, std::initializer_list<std::pair<const char*, float>> clips) {
    auto* ani = o.AddComponent<eng::Animation>();
    ani->SetAutoPlay(false);
    for (const auto& [name, seconds] : clips) ani->AddClip(eng::AnimationClip::Make(name, seconds));
    return ani;
}

}  // namespace popup_parts
