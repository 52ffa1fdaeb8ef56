#include "Script/Lobby/LobbyArrivalTemplates.h"

#include "Script/Common/PopupWindow.h"
#include "Script/Lobby/UIAccountLevelup.h"
#include "Script/Lobby/UIStageItem.h"
#include "Script/Lobby/UIUnlockContents.h"
#include "Script/Resource/GameResourceManager.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;

const Color kFrame(0.12f, 0.16f, 0.26f);

eng::Image* Part(SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at, Color color) {
    auto* image = PopupPart(parent, name, size, at)->AddComponent<eng::Image>();
    image->SetColor(color);
    return image;
}

// A tap anywhere on the window: the back image takes it.
template <class P, class F>
void TapAnywhere(P* popup, F call) {
    eng::Ref<P> self(popup);
    popup->m_imgBackScreen->sceneObject()->template AddComponent<eng::Button>()->onClick().AddListener([self, call] {
        if (P* p = self.Get()) call(*p);
    });
}

void BuildUnlockContents(SceneObject& root) {
    auto* popup = root.AddComponent<UIUnlockContents>();
    SceneObject& canvas = PopupWindow(root, popup, "unlock");
    // The closing clip: make room, the sound, then the flight.
    auto close = eng::AnimationClip::Make("Unlock_Close", 0.3f);
    close->AddEvent(0.1f, "OnUnlockClose").AddEvent(0.15f, "OnPlayUnlockSound").AddEvent(0.3f, "OnContentsMove");
    popup->m_aniOpenClose->AddClip(close);
    TapAnywhere(popup, [](UIUnlockContents& p) { p.OnClickTabClose(); });
    SceneObject* frame = Part(canvas, "Frame", {600, 640}, {0, 40}, kFrame)->sceneObject();
    frame->GetComponent<eng::Image>()->SetRaycastTarget(false);
    popup->m_textTitle = PopupLabel(*frame, "Title", {0, 270});
    popup->m_textTitle->SetFontSize(kHeadingFontSize * 3 / 4);
    SceneObject* icon = PopupPart(*frame, "Icon", {200, 200}, {0, 60});
    popup->m_uiObjIcon = icon;
    popup->m_imgIcon = Part(*icon, "Image", {200, 200}, {}, Color(0.9f, 0.75f, 0.25f));
    popup->m_textContentsUnlock = PopupLabel(*frame, "ContentsUnlock", {0, -120});
    eng::UIRect::Of(popup->m_textContentsUnlock->sceneObject())->SetSize({560, 120});
    SceneObject* card = PopupPart(*frame, "StageCard", {360, 400}, {0, 20});
    GameResourceManager* resources = GameResourceManager::Instance();
    if (const eng::Template* t = resources ? resources->GetUIPrefab("UI_StageProfile") : nullptr)
        if (SceneObject* made = t->Instantiate(card->transform()))
            popup->m_UIStageProfileItem = made->GetComponent<UIStageItem>();
    SceneObject* description = PopupPart(*frame, "StageDescription", {560, 120}, {0, -250});
    popup->m_objStageDescription = description;
    popup->m_textStageDescription = PopupLabel(*description, "Text");
    popup->m_textLocalize.emplace_back(PopupLabel(canvas, "TapToClose", {0, -420}));
    SceneObject* burst = PopupPart(canvas, "UI_Icon_UnlockEffect", {160, 160});
    Part(*burst, "Ring", {160, 160}, {}, Color(1.0f, 0.9f, 0.4f, 0.55f))->SetRaycastTarget(false);
    burst->SetActive(false);
    popup->m_effectUnlockIcon = burst;
}

void BuildAccountLevelup(SceneObject& root) {
    auto* popup = root.AddComponent<UIAccountLevelup>();
    SceneObject& canvas = PopupWindow(root, popup, "levelup");
    TapAnywhere(popup, [](UIAccountLevelup& p) { p.Close(); });
    SceneObject* frame = Part(canvas, "Frame", {640, 620}, {0, 40}, kFrame)->sceneObject();
    frame->GetComponent<eng::Image>()->SetRaycastTarget(false);
    popup->m_textLocalize.emplace_back(PopupLabel(*frame, "Title", {0, 250}));
    popup->m_textLocalize.back()->SetFontSize(kHeadingFontSize * 3 / 4);
    popup->m_textAccountLevel = PopupLabel(*frame, "Level", {0, 130});
    popup->m_textAccountLevel->SetFontSize(kHeadingFontSize);
    popup->m_textLocalize.emplace_back(PopupLabel(*frame, "Rewards", {0, 30}));
    popup->m_tranGrid = PopupPart(*frame, "Grid", {600, 180}, {0, -110})->transform();
    popup->m_textLocalize.emplace_back(PopupLabel(canvas, "TapToClose", {0, -400}));
}

}  // namespace

void RegisterLobbyArrivalTemplates(eng::Resources& store) {
    store.RegisterBuilder("UIUnlockContents", BuildUnlockContents);
    store.AddTemplate("UI/Popup/UIUnlockContents", "UIUnlockContents");
    store.RegisterBuilder("UIAccountLevelup", BuildAccountLevelup);
    store.AddTemplate("UI/Popup/UIAccountLevelup", "UIAccountLevelup");
}
