/*
 * Builds the unlock, account level-up and notice popups in code and registers their builders with
 * the resource store. Each builder adds its popup component to the root, calls PopupWindow for the
 * window's canvas, then creates the parts and stores them in the component's fields for the popup
 * to fill later. The first two popups take a tap anywhere on the back image, while the notice
 * popup has a close button. Tap listeners hold an eng::Ref to their component and look it up at
 * each tap.
 */
#include "Script/Lobby/LobbyArrivalTemplates.h"

#include <string>
#include <utility>
#include "Script/Common/PopupWindow.h"
#include "Script/Lobby/Notice/UINotice.h"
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

// Makes a coloured rectangle. The Image is returned, not its object, so callers go through
// sceneObject() to hang children under it.
eng::Image* Part(SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at, Color color) {
    auto* image = PopupPart(parent, name, size, at)->AddComponent<eng::Image>();
    image->SetColor(color);
    return image;
}

// A tap anywhere on the window: the back image takes it.
template <class P, class F>
void TapAnywhere(P* popup, F call) {
    // The listener holds a Ref instead of the raw pointer, so a tap arriving after the popup is
    // gone does nothing.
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
    // The last event lies exactly on the clip's 0.3 s length; shortening the clip means moving it
    // as well.
    close->AddEvent(0.1f, "OnUnlockClose").AddEvent(0.15f, "OnPlayUnlockSound").AddEvent(0.3f, "OnContentsMove");
    popup->m_aniOpenClose->AddClip(close);
    TapAnywhere(popup, [](UIUnlockContents& p) { p.OnClickTabClose(); });
    SceneObject* frame = Part(canvas, "Frame", {600, 640}, {0, 40}, kFrame)->sceneObject();
    // The frame must not take taps, or one on the card would stop here instead of reaching the
    // back image behind it.
    frame->GetComponent<eng::Image>()->SetRaycastTarget(false);
    popup->m_textTitle = PopupLabel(*frame, "Title", {0, 270});
    popup->m_textTitle->SetFontSize(kHeadingFontSize * 3 / 4);
    SceneObject* icon = PopupPart(*frame, "Icon", {180, 180}, {0, 100});
    popup->m_uiObjIcon = icon;
    popup->m_imgIcon = Part(*icon, "Image", {180, 180}, {}, Color(0.9f, 0.75f, 0.25f));
    popup->m_textContentsUnlock = PopupLabel(*frame, "ContentsUnlock", {0, -140});
    eng::UIRect::Of(popup->m_textContentsUnlock->sceneObject())->SetSize({560, 120});
    // The card shares the frame with the icon above, and neither is hidden here: the builder does
    // not settle which of the two shows.
    SceneObject* card = PopupPart(*frame, "StageCard", {360, 400}, {0, 20});
    GameResourceManager* resources = GameResourceManager::Instance();
    // A missing manager, prefab or instance just leaves m_UIStageProfileItem unset; the rest of
    // the popup is still built.
    if (const eng::Template* t = resources ? resources->GetUIPrefab("UI_StageProfile") : nullptr)
        if (SceneObject* made = t->Instantiate(card->transform()))
            popup->m_UIStageProfileItem = made->GetComponent<UIStageItem>();
    SceneObject* description = PopupPart(*frame, "StageDescription", {560, 120}, {0, -250});
    popup->m_objStageDescription = description;
    popup->m_textStageDescription = PopupLabel(*description, "Text");
    popup->m_textLocalize.emplace_back(PopupLabel(canvas, "TapToClose", {0, -420}));
    popup->m_textLocalize.back()->SetRaycastTarget(false);
    SceneObject* burst = PopupPart(canvas, "UI_Icon_UnlockEffect", {160, 160});
    Part(*burst, "Ring", {160, 160}, {}, Color(1.0f, 0.9f, 0.4f, 0.55f))->SetRaycastTarget(false);
    // Built inactive, so the effect stays unseen until something turns it on.
    burst->SetActive(false);
    popup->m_effectUnlockIcon = burst;
}

void BuildAccountLevelup(SceneObject& root) {
    auto* popup = root.AddComponent<UIAccountLevelup>();
    SceneObject& canvas = PopupWindow(root, popup, "levelup");
    TapAnywhere(popup, [](UIAccountLevelup& p) { p.Close(); });
    SceneObject* frame = Part(canvas, "Frame", {640, 620}, {0, 40}, kFrame)->sceneObject();
    frame->GetComponent<eng::Image>()->SetRaycastTarget(false);
    // The order of appending sets each fixed text's index: title 0, rewards 1, tap-to-close 2. A
    // label inserted between them shifts the later ones.
    popup->m_textLocalize.emplace_back(PopupLabel(*frame, "Title", {0, 250}));
    popup->m_textLocalize.back()->SetFontSize(kHeadingFontSize * 3 / 4);
    popup->m_textAccountLevel = PopupLabel(*frame, "Level", {0, 130});
    popup->m_textAccountLevel->SetFontSize(kHeadingFontSize);
    popup->m_textLocalize.emplace_back(PopupLabel(*frame, "Rewards", {0, 30}));
    popup->m_tranGrid = PopupPart(*frame, "Grid", {600, 180}, {0, -110})->transform();
    popup->m_textLocalize.emplace_back(PopupLabel(canvas, "TapToClose", {0, -400}));
    popup->m_textLocalize.back()->SetRaycastTarget(false);
}

// Places the part's top edge `down` below the top edge of its parent. Its
// pivot stays at its centre, which the slot's title placing reads, unless
// `growDown`: a part whose height follows its text keeps its top in place.
void HangFromTop(SceneObject& part, float down, bool growDown = false) {
    eng::UIRect* rect = eng::UIRect::Of(&part);
    // Both anchors sit at the middle of the parent's top edge, so the offset is measured down from
    // there whatever the parent's height.
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    if (growDown) rect->SetPivot({0.5f, 1});
    // With the pivot at the centre, half the height is added: a bar 60 high hung at 0 gets y =
    // -30, while a growDown part hung at 5 gets y = -5.
    rect->SetAnchoredPosition({0, -(down + (growDown ? 0 : rect->size().y * 0.5f))});
}

// One accordion slot: the closed look (title bar and preview) and the open
// look (title bar and the scrolled full text), both hanging from the top.
UINoticeListItem* BuildNoticeSlot(SceneObject& list, int index) {
    const std::string name = "Slot" + std::to_string(index);
    SceneObject* slot = PopupPart(list, name.c_str(), {640, 110});
    // The pivot at the top centre makes a height change extend the slot downwards only, with its
    // top edge held.
    eng::UIRect::Of(slot)->SetPivot({0.5f, 1});
    auto* item = slot->AddComponent<UINoticeListItem>();
    // Runs for the closed form first and the open one second, so in the title bar, version and
    // title lists index 0 is closed and 1 is open.
    auto look = [&](const char* lookName, float height) {
        SceneObject* o = PopupPart(*slot, lookName, {640, height});
        eng::UIRect::Of(o)->SetPivot({0.5f, 1});
        o->AddComponent<eng::Image>()->SetColor(Color(0.16f, 0.2f, 0.32f));
        eng::Image* bar = Part(*o, "TitleBG", {640, 60}, {}, Color(0.22f, 0.3f, 0.5f));
        HangFromTop(*bar->sceneObject(), 0);
        item->m_arrTitleBG.emplace_back(bar);
        eng::TextLabel* version = PopupLabel(*bar->sceneObject(), "Version");
        version->SetFontSize(kSmallLabelFontSize);
        eng::UIRect* v = eng::UIRect::Of(version->sceneObject());
        v->SetSize({200, 40});
        v->SetAnchorMin({0, 0.5f});
        v->SetAnchorMax({0, 0.5f});
        v->SetAnchoredPosition({120, 0});
        item->m_arrTextVersion.emplace_back(version);
        eng::TextLabel* title = PopupLabel(*bar->sceneObject(), "Title");
        eng::UIRect* t = eng::UIRect::Of(title->sceneObject());
        // Wide enough for a title on one line from either title place.
        t->SetSize({500, 50});
        t->SetAnchorMin({0, 0.5f});
        t->SetAnchorMax({0, 0.5f});
        t->SetAnchoredPosition({321, 0});
        item->m_arrTextTitle.emplace_back(title);
        eng::Button* button = bar->sceneObject()->AddComponent<eng::Button>();
        return std::pair{o, button};
    };
    auto [closed, openButton] = look("Closed", 110);
    item->m_rectTranCloseNotice = eng::UIRect::Of(closed);
    item->m_textPreviewContents = PopupLabel(*closed, "Preview");
    item->m_textPreviewContents->SetFontSize(kSmallLabelFontSize);
    eng::UIRect::Of(item->m_textPreviewContents->sceneObject())->SetSize({600, 46});
    // Starts 2 below the 60 high title bar; its 46 end at 108, inside the closed look's 110.
    HangFromTop(*item->m_textPreviewContents->sceneObject(), 62);
    auto [open, closeButton] = look("Open", 300);
    item->m_rectTranOpenNotice = eng::UIRect::Of(open);
    // The full text below the title bar, its lines from the top of the scrolled area.
    SceneObject* viewport = PopupPart(*open, "Scroll", {600, 220});
    // Hung at 70 and 220 high, the area ends at 290 in the open look's 300.
    HangFromTop(*viewport, 70);
    item->m_rectScroll = eng::UIRect::Of(viewport);
    SceneObject* content = PopupPart(*viewport, "Content", {600, 220});
    // Content and text both grow downwards from a fixed top, so a longer text extends at its end
    // and its first lines stay in place.
    HangFromTop(*content, 0, true);
    item->m_rectTranRect = eng::UIRect::Of(content);
    item->m_textContents = PopupLabel(*content, "Contents");
    item->m_textContents->SetFontSize(kSmallLabelFontSize);
    item->m_rectTranContents = eng::UIRect::Of(item->m_textContents->sceneObject());
    item->m_rectTranContents->SetSize({600, 200});
    HangFromTop(*item->m_textContents->sceneObject(), 5, true);
    // The slot starts hidden with only the closed look active inside, so activating the slot alone
    // shows it closed.
    open->SetActive(false);
    slot->SetActive(false);
    eng::Ref<UINoticeListItem> self(item);
    openButton->onClick().AddListener([self] {
        if (UINoticeListItem* i = self.Get()) i->OnClickOpen();
    });
    closeButton->onClick().AddListener([self] {
        if (UINoticeListItem* i = self.Get()) i->OnClickClose();
    });
    return item;
}

void BuildNotice(SceneObject& root) {
    auto* popup = root.AddComponent<UINotice>();
    SceneObject& canvas = PopupWindow(root, popup, "notice");
    SceneObject* frame = Part(canvas, "Frame", {680, 1120}, {0, 0}, kFrame)->sceneObject();
    popup->m_textLocalize.emplace_back(PopupLabel(*frame, "Header", {0, 520}));
    popup->m_textLocalize.back()->SetFontSize(kHeadingFontSize * 3 / 4);
    popup->m_imgNoticeImage = Part(*frame, "NoticeImage", {600, 225}, {0, 350}, Color(1, 1, 1));
    popup->m_textNoticeTitle = PopupLabel(*frame, "NoticeTitle", {0, 200});
    SceneObject* list = PopupPart(*frame, "List", {640, 600}, {0, 160});
    for (int i = 0; i < 3; ++i) popup->m_arrUINoticeListItem.emplace_back(BuildNoticeSlot(*list, i));
    // Called only once the three slots are in the list.
    popup->SetEvent();
    eng::Ref<UINotice> self(popup);
    // PopupButton hands back its label through this pointer, so the text can be set once the
    // button exists.
    eng::TextLabel* close = nullptr;
    PopupButton(*frame, "Close", {0, -490}, &close)->onClick().AddListener([self] {
        if (UINotice* p = self.Get()) p->Close();
    });
    close->SetText("OK");
}

}  // namespace

// Each AddTemplate names the builder registered just above it, so renaming a builder means
// changing both strings.
void RegisterLobbyArrivalTemplates(eng::Resources& store) {
    store.RegisterBuilder("UINotice", BuildNotice);
    store.AddTemplate("UI/Popup/UINotice", "UINotice");
    store.RegisterBuilder("UIUnlockContents", BuildUnlockContents);
    store.AddTemplate("UI/Popup/UIUnlockContents", "UIUnlockContents");
    store.RegisterBuilder("UIAccountLevelup", BuildAccountLevelup);
    store.AddTemplate("UI/Popup/UIAccountLevelup", "UIAccountLevelup");
}
