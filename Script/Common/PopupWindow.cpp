/*
 * Builds the common skeleton of a popup as scene objects under a given root. PopupPart creates and
 * places each rectangle, and the label, the button and the window are put together from it.
 * PopupWindow also fills in the popup's own fields, so it has to run before anything reads them.
 */
#include "Script/Common/PopupWindow.h"

#include "framework/ui/UIPopup.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

using eng::SceneObject;
using eng::Vector2;

SceneObject* PopupPart(SceneObject& parent, const char* name, Vector2 size, Vector2 at) {
    SceneObject* o = parent.engine().CreateObject(name, parent.transform());
    eng::UIRect* rect = eng::UIRect::Of(o);
    rect->SetSize(size);
    rect->SetAnchoredPosition(at);
    return o;
}

eng::TextLabel* PopupLabel(SceneObject& parent, const char* name, Vector2 at) {
    auto* label = PopupPart(parent, name, {600, 60}, at)->AddComponent<eng::TextLabel>();
    label->SetFontSize(kLabelFontSize);
    label->SetColor(eng::Color(0.95f, 0.95f, 0.97f));
    return label;
}

// The caption is a child of the button object. Its pointer is handed out only when the caller
// passes somewhere to put it.
eng::Button* PopupButton(SceneObject& parent, const char* name, Vector2 at, eng::TextLabel** caption) {
    SceneObject* o = PopupPart(parent, name, {240, 100}, at);
    o->AddComponent<eng::Image>()->SetColor(eng::Color(0.2f, 0.42f, 0.75f));
    auto* button = o->AddComponent<eng::Button>();
    eng::TextLabel* text = PopupLabel(*o, "Text");
    // PopupLabel makes a box 600 wide, far wider than the 240 button, so it is cut to 220, which
    // leaves 10 units on each side when centred.
    eng::UIRect::Of(text->sceneObject())->SetSize({220, 60});
    if (caption) *caption = text;
    return button;
}

std::shared_ptr<eng::AnimationClip> PopupClip(const std::string& name, const char* endEvent) {
    auto clip = eng::AnimationClip::Make(name, 0.2f);
    // The event sits at the clip's full length, so the two 0.2 values must change together.
    clip->AddEvent(0.2f, endEvent);
    return clip;
}

SceneObject& PopupWindow(SceneObject& root, UIPopup* popup, const std::string& clipPrefix) {
    eng::Engine& e = root.engine();
    auto* camera = e.CreateObject("Camera", root.transform())->AddComponent<eng::Camera>();
    // Orthographic size is half the visible height, so the view is exactly as tall as the canvas.
    camera->SetOrthographicSize(kPopupScreen.y * 0.5f);
    popup->m_camera = camera;
    SceneObject* canvas = PopupPart(root, "Canvas", kPopupScreen);
    popup->m_canvas = canvas->AddComponent<eng::Canvas>();
    popup->m_canvas->SetWorldCamera(camera);
    // The back image dims the scene under the window.
    popup->m_imgBackScreen = PopupPart(*canvas, "Back", kPopupScreen)->AddComponent<eng::Image>();
    popup->m_imgBackScreen->SetColor(eng::Color(0, 0, 0, 0.6f));
    SceneObject* block = PopupPart(*canvas, "Block", kPopupScreen);
    // Fully transparent, so the blocker covers the screen without changing the picture.
    block->AddComponent<eng::Image>()->SetColor(eng::Color(0, 0, 0, 0));
    popup->m_objScreenBlock = block;
    // With an empty prefix the root gets no player, and the four animation fields below keep
    // whatever they held.
    if (!clipPrefix.empty()) {
        auto* player = root.AddComponent<eng::Animation>();
        player->SetAutoPlay(false);
        player->AddClip(PopupClip(clipPrefix + "_open", "OnOpenAnimationComplete"));
        player->AddClip(PopupClip(clipPrefix + "_close", "OnCloseAnimationComplete"));
        popup->m_aniOpenClose = player;
        popup->m_UIPopupAniEvent = root.AddComponent<UIPopupAnimationEvent>();
        // These names must match the clips added above, letter for letter: a prefix of "shop"
        // gives "shop_open" and "shop_close".
        popup->m_strOpenAniName = clipPrefix + "_open";
        popup->m_strCloseAniName = clipPrefix + "_close";
    }
    return *canvas;
}
