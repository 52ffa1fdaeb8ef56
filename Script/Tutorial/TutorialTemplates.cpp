// Popup 106: the backdrop, the tap catcher, the parent of the lifted
// elements, the finger and the click area, in that paint order (the click
// area is hit before the lifted element's own button beneath it).

#include "Script/Tutorial/TutorialTemplates.h"

#include "Script/Common/PopupWindow.h"
#include "Script/Tutorial/UITutorial.h"
#include "Script/Tutorial/UITutorialFinger.h"
#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;

// Adds a child with a plain coloured image. takesTaps decides whether it stops taps or lets them
// through to what lies beneath.
eng::Image* Picture(SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at, Color color,
                    bool takesTaps) {
    auto* image = PopupPart(parent, name, size, at)->AddComponent<eng::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(takesTaps);
    return image;
}

// An invisible button: the image has alpha 0 but is still a raycast target, so it catches taps
// without being seen. F is a pointer to a UITutorial method, called through a Ref so that a tap
// does nothing once the popup is gone.
template <class F>
SceneObject* TapArea(SceneObject& parent, const char* name, eng::Vector2 size, UITutorial* popup, F call) {
    SceneObject* o = Picture(parent, name, size, {}, Color(0, 0, 0, 0), true)->sceneObject();
    eng::Ref<UITutorial> self(popup);
    o->AddComponent<eng::Button>()->onClick().AddListener([self, call] {
        if (UITutorial* p = self.Get()) (p->*call)();
    });
    return o;
}

void BuildTutorial(SceneObject& root) {
    auto* popup = root.AddComponent<UITutorial>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    // The window's own back image only swallows taps; the backdrop below is what darkens.
    if (eng::Image* back = popup->m_imgBackScreen.Get()) back->SetColor(Color(0, 0, 0, 0));
    // Takes no taps itself; the catcher created next does that, and OnTutorialStart switches the
    // two separately.
    popup->m_objBack = Picture(canvas, "Back", kPopupScreen, {}, Color(0, 0, 0, 0.72f), false)->sceneObject();
    popup->m_objUserInteractNext = TapArea(canvas, "UserInteractNext", kPopupScreen, popup, &UITutorial::OnClickNext);
    // Lifted elements are parented here, which puts them above the backdrop and the catcher but
    // below the finger and the click area.
    popup->m_tranItems = PopupPart(canvas, "Items", kPopupScreen)->transform();
    eng::Image* hand = Picture(canvas, "Finger", {64, 96}, {}, Color(1.0f, 0.86f, 0.7f), false);
    Picture(*hand->sceneObject(), "Tip", {30, 30}, {0, -40}, Color(0.95f, 0.45f, 0.2f), false);
    auto* finger = hand->sceneObject()->AddComponent<UITutorialFinger>();
    finger->m_rectTran = eng::UIRect::Of(hand->sceneObject());
    auto* ani = hand->sceneObject()->AddComponent<eng::Animation>();
    // The finger's loop must not start with the overlay, since the finger is hidden until a step
    // asks for it.
    ani->SetAutoPlay(false);
    ani->AddClip(eng::AnimationClip::Make("TuorialFinger_Loop", 0.8f, eng::WrapMode::Loop));
    finger->m_ani = ani;
    popup->m_UIFinger = finger;
    // Despite its name this field holds the scene object. The 120 by 120 size is only a start
    // value: OnTutorialStart sets place and size for each finger-click step.
    popup->m_rectTranClickNext = TapArea(canvas, "ClickNext", {120, 120}, popup, &UITutorial::OnFingerClickNext);
    // These start hidden and are switched on per step by OnTutorialStart.
    for (SceneObject* o : {popup->m_objUserInteractNext.Get(), hand->sceneObject(), popup->m_rectTranClickNext.Get()})
        o->SetActive(false);
}

}  // namespace

void RegisterTutorialTemplates(eng::Resources& store) {
    // The builder name links the two calls: the template path resolves to "UITutorial", which runs
    // BuildTutorial, so both strings must stay equal.
    store.RegisterBuilder("UITutorial", BuildTutorial);
    store.AddTemplate("UI/Popup/UITutorial", "UITutorial");
}
