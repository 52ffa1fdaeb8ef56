/*
 * Builds the object trees of three popups and one list row in code: parts are created and placed,
 * components added, and the fields of those components pointed at the parts. Which of several
 * overlapping parts is visible is left to the components, so buttons and plates that replace one
 * another share a place. Captions are appended to m_textLocalize lists by position, which makes
 * the order of those lines matter. Click handlers hold checked references, so a click that
 * outlives its component does nothing. RegisterBonusTemplates at the end makes the builders
 * reachable through the resource store.
 */
#include "Script/Lobby/Bonus/BonusSceneBuilder.h"

#include <string>

#include "Script/Common/PopupParts.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/SimpleItemTile.h"
#include "Script/Common/TextSizes.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Lobby/Bonus/UIDailyBonus.h"
#include "Script/Lobby/Bonus/UIMembership.h"
#include "Script/Lobby/Bonus/UIMembershipItem.h"
#include "Script/Lobby/Bonus/UIWelcomeBonus.h"
#include "Script/Lobby/LobbySceneBuilder.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using namespace popup_parts;

using eng::Color;
using eng::SceneObject;
using eng::Vector2;
using tamrelData::CommDefine::MembershipType;

const Color kFrame{0.12f, 0.14f, 0.22f};
const Color kCard{0.18f, 0.21f, 0.32f};
// The fourth number is alpha: this highlight and the cover below are translucent, so what lies
// under them still shows.
const Color kHighlight{0.95f, 0.75f, 0.2f, 0.35f};
const Color kClaim{0.2f, 0.62f, 0.32f};
const Color kClaimed{0.30f, 0.32f, 0.38f};
const Color kBuy{0.2f, 0.42f, 0.75f};
const Color kTitle{1, 0.85f, 0.3f};
const Color kCover{0.04f, 0.05f, 0.08f, 0.5f};
const Color kCheck{0.3f, 0.85f, 0.4f};

constexpr float kWelcomeRowWidth = 640;
constexpr int kWelcomeRowHeight = 120;
// Seven rows of 120 make 840, so a list of seven days fits without scrolling.
constexpr float kWelcomeViewHeight = kWelcomeRowHeight * 7;

// ---- welcome bonus ----

void BuildWelcomeRow(SceneObject& root) {
    eng::UIRect* rect = eng::UIRect::Of(&root);
    rect->SetSize({kWelcomeRowWidth, static_cast<float>(kWelcomeRowHeight)});
    // Anchors and pivot all sit at the top left, so a row's position is simply its offset from the
    // corner of its parent.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    auto* row = root.AddComponent<UIWelcomeBonusListItem>();
    row->m_ani = Clips(root, {{"Welcome_Yellow_On", 0.3f}, {"Welcome_Yellow_Off", 0.3f}});
    // A row of its template's size, drawn 4 px short of the slot so rows stand apart.
    SceneObject* body = Part(root, "Body", {kWelcomeRowWidth, kWelcomeRowHeight - 8.0f});
    // Plain card and highlight have the same size and place; the highlight is translucent and
    // comes second, so it tints the card instead of replacing it.
    row->m_objOff = Box(*body, "Off", {kWelcomeRowWidth, kWelcomeRowHeight - 8.0f}, {}, kCard)->sceneObject();
    row->m_objOn = Box(*body, "On", {kWelcomeRowWidth, kWelcomeRowHeight - 8.0f}, {}, kHighlight)->sceneObject();
    row->m_textLocalize.emplace_back(Text(*body, "DayCaption", {90, 30}, {-270, 24}, kSmallLabelFontSize));
    row->m_arrTextDayNumber.emplace_back(Text(*body, "DayNumber", {90, 50}, {-270, -16}, kHeadingFontSize - 16));
    eng::Ref<UIWelcomeBonusListItem> self(row);
    for (int i = 0; i < UIWelcomeBonusListItem::kTiles; ++i) {
        const std::string name = "Reward" + std::to_string(i + 1);
        // Tiles are 96 wide and 105 apart, at x -160, -55, 50 and so on, which leaves 9 between
        // neighbours.
        SceneObject* tileRoot = Part(*body, name.c_str(), {96, 96}, {-160.0f + 105.0f * static_cast<float>(i), 0});
        auto* tile = tileRoot->AddComponent<UIWelcomeBonusItem>();
        tile->m_UISimpleItem = BuildSimpleItemTile(*tileRoot, "Item", {96, 96});
        tile->m_objCheck = Box(*tileRoot, "Check", {34, 34}, {34, 34}, kCheck)->sceneObject();
        tile->m_ani = Clips(*tileRoot, {{"Welcome_Item_Check", 0.3f}});
        eng::Ref<UIWelcomeBonusItem> t(tile);
        // The click handler keeps this reference, not the raw pointer, and tests it before the
        // call.
        OnClick(tileRoot->AddComponent<eng::Button>(), [t] {
            if (UIWelcomeBonusItem* w = t.Get()) w->OnClickOpenItemDescription();
        });
        row->m_arrUIWelcomeBonusItem[static_cast<size_t>(i)] = tile;
    }
    eng::TextLabel* caption = nullptr;
    eng::Button* claim = Button(*body, "Claim", {110, 80}, {262, 0}, kClaim, &caption);
    // The list ends up as 0 day caption, 1 empty, 2 claim, 3 claimed, 4 locked. Without the empty
    // slot the last three would move up and receive each other's text.
    row->m_textLocalize.emplace_back(nullptr);  // the second day caption is the number's own
    row->m_textLocalize.emplace_back(caption);
    OnClick(claim, [self] {
        if (UIWelcomeBonusListItem* r = self.Get()) r->OnClickClaim();
    });
    row->m_objClaim = claim->sceneObject();
    // Same size and place as the claim button, so one can stand in for the other without the row
    // shifting.
    SceneObject* claimed = Box(*body, "Claimed", {110, 80}, {262, 0}, kClaimed)->sceneObject();
    row->m_textLocalize.emplace_back(Text(*claimed, "Text", {104, 72}, {}, kSmallLabelFontSize));
    row->m_objClaimed = claimed;
    // The cover leaves the day column readable.
    eng::Image* cover = Box(*body, "Locked", {530, kWelcomeRowHeight - 8.0f}, {55, 0}, kCover);
    // At 530 wide around x 55 the cover runs from -210 to 320, which leaves the left 110 of the
    // 640 wide row clear.
    cover->SetRaycastTarget(false);  // a locked day's rewards still show their tooltips
    SceneObject* locked = cover->sceneObject();
    // Positions count from the cover's centre: 55 + 207 = 262, the column of the claim button.
    row->m_textLocalize.emplace_back(Text(*locked, "Text", {110, 72}, {207, 0}, kSmallLabelFontSize));
    row->m_objLocked = locked;
    // The countdown stands where the claim button will be, on its own plate that
    // shows and hides with it, so it never lies over the day's rewards.
    eng::Image* plate = Box(*body, "UnlockTime", {110, 80}, {262, 0}, kClaimed);
    plate->SetRaycastTarget(false);
    SceneObject* unlock = plate->sceneObject();
    row->m_textUnlockTime = unlock->AddComponent<eng::TextLabel>();
    row->m_textUnlockTime->SetFontSize(kSmallLabelFontSize - 4);
    row->m_textUnlockTime->SetRaycastTarget(false);
}

// The list component gets its scroll view, content, grid, row template and row size here and
// creates the rows itself; no row is built in this function.
void BuildWelcomeBonus(SceneObject& root) {
    auto* popup = root.AddComponent<UIWelcomeBonus>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = Part(canvas, "Frame", {690, 1180});
    frame->AddComponent<eng::Image>()->SetColor(kFrame);
    eng::TextLabel* title = Text(*frame, "Title", {560, 70}, {0, 530}, kHeadingFontSize - 16);
    title->SetColor(kTitle);
    // Slot 0 is the title and slot 1 the description. The remaining time is a field of its own
    // because its text is not a fixed caption.
    popup->m_textLocalize.emplace_back(title);
    popup->m_textLocalize.emplace_back(Text(*frame, "Description", {640, 44}, {0, 470}, kSmallLabelFontSize));
    popup->m_textRemainTime = Text(*frame, "RemainTime", {640, 44}, {0, 425}, kLabelFontSize);
    popup->m_textRemainTime->SetColor(Color(0.6f, 0.9f, 1.0f));

    SceneObject* view = Part(*frame, "List", {kWelcomeRowWidth, kWelcomeViewHeight}, {0, -30});
    SceneObject* content = Part(*view, "Content", {kWelcomeRowWidth, kWelcomeViewHeight});
    eng::UIRect* contentRect = eng::UIRect::Of(content);
    // With anchor and pivot both on the top edge, the content grows downward when its height
    // changes and the first row stays at the top.
    contentRect->SetAnchorMin({0.5f, 1});
    contentRect->SetAnchorMax({0.5f, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchoredPosition({0, 0});
    // A point without size at the content's top left corner, matching the top left anchors of the
    // rows.
    SceneObject* grid = Part(*content, "Grid", {0, 0});
    eng::UIRect* gridRect = eng::UIRect::Of(grid);
    gridRect->SetAnchorMin({0, 1});
    gridRect->SetAnchorMax({0, 1});
    gridRect->SetAnchoredPosition({0, 0});
    view->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0.2f));
    auto* scroll = view->AddComponent<eng::ScrollView>();
    scroll->SetContent(contentRect);
    // Rows are exactly as wide as the view, so there is nothing to scroll sideways.
    scroll->SetHorizontal(false);
    auto* list = view->AddComponent<UIWelcomeBonusList>();
    list->m_ScrollRect = scroll;
    list->m_Rect = contentRect;
    list->m_Grid = gridRect;
    // Loaded by path, so the row template must already be registered in the same store when this
    // popup is built.
    list->m_ItemPrefab = root.engine().resources().Load<eng::Template>("UI/Prefab/UI_WelcomeBonusListItem").get();
    // These repeat the size BuildWelcomeRow gives the row. Both read the same constants; a
    // separate number here would let the spacing and the drawn rows drift apart.
    list->m_nItemWidth = static_cast<int>(kWelcomeRowWidth);
    list->m_nItemHeight = kWelcomeRowHeight;
    popup->m_UIWelcomeBonusList = list;
    CloseMark(*frame, {295, 535}, Bind<UIPopup>(popup, &UIPopup::Close));
}

// ---- daily bonus ----

UIDailyBonusDayItem* BuildDaySlot(SceneObject& parent, int index, Vector2 at) {
    const std::string name = "Day" + std::to_string(index + 1);
    SceneObject* o = Part(parent, name.c_str(), {160, 210}, at);
    auto* slot = o->AddComponent<UIDailyBonusDayItem>();
    slot->m_ani = Clips(*o, {{"Daily_Reward_On", 0.3f}, {"Daily_Reward_Action", 0.3f}});
    // The two frames fill the slot at the same place, one for each look of the day.
    slot->m_objFrameRewarded = Box(*o, "FrameRewarded", {160, 210}, {}, kCard)->sceneObject();
    slot->m_objFrameReward = Box(*o, "FrameReward", {160, 210}, {}, Color(0.85f, 0.62f, 0.18f))->sceneObject();
    slot->m_textDayInfo = Text(*o, "DayInfo", {146, 36}, {0, 84}, kSmallLabelFontSize);
    eng::Ref<UIDailyBonusDayItem> self(slot);
    // The slot as a whole is the claim button, while the tiles on it carry buttons of their own
    // for the item description.
    OnClick(o->AddComponent<eng::Button>(), [self] {
        if (UIDailyBonusDayItem* s = self.Get()) s->OnClickDailyBonusDayReward();
    });
    // Two tiles a row; their count plates (88 wide, wider than the tiles) meet
    // in the middle, so neither covers the other's count.
    const Vector2 places[] = {{-44, 22}, {44, 22}, {-44, -66}, {44, -66}};
    for (int i = 0; i < UIDailyBonusDayItem::kTiles; ++i) {
        const std::string tileName = "Reward" + std::to_string(i + 1);
        SceneObject* tileRoot = Part(*o, tileName.c_str(), {70, 80}, places[i]);
        auto* tile = tileRoot->AddComponent<UIDailyBonusDayRewardItem>();
        // Has to run before the two loops below, which read the image fields it fills.
        BuildSimpleItemParts(*tileRoot, *tile, {70, 80});
        for (eng::Image* image : {tile->m_imgCurencyFrame.Get(), tile->m_imgEquipFrame.Get()})
            if (image) tile->m_arrImgGrayScale.emplace_back(image);
        // Icons go into both lists, frames into the greyscale list alone, so the icons can be
        // handled apart from their frames. An image the tile does not have is left out.
        for (eng::Image* image : {tile->m_imgCurrencyIcon.Get(), tile->m_imgEquipIcon.Get(), tile->m_imgChipIcon.Get(),
                                  tile->m_imgRandomBox.Get()}) {
            if (!image) continue;
            tile->m_arrImgItemIcon.emplace_back(image);
            tile->m_arrImgGrayScale.emplace_back(image);
        }
        auto* tip = tileRoot->AddComponent<eng::Button>();
        eng::Ref<UIDailyBonusDayRewardItem> t(tile);
        OnClick(tip, [t] {
            if (UIDailyBonusDayRewardItem* r = t.Get()) r->OnClickOpenItemDescription();
        });
        tile->m_btnItemDescription = tip;
        slot->m_arrUIDailyBonusDayRewardItem[static_cast<size_t>(i)] = tile;
    }
    // Created after the tiles and set in the slot's upper right corner, beside the day caption.
    slot->m_objCheck = Box(*o, "Check", {40, 40}, {56, 84}, kCheck)->sceneObject();
    return slot;
}

UIDailyBonusAccumItem* BuildChest(SceneObject& parent, int index) {
    const std::string name = "Chest" + std::to_string(index + 1);
    // The chests start at one and the same point above the middle of the gauge; the index goes
    // into the name alone, so spreading them along the gauge is not done here.
    SceneObject* o = Part(parent, name.c_str(), {96, 110}, {0, 70});
    auto* chest = o->AddComponent<UIDailyBonusAccumItem>();
    chest->m_ani = Clips(*o, {{"Daily_Chest_Ready", 0.6f}, {"Daily_Chest_Open", 0.4f}});
    // Both effects are 110 square around an 80 by 70 chest, so they show as a rim around it.
    chest->m_objReadyEffect = Box(*o, "ReadyEffect", {110, 110}, {0, 10}, kHighlight)->sceneObject();
    // The closed and the emptied chest share one place and size, so swapping them does not move
    // the picture.
    chest->m_objReward = Box(*o, "Reward", {80, 70}, {0, 14}, Color(0.75f, 0.5f, 0.2f))->sceneObject();
    chest->m_objRewarded = Box(*o, "Rewarded", {80, 70}, {0, 14}, kClaimed)->sceneObject();
    chest->m_objOpenEffect = Box(*o, "OpenEffect", {110, 110}, {0, 10}, Color(1, 1, 0.8f, 0.4f))->sceneObject();
    chest->m_textDayNumber = Text(*o, "DayNumber", {96, 34}, {0, -40}, kSmallLabelFontSize);
    eng::Ref<UIDailyBonusAccumItem> self(chest);
    OnClick(o->AddComponent<eng::Button>(), [self] {
        if (UIDailyBonusAccumItem* c = self.Get()) c->OnClickDailyBonusAccumReward();
    });
    return chest;
}

void BuildDailyBonus(SceneObject& root) {
    auto* popup = root.AddComponent<UIDailyBonus>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = Part(canvas, "Frame", {690, 1060});
    frame->AddComponent<eng::Image>()->SetColor(kFrame);
    eng::TextLabel* title = Text(*frame, "Title", {560, 70}, {0, 470}, kHeadingFontSize - 16);
    title->SetColor(kTitle);
    popup->m_textLocalize.emplace_back(title);
    popup->m_textNextRewardTime = Text(*frame, "NextRewardTime", {640, 44}, {0, 410}, kLabelFontSize);
    popup->m_textNextRewardTime->SetColor(Color(0.6f, 0.9f, 1.0f));

    SceneObject* days = Part(*frame, "DayTrack", {660, 440}, {0, 150});
    auto* day = days->AddComponent<UIDailyBonusDay>();
    // Four slots above, three below. A step of 164 leaves 4 between slots 160 wide, and the lower
    // row is shifted by half a step, 82, to stay centred. Seven entries must match the loop below.
    const Vector2 places[] = {{-246, 112}, {-82, 112}, {82, 112}, {246, 112}, {-164, -112}, {0, -112}, {164, -112}};
    for (int i = 0; i < 7; ++i) day->m_arrUIDailyBonusDayItem.emplace_back(BuildDaySlot(*days, i, places[i]));
    popup->m_UIDailyBonusDay = day;

    SceneObject* accumRoot = Part(*frame, "AccumTrack", {660, 300}, {0, -310});
    Box(*accumRoot, "Back", {660, 300}, {}, kCard);
    auto* accum = accumRoot->AddComponent<UIDailyBonusAccum>();
    // Slot 1 of the popup's captions, after the title, though the label itself sits in the track.
    popup->m_textLocalize.emplace_back(Text(*accumRoot, "Caption", {400, 40}, {-100, 115}, kSmallLabelFontSize));
    accum->m_textAccrueDayNumber = Text(*accumRoot, "AccrueDayNumber", {120, 50}, {230, 115}, kLabelFontSize);
    SceneObject* gauge = Part(*accumRoot, "Gauge", {560, 24}, {0, -70});
    Box(*gauge, "GaugeBack", {560, 24}, {}, Color(0.08f, 0.09f, 0.14f));
    accum->m_imgGauge = Box(*gauge, "GaugeFill", {560, 24}, {}, Color(0.3f, 0.75f, 1.0f));
    // Repeats the width of the fill image above as a number; change the two together.
    accum->m_fGaugeWidth = 560;
    // The chests are children of the gauge, not of the track, so their positions count from the
    // gauge's centre: y 70 there is y 0 in the track.
    for (int i = 0; i < 4; ++i) accum->m_arrUIDailyBonusAccumItem.emplace_back(BuildChest(*gauge, i));
    popup->m_UIDailyBonusAccum = accum;
    CloseMark(*frame, {295, 475}, Bind<UIPopup>(popup, &UIPopup::Close));
}

// ---- membership ----

UIMembershipItemReward* BuildMembershipReward(SceneObject& parent, const char* name, Vector2 at) {
    SceneObject* o = Part(parent, name, {260, 90}, at);
    auto* reward = o->AddComponent<UIMembershipItemReward>();
    reward->m_imgIcon = Box(*o, "Icon", {72, 72}, {-70, 0}, Color::white());
    // Lets a click on the icon through to the button on the reward itself.
    reward->m_imgIcon->SetRaycastTarget(false);
    reward->m_textCount = Text(*o, "Count", {150, 50}, {45, 0}, kLabelFontSize);
    eng::Ref<UIMembershipItemReward> self(reward);
    o->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0.25f));
    OnClick(o->AddComponent<eng::Button>(), [self] {
        if (UIMembershipItemReward* r = self.Get()) r->OnClickItem();
    });
    return reward;
}

// The popup is passed in besides the frame because the information text is added to the popup's
// captions, not the card's. Both memberships use this one layout and differ in name, x, type and
// tint.
UIMembershipItem* BuildMembershipCard(SceneObject& frame, UIMembership* popup, const char* name, float x,
                                      MembershipType type, Color tint) {
    SceneObject* o = Part(frame, name, {320, 900}, {x, -40});
    o->AddComponent<eng::Image>()->SetColor(kCard);
    Box(*o, "Band", {320, 100}, {0, 400}, tint);
    auto* card = o->AddComponent<UIMembershipItem>();
    card->m_eType = type;
    card->m_textTitle = Text(*o, "Title", {300, 50}, {0, 410}, kLabelFontSize);
    // Dark, because the title lies on the tinted band, which is bright for both memberships.
    card->m_textTitle->SetColor(Color(0.08f, 0.08f, 0.1f));
    card->m_textTimeLeft = Text(*o, "TimeLeft", {300, 40}, {0, 330}, kSmallLabelFontSize);
    card->m_textTimeLeft->SetColor(Color(0.6f, 0.9f, 1.0f));
    card->m_textLocalize.emplace_back(Text(*o, "DailyCaption", {300, 40}, {0, 280}, kSmallLabelFontSize));
    card->m_UIMembershipItemDailyReward = BuildMembershipReward(*o, "DailyReward", {0, 215});
    card->m_textLocalize.emplace_back(Text(*o, "PurchaseCaption", {300, 40}, {0, 145}, kSmallLabelFontSize));
    card->m_UIMembershipItemPurchaseReward = BuildMembershipReward(*o, "PurchaseReward", {0, 80});
    // Lines are 64 high and 68 apart, at y -10, -78 and -146. The last one ends at -178, just
    // where the ad-free plate begins.
    for (int i = 0; i < 3; ++i) {
        const std::string line = "Ability" + std::to_string(i + 1);
        card->m_arrTextAbility.emplace_back(
            Text(*o, line.c_str(), {300, 64}, {0, -10.0f - 68.0f * static_cast<float>(i)}, kSmallLabelFontSize));
    }
    SceneObject* adFree = Box(*o, "AdFree", {200, 44}, {0, -200}, Color(0.55f, 0.25f, 0.6f))->sceneObject();
    card->m_objAdFree = adFree;

    eng::Ref<UIMembershipItem> self(card);
    // Button writes its label here and the variable is reused for the next button, so a caption
    // has to be stored before the following Button call.
    eng::TextLabel* caption = nullptr;
    eng::Button* purchase = Button(*o, "Purchase", {280, 130}, {0, -360}, kBuy, &caption);
    // Raised to y 28 to make room for the price, which is placed at y -26 on the same button.
    eng::UIRect::Of(caption->sceneObject())->SetAnchoredPosition({0, 28});
    card->m_textLocalize.emplace_back(caption);
    OnClick(purchase, [self] {
        if (UIMembershipItem* c = self.Get()) c->OnClickPurchase();
    });
    card->m_objPurchase = purchase->sceneObject();
    // Takes the place of the purchase button. MembershipButtonsOf sets exactly one of the two, so
    // they do not compete for it.
    eng::Button* extend = Button(*o, "Extend", {280, 130}, {0, -360}, Color(0.35f, 0.3f, 0.7f), &caption);
    eng::UIRect::Of(caption->sceneObject())->SetAnchoredPosition({0, 28});
    card->m_textLocalize.emplace_back(caption);
    OnClick(extend, [self] {
        if (UIMembershipItem* c = self.Get()) c->OnClickExtend();
    });
    card->m_objExtend = extend->sceneObject();
    // Both buttons carry the row's price under their caption.
    for (eng::Button* b : {purchase, extend}) {
        SceneObject* pay = b->sceneObject();
        if (b == purchase) {
            auto* icon = Box(*pay, "PayIcon", {34, 34}, {-90, -26}, Color::white());
            icon->SetRaycastTarget(false);
            card->m_imgExtendPayIcon = icon;
        }
        // Prices are stored in loop order: 0 for purchase, 1 for extend.
        card->m_arrTextExtendPay.emplace_back(Text(*pay, "Price", {180, 44}, {10, -26}, kLabelFontSize));
    }
    // Shares its place with the claim-off button below. MembershipButtonsOf sets at most one of
    // the pair, and neither when no membership is running.
    eng::Button* claimOn = Button(*o, "ClaimOn", {280, 80}, {0, -265}, kClaim, &caption);
    card->m_textLocalize.emplace_back(caption);
    OnClick(claimOn, [self] {
        if (UIMembershipItem* c = self.Get()) c->OnClickClaim();
    });
    card->m_objClameOn = claimOn->sceneObject();
    eng::Button* claimOff = Button(*o, "ClaimOff", {280, 80}, {0, -265}, kClaimed, &caption);
    card->m_textLocalize.emplace_back(caption);
    // The greyed button is still wired, so pressing it reaches the card through a handler of its
    // own.
    OnClick(claimOff, [self] {
        if (UIMembershipItem* c = self.Get()) c->OnClickClaimOff();
    });
    card->m_objClameOff = claimOff->sceneObject();
    // Appended last although its plate is built earlier, which makes it slot 6: 0 and 1 are the
    // reward captions, 2 purchase, 3 extend, 4 and 5 the claim pair.
    card->m_textLocalize.emplace_back(Text(*adFree, "Text", {190, 40}, {}, kSmallLabelFontSize));

    // The information panel over the card's rewards, opened by its button and closing by itself.
    eng::Button* info = Button(*o, "Info", {60, 60}, {125, 330}, Color(0.3f, 0.34f, 0.45f), &caption, kLabelFontSize);
    // Set directly and kept out of the caption list, so it takes up no slot there.
    caption->SetText("i");
    OnClick(info, [self] {
        if (UIMembershipItem* c = self.Get()) c->OnInfoDescriptionAniOpen();
    });
    // Spans y 30 to 290 and so covers both reward strips, at 215 and 80. Created after them so
    // that it lies on top.
    SceneObject* panel = Part(*o, "InfoPanel", {300, 260}, {0, 160});
    panel->AddComponent<eng::Image>()->SetColor(Color(0.05f, 0.06f, 0.1f, 0.96f));
    // The panel itself is the button, so a tap anywhere on it closes it.
    OnClick(panel->AddComponent<eng::Button>(), [self] {
        if (UIMembershipItem* c = self.Get()) c->OnInfoDescriptionAniClose();
    });
    // Goes to the popup's list. The silver card is built before the gold one, so silver's text
    // comes first.
    popup->m_textLocalize.emplace_back(Text(*panel, "Text", {280, 240}, {}, kSmallLabelFontSize));
    card->m_objInfo = panel;
    card->m_aniInfo = Clips(*panel, {{"Membership_Description_Open", 0.2f}, {"Membership_Description_Close", 0.2f}});
    return card;
}

void BuildMembership(SceneObject& root) {
    auto* popup = root.AddComponent<UIMembership>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = Part(canvas, "Frame", {690, 1060}, {0, -80});
    frame->AddComponent<eng::Image>()->SetColor(kFrame);
    // At x -168 and 168, cards 320 wide leave 16 between them and stay inside the 690 wide frame.
    popup->m_UIMembershipItemSilver =
        BuildMembershipCard(*frame, popup, "Silver", -168, MembershipType::MT_Silver, Color(0.75f, 0.78f, 0.82f));
    popup->m_UIMembershipItemGold =
        BuildMembershipCard(*frame, popup, "Gold", 168, MembershipType::MT_Gold, Color(0.95f, 0.78f, 0.25f));
    popup->m_UILobbyTopInfo = BuildTopInfo(canvas);
    CloseMark(*frame, {300, 485}, Bind<UIPopup>(popup, &UIPopup::Close));
}

}  // namespace

// The builders are local to this source, so registering them here is what makes them usable
// elsewhere. In each pair the builder's name must match the second argument of AddTemplate, since
// that string is what links a path to its builder. The row's path is also the one
// BuildWelcomeBonus loads, so renaming it means changing both places.
void RegisterBonusTemplates(eng::Resources& store) {
    store.RegisterBuilder("UI_WelcomeBonusListItem", BuildWelcomeRow);
    store.AddTemplate("UI/Prefab/UI_WelcomeBonusListItem", "UI_WelcomeBonusListItem");
    store.RegisterBuilder("UIWelcomeBonus", BuildWelcomeBonus);
    store.AddTemplate("UI/Popup/UIWelcomeBonus", "UIWelcomeBonus");
    store.RegisterBuilder("UIDailyBonus", BuildDailyBonus);
    store.AddTemplate("UI/Popup/UIDailyBonus", "UIDailyBonus");
    store.RegisterBuilder("UIMembership", BuildMembership);
    store.AddTemplate("UI/Popup/UIMembership", "UIMembership");
}
