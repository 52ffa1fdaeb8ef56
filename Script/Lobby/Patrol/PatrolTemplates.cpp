// Popup 140 (accrued time, hourly rates, the accrued list, the claim in its
// two looks beside the quick patrol button) and popup 141 (the quick list,
// the advert and energy buttons), laid out in the design resolution.

#include "Script/Lobby/Patrol/PatrolTemplates.h"

#include "Script/Common/PopupParts.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/SimpleItemTile.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Lobby/Patrol/UIPatrolEarning.h"
#include "Script/Lobby/Patrol/UIPatrolEarningList.h"
#include "Script/Lobby/Patrol/UIPatrolEarningListItem.h"
#include "Script/Lobby/Patrol/UIPatrolQuickEarning.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vector2;
using popup_parts::Picture;
using popup_parts::Text;

const Color kFrame{0.12f, 0.14f, 0.22f};
const Color kTitle{1, 0.85f, 0.3f};
const Color kOn{0.2f, 0.62f, 0.3f};
const Color kOff{0.35f, 0.35f, 0.38f};

// Makes a label that can hold mark-up, used for the hourly rates because their bonus part has its
// own colour. It is taken out of raycasts, so it does not catch taps meant for what lies behind
// it.
eng::RichTextLabel* RichLabel(SceneObject& parent, const char* name, Vector2 size, Vector2 at) {
    auto* label = PopupPart(parent, name, size, at)->AddComponent<eng::RichTextLabel>();
    label->SetFontSize(kLabelFontSize);
    label->SetColor(Color(0.95f, 0.95f, 0.97f));
    label->SetRaycastTarget(false);
    return label;
}

// Adds an image, a click listener and a caption to one object. The listener keeps a Ref and looks
// the popup up at each click, so a click that comes after the popup is gone does nothing. The
// caption comes back through the last argument, which the callers reuse from button to button:
// store it before the next call, or it is overwritten.
template <class P, class F>
SceneObject* Button(SceneObject& parent, const char* name, Vector2 size, Vector2 at, Color color, P* popup, F call,
                    eng::TextLabel** caption) {
    SceneObject* o = PopupPart(parent, name, size, at);
    o->AddComponent<eng::Image>()->SetColor(color);
    eng::Ref<P> self(popup);
    o->AddComponent<eng::Button>()->onClick().AddListener([self, call] {
        if (P* p = self.Get()) (p->*call)();
    });
    *caption = Text(*o, "Text", {size.x - 20, 50}, {});
    return o;
}

// The list component goes on the scroll view's content, not on the view, so the tiles it makes
// under its own object move with the content. With the list's defaults of 4 columns and a gap of
// 130, the 260 high view holds exactly two rows, and a third (390) makes it scroll.
UIPatrolEarningList* BuildList(SceneObject& parent, Vector2 at) {
    // The tiles scroll in the list's rectangle once their rows outgrow it.
    eng::ScrollView* scroll = popup_parts::TopHungScroll(*PopupPart(parent, "List", {600, 260}, at), {600, 260});
    auto* list = scroll->content()->sceneObject()->AddComponent<UIPatrolEarningList>();
    list->m_scrollRect = scroll;
    // The cell component joins the tile's own object, so when the list moves or hides the cell,
    // the whole tile follows.
    list->m_makeCell = [](SceneObject& under) {
        UISimpleItem* tile = BuildSimpleItemTile(under, "Cell", {120, 120});
        auto* cell = tile->sceneObject()->AddComponent<UIPatrolEarningListItem>();
        cell->m_UISimpleItem = tile;
        return cell;
    };
    return list;
}

// The order of the m_textLocalize entries is a contract with the key table in
// UIPatrolEarning::SetLocalize, which pairs them by index: title, notice, maximum time, quick on,
// quick off, claim on, claim off, tap to close. A label added in the middle shifts the text of
// those after it unless the table changes too.
void BuildPatrolEarning(SceneObject& root) {
    auto* popup = root.AddComponent<UIPatrolEarning>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = PopupPart(canvas, "Frame", {680, 1060});
    frame->AddComponent<eng::Image>()->SetColor(kFrame);
    eng::TextLabel* title = Text(*frame, "Title", {600, 70}, {0, 470}, kHeadingFontSize);
    title->SetColor(kTitle);
    popup->m_textLocalize.emplace_back(title);
    popup->m_textLocalize.emplace_back(Text(*frame, "Notice", {640, 50}, {0, 400}, kSmallLabelFontSize));
    popup->m_textAccrueTime = Text(*frame, "AccrueTime", {640, 50}, {0, 330});
    Picture(*frame, "GoldIcon", {44, 44}, {-250, 250}, Color(0.95f, 0.78f, 0.2f));
    popup->m_textGoldCount = RichLabel(*frame, "GoldCount", {460, 50}, {10, 250});
    Picture(*frame, "ExpIcon", {44, 44}, {-250, 185}, Color(0.3f, 0.75f, 1.0f));
    popup->m_textExpCount = RichLabel(*frame, "ExpCount", {460, 50}, {10, 185});
    popup->m_UIPatrolEarningList = BuildList(*frame, {0, -5});
    popup->m_textLocalize.emplace_back(Text(*frame, "MaxTime", {640, 44}, {0, -310}, kSmallLabelFontSize));
    // Filled by UpdateTime, so it stays out of m_textLocalize. It sits just above the claim's
    // place beside the quick button: both are centred at x 150.
    popup->m_textRemaingNextEarningTime = Text(*frame, "RemainNextEarningTime", {300, 44}, {150, -390});

    eng::TextLabel* caption = nullptr;
    // The on and off looks share one place, and UpdatePatrolQuickButton shows one of them at most.
    // Each has its own caption, hence two entries with the same key.
    popup->m_objBtnQuickEarningOn = Button(*frame, "QuickOn", {270, 100}, {-150, UIPatrolEarning::kClaimY}, kOn, popup,
                                           &UIPatrolEarning::OnClickPatrolQuickOn, &caption);
    popup->m_textLocalize.emplace_back(caption);
    popup->m_objBtnQuickEarningOff = Button(*frame, "QuickOff", {270, 100}, {-150, UIPatrolEarning::kClaimY}, kOff,
                                            popup, &UIPatrolEarning::OnClickPatrolQuickOff, &caption);
    popup->m_textLocalize.emplace_back(caption);
    // Both claim looks start centred at x 0. UpdatePatrolQuickButton moves them to the right once
    // quick patrol is unlocked.
    popup->m_rectTranClameOn = Button(*frame, "ClaimOn", {270, 100}, {0, UIPatrolEarning::kClaimY}, kOn, popup,
                                      &UIPatrolEarning::OnClickClaimOn, &caption);
    popup->m_textLocalize.emplace_back(caption);
    popup->m_rectTranClameOff = Button(*frame, "ClaimOff", {270, 100}, {0, UIPatrolEarning::kClaimY}, kOff, popup,
                                       &UIPatrolEarning::OnClickClaimOff, &caption);
    popup->m_textLocalize.emplace_back(caption);
    // Until the player's state is read, only the claim's off look shows, so nothing can be claimed
    // or opened too early.
    for (SceneObject* o :
         {popup->m_objBtnQuickEarningOn.Get(), popup->m_objBtnQuickEarningOff.Get(), popup->m_rectTranClameOn.Get()})
        o->SetActive(false);
    // Tapping outside the window closes it.
    popup->m_textLocalize.emplace_back(Text(canvas, "TapToClose", {600, 44}, {0, -585}, kSmallLabelFontSize));
    // The tap is caught by a button on the back screen, which is added only when the window has
    // one. The listener holds a Ref for the same reason as in Button.
    if (eng::Image* back = popup->m_imgBackScreen.Get()) {
        eng::Ref<UIPatrolEarning> self(popup);
        back->sceneObject()->AddComponent<eng::Button>()->onClick().AddListener([self] {
            if (UIPatrolEarning* p = self.Get()) p->Close();
        });
    }
}

// Here m_textLocalize takes three entries, matched by index in UIPatrolQuickEarning::SetLocalize:
// title, notice and the advert button's caption. The energy button's caption is left out because
// it shows a price, not a fixed text.
void BuildPatrolQuickEarning(SceneObject& root) {
    auto* popup = root.AddComponent<UIPatrolQuickEarning>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = PopupPart(canvas, "Frame", {680, 760});
    frame->AddComponent<eng::Image>()->SetColor(kFrame);
    eng::TextLabel* title = Text(*frame, "Title", {600, 70}, {0, 320}, kHeadingFontSize);
    title->SetColor(kTitle);
    popup->m_textLocalize.emplace_back(title);
    popup->m_textLocalize.emplace_back(Text(*frame, "Notice", {640, 50}, {0, 250}, kSmallLabelFontSize));
    popup->m_UIPatrolEarningList = BuildList(*frame, {0, 65});

    eng::TextLabel* caption = nullptr;
    SceneObject* ad =
        Button(*frame, "PayAd", {260, 110}, {-150, -200}, kOn, popup, &UIPatrolQuickEarning::OnClickPayAd, &caption);
    popup->m_textLocalize.emplace_back(caption);
    // Moved 25 to the right to leave room for the icon at the button's left.
    eng::UIRect::Of(caption->sceneObject())->SetAnchoredPosition({25, 0});
    auto* adIcon = Picture(*ad, "AdIcon", {44, 44}, {-90, 0}, Color(1, 1, 1));
    popup->m_imgAdsIcon = adIcon;
    // SetInfo places the shown buttons anew along x but keeps the y given here, so a change of
    // height belongs in this template.
    popup->m_rectTranAdButton = ad;
    SceneObject* energy = Button(*frame, "PayEnergy", {260, 110}, {150, -200}, Color(0.2f, 0.42f, 0.75f), popup,
                                 &UIPatrolQuickEarning::OnClickPayEnergy, &caption);
    eng::UIRect::Of(caption->sceneObject())->SetAnchoredPosition({25, 0});
    popup->m_textQuickEarningPayCount = caption;
    Picture(*energy, "EnergyIcon", {40, 40}, {-80, 0}, Color(0.35f, 0.85f, 0.3f));
    popup->m_rectTranEarningButton = energy;
    popup->m_textQuickEarningRemainCount = Text(*frame, "RemainCount", {300, 44}, {150, -290}, kSmallLabelFontSize);

    popup_parts::CloseButton(*frame, {0, -345}, {120, 60}, popup_parts::Bind(popup, &UIPatrolQuickEarning::Close));
}

}  // namespace

// Each popup takes two steps: a builder stored under a name, then a template path that refers to
// that same name. The two strings must stay equal for the path to lead to its builder.
void RegisterPatrolTemplates(eng::Resources& store) {
    store.RegisterBuilder("UIPatrolEarning", BuildPatrolEarning);
    store.AddTemplate("UI/Popup/UIPatrolEarning", "UIPatrolEarning");
    store.RegisterBuilder("UIPatrolQuickEarning", BuildPatrolQuickEarning);
    store.AddTemplate("UI/Popup/UIPatrolQuickEarning", "UIPatrolQuickEarning");
}
