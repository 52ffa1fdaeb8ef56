/*
 * Builds the object trees of the offer popups in code and registers each builder under the
 * template path it is loaded by. A builder adds the popup's component to the root, lays out the
 * parts with the small helpers at the top, and stores each part the popup needs in the component's
 * public fields. Taps are wired to the component's own methods, so the builders hold layout and no
 * game state. The growth fund is put together from pages, tabs, and two further templates, the
 * reward row and the gauge piece, which its lists receive as prefabs.
 */
#include "Script/Lobby/Offer/OfferSceneBuilder.h"

#include <string>

#include "Script/Common/PopupWindow.h"
#include "Script/Common/SimpleItemTile.h"
#include "Script/Common/TextSizes.h"
#include "Script/Common/UIItem.h"
#include "Script/Lobby/LobbySceneBuilder.h"
#include "Script/Lobby/Offer/OfferRules.h"
#include "Script/Lobby/Offer/UIBMContentsMergeItem.h"
#include "Script/Lobby/Offer/UIFirstPurchase.h"
#include "Script/Lobby/Offer/UIGrowthFund.h"
#include "Script/Lobby/Offer/UIPremiumPack.h"
#include "Script/Lobby/Offer/UIStarterPack.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vector2;
using tamrelData::CommDefine::GrowthFundPageNumType;

const Color kFrame{0.12f, 0.14f, 0.22f};
const Color kCard{0.18f, 0.21f, 0.32f};
const Color kReached{0.26f, 0.34f, 0.52f};
const Color kBuy{0.2f, 0.62f, 0.32f};
const Color kTitle{1, 0.85f, 0.3f};
const Color kCheck{0.3f, 0.85f, 0.4f};
const Color kDot{0.95f, 0.2f, 0.2f};
const char* kTileTemplate = "UI/Prefab/UI_GameResultListItem";
constexpr float kFrameWidth = 690;
constexpr float kFundRowWidth = 520;
constexpr int kFundRowHeight = 110;
// Six rows of 110 make a view 660 high. It starts at 200 and ends at 860, the strip below it ends
// at 876, and the buy buttons start at 880, so one more row would run into the buttons.
constexpr int kFundRowsShown = 6;
// A fund page from its top: the column headers, then the list and its gauge column.
constexpr float kFundHeaderY = 162;
constexpr float kFundListY = 200;

// A child hung from the parent's top edge: x from the centre, y down from the top.
SceneObject* Top(SceneObject& parent, const char* name, Vector2 size, float x, float y) {
    SceneObject* o = PopupPart(parent, name, size);
    eng::UIRect* rect = eng::UIRect::Of(o);
    // Both anchors are the same point, so the part keeps its given size when the parent is
    // resized. With the pivot on the top edge as well, y is the distance from the parent's top to
    // the part's top, negated because up is positive.
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({x, -y});
    return o;
}

eng::Image* Box(SceneObject& o, Color color) {
    auto* image = o.AddComponent<eng::Image>();
    image->SetColor(color);
    return image;
}

eng::TextLabel* Text(SceneObject& o, int font = kLabelFontSize, Color color = Color(0.95f, 0.95f, 0.97f)) {
    auto* label = o.AddComponent<eng::TextLabel>();
    label->SetFontSize(font);
    label->SetColor(color);
    // Labels stay out of hit testing, so a caption leaves the tap to the coloured box behind it.
    label->SetRaycastTarget(false);
    return label;
}

eng::TextLabel* TopText(SceneObject& parent, const char* name, Vector2 size, float y, int font = kLabelFontSize) {
    return Text(*Top(parent, name, size, 0, y), font);
}

template <class F>
eng::Button* Tap(SceneObject& o, F f) {
    auto* button = o.AddComponent<eng::Button>();
    button->onClick().AddListener(std::move(f));
    return button;
}

// A coloured button with its caption on its own child.
eng::TextLabel* CaptionButton(SceneObject& o, Color color, int font = kLabelFontSize) {
    Box(o, color);
    // The caption is sized from the object's current rectangle, so the object must have its final
    // size before this call: 300 by 100 gives a text area of 288 by 88. No tap handler is added
    // here; callers do that with Tap.
    const Vector2 size = eng::UIRect::Of(&o)->size();
    return Text(*PopupPart(o, "Text", {size.x - 12, size.y - 12}), font);
}

void CloseButton(SceneObject& frame, UIPopup* popup) {
    // In a frame 690 wide the button's centre lies at 345 - 46 = 299 and its right edge at 335,
    // which leaves the same margin of 10 at the side as at the top. The frame's width is read
    // here, so it must be set first.
    SceneObject* o =
        Top(frame, "Close", {72, 72}, frame.transform() ? eng::UIRect::Of(&frame)->size().x / 2 - 46 : 0, 10);
    CaptionButton(*o, Color(0.45f, 0.2f, 0.22f))->SetText("X");
    // The handler holds a Ref, not a bare pointer, and looks the popup up when the tap comes, so
    // it does nothing once the popup is gone. The other tap handlers below follow the same
    // pattern.
    eng::Ref<UIPopup> self(popup);
    Tap(*o, [self] {
        if (UIPopup* p = self.Get()) p->Close();
    });
}

// Popups keep this plain pointer without owning the template, so the template must outlive them.
const eng::Template* TileTemplate(SceneObject& root) {
    return root.engine().resources().Load<eng::Template>(kTileTemplate).get();
}

// ---- packs ----

UIBMContentsMergeItem* MergeSlot(SceneObject& parent, const char* name, float x, float y) {
    const Vector2 cell{100, 100};
    SceneObject* o = Top(parent, name, cell, x, y);
    auto* slot = o->AddComponent<UIBMContentsMergeItem>();
    slot->m_imgBackFrame = Box(*PopupPart(*o, "Frame", cell), kCard);
    slot->m_imgItemIcon = Box(*PopupPart(*o, "Icon", {64, 64}, {0, 6}), Color(0.55f, 0.62f, 0.75f));
    // The line is 6 high and centred 47 below the middle, so it covers -50 to -44 and ends flush
    // with the bottom of the 100-high cell.
    slot->m_imgGradeLine = Box(*PopupPart(*o, "GradeLine", {cell.x, 6}, {0, -47}), Color::white());
    slot->m_textGradeNumber = Text(*PopupPart(*o, "GradeNumber", {40, 30}, {28, 30}), kSmallLabelFontSize);
    slot->m_objCheck = PopupPart(*o, "Check", {34, 34}, {34, -30});
    Box(*slot->m_objCheck, kCheck);
    return slot;
}

// The parts both packs share; returns the frame, hung from the window's top.
SceneObject& BuildPack(SceneObject& root, UIBMContents* popup, float height) {
    SceneObject& canvas = PopupWindow(root, popup, "");
    // Once the pivot is moved to the top edge, 575 is the height of the frame's top. A later
    // change of height then moves only the bottom edge, and the parts, which hang from the top,
    // stay where they are.
    SceneObject* frame = PopupPart(canvas, "Frame", {kFrameWidth, height}, {0, 575});
    eng::UIRect::Of(frame)->SetPivot({0.5f, 1});
    Box(*frame, kFrame);
    popup->m_objWindow = frame;
    eng::TextLabel* title = TopText(*frame, "Title", {560, 70}, 20, kHeadingFontSize - 16);
    title->SetColor(kTitle);
    // The list holds bare labels, so only their position tells them apart. Here that is title 0,
    // description 1, merge tip 2 and the holding counts 3 to 5; a label put in between would shift
    // those after it. The remaining time and the price have fields of their own and are not in the
    // list.
    popup->m_textLocalize.emplace_back(title);
    popup->m_textLocalize.emplace_back(TopText(*frame, "Description", {640, 44}, 95, kSmallLabelFontSize));
    popup->m_textRemainTime = TopText(*frame, "RemainTime", {640, 40}, 142);
    popup->m_textRemainTime->SetColor(Color(0.6f, 0.9f, 1.0f));
    popup->m_tranGrid = Top(*frame, "Grid", {600, 130}, 0, 200)->transform();
    popup->m_objItemTemplate = TileTemplate(root);
    popup->m_fItemGap = 150;
    popup->m_textLocalize.emplace_back(TopText(*frame, "MergeTip", {640, 40}, 350, kSmallLabelFontSize));
    // Slots 100 wide stand 120 apart, which leaves gaps of 20. The last one ends at 40, the arrow
    // covers 65 to 125 and the result starts at 150, so the arrow has 25 free on both sides.
    const float slotX[] = {-250, -130, -10};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "MergeSlot" + std::to_string(i + 1);
        popup->m_arrUIMergeItem.emplace_back(MergeSlot(*frame, name.c_str(), slotX[i], 410));
    }
    Text(*Top(*frame, "Arrow", {60, 60}, 95, 430), kLabelFontSize)->SetText(">");
    popup->m_uiMergeItemResult = MergeSlot(*frame, "MergeResult", 200, 410);
    // The result shows no tick.
    if (auto* result = dynamic_cast<UIBMContentsMergeItem*>(popup->m_uiMergeItemResult.Get())) result->SetCheck(false);
    // Each count reuses its slot's x and starts at 515, just under the slot's bottom edge at 510.
    // Its width of 116 stays within the slot spacing of 120.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Holding" + std::to_string(i + 1);
        popup->m_textLocalize.emplace_back(
            Text(*Top(*frame, name.c_str(), {116, 32}, slotX[i], 515), kSmallLabelFontSize));
    }
    SceneObject* buy = Top(*frame, "Buy", {320, 100}, 0, 600);
    popup->m_textPaymentCount = CaptionButton(*buy, kBuy);
    eng::Ref<UIBMContents> self(popup);
    Tap(*buy, [self] {
        if (UIBMContents* p = self.Get()) p->OnClickBuy();
    });
    CloseButton(*frame, popup);
    return *frame;
}

void BuildStarterPack(SceneObject& root) {
    auto* popup = root.AddComponent<UIStarterPack>();
    // The frame is built at its taller size, 970. The first-purchase block hangs at 740, exactly
    // where the shorter frame ends, so hiding the block and cutting the height to 740 needs no
    // other part to move. The block is 220 high and ends at 960, 10 above the frame's bottom.
    SceneObject& frame = BuildPack(root, popup, offer::kStarterHeightWithFirstPurchase);
    popup->m_rectTranWindow = eng::UIRect::Of(&frame);
    SceneObject* block = Top(frame, "FirstPurchase", {650, 220}, 0, offer::kStarterHeight);
    Box(*block, kCard);
    popup->m_objFirstPurchase = block;
    // This follows the six labels BuildPack has added, so it sits at index 6 and exists only in
    // the starter pack.
    popup->m_textLocalize.emplace_back(TopText(*block, "Description2", {620, 40}, 8, kSmallLabelFontSize));
    popup->m_tranFirstPurchaseGrid = Top(*block, "Grid", {600, 130}, 0, 60)->transform();
}

void BuildPremiumPack(SceneObject& root) { BuildPack(root, root.AddComponent<UIPremiumPack>(), offer::kStarterHeight); }

// ---- first purchase ----

void BuildFirstPurchase(SceneObject& root) {
    auto* popup = root.AddComponent<UIFirstPurchase>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = PopupPart(canvas, "Frame", {640, 620});
    Box(*frame, kFrame);
    popup->m_objWindow = frame;
    eng::TextLabel* title = TopText(*frame, "Title", {520, 70}, 20, kHeadingFontSize - 16);
    title->SetColor(kTitle);
    popup->m_textLocalize.emplace_back(title);
    popup->m_textLocalize.emplace_back(TopText(*frame, "Description", {600, 80}, 100, kSmallLabelFontSize));
    popup->m_tranGrid = Top(*frame, "Grid", {600, 130}, 0, 260)->transform();
    popup->m_objItemTemplate = TileTemplate(root);
    popup->m_fItemGap = 150;
    eng::Ref<UIFirstPurchase> self(popup);
    // Both buttons take the same place, so they must not be shown together. FirstPurchaseButtonsOf
    // keeps to that: a count of 0 gives only the shop button, and a higher count only the claim
    // button.
    SceneObject* shop = Top(*frame, "GoToShop", {300, 100}, 0, 470);
    popup->m_textLocalize.emplace_back(CaptionButton(*shop, Color(0.2f, 0.42f, 0.75f)));
    Tap(*shop, [self] {
        if (UIFirstPurchase* p = self.Get()) p->OnClickGoToShop();
    });
    popup->m_objGoToShop = shop;
    SceneObject* claim = Top(*frame, "Claim", {300, 100}, 0, 470);
    popup->m_textLocalize.emplace_back(CaptionButton(*claim, kBuy));
    Tap(*claim, [self] {
        if (UIFirstPurchase* p = self.Get()) p->OnClickClaim();
    });
    popup->m_objClaim = claim;
    CloseButton(*frame, popup);
}

// ---- growth fund ----

UIGrowthFundRewardItem* FundTile(SceneObject& parent, const char* name, float x) {
    const Vector2 cell{96, 96};
    SceneObject* o = PopupPart(parent, name, cell, {x, 0});
    auto* tile = o->AddComponent<UIGrowthFundRewardItem>();
    BuildSimpleItemParts(*o, *tile, cell);
    SceneObject* lock = PopupPart(*o, "Lock", cell);
    tile->m_imgLockBlock = Box(*lock, Color(0, 0, 0, 0.37f));
    // The overlays cover the whole tile, so they are taken out of hit testing to leave the tap to
    // the tile object, which carries the button.
    tile->m_imgLockBlock->SetRaycastTarget(false);
    tile->m_objLock = lock;
    tile->m_objLockIcon = PopupPart(*lock, "LockIcon", {30, 30}, {0, 0});
    Box(*tile->m_objLockIcon, Color(0.7f, 0.7f, 0.75f))->SetRaycastTarget(false);
    SceneObject* claimed = PopupPart(*o, "Claimed", cell);
    tile->m_imgClaimeBack = Box(*claimed, Color(0, 0, 0, 0.5f));
    tile->m_imgClaimeBack->SetRaycastTarget(false);
    tile->m_textClaim = Text(*PopupPart(*claimed, "Text", {94, 34}), kSmallLabelFontSize, kCheck);
    tile->m_objCalimed = claimed;
    tile->m_objIdelLightEffect = PopupPart(*o, "IdleLight", {104, 104});
    Box(*tile->m_objIdelLightEffect, Color(1, 0.9f, 0.4f, 0.25f))->SetRaycastTarget(false);
    tile->m_objNoti = PopupPart(*o, "Noti", {20, 20}, {40, 40});
    Box(*tile->m_objNoti, kDot)->SetRaycastTarget(false);
    // One animation component holds all three clips and is stored in both fields, so the lock and
    // claim animations share a single player and are not independent of each other. Auto play is
    // off so that no clip runs before the tile asks for it.
    auto* ani = o->AddComponent<eng::Animation>();
    ani->SetAutoPlay(false);
    for (const char* clip : {"Growth_ListItem_Claimed", "Growth_ListItem_Unlock", "Growth_ListItem_UnlockBlack"})
        ani->AddClip(eng::AnimationClip::Make(clip, 0.3f));
    tile->m_aniLock = ani;
    tile->m_aniClaim = ani;
    eng::Ref<UIGrowthFundRewardItem> self(tile);
    Tap(*o, [self] {
        if (UIGrowthFundRewardItem* t = self.Get()) t->OnClick();
    });
    return tile;
}

void BuildFundRow(SceneObject& root) {
    eng::UIRect* rect = eng::UIRect::Of(&root);
    rect->SetSize({kFundRowWidth, static_cast<float>(kFundRowHeight)});
    // Anchors and pivot are all the top-left corner, so a row's position is that of its own
    // top-left corner, and rows stack by plain multiples of the height: the third one starts 220
    // down.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    auto* row = root.AddComponent<UIGrowthFundListItem>();
    // The body is 8 lower than the row, which is what leaves the visible gap between neighbouring
    // rows without any spacing in the list's own arithmetic.
    SceneObject* body = PopupPart(root, "Body", {kFundRowWidth, kFundRowHeight - 8.0f});
    Box(*body, kCard)->SetRaycastTarget(false);
    row->m_arrImageBG.emplace_back(Box(*PopupPart(*body, "Reached", {kFundRowWidth, kFundRowHeight - 8.0f}), kReached));
    row->m_arrImageBG.back()->SetRaycastTarget(false);
    row->m_UIRewardFree = FundTile(*body, "Free", -170);
    row->m_UIRewardPremium = FundTile(*body, "Premium", 0);
    row->m_UIRewardSpecial = FundTile(*body, "Special", 170);
}

void BuildFundGauge(SceneObject& root) {
    eng::UIRect* rect = eng::UIRect::Of(&root);
    // A gauge piece has the same height as a reward row, so piece and row with the same index stay
    // level. Change both through kFundRowHeight.
    rect->SetSize({80, static_cast<float>(kFundRowHeight)});
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    rect->SetPivot({0.5f, 1});
    auto* gauge = root.AddComponent<UIGrowthFundListGaugeItem>();
    // Each half is 55 high, half a row, and centred 27 from the middle, so the two overlap by one
    // unit there, at the level badge, and leave no gap. The stored object is the track with its
    // fill as a child, so hiding it takes both away.
    SceneObject* up = PopupPart(root, "GaugeUp", {14, 55}, {0, 27});
    Box(*up, Color(0.2f, 0.2f, 0.25f));
    gauge->m_imageGaugeUp = Box(*PopupPart(*up, "Fill", {14, 55}), Color(0.3f, 0.75f, 1.0f));
    gauge->m_objGaugeUP = up;
    SceneObject* down = PopupPart(root, "GaugeDown", {14, 55}, {0, -27});
    Box(*down, Color(0.2f, 0.2f, 0.25f));
    gauge->m_imageGaugeDown = Box(*PopupPart(*down, "Fill", {14, 55}), Color(0.3f, 0.75f, 1.0f));
    gauge->m_objGaugeDown = down;
    SceneObject* badge = PopupPart(root, "Badge", {70, 44});
    Box(*badge, Color(0.1f, 0.12f, 0.2f));
    gauge->m_textLevel = Text(*badge, kLabelFontSize);
}

// Collects labels by kind across the pages, because the popup's flat list is ordered by kind first
// and page second. Kinds 0 to 5 are title, subtitle, description and the free, premium and special
// headers.
struct PageLabels {
    std::vector<eng::TextLabel*> kinds[6];
};

UIGrowthFundPage* BuildFundPage(SceneObject& frame, int page, PageLabels& labels) {
    const std::string name = "Page" + std::to_string(page);
    SceneObject* o = Top(frame, name.c_str(), {kFrameWidth, 990}, 0, 70);
    auto* p = o->AddComponent<UIGrowthFundPage>();
    // The page number is cast straight to the enum, so the enum's values have to match pages 1 to
    // 3.
    p->m_eGrowthFundPageNumType = static_cast<GrowthFundPageNumType>(page);
    eng::TextLabel* title = TopText(*o, "Title", {560, 60}, 0, kHeadingFontSize - 20);
    title->SetColor(kTitle);
    labels.kinds[0].push_back(title);
    // The description has room for the two lines it may wrap into above the column headers.
    labels.kinds[1].push_back(TopText(*o, "SubTitle", {640, 40}, 58, kLabelFontSize));
    // The box ends at 98 + 60 = 158, 4 above the column headers at 162.
    labels.kinds[2].push_back(TopText(*o, "Description", {640, 60}, 98, kSmallLabelFontSize));
    // The list is shifted right by 70 within the page, so these are the row's tile positions -170,
    // 0 and 170 plus 70. The buy buttons below use 70 and 240 again; move all three sets together.
    const float columns[] = {-100, 70, 240};
    const char* headers[] = {"FreeHeader", "PremiumHeader", "SpecialHeader"};
    for (int i = 0; i < 3; ++i)
        labels.kinds[3 + i].push_back(
            Text(*Top(*o, headers[i], {160, 36}, columns[i], kFundHeaderY), kSmallLabelFontSize));
    // The list view and, on its left, the gauge column that follows it.
    const float viewHeight = static_cast<float>(kFundRowHeight * kFundRowsShown);
    SceneObject* view = Top(*o, "List", {kFundRowWidth, viewHeight}, 70, kFundListY);
    Box(*view, Color(0, 0, 0, 0.2f));
    // The content hangs from the view's top edge, so when it is made taller for more rows it grows
    // downwards and the first row stays at the top.
    SceneObject* content = Top(*view, "Content", {kFundRowWidth, viewHeight}, 0, 0);
    SceneObject* grid = PopupPart(*content, "Grid", {0, 0});
    eng::UIRect* gridRect = eng::UIRect::Of(grid);
    gridRect->SetAnchorMin({0, 1});
    gridRect->SetAnchorMax({0, 1});
    // Re-anchored to the content's top-left corner, the rows' origin, where
    // the gauge column's pieces line up with them.
    gridRect->SetAnchoredPosition({0, 0});
    auto* scroll = view->AddComponent<eng::ScrollView>();
    scroll->SetContent(eng::UIRect::Of(content));
    scroll->SetHorizontal(false);
    auto* list = view->AddComponent<UIGrowthFundList>();
    list->m_ScrollRect = scroll;
    list->m_Rect = eng::UIRect::Of(content);
    list->m_Grid = gridRect;
    // This path and the gauge's must be the ones given to RegisterOfferTemplates, and they have to
    // be registered before a growth fund popup is built.
    list->m_ItemPrefab = frame.engine().resources().Load<eng::Template>("UI/Prefab/UI_GrowthFundListItem").get();
    // The list is told the row size separately from the row template, so both take it from the
    // same constants; with different values rows would overlap or drift apart from the gauge.
    list->m_nItemWidth = static_cast<int>(kFundRowWidth);
    list->m_nItemHeight = kFundRowHeight;
    // The column lies outside the scroll view's content, so scrolling does not carry it along by
    // itself. The list gets its rectangles for that reason.
    SceneObject* gaugeView = Top(*o, "GaugeView", {80, viewHeight}, -265, kFundListY);
    SceneObject* gaugeColumn = Top(*gaugeView, "GaugeColumn", {80, viewHeight}, 0, 0);
    list->m_rectTranRectGauge = eng::UIRect::Of(gaugeColumn);
    list->m_rectTranGridGauge = eng::UIRect::Of(Top(*gaugeColumn, "Grid", {80, 0}, 0, 0));
    list->m_objGaugeTemplate = frame.engine().resources().Load<eng::Template>("UI/Prefab/UI_GrowthFundGauge").get();
    // Width 610 centred on 25 runs from -280 to 330: flush with the list's right edge and, on the
    // left, in under the gauge column.
    SceneObject* bottom = Top(*o, "BottomBack", {kFundRowWidth + 90, 16}, 25, kFundListY + viewHeight);
    Box(*bottom, kReached);
    list->m_objBottomBackGround = bottom;
    p->m_UIGrowthFundList = list;
    eng::Ref<UIGrowthFundPage> self(p);
    SceneObject* premium = Top(*o, "BuyPremium", {160, 90}, 70, 880);
    p->m_textPayPremium = CaptionButton(*premium, kBuy);
    Tap(*premium, [self] {
        if (UIGrowthFundPage* g = self.Get()) g->OnBuyPremiumGrowthFund();
    });
    p->m_objBtnBuyPremium = premium;
    SceneObject* special = Top(*o, "BuySpecial", {160, 90}, 240, 880);
    p->m_textPaySpecial = CaptionButton(*special, Color(0.55f, 0.3f, 0.75f));
    Tap(*special, [self] {
        if (UIGrowthFundPage* g = self.Get()) g->OnBuySpecialGrowthFuhd();
    });
    p->m_objBtnBuySpecial = special;
    for (SceneObject* button : {premium, special}) {
        auto* ani = button->AddComponent<eng::Animation>();
        ani->SetAutoPlay(false);
        ani->AddClip(eng::AnimationClip::Make("GrowthFund_BtnClose", 0.3f));
        (button == premium ? p->m_aniBtnBuyPremium : p->m_aniBtnBuySpecial) = ani;
    }
    return p;
}

void BuildGrowthFund(SceneObject& root) {
    auto* popup = root.AddComponent<UIGrowthFund>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = PopupPart(canvas, "Frame", {kFrameWidth, 1080}, {0, 480});
    eng::UIRect::Of(frame)->SetPivot({0.5f, 1});
    Box(*frame, kFrame);
    PageLabels labels;
    std::vector<UIGrowthFundPage*> pages;
    // Pages are built first because each tab below needs its page's object, and in order because
    // each call appends one label per kind. The flattened index is kind * 3 + page - 1, so page
    // 2's description is 2 * 3 + 1 = 7 of 18 labels.
    for (int page = 1; page <= 3; ++page) pages.push_back(BuildFundPage(*frame, page, labels));
    for (auto& kind : labels.kinds)
        for (eng::TextLabel* label : kind) popup->m_textLocalize.emplace_back(label);
    // The tabs line up leftwards from the right one, which ends a gap short
    // of the close button; their selected looks move with them.
    constexpr float kTabWidth = 120;
    // The close button's left edge is at 345 - 46 - 36 = 263. The row of tabs is therefore centred
    // on 263 - 12 - 60 = 191, which puts the rightmost tab's edge at 251. Tabs 120 wide and
    // kFundTabGap, 128, apart leave 8 between them.
    constexpr float kCloseLeft = kFrameWidth / 2 - 46 - 36;
    SceneObject* tabs = Top(*frame, "Tabs", {0, 60}, kCloseLeft - 12 - kTabWidth / 2, 8);
    eng::Ref<UIGrowthFund> self(popup);
    for (int page = 1; page <= 3; ++page) {
        const std::string name = "Tab" + std::to_string(page);
        SceneObject* o = PopupPart(*tabs, name.c_str(), {kTabWidth, 56});
        auto* tap = o->AddComponent<UIGrowthFundTap>();
        tap->m_rectTran = eng::UIRect::Of(o);
        tap->m_objWindow = pages[static_cast<size_t>(page - 1)]->sceneObject();
        tap->m_eGrowthFundPageNumType = static_cast<GrowthFundPageNumType>(page);
        SceneObject* off = PopupPart(*o, "Off", {kTabWidth, 56});
        Box(*off, kCard);
        Text(*off, kLabelFontSize)->SetText(std::to_string(page));
        tap->m_objTapOff = off;
        const std::string onName = "TabOn" + std::to_string(page);
        // The selected look is a sibling of the tab, not its child, so moving the tab does not
        // move it; its own rectangle is handed to the popup for that.
        SceneObject* on = PopupPart(*tabs, onName.c_str(), {kTabWidth, 56});
        Box(*on, Color(0.85f, 0.62f, 0.18f))->SetRaycastTarget(false);
        Text(*on, kLabelFontSize, Color(0.08f, 0.08f, 0.1f))->SetText(std::to_string(page));
        // On the tab itself, so the off clip's end reaches the tab, which hides the on look.
        auto* ani = o->AddComponent<eng::Animation>();
        ani->SetAutoPlay(false);
        ani->AddClip(eng::AnimationClip::Make("GrowthFund_UnderMenu_On", 0.2f));
        auto offClip = eng::AnimationClip::Make("GrowthFund_UnderMenu_Off", 0.2f);
        // The event time equals the clip's length, so it fires when the clip ends. Change the two
        // together, or the selected look would be hidden early or the event would fall outside the
        // clip.
        offClip->AddEvent(0.2f, "OnTapOffDone");
        ani->AddClip(offClip);
        tap->m_objTapOn = on;
        tap->m_aniTapOn = ani;
        // Tabs, selected looks and, further down, pages are appended in page order, so one index,
        // page - 1, fits all three lists.
        popup->m_arrUIGrowthFundTapOff.emplace_back(tap);
        popup->m_arrRectTranTapOn.emplace_back(eng::UIRect::Of(on));
        eng::Ref<UIGrowthFundTap> t(tap);
        Tap(*o, [self, t] {
            if (UIGrowthFund* p = self.Get()) p->OnClickTap(t.Get());
        });
    }
    for (UIGrowthFundPage* page : pages) popup->m_arrUIGrowthFundPage.emplace_back(page);
    popup->m_UILobbyTopInfo = BuildTopInfo(canvas);
    CloseButton(*frame, popup);
}

}  // namespace

// Each builder name is registered and then bound to a path, and the two strings must agree, as the
// name is the only link between them.
void RegisterOfferTemplates(eng::Resources& store) {
    store.RegisterBuilder("UI_GrowthFundListItem", BuildFundRow);
    store.AddTemplate("UI/Prefab/UI_GrowthFundListItem", "UI_GrowthFundListItem");
    store.RegisterBuilder("UI_GrowthFundGauge", BuildFundGauge);
    store.AddTemplate("UI/Prefab/UI_GrowthFundGauge", "UI_GrowthFundGauge");
    store.RegisterBuilder("UIFirstPurchase", BuildFirstPurchase);
    store.AddTemplate("UI/Popup/UIFirstPurchase", "UIFirstPurchase");
    store.RegisterBuilder("UIStarterPack", BuildStarterPack);
    store.AddTemplate("UI/Popup/UIStarterPack", "UIStarterPack");
    store.RegisterBuilder("UIPremiumPack", BuildPremiumPack);
    store.AddTemplate("UI/Popup/UIPremiumPack", "UIPremiumPack");
    store.RegisterBuilder("UIGrowthFund", BuildGrowthFund);
    store.AddTemplate("UI/Popup/UIGrowthFund", "UIGrowthFund");
}
