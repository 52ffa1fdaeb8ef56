/*
 * Builds the widget trees of the stage popups and of the result's reward slot in code, and
 * registers each builder under the path it is loaded by. A builder adds the popup component to the
 * root, gets a panel from Window, then hangs labels, images and buttons on it and stores them in
 * the popup's fields. Small helpers make the parts, so size, colour and tap wiring stay uniform.
 * The localized captions go into m_textLocalize by position, so the order in which a builder
 * appends them is part of its contract with the popup class.
 */
#include "Script/Game/UI/StagePopupTemplates.h"

#include <algorithm>
#include <cmath>

#include "Script/Common/PlaceholderResources.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/UIItem.h"
#include "Script/Common/UIResultListItem.h"
#include "Script/Game/UI/SkillPopupTemplates.h"
#include "Script/Game/UI/StagePopupRules.h"
#include "Script/Game/UI/UIGameBonusZone.h"
#include "Script/Game/UI/UIGameBonusZoneItem.h"
#include "Script/Game/UI/UIGameContinue.h"
#include "Script/Game/UI/UIGameResult.h"
#include "Script/Game/UI/UIGameZoneClear.h"
#include "Script/Game/UI/UIGameZoneClearSkillSelect.h"
#include "framework/ui/AnimationEvent.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::SceneObject;
using eng::Vector2;

// The look over the popup window's: a dark panel, light text large enough
// to read on a phone, coloured buttons with room for an icon.
const eng::Color kWindow(0.1f, 0.12f, 0.2f, 0.96f);
const eng::Color kButton(0.2f, 0.42f, 0.78f);
const eng::Color kButtonOff(0.3f, 0.32f, 0.38f);
const eng::Color kAdIcon(1.0f, 0.9f, 0.4f);

// The colour is set on the image itself; the default white leaves a sprite's own colours
// unchanged.
eng::Image* MakeImage(SceneObject& parent, const char* name, Vector2 size, Vector2 at = {},
                      eng::Color color = eng::Color::white()) {
    auto* image = PopupPart(parent, name, size, at)->AddComponent<eng::Image>();
    image->SetColor(color);
    return image;
}

// PopupLabel makes the label, then its size and font are replaced by the ones given here.
eng::TextLabel* Label(SceneObject& parent, const char* name, Vector2 at = {}, Vector2 size = {600, 60},
                      int fontSize = kLabelFontSize) {
    eng::TextLabel* label = PopupLabel(parent, name, at);
    eng::UIRect::Of(label->sceneObject())->SetSize(size);
    label->SetFontSize(fontSize);
    return label;
}

// The caption pointer decides the look: with it, the text is handed back for the caller to fill or
// store; without it, the button's text is hidden and the caller puts its own face on the button.
eng::Button* MakeButton(SceneObject& parent, const char* name, Vector2 at, eng::TextLabel** caption = nullptr,
                        eng::Color color = kButton) {
    eng::TextLabel* text = nullptr;
    eng::Button* button = PopupButton(parent, name, at, &text);
    eng::UIRect::Of(button->sceneObject())->SetSize({280, 100});
    button->sceneObject()->GetComponent<eng::Image>()->SetColor(color);
    if (caption) {
        eng::UIRect* rect = eng::UIRect::Of(text->sceneObject());
        // Moved 18 to the right to make room for an icon. The 280 wide button starts at -140, and
        // a 36 wide icon at x -108 covers -126 to -90.
        rect->SetAnchoredPosition({18, 0});
        *caption = text;
    } else {
        text->sceneObject()->SetActive(false);
    }
    return button;
}

// The popup window with its panel below the screen blocker; returns the panel
// the widgets go on.
SceneObject& Window(SceneObject& root, UIPopup* popup, const std::string& clipPrefix, Vector2 panel) {
    SceneObject& canvas = PopupWindow(root, popup, clipPrefix);
    SceneObject& window = *MakeImage(canvas, "Window", panel, {}, kWindow)->sceneObject();
    window.transform()->SetSiblingIndex(1);  // after the back image, before the blocker
    return window;
}

// A button whose tap calls the popup's method while the popup lives.
template <class P>
eng::Button* Tap(SceneObject& parent, const char* name, Vector2 at, P* popup, void (P::*method)(),
                 eng::TextLabel** caption = nullptr, eng::Color color = kButton) {
    // P is deduced from both the popup and the method, so the method has to be a member of the
    // popup's exact class; one inherited from a base does not compile without a cast.
    eng::Button* button = MakeButton(parent, name, at, caption, color);
    button->onClick().AddListener([self = eng::Ref<P>(popup), method] {
        if (P* p = self.Get()) (p->*method)();
    });
    return button;
}

// Auto play is off, so a clip added here waits until code starts it. The revive countdown depends
// on this, since its clip ends by closing the popup.
eng::Animation* Player(SceneObject& o, std::initializer_list<std::shared_ptr<eng::AnimationClip>> clips) {
    auto* ani = o.AddComponent<eng::Animation>();
    ani->SetAutoPlay(false);
    for (const auto& clip : clips) ani->AddClip(clip);
    return ani;
}

// The seconds left of the revive countdown, from its clip's time.
class CountDownSeconds : public eng::Component {
public:
    eng::Ref<eng::Animation> m_ani;
    eng::Ref<eng::TextLabel> m_text;
    float m_fLength = 0;
    void Update() override {
        eng::Animation* ani = m_ani.Get();
        eng::TextLabel* text = m_text.Get();
        // Both references can go empty when their objects are destroyed; the number then stays as
        // it was.
        if (!ani || !text) return;
        // A stopped player counts as no time left, so the label reads 0 before the countdown
        // starts and after it ends.
        const float left = ani->isPlaying() ? m_fLength - ani->time() : 0.0f;
        // Rounded up, so a second stays visible until it has fully passed: 9.2 left shows 10, 0.4
        // shows 1, and 0 appears at the end. The lower bound covers a clip time that has run past
        // the length.
        text->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, left)))));
    }
};

// Builds one card with the pictures for every kind of bonus. Gold, heart and chip lie on the same
// spot and are all left active, so whoever fills the card has to switch off those that don't
// apply.
void BuildBonusCard(SceneObject& grid, UIGameBonusZone* popup, const char* name) {
    SceneObject* o = PopupPart(grid, name, {210, 420});
    auto* card = o->AddComponent<UIGameBonusZoneItem>();
    MakeImage(*o, "Back", {210, 420}, {}, eng::Color(0.17f, 0.22f, 0.36f));
    card->m_objGold = MakeImage(*o, "Gold", {110, 110}, {0, 125}, eng::Color(0.98f, 0.78f, 0.2f))->sceneObject();
    card->m_objHeart = MakeImage(*o, "Heart", {110, 110}, {0, 125}, eng::Color(0.9f, 0.28f, 0.32f))->sceneObject();
    card->m_imgChipIcon = MakeImage(*o, "Chip", {110, 110}, {0, 125}, eng::Color(0.3f, 0.8f, 0.75f));
    card->m_objChip = card->m_imgChipIcon->sceneObject();
    // One image serves both icon fields, so a sprite or colour set through either replaces what
    // the other shows.
    card->m_imgBonusItemIcon = card->m_imgChipIcon;
    card->m_arrTextItemCount.emplace_back(Label(*o, "Count", {0, 45}, {200, 40}, kSmallLabelFontSize));
    card->m_textName = Label(*o, "Name", {0, -15}, {200, 50}, kSmallLabelFontSize);
    card->m_textDescription = Label(*o, "Description", {0, -120}, {200, 120}, kSmallLabelFontSize);
    // Made after the texts and as large as the card, so it lies over them; the alpha of 0.3 keeps
    // them readable.
    card->m_arrObjSelected.emplace_back(
        MakeImage(*o, "Selected", {210, 420}, {}, eng::Color(1.0f, 0.85f, 0.25f, 0.3f))->sceneObject());
    card->m_ani = Player(*o, {eng::AnimationClip::Make("SkillSelect_Item_Open", 0.2f),
                              eng::AnimationClip::Make("SkillSelect_Item_Close", 0.2f)});
    // The reference is to the card, not the popup, so a tap reaches the card it was made on and
    // does nothing once that card is gone.
    o->AddComponent<eng::Button>()->onClick().AddListener([self = eng::Ref<UIGameBonusZoneItem>(card)] {
        if (UIGameBonusZoneItem* c = self.Get()) c->OnClickSelect();
    });
    popup->m_listUIGameBonusZoneItem.emplace_back(card);
}

// The texts end up as 0 title, 1 title shadow, 2 ads, 3 ads off, 4 claim, 5 claim off. A label
// appended in between moves the later ones to other captions.
void BuildBonusZone(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameBonusZone>();
    SceneObject& window = Window(root, popup, "bonuszone", {700, 860});
    // The title over its own shadow: both take the title text.
    eng::TextLabel* shadow = Label(window, "TitleShadow", {3, 347}, {600, 80}, kHeadingFontSize);
    shadow->SetColor(eng::Color(0, 0, 0, 0.6f));
    popup->m_textLocalize.emplace_back(Label(window, "Title", {0, 350}, {600, 80}, kHeadingFontSize));
    popup->m_textLocalize.emplace_back(shadow);
    // Being first among its siblings draws the shadow behind the title, whatever the order of the
    // text list.
    shadow->transform()->SetAsFirstSibling();
    SceneObject* grid = PopupPart(window, "Grid", {700, 440}, {0, 40});
    popup->m_tranBonusGrid = grid->transform();
    // The order here is the cards' order in m_listUIGameBonusZoneItem: gold, then HP, then item.
    // No positions are given; the popup gets the grid's transform for that.
    for (const char* name : {"CardGold", "CardHP", "CardItem"}) BuildBonusCard(*grid, popup, name);
    eng::TextLabel* caption = nullptr;
    // The same caption variable is used for four buttons in turn, and each call overwrites it, so
    // a caption must be stored before the next button is made.
    popup->m_objAds = Tap(window, "Ads", {-150, -320}, popup, &UIGameBonusZone::OnClickAds, &caption)->sceneObject();
    popup->m_textLocalize.emplace_back(caption);
    eng::Image* adsIcon = MakeImage(*popup->m_objAds, "Icon", {36, 36}, {-108, 0}, kAdIcon);
    popup->m_objAdsIcon = adsIcon->sceneObject();
    popup->m_arrImgAdsIcon.emplace_back(adsIcon);
    popup->m_objAdsIconOff = PopupPart(*popup->m_objAds, "IconOff", {40, 40}, {-100, 0});
    // The off buttons share the place of their working twins and come from MakeButton, not Tap.
    // They have no listener, so tapping one calls nothing.
    popup->m_objAdsOff = MakeButton(window, "AdsOff", {-150, -320}, &caption, kButtonOff)->sceneObject();
    popup->m_textLocalize.emplace_back(caption);
    popup->m_objClaim =
        Tap(window, "Claim", {150, -320}, popup, &UIGameBonusZone::OnClickClaim, &caption)->sceneObject();
    popup->m_textLocalize.emplace_back(caption);
    popup->m_objClaimOff = MakeButton(window, "ClaimOff", {150, -320}, &caption, kButtonOff)->sceneObject();
    popup->m_textLocalize.emplace_back(caption);
}

// Texts in order: 0 title, 1 description, 2 the ads button's caption. The ruby button's prices are
// kept apart in m_arrTextPayRubyCount.
void BuildContinue(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameContinue>();
    SceneObject& window = Window(root, popup, "continue", {640, 760});
    popup->m_textLocalize.emplace_back(Label(window, "Title", {0, 300}, {600, 80}, kHeadingFontSize));
    popup->m_textLocalize.emplace_back(Label(window, "Description", {0, 210}));
    // The countdown: ten seconds shown as a number, its end event closing the popup.
    constexpr float kCountDown = 10.0f;
    SceneObject* countdown = PopupPart(window, "CountDown", {220, 220}, {0, 30});
    MakeImage(*countdown, "Ring", {220, 220}, {}, eng::Color(0.2f, 0.26f, 0.42f));
    auto clip = eng::AnimationClip::Make(UIGameContinue::kCountDownClip, kCountDown);
    // The event sits at the clip's very end and carries the name countdown_done, which tells the
    // receiver what has finished.
    clip->AddEvent(kCountDown, "OnAnimationEvent", std::string("countdown_done"));
    popup->m_aniCountDown = Player(*countdown, {clip});
    // Shares the object with the player whose clip raises the event.
    popup->m_aniEvent = countdown->AddComponent<AnimationEvent>();
    auto* seconds = countdown->AddComponent<CountDownSeconds>();
    seconds->m_ani = popup->m_aniCountDown;
    seconds->m_text = Label(*countdown, "Seconds", {}, {200, 160}, 120);
    // Must equal the clip's length, because the label shows length minus clip time; both come from
    // kCountDown.
    seconds->m_fLength = kCountDown;
    eng::TextLabel* caption = nullptr;
    // Starts at -150 with ruby at 150, the same places ContinueLayout gives when both buttons are
    // left. The rects are stored so that the popup can move a lone button to the centre.
    eng::Button* ads = Tap(window, "Ads", {-150, -190}, popup, &UIGameContinue::OnClickAd, &caption);
    popup->m_textLocalize.emplace_back(caption);
    popup->m_rectTranBtnAds = eng::UIRect::Of(ads->sceneObject());
    popup->m_imgAdsIcon = MakeImage(*ads->sceneObject(), "Icon", {36, 36}, {-108, 0}, kAdIcon);
    // No caption is asked for, so the button's own text is hidden and the price comes from the two
    // faces below.
    eng::Button* ruby = Tap(window, "Ruby", {150, -190}, popup, &UIGameContinue::OnClickContinue, nullptr,
                            eng::Color(0.72f, 0.2f, 0.36f));
    popup->m_rectTranBtnRuby = eng::UIRect::Of(ruby->sceneObject());
    popup->m_objBtnRubyActive = PopupPart(*ruby->sceneObject(), "Active", {280, 100});
    popup->m_arrTextPayRubyCount.emplace_back(Label(*popup->m_objBtnRubyActive, "Price", {}, {240, 80}));
    // Covers the active face at the same size, so a reader sees the active price once this one is
    // switched off. The price texts are 0 for active and 1 for inactive, and both need the amount.
    popup->m_objBtnRubyInactive =
        MakeImage(*ruby->sceneObject(), "Inactive", {280, 100}, {}, kButtonOff)->sceneObject();
    popup->m_arrTextPayRubyCount.emplace_back(Label(*popup->m_objBtnRubyInactive, "Price", {}, {240, 80}));
    // Shrunk to a 70 square after it is made; its hidden caption is replaced by a fixed X that is
    // not localized.
    eng::Button* exit = Tap(window, "Exit", {270, 330}, popup, &UIGameContinue::OnClickExit, nullptr, kButtonOff);
    eng::UIRect::Of(exit->sceneObject())->SetSize({70, 70});
    Label(*exit->sceneObject(), "Mark", {}, {60, 60})->SetText("X");
}

// The zone-clear part: titles, level, gauge and experience text, `top` above the panel's centre.
SceneObject& ZoneClearPart(SceneObject& root, UIGameZoneClear* popup, Vector2 panel, float top) {
    // Comes first because it sets up m_aniOpenClose, which the next lines add clips to. With top =
    // 300 the titles stand at y 490, the level at 370, the gauge at 290 and the experience text at
    // 220; with top = 0 they stand at 190, 70, -10 and -80.
    SceneObject& window = Window(root, popup, "zoneclear", panel);
    // The skill part's clips on the same player: its open ends by showing the offer.
    popup->m_aniOpenClose->AddClip(PopupClip(UIGameZoneClear::kPopupOpenClip, "OnSkillSelectOpen"));
    // Both close clips end with the same event, so closing from the main part or from the skill
    // part finishes in one handler.
    popup->m_aniOpenClose->AddClip(PopupClip(UIGameZoneClear::kMainCloseClip, "OnCloseAnimationComplete"));
    popup->m_aniOpenClose->AddClip(PopupClip(UIGameZoneClear::kPopupCloseClip, "OnCloseAnimationComplete"));
    // The two titles take positions 0 and 1 of the texts. Both builders that call this append
    // their own captions afterwards, from position 2.
    popup->m_textLocalize.emplace_back(Label(window, "Zone", {-120, top + 190}, {260, 80}, kHeadingFontSize));
    popup->m_textLocalize.emplace_back(Label(window, "Clear", {120, top + 190}, {260, 80}, kHeadingFontSize));
    popup->m_textLevel = Label(window, "Level", {0, top + 70});
    MakeImage(window, "GaugeBack", {520, 44}, {0, top - 10}, eng::Color(0.05f, 0.06f, 0.1f));
    // Same size and place as the back, and made after it so that it is drawn on top.
    popup->m_imgExpGauge = MakeImage(window, "Gauge", {520, 44}, {0, top - 10}, eng::Color(0.3f, 0.78f, 1.0f));
    popup->m_textExp = Label(window, "Exp", {0, top - 80});
    return window;
}

// The stage and trials popup: the zone-clear part on top, the skill offer's
// cards below it and its shuffle buttons at the bottom.
void BuildZoneClear(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameZoneClear>();
    SceneObject& window = ZoneClearPart(root, popup, {700, 1140}, 300);
    SceneObject* cards = PopupPart(window, "Cards", {700, 420}, {0, -40});
    SceneObject* shuffle = PopupPart(window, "Shuffle", {700, 120}, {0, -460});
    popup->m_objShuffle = shuffle;
    // Starts hidden, so the shuffle buttons can't be seen or tapped before an offer is shown.
    shuffle->SetActive(false);
    // An empty part of no size that just carries the component. It has to stay below the popup's
    // root, where StageZoneClearSkillOffer searches for it.
    auto* skills = PopupPart(window, "Skills", {0, 0})->AddComponent<UIGameZoneClearSkillSelect>();
    skills->m_UIGameZoneClear = popup;
    // Shares the popup's own blocker, so the offer and the popup hold back taps through one
    // object; Window must have run by now for it to exist.
    skills->m_objScreenBlock = popup->m_objScreenBlock;
    // The offer's captions are the popup's, after the two titles.
    BuildSkillOfferPart(*cards, *shuffle, *skills, popup->m_textLocalize);
}

// The league popup: its offer is the league's own, the shuffle area holds its captions.
void BuildChampionLeagueZoneClear(SceneObject& root) {
    // Derives from UIGameZoneClear, so ZoneClearPart fills the same base fields. No
    // UIGameZoneClearSkillSelect is added here.
    auto* popup = root.AddComponent<UIGameChampionLeagueZoneClear>();
    SceneObject& window = ZoneClearPart(root, popup, {640, 560}, 0);
    popup->m_objShuffle = PopupPart(window, "Shuffle", {640, 100}, {0, -210});
    popup->m_objShuffle->SetActive(false);
    const float xs[] = {-240, -80, 80, 240};
    // In the order of the texts: the shuffle caption, the free mark, the paid shuffles' captions.
    const char* names[] = {"Shuffle", "Free", "ShuffleAds", "ShuffleRuby"};
    // The captions land on text positions 2 to 5, after the titles. At 150 wide and 160 apart they
    // leave gaps of 10 and span -315 to 315, just inside the 640 panel.
    for (size_t i = 0; i < std::size(names); ++i)
        popup->m_textLocalize.emplace_back(
            Label(*popup->m_objShuffle, names[i], {xs[i], 0}, {150, 60}, kSmallLabelFontSize));
}

// The reward slot of the result: the tiles of the kinds a result lists.
void BuildResultSlot(SceneObject& root) {
    // The tile is 110 in a grid pitch of 120, which leaves 10 between neighbours.
    const Vector2 cell{110, 110};
    eng::UIRect::Of(&root)->SetSize(cell);
    auto* slot = root.AddComponent<UIResultListItem>();
    // A generic lambda, because the item classes passed to it are different types; it needs the
    // fields m_imgBackFrame and m_imgItemIcon in each.
    auto tile = [&](auto* item, eng::Color color) {
        SceneObject* o = item->sceneObject();
        item->m_imgBackFrame = MakeImage(*o, "Frame", cell, {}, eng::Color(0.2f, 0.25f, 0.4f));
        item->m_imgItemIcon = MakeImage(*o, "Icon", {80, 80}, {0, 8}, color);
    };
    // The count runs the full pitch of the result grid (wider than the tile,
    // never into a neighbour's), so a five-digit count with its "x" stays on one line.
    const Vector2 countSize{stagepopup::kResultSlotGap, 30};
    // At y -40 and 30 high, the text covers -55 to -25, so it ends on the tile's lower edge.
    auto count = [&](SceneObject& o, const char* name) {
        return Label(o, name, {0, -40}, countSize, kSmallLabelFontSize);
    };
    // The four kinds are stacked on one place and left active, each reachable through a field of
    // the slot, so the slot's code has to show the one that fits its item.
    auto* currency = PopupPart(root, "Currency", cell)->AddComponent<UIItemCurrency>();
    tile(currency, eng::Color(0.98f, 0.78f, 0.2f));
    currency->m_textCount = count(*currency->sceneObject(), "Count");
    slot->m_UIItemCurrency = currency;
    auto* chip = PopupPart(root, "Chip", cell)->AddComponent<UIItemChip>();
    tile(chip, eng::Color(0.3f, 0.8f, 0.75f));
    // A 26 square at (-38, 38) stays within the tile's upper left corner, 4 from both edges.
    chip->m_imgChipTypeIcon =
        MakeImage(*chip->sceneObject(), "ChipType", {26, 26}, {-38, 38}, eng::Color(0.1f, 0.3f, 0.3f));
    chip->m_textCount = count(*chip->sceneObject(), "Count");
    slot->m_UIItemChip = chip;
    auto* equip = PopupPart(root, "Equip", cell)->AddComponent<UIItemEquip>();
    tile(equip, eng::Color(0.7f, 0.7f, 0.8f));
    // Equipment shows its level where the other kinds show a count.
    equip->m_textEquipLevel = count(*equip->sceneObject(), "Level");
    slot->m_UIItemEquip = equip;
    SceneObject* expObject = PopupPart(root, "Exp", cell);
    // Built by hand instead of with the tile lambda: the frame and icon are fixed pictures and are
    // not stored in the component.
    MakeImage(*expObject, "Frame", cell, {}, eng::Color(0.2f, 0.25f, 0.4f));
    MakeImage(*expObject, "Icon", {80, 80}, {0, 8}, eng::Color(0.55f, 0.9f, 0.45f));
    auto* exp = expObject->AddComponent<UIItemExp>();
    exp->m_textCount = count(*expObject, "Count");
    slot->m_UIItemExp = exp;
}

// Texts in order: 0 success title, 1 best reached, 2 its second copy, 3 rewards earned, 4 failed
// title, 5 lobby. The gold button's caption is kept out of the list, in m_textDoubleRewardAds.
void BuildResult(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameResult>();
    SceneObject& window = Window(root, popup, "result", {700, 1080});
    // Takes the same place as the Failed part below. Both are built active, so the popup has to
    // hide one of them.
    popup->m_objSuccess = PopupPart(window, "Success", {600, 80}, {0, 450});
    popup->m_textLocalize.emplace_back(Label(*popup->m_objSuccess, "Title", {}, {600, 80}, kHeadingFontSize));
    popup->m_arrTextStage.emplace_back(Label(window, "Stage", {0, 370}));
    popup->m_textLocalize.emplace_back(Label(window, "BestReached", {0, 300}));
    // The second copy of the reached label stands in the layout's other state.
    popup->m_textLocalize.emplace_back(Label(window, "BestReachedAlt", {0, 300}));
    // Means the label appended just above; another append in between would hide the wrong one.
    popup->m_textLocalize.back()->sceneObject()->SetActive(false);
    popup->m_arrTextZone.emplace_back(Label(window, "Zone", {0, 240}));
    popup->m_textLocalize.emplace_back(Label(window, "RewardsEarned", {0, 150}));
    popup->m_objFaile = PopupPart(window, "Failed", {600, 80}, {0, 450});
    popup->m_textLocalize.emplace_back(Label(*popup->m_objFaile, "Title", {}, {600, 80}, kHeadingFontSize));
    // The width of 600 is five columns of 120, as ResultSlotPlace lays them out, and the height
    // holds two rows: 120 + 110 = 230 of 260.
    popup->m_tranRewardGrid = PopupPart(window, "Grid", {600, 260}, {0, 50})->transform();
    eng::TextLabel* gold = nullptr;
    eng::Button* ads = Tap(window, "DoubleGold", {0, -320}, popup, &UIGameResult::OnClickDoubleRewardAds, &gold,
                           eng::Color(0.85f, 0.6f, 0.15f));
    eng::UIRect::Of(ads->sceneObject())->SetSize({380, 100});
    // Widened along with the button. Shifted by 18, the text covers -132 to 168 and stays clear of
    // the icon, which ends at -142.
    eng::UIRect::Of(gold->sceneObject())->SetSize({300, 80});
    popup->m_textDoubleRewardAds = gold;
    popup->m_objDoubleRewardAds = ads->sceneObject();
    popup->m_arrAdsIcon.emplace_back(MakeImage(*ads->sceneObject(), "Icon", {36, 36}, {-160, 0}, kAdIcon));
    eng::TextLabel* caption = nullptr;
    Tap(window, "Lobby", {0, -450}, popup, &UIGameResult::OnClickBackToLobby, &caption);
    popup->m_textLocalize.emplace_back(caption);
}

}  // namespace

void RegisterStagePopupTemplates(eng::Resources& store) {
    const struct {
        const char* path;
        const char* builder;
        void (*build)(SceneObject&);
    } templates[] = {
        {"UI/Popup/UIGameBonusZone", "UIGameBonusZone", BuildBonusZone},
        {"UI/Popup/UIGameContinue", "UIGameContinue", BuildContinue},
        {"UI/Popup/UIGameZoneClear", "UIGameZoneClear", BuildZoneClear},
        {"UI/Popup/UIGameChampionLeagueZoneClear", "UIGameChampionLeagueZoneClear", BuildChampionLeagueZoneClear},
        {"UI/Popup/UIGameResult", "UIGameResult", BuildResult},
        {"UI/Prefab/UI_GameResultListItem", "UI_GameResultListItem", BuildResultSlot},
    };
    // The builder's name links the two calls: the template stores the name, not the function, so
    // it must match the registered one exactly.
    for (const auto& t : templates) {
        store.RegisterBuilder(t.builder, t.build);
        store.AddTemplate(t.path, t.builder);
    }
    // The sounds they play by name.
    placeholder::AddEffectSounds(store, {"sfx_skillAppear", "sfx_skillSelect", "sfx_skillGauge", "sfx_zoneClearOpen",
                                         "sfx_stageClear", "sfx_stageFail"});
}
