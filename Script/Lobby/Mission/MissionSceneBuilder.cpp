/*
 * Builds the missions popup and the seven-day challenge popup as trees of scene objects and
 * registers both as named templates. Small helpers make the rows, chests and points bars, page
 * builders hang them in the popup's frame, and the fields of the components are pointed at the
 * parts just built. Layout, starting state and tap wiring are settled here, while values that
 * depend on the player's records are left for the components to fill in. Building order matters in
 * places, since tabs refer to finished pages and caption lists are read by position.
 */
#include "Script/Lobby/Mission/MissionSceneBuilder.h"

#include <functional>
#include <string>
#include <type_traits>

#include "Script/Common/PopupParts.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/SimpleItemTile.h"
#include "Script/Common/TextSizes.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Equip/ItemIconDescriptionTemplate.h"
#include "Script/Equip/UIItemDescriptions.h"
#include "Script/Lobby/Mission/UIMission.h"
#include "Script/Lobby/Mission/UIMissionAchievementListItem.h"
#include "Script/Lobby/Mission/UIMissionDailyAccruPointInfo.h"
#include "Script/Lobby/Mission/UIMissionDailyListItem.h"
#include "Script/Lobby/Mission/UIMissionDailyPointRewardItem.h"
#include "Script/Lobby/Mission/UIMissionWeeklyAccruPointInfo.h"
#include "Script/Lobby/Mission/UIMissionWeeklyListItem.h"
#include "Script/Lobby/Mission/UIMissionWeeklyPointRewardItem.h"
#include "Script/Lobby/Mission/UISevenDayChallenge.h"
#include "Script/Lobby/Mission/UISevenDayChallengeAccruPointInfo.h"
#include "Script/Lobby/Mission/UISevenDayChallengeListItem.h"
#include "Script/Lobby/Mission/UISevenDayChallengePointRewardItem.h"
#include "framework/ui/UICountAnimation.h"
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
using tamrelData::CommDefine::MissionType;

const Color kFrame{0.12f, 0.14f, 0.22f};
const Color kCard{0.18f, 0.21f, 0.32f};
const Color kClaim{0.2f, 0.62f, 0.32f};
const Color kMove{0.2f, 0.42f, 0.75f};
const Color kTitle{1, 0.85f, 0.3f};
const Color kCheck{0.3f, 0.85f, 0.4f};
const Color kGaugeBack{0.08f, 0.09f, 0.14f};
const Color kGauge{0.95f, 0.7f, 0.2f};
const Color kDot{0.9f, 0.2f, 0.2f};

constexpr float kRowWidth = 640;
constexpr float kRowHeight = 120;
// Used both as the gauge's drawn width and as the width that chest positions are divided by, so
// the fill meets the chests only while the two agree.
constexpr float kBarWidth = 500;

// A horizontal fill image over its back plate, growing from its left edge.
eng::Image* Gauge(SceneObject& parent, const char* name, Vector2 size, Vector2 at) {
    // The fill is a child of the back plate and has its size, so the two stay aligned wherever the
    // plate is put.
    SceneObject* back = Box(parent, name, size, at, kGaugeBack)->sceneObject();
    eng::Image* fill = Box(*back, "Fill", size, {}, kGauge);
    fill->SetFillAmount(0);
    // The fill is decoration, so it must not catch taps meant for what lies around it.
    fill->SetRaycastTarget(false);
    return fill;
}

// A reward tile of a row at `x`, opening its item's description when tapped.
UISimpleItem* RewardTile(SceneObject& row, const char* name, float x, std::function<void()> onTap) {
    UISimpleItem* tile = BuildSimpleItemTile(row, name, {52, 52}, {x, 0});
    // A fully clear image adds nothing to the look but gives the button a surface to be tapped on.
    tile->sceneObject()->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0));
    OnClick(tile->sceneObject()->AddComponent<eng::Button>(), std::move(onTap));
    return tile;
}

// A row of kind `Row`; the achievement and seven-day kinds hold reward tiles.
template <class Row>
Row* BuildRow(SceneObject& content, int index) {
    // The row kind is settled at compile time. The `if constexpr` branches below that do not apply
    // are never instantiated, so a row type need not have the reward members of the other kinds.
    constexpr bool achievement = std::is_same_v<Row, UIMissionAchievementListItem>;
    constexpr bool tiles = achievement || std::is_same_v<Row, UISevenDayChallengeListItem>;
    const std::string name = "Row" + std::to_string(index + 1);
    // The card is 8 units lower than the row's pitch, which leaves a gap of 8 between neighbouring
    // rows.
    SceneObject* o = Part(content, name.c_str(), {kRowWidth, kRowHeight - 8});
    // Slots hang from the content's top edge; the list places them.
    eng::UIRect* rect = eng::UIRect::Of(o);
    // Equal minimum and maximum anchors pin the row to one point, so its size does not stretch
    // when the content's height changes.
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    // Centres the slot in its band below the top edge: index 0 lands at -60, index 1 at -180,
    // index 2 at -300.
    rect->SetAnchoredPosition({0, -(static_cast<float>(index) + 0.5f) * kRowHeight});
    o->AddComponent<eng::Image>()->SetColor(kCard);
    auto* row = o->AddComponent<Row>();
    row->m_ani =
        Clips(*o, {{"Mission_List_Complete", 0.3f}, {"Mission_List_Open", 0.15f}, {"Mission_List_Close", 0.15f}});
    // The point plate at the left, the description and gauge in the middle, the button at the right.
    SceneObject* point = Box(*o, "Point", {80, 80}, {-270, 0}, Color(0.3f, 0.34f, 0.5f))->sceneObject();
    // The plate spans -310 to -230, which keeps it left of the description in both layouts.
    row->m_textPoint = Text(*point, "Text", {76, 40}, {}, kLabelFontSize);
    // Room for a description of two lines over the gauge.
    const float middle = tiles ? -75.0f : -20.0f;
    // With tiles the middle column spans -215 to 65, leaving room for tiles from 89 to 197 before
    // the button's left edge at 200. Without tiles it widens to -220 to 180.
    const float width = tiles ? 280.0f : 400.0f;
    row->m_textDescription = Text(*o, "Description", {width, 58}, {middle, 22}, kSmallLabelFontSize);
    row->m_imgGauge = Gauge(*o, "Gauge", {width, 26}, {middle, -36});
    // Shares the gauge's size and place and is added after it, so the label draws over the fill.
    row->m_textGauge = Text(*o, "GaugeText", {width, 26}, {middle, -36}, kSmallLabelFontSize);
    // The callbacks hold a Ref and test it on each tap instead of keeping a raw pointer to the
    // row.
    eng::Ref<Row> self(row);
    if constexpr (achievement) {
        // The tiles are centred at 115 and 171; at 52 wide with a step of 56 they stand 4 apart.
        // Each callback captures its own `k` by value, so it opens the item of its own slot.
        for (int k = 0; k < 2; ++k) {
            const std::string tile = "Reward" + std::to_string(k + 1);
            row->m_arrUISimpleItem[static_cast<size_t>(k)] =
                RewardTile(*o, tile.c_str(), 115.0f + 56.0f * static_cast<float>(k), [self, k] {
                    if (Row* r = self.Get()) r->OnOpenItemDescription(k);
                });
        }
    } else if constexpr (tiles) {
        row->m_UIReward = RewardTile(*o, "Reward1", 115.0f, [self] {
            if (Row* r = self.Get()) r->OnOpenRewardItemDescription();
        });
    }
    // Each Button call writes its label here, so the pointer has to be stored before the next call
    // overwrites it.
    eng::TextLabel* caption = nullptr;
    eng::Button* claim = Button(*o, "Claim", {110, 70}, {255, 0}, kClaim, &caption);
    // The claim caption goes in first and the move caption second; code that localizes by position
    // depends on this order.
    row->m_textLocalize.emplace_back(caption);
    OnClick(claim, [self] {
        if (Row* r = self.Get()) r->OnClickClaim();
    });
    row->m_objClaim = claim->sceneObject();
    // Takes the same place as the claim button and the check, so the three are meant to be shown
    // one at a time by switching their objects.
    eng::Button* move = Button(*o, "Move", {110, 70}, {255, 0}, kMove, &caption);
    row->m_textLocalize.emplace_back(caption);
    OnClick(move, [self] {
        if (Row* r = self.Get()) r->OnClickMove();
    });
    row->m_objMove = move->sceneObject();
    SceneObject* check = Box(*o, "Check", {90, 90}, {255, 0}, Color(0, 0, 0, 0))->sceneObject();
    // The mask starts with zero width, so the green mark cannot be seen until its rect is widened.
    SceneObject* mask = Box(*check, "Mask", {0, 90}, {}, kCheck)->sceneObject();
    row->m_rectTranCheckMask = eng::UIRect::Of(mask);
    row->m_objCheck = check;
    return row;
}

// A chest of kind `Chest`; a seven-day chest can show an equipment tile instead of its box.
template <class Chest>
UIMissionPointRewardItem* BuildChest(SceneObject& parent, int index) {
    const std::string name = "Chest" + std::to_string(index + 1);
    SceneObject* o = Part(parent, name.c_str(), {70, 90});
    // The component is created as the concrete kind but returned as the base type, which lets one
    // function signature serve the bars of all chest kinds.
    auto* chest = o->AddComponent<Chest>();
    // Must match the width of the part above. The bar takes half of it off on either side of the
    // chest, so the gauge stops at the chest's left edge and goes on from its right.
    chest->m_fImageWidth = 70;
    chest->m_aniBox = Clips(*o, {{"Daily_Chest_Ready", 0.6f}, {"Daily_Chest_Open", 0.4f}});
    // The reward spot moves as one: the box, or the equipment tile of a seven-day chest.
    SceneObject* spot = Part(*o, "RewardSpot", {84, 84});
    // The spot takes the chest's tap, whichever face it shows.
    spot->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0));
    chest->m_rectTranReward = spot;
    SceneObject* box = Part(*spot, "Box", {84, 84});
    // The glow, the closed box, the emptied box and the opening flash share one centre, so
    // changing state only means switching objects on and off.
    chest->m_objEffectReady = Box(*box, "Ready", {84, 84}, {0, 8}, Color(0.95f, 0.75f, 0.2f, 0.4f))->sceneObject();
    chest->m_objReward = Box(*box, "Reward", {62, 54}, {0, 8}, Color(0.75f, 0.5f, 0.2f))->sceneObject();
    chest->m_objRewarded = Box(*box, "Rewarded", {62, 54}, {0, 8}, Color(0.3f, 0.32f, 0.38f))->sceneObject();
    chest->m_objEffectOpen = Box(*box, "Open", {84, 84}, {0, 8}, Color(1, 1, 0.8f, 0.4f))->sceneObject();
    // Only the seven-day kind has the equipment face, so these fields are touched in a branch that
    // other chest kinds do not compile.
    if constexpr (std::is_same_v<Chest, UISevenDayChallengePointRewardItem>) {
        chest->m_objBoxReward = box;
        // An equipment reward alone shows as its tile, with its own ready glow and check.
        chest->m_objEquipReadyEffect =
            Box(*spot, "EquipReady", {84, 84}, {}, Color(0.95f, 0.75f, 0.2f, 0.4f))->sceneObject();
        chest->m_UIEquipReward = BuildSimpleItemTile(*spot, "EquipReward", {70, 70});
        chest->m_objEquipCheck = Box(*spot, "EquipCheck", {36, 36}, {24, -24}, kCheck)->sceneObject();
        chest->m_aniEquip = Clips(*spot, {{"SevenDay_Equip_Ready", 0.6f}, {"SevenDay_Equip_Claim", 0.4f}});
        chest->m_strEquipReadyAni = "SevenDay_Equip_Ready";
        chest->m_strEquipClaimAni = "SevenDay_Equip_Claim";
        // The equipment face starts hidden, so a new chest shows its box until its own code picks
        // the other face.
        for (SceneObject* part :
             {chest->m_objEquipReadyEffect.Get(), chest->m_UIEquipReward->sceneObject(), chest->m_objEquipCheck.Get()})
            part->SetActive(false);
    }
    chest->m_textPoint = Text(*o, "Point", {80, 30}, {0, -44}, kSmallLabelFontSize);
    eng::Ref<UIMissionPointRewardItem> self(chest);
    // The button sits on the chest's root while the clear image is on the spot below it, so a tap
    // on either face ends at this one handler.
    OnClick(o->AddComponent<eng::Button>(), [self] {
        if (UIMissionPointRewardItem* c = self.Get()) c->OnClick();
    });
    return chest;
}

// The list's scroll view: `visible` whole rows of kind `Row` from `top` down,
// over a content the rows hang from.
template <class Row>
void BuildRows(SceneObject& page, UIMissionList& list, float top, int visible) {
    // Whole rows only: 5 rows give a view 600 high, 7 rows give 840.
    const float height = kRowHeight * static_cast<float>(visible);
    // `top` is the view's upper edge but a box is placed by its centre, hence the half height: a
    // top of 300 with 5 rows puts the centre at 0.
    eng::Image* back = Box(page, "Rows", {kRowWidth, height}, {0, top - height / 2}, Color(0, 0, 0, 0));
    SceneObject* view = back->sceneObject();
    SceneObject* content = Part(*view, "Content", {kRowWidth, 0});
    eng::UIRect* rect = eng::UIRect::Of(content);
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    // With the pivot on the top edge, a change of the content's height grows it downwards and
    // leaves the first row where it was.
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, 0});
    auto* scroll = view->AddComponent<eng::ScrollView>();
    scroll->SetContent(rect);
    scroll->SetHorizontal(false);
    list.m_ScrollRect = scroll;
    list.m_Rect = rect;
    // The list gets the same pitch the slots were placed with; a different value would break the
    // match between scroll offset and row index.
    list.m_fRowHeight = kRowHeight;
    // One slot more than the view holds, for the row coming in while it is dragged.
    for (int i = 0; i <= visible; ++i) list.m_arrRow.emplace_back(BuildRow<Row>(*content, i));
}

// A points bar of kind `Bar` with chests of kind `Chest` at the page's top.
template <class Bar, class Chest>
Bar* BuildPointBar(SceneObject& page) {
    SceneObject* bar = Part(page, "PointBar", {kRowWidth, 140}, {0, 400});
    auto* info = bar->AddComponent<Bar>();
    SceneObject* medal = Box(*bar, "Medal", {90, 90}, {-270, 0}, Color(0.85f, 0.65f, 0.2f))->sceneObject();
    // The bar's GetTargetPos returns the place of this medal, so moving it also moves the spot
    // that the bar reports as its target.
    info->m_rectTranMissionPoint = medal;
    // The clip's name must stay the one coPointAnimation plays.
    info->m_aniPoint = Clips(*medal, {{"Medal_Action", 0.4f}});
    SceneObject* glow = Box(*medal, "Effect", {110, 110}, {}, Color(1, 0.9f, 0.5f, 0.45f))->sceneObject();
    glow->SetActive(false);
    info->m_objPointEffect = glow;
    info->m_textPoint = Text(*medal, "Text", {86, 40}, {}, kLabelFontSize);
    info->m_imgGauge = Gauge(*bar, "Gauge", {kBarWidth, 20}, {50, 0});
    // Chest positions are divided by this width to get fills between 0 and 1, so it must equal the
    // width of the gauge above.
    info->m_fGaugeWidth = kBarWidth;
    // The chests' parent starts at the gauge's left edge.
    info->m_tranParent = Part(*bar, "Chests", {0, 0}, {50 - kBarWidth / 2, 0});
    // Chest i is centred at 110 + 140 * i from the gauge's left edge: 110, 250, 390.
    info->m_fStartOffSet = 110;
    info->m_fGap = 140;
    // Chests are not built yet, because their number comes from the reward table. The bar keeps
    // the builder and calls it once per row in CreateRewardItem.
    info->m_buildChest = BuildChest<Chest>;
    return info;
}

SceneObject* Page(SceneObject& frame, const char* name, float y) { return Part(frame, name, {kRowWidth, 900}, {0, y}); }

// The rows of a points list start under its bar.
constexpr float kPointRowsTop = 240 + kRowHeight / 2;
// Five rows starting at 300 end at -300, well inside a page that is 900 high.
constexpr int kPointRowsVisible = 5;

// A daily or weekly tab's page: its bar, its reset countdown and its rows.
template <class List, class Row, class Bar, class Chest>
List* BuildPeriodPage(SceneObject& frame, const char* name) {
    // The page is lowered by 110 within the frame to leave the top for the title and the tabs.
    SceneObject* page = Page(frame, name, -110);
    auto* list = page->AddComponent<List>();
    list->m_UIMissionAccruPointInfo = BuildPointBar<Bar, Chest>(*page);
    list->m_textTime = Text(*page, "ResetIn", {kRowWidth, 34}, {0, 310}, kSmallLabelFontSize);
    list->m_textTime->SetColor(Color(0.6f, 0.9f, 1.0f));
    BuildRows<Row>(*page, *list, kPointRowsTop, kPointRowsVisible);
    return list;
}

UIMissionAchievementList* BuildAchievementPage(SceneObject& frame) {
    SceneObject* page = Page(frame, "AchievementPage", -110);
    auto* list = page->AddComponent<UIMissionAchievementList>();
    // There is no points bar on this page, so the rows start at the page's upper edge, 450, and
    // seven of them reach down to -390.
    BuildRows<UIMissionAchievementListItem>(*page, *list, 390 + kRowHeight / 2, 7);
    return list;
}

UISevenDayChallengeList* BuildSevenDayPage(SceneObject& frame) {
    SceneObject* page = Page(frame, "DayPage", -150);
    auto* list = page->AddComponent<UISevenDayChallengeList>();
    auto* info = BuildPointBar<UISevenDayChallengeAccruPointInfo, UISevenDayChallengePointRewardItem>(*page);
    // The same bar is stored twice, once as the base type that the shared list code uses and once
    // as its seven-day type.
    list->m_UIMissionAccruPointInfo = info;
    list->m_UISevenDayChallengeAccruPointInfo = info;
    // The counter is added to the bar's own object, so it lives and is hidden together with the
    // bar.
    info->m_UICountPoint = info->sceneObject()->AddComponent<UICountAnimation>();
    // The last point reward's fixed chest at the gauge's end.
    auto* last = static_cast<UISevenDayChallengePointRewardItem*>(
        BuildChest<UISevenDayChallengePointRewardItem>(*info->m_tranParent.Get(), 99));
    // The chests' parent begins at the gauge's left edge, so this x centres the chest on the right
    // end. CreateRewardItem reads the position back for the last chest instead of computing one.
    last->transform()->SetLocalPosition({kBarWidth, 0, 0});
    // Replaces the name Chest100 that index 99 gave it; the high index keeps that name apart from
    // the chests built later from 0.
    last->sceneObject()->SetName("LastChest");
    info->m_UISevenChallengeLastReward = last;
    // Replaces the spacing set by BuildPointBar with a tighter one, 100, 220, 340, to leave room
    // for the fixed chest at 500.
    info->m_fStartOffSet = 100;
    info->m_fGap = 120;
    // The seven-day chests' labels hang lower (under their lowest boxes): the rows start below them.
    BuildRows<UISevenDayChallengeListItem>(*page, *list, kPointRowsTop - 24.0f, kPointRowsVisible);
    return list;
}

// A chest's reward preview, over everything else of the popup: its frame
// stands on the point it is shown at, so the chest stays in sight.
UIItemIconDescription* BuildPreview(SceneObject& canvas) { return BuildItemIconDescription(canvas, 150); }

void BuildMission(SceneObject& root) {
    auto* popup = root.AddComponent<UIMission>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = Part(canvas, "Frame", {690, 1180});
    frame->AddComponent<eng::Image>()->SetColor(kFrame);
    // The title stays out of the localized captions because its text changes with the selected
    // tab.
    popup->m_textTitle = Text(*frame, "Title", {560, 70}, {0, 530}, kHeadingFontSize - 16);
    popup->m_textTitle->SetColor(kTitle);
    popup->m_UIMissionDailyList =
        BuildPeriodPage<UIMissionDailyList, UIMissionDailyListItem, UIMissionDailyAccruPointInfo,
                        UIMissionDailyPointRewardItem>(*frame, "DailyPage");
    popup->m_UIMissionWeeklyList =
        BuildPeriodPage<UIMissionWeeklyList, UIMissionWeeklyListItem, UIMissionWeeklyAccruPointInfo,
                        UIMissionWeeklyPointRewardItem>(*frame, "WeeklyPage");
    popup->m_UIMissionAchievementList = BuildAchievementPage(*frame);
    // The table reads the page pointers at once, so all three lists have to be built and stored
    // before it.
    const struct {
        const char* name;
        MissionType type;
        UIMissionList* page;
    } tabs[] = {{"TabDaily", MissionType::MT_Daily, popup->m_UIMissionDailyList.Get()},
                {"TabWeekly", MissionType::MT_Weekly, popup->m_UIMissionWeeklyList.Get()},
                {"TabAchievement", MissionType::MT_Achievement, popup->m_UIMissionAchievementList.Get()}};
    for (int i = 0; i < 3; ++i) {
        // Tabs are centred at -224, 0 and 224; at 222 wide they stand 2 apart.
        SceneObject* o = Part(*frame, tabs[i].name, {222, 80}, {-224.0f + 224.0f * static_cast<float>(i), 445});
        o->AddComponent<eng::Image>()->SetColor(kCard);
        auto* tap = o->AddComponent<UIMissionTap>();
        tap->m_eMissionType = tabs[i].type;
        // The tab holds its page's object, so selecting a tab can switch the page along with the
        // tab's own face.
        tap->m_objPage = tabs[i].page->sceneObject();
        SceneObject* selected = Box(*o, "Selected", {222, 80}, {}, Color(0.3f, 0.4f, 0.65f))->sceneObject();
        tap->m_objSelected = selected;
        // Both captions are the tab's name: one on the plain tab, one on its selected face.
        popup->m_textLocalize.emplace_back(Text(*o, "Text", {218, 70}, {}, kSmallLabelFontSize));
        // Two captions per tab, in tab order, must line up with the pairs of keys in
        // UIMission::SetLocalize. Adding a caption in between would shift every later text.
        popup->m_textLocalize.emplace_back(Text(*selected, "Text", {218, 70}, {}, kSmallLabelFontSize));
        // Added after the selected face so that the dot draws over it as well as over the plain
        // tab.
        tap->m_imgNoti = Box(*o, "Noti", {22, 22}, {98, 28}, kDot)->sceneObject();
        eng::Ref<UIMissionTap> self(tap);
        OnClick(o->AddComponent<eng::Button>(), [self] {
            if (UIMissionTap* t = self.Get()) t->OnClick();
        });
        popup->m_arrUIMissionTap[static_cast<size_t>(i)] = tap;
    }
    eng::TextLabel* caption = nullptr;
    eng::Ref<UIPopup> self(popup);
    OnClick(Button(*frame, "Close", {80, 80}, {295, 535}, Color(0.45f, 0.2f, 0.22f), &caption, kLabelFontSize), [self] {
        if (UIPopup* p = self.Get()) p->Close();
    });
    caption->SetText("X");
    // Built after the frame, since later siblings draw over earlier ones.
    popup->m_UIItemIconDescription = BuildPreview(canvas);
}

void BuildSevenDayChallenge(SceneObject& root) {
    auto* popup = root.AddComponent<UISevenDayChallenge>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = Part(canvas, "Frame", {690, 1180});
    frame->AddComponent<eng::Image>()->SetColor(kFrame);
    // Shifted left so that its right edge, 240, stays clear of the close button, which starts at
    // 255.
    eng::TextLabel* title = Text(*frame, "Title", {540, 70}, {-30, 530}, kHeadingFontSize - 16);
    title->SetColor(kTitle);
    // The title is entry 0 of the localized captions and the day captions follow in pairs: day 1
    // has entries 1 and 2, day 2 has 3 and 4.
    popup->m_textLocalize.emplace_back(title);
    popup->m_textEndTime = Text(*frame, "EndTime", {640, 34}, {0, 478}, kSmallLabelFontSize);
    popup->m_textEndTime->SetColor(Color(0.6f, 0.9f, 1.0f));
    for (int i = 0; i < UISevenDayChallenge::kDays; ++i) {
        const std::string name = "Day" + std::to_string(i + 1);
        // Days are 94 apart and 90 wide, running from -282 for the first to 282 for the seventh.
        SceneObject* o = Part(*frame, name.c_str(), {90, 90}, {-282.0f + 94.0f * static_cast<float>(i), 405});
        o->AddComponent<eng::Image>()->SetColor(kCard);
        auto* tap = o->AddComponent<UISevenDayChallengeTap>();
        SceneObject* selected = Box(*o, "Selected", {90, 90}, {}, Color(0.3f, 0.4f, 0.65f))->sceneObject();
        tap->m_objSelected = selected;
        // The day caption and its number, on the plain tab and on its selected face.
        for (SceneObject* face : {o, selected}) {
            popup->m_textLocalize.emplace_back(Text(*face, "Caption", {86, 30}, {0, 20}, kSmallLabelFontSize));
            // Both faces' numbers go into the tab's own list, so the number can be set on each and
            // stays the same when the face changes.
            tap->m_arrTextDay.emplace_back(Text(*face, "Number", {86, 36}, {0, -18}, kLabelFontSize));
        }
        // Comes after both faces, so its shade dims whichever is showing, and before the dot,
        // which stays bright on top.
        SceneObject* lock = Box(*o, "Lock", {90, 90}, {}, Color(0.04f, 0.05f, 0.08f, 0.7f))->sceneObject();
        tap->m_objLock = lock;
        tap->m_objNoti = Box(*o, "Noti", {20, 20}, {36, 36}, kDot)->sceneObject();
        eng::Ref<UISevenDayChallengeTap> self(tap);
        OnClick(o->AddComponent<eng::Button>(), [self] {
            // Calling an empty std::function throws, so the handler is tested as well as the tab.
            if (UISevenDayChallengeTap* t = self.Get(); t && t->EventClickTap) t->EventClickTap(t);
        });
        popup->m_arrUISevenDayChallengeTap[static_cast<size_t>(i)] = tap;
    }
    popup->m_UISevenDayChallengeList = BuildSevenDayPage(*frame);
    eng::TextLabel* caption = nullptr;
    eng::Ref<UIPopup> self(popup);
    OnClick(Button(*frame, "Close", {80, 80}, {295, 535}, Color(0.45f, 0.2f, 0.22f), &caption, kLabelFontSize), [self] {
        if (UIPopup* p = self.Get()) p->Close();
    });
    caption->SetText("X");
    popup->m_UIItemIconDescription = BuildPreview(canvas);
}

}  // namespace

// Each popup's builder is registered under a name, and its template path then refers to that same
// name, so the two strings of a pair must be changed together.
void RegisterMissionTemplates(eng::Resources& store) {
    store.RegisterBuilder("UIMission", BuildMission);
    store.AddTemplate("UI/Popup/UIMission", "UIMission");
    store.RegisterBuilder("UISevenDayChallenge", BuildSevenDayChallenge);
    store.AddTemplate("UI/Popup/UISevenDayChallenge", "UISevenDayChallenge");
}
