/*
 * Builds the upgrade window's object tree in code and wires the widget fields that the tab's
 * classes read. The window, its scrolling list and the information panel are made once here, while
 * BuildRow is handed to the list as the function that makes a row. Each row gets its normal nodes
 * and one special node from the same template. Clip names are stored beside their players, so the
 * nodes can start the line clips by name. Texts, prices and bought looks are left to the SetInfo
 * methods.
 */
#include "Script/Lobby/Upgrade/UpgradeSceneBuilder.h"

#include <initializer_list>
#include <string>

#include "Script/Common/PopupParts.h"
#include "Script/Common/TextSizes.h"
#include "Script/Lobby/Upgrade/UIUpgrade.h"
#include "Script/Lobby/Upgrade/UIUpgradeList.h"
#include "Script/Lobby/Upgrade/UIUpgradeListItem.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItem.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItemInfo.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vector2;
using popup_parts::Part;

constexpr int kNodeFont = 24;
// The list's item height uses this same value, so changing it moves the row's parts and the list's
// spacing together.
constexpr float kRowHeight = 240;
constexpr float kViewHeight = 1060;
const Color kNodeOff{0.25f, 0.27f, 0.33f};
const Color kNodeOn{0.30f, 0.70f, 0.95f};
const Color kSpecialOff{0.35f, 0.28f, 0.22f};
const Color kSpecialOn{0.98f, 0.72f, 0.20f};
const Color kLine{0.40f, 0.45f, 0.55f};
const Color kDot{0.90f, 0.12f, 0.20f};
const Color kPanel{0.07f, 0.10f, 0.18f};  // opaque: the tree's prices never show through the panel

// Boxes ignore taps unless asked otherwise, so a picture lying on a button does not take the
// button's taps.
SceneObject* Box(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at, Color color,
                 bool hits = false) {
    SceneObject* o = Part(parent, name, size, at);
    auto* image = o->AddComponent<eng::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(hits);
    return o;
}

eng::TextLabel* Label(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at, int font) {
    auto* label = Part(parent, name, size, at)->AddComponent<eng::TextLabel>();
    label->SetFontSize(font);
    label->SetRaycastTarget(false);
    return label;
}

// A clip player on the object holding the named clips of that length.
eng::Animation* Clips(SceneObject& o, std::initializer_list<const char*> names, float seconds,
                      eng::WrapMode wrap = eng::WrapMode::Once) {
    auto* ani = o.AddComponent<eng::Animation>();
    // Clips wait for an explicit Play; otherwise a line or node would animate as soon as it is
    // shown.
    ani->SetAutoPlay(false);
    for (const char* name : names) ani->AddClip(eng::AnimationClip::Make(name, seconds, wrap));
    return ani;
}

constexpr const char* kLineTopClip = "Upgrade_Line_Top";
constexpr const char* kLineBottomClip = "Upgrade_Line_Bottom";
constexpr const char* kLineDoubleClip = "Upgrade_Line_Double";

// Node is the plain or the special node class; both share these parts. Positions follow from the
// size: at 90 the box is centred at y 20 and spans -25 to 65, the price sits below it at -40, and
// the top line starts at the box's upper edge, from 65 to 95.
template <class Node>
Node* BuildNode(SceneObject& row, const std::string& name, Vector2 at, float size, Color off, Color on) {
    SceneObject* o = Part(row, name, {size, size + 40}, at);
    // A fully transparent image gives the button an area to be tapped, since the boxes and the
    // label on top are not tap targets. The extra 40 in height takes in the price.
    o->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0));
    auto* node = o->AddComponent<Node>();
    // The line from the node below in the chain.
    node->m_imgLineBottom = Box(*o, "LineBottom", {8, 60}, {0, -(size / 2 + 30)}, kLine);
    // The two boxes have the same size and place, so the lit one can be shown over the unlit one
    // during the buy clip.
    node->m_objOff = Box(*o, "Off", {size, size}, {0, 20}, off);
    node->m_objOn = Box(*o, "On", {size, size}, {0, 20}, on);
    node->m_textPrice = Label(*o, "Price", {size + 20, 30}, {0, -size / 2 + 5}, kNodeFont);
    node->m_imgNoti = Box(*o, "Noti", {22, 22}, {size / 2 - 6, size / 2 + 14}, kDot);
    node->m_aniNoti = Clips(*node->m_imgNoti.Get(), {"Icon_LevelUp_On_Loop"}, 0.8f, eng::WrapMode::Loop);
    // The clip lasts 0.3 seconds, but the buy routine goes on after 0.2, so the line starts before
    // the node's clip ends. With 0.2 for each line clip, a normal node's full purchase takes about
    // 0.6 seconds.
    node->m_ani = Clips(*node->m_objOn.Get(), {"Skill_On"}, 0.3f);
    // The line to the node above in the chain, drawn by the buy clip.
    node->m_imgLineTop = Box(*o, "LineTop", {8, 30}, {0, size / 2 + 35}, kLine);
    node->m_aniLineTop = Clips(*node->m_imgLineTop.Get(), {kLineTopClip}, 0.2f);
    node->m_strLineTopAniName = kLineTopClip;
    node->m_aniLineBottom = Clips(*node->m_imgLineBottom.Get(), {kLineBottomClip}, 0.2f);
    node->m_strLineBottomAniName = kLineBottomClip;
    // The listener holds a Ref and checks it at each tap, so it does nothing when the node is
    // gone.
    eng::Ref<Node> self(node);
    o->AddComponent<eng::Button>()->onClick().AddListener([self] {
        if (Node* n = self.Get()) n->OnClick();
    });
    return node;
}

UIUpgradeListItem* BuildRow(SceneObject& content) {
    SceneObject* o = Part(content, "UpgradeRow", {720, kRowHeight}, {}, {0.5f, 0}, {0.5f, 0.5f});
    auto* row = o->AddComponent<UIUpgradeListItem>();
    // Each half is 120 high and centred 60 from the middle, so together they cover the row's 240
    // and can be switched separately.
    row->m_objOffGaugeTop = Box(*o, "GaugeTop", {4, kRowHeight / 2}, {-320, kRowHeight / 4}, kLine);
    row->m_objOffGaugeBottom = Box(*o, "GaugeBottom", {4, kRowHeight / 2}, {-320, -kRowHeight / 4}, kLine);
    row->m_objLineOn =
        Box(*o, "LineOn", {UIUpgradeListItem::kLineWidth, 6}, {0, -kRowHeight / 2 + 4}, Color(0.30f, 0.85f, 0.45f));
    row->m_rectTranLineOn = eng::UIRect::Of(row->m_objLineOn.Get());
    // The marker is a child of the line, so it hides with it. It starts at the same rest position
    // that the row class names for the end of the disappear clip.
    SceneObject* lineLevel = Part(*row->m_objLineOn.Get(), "LineOnLevel", {40, 6}, UIUpgradeListItem::kLineLevelRest);
    row->m_rectTranLineOnLevel = eng::UIRect::Of(lineLevel);
    row->m_aniLevelLine = Clips(*row->m_objLineOn.Get(), {"Upgrade_LevelUp_On", "Upgrade_LevelUp_Off"}, 0.4f);
    SceneObject* badge = Box(*o, "LevelBadge", {64, 64}, {-310, 0}, Color(0.16f, 0.20f, 0.30f));
    row->m_arrTextLevel.emplace_back(Label(*badge, "Level", {64, 50}, {}, kSmallLabelFontSize));
    for (size_t i = 0; i < row->m_arrUIUpgradeSkillItemNormal.size(); ++i) {
        // The four nodes stand at x -200, -88, 24 and 136. The last one's right edge is at 181,
        // which leaves room before the special node, whose left edge is at 275 - 55 = 220.
        const float x = -200.0f + 112.0f * static_cast<float>(i);
        row->m_arrUIUpgradeSkillItemNormal[i] =
            BuildNode<UIUpgradeSkillItem>(*o, "Normal_" + std::to_string(i), {x, 0}, 90, kNodeOff, kNodeOn);
    }
    auto* special = BuildNode<UIUpgradeSkillItemSpecial>(*o, "Special", {275, 0}, 110, kSpecialOff, kSpecialOn);
    // Both frames share one place; the special node's SetInfo shows one and hides the other by its
    // bought state.
    special->m_imgFrameOff = Box(*special->sceneObject(), "FrameOff", {120, 8}, {0, 80}, kSpecialOff);
    special->m_imgFrameOn = Box(*special->sceneObject(), "FrameOn", {120, 8}, {0, 80}, kSpecialOn);
    // The field keeps the label's object and not the label, because the node only switches it on
    // or off.
    special->m_objDoubleGauge = Label(*special->sceneObject(), "Twice", {60, 30}, {40, 60}, kNodeFont)->sceneObject();
    eng::TextLabel* twice = special->m_objDoubleGauge.Get()->GetComponent<eng::TextLabel>();
    twice->SetText("x2");
    // The twice node's second line beside its first.
    SceneObject* doubleLine = Box(*special->sceneObject(), "LineDouble", {8, 60}, {14, -(110.0f / 2 + 30)}, kLine);
    // The line is 14 to the right of the node's own bottom line at the same height, so the two run
    // side by side.
    special->m_imgArrLineDouble.emplace_back(doubleLine);
    special->m_aniLineDouble = Clips(*doubleLine, {kLineDoubleClip}, 0.2f);
    special->m_strLineDoubleAniName = kLineDoubleClip;
    row->m_UIUpgradeSkillItemSpecial = special;
    return row;
}

// The background goes into the list and the panel into the window, so the background covers only
// the list area while the panel is placed within the whole window.
UIUpgradeSkillItemInfo* BuildPanel(SceneObject& window, SceneObject& list) {
    // A tap beside the panel closes it.
    SceneObject* bg = Box(list, "ItemInfoBG", {720, kViewHeight}, {}, Color(0, 0, 0, 0.25f), true);
    SceneObject* o = Part(window, "ItemInfo", {440, 260});
    auto* info = o->AddComponent<UIUpgradeSkillItemInfo>();
    info->m_objBackground = bg;
    SceneObject* frame = Box(*o, "Frame", {440, 260}, {}, kPanel, true);
    // With the pivot on the top edge, a change of height moves only the bottom edge. At 260 the
    // frame spans 130 to -130; at 157 it ends at -27, above the buy buttons, which are hidden in
    // that case.
    eng::UIRect::Of(frame)->SetPivot({0.5f, 1});
    eng::UIRect::Of(frame)->SetAnchoredPosition({0, 130});
    info->m_rectTranFrame = eng::UIRect::Of(frame);
    info->m_textTitle = Label(*o, "Title", {420, 40}, {0, 100}, kSmallLabelFontSize);
    info->m_textDescription = Label(*o, "Description", {420, 60}, {0, 50}, kNodeFont);
    info->m_textPrice = Label(*o, "Price", {200, 36}, {0, 5}, kNodeFont);
    // Both looks lie at the same place, and SetInfo shows at most one of them.
    SceneObject* buy = Box(*o, "Buy", {220, 70}, {0, -70}, Color(0.20f, 0.55f, 0.30f), true);
    SceneObject* buyOff = Box(*o, "BuyOff", {220, 70}, {0, -70}, Color(0.40f, 0.40f, 0.42f), true);
    // The price on each look: the pay item's icon and its count (taps fall through to the button).
    for (SceneObject* look : {buy, buyOff}) {
        // The icon and count are added in the same order for both looks, so an index in one list
        // matches the same index in the other. SetInfo fills both looks alike.
        auto* icon = Box(*look, "PayIcon", {44, 44}, {-70, 0}, Color(1, 1, 1))->GetComponent<eng::Image>();
        info->m_arrImgPayItemIcon.emplace_back(icon);
        info->m_arrTextPayItemCount.emplace_back(Label(*look, "PayCount", {140, 50}, {25, 0}, kSmallLabelFontSize));
    }
    info->m_objBuyButtonOn = buy;
    info->m_objBuyButtonOff = buyOff;
    info->m_ani = Clips(*o, {"Upgrade_ItemInfo_Open", "Upgrade_ItemInfo_Close"}, 0.15f);
    eng::Ref<UIUpgradeSkillItemInfo> self(info);
    // The buy flow checks the price itself, so both looks call it.
    for (SceneObject* button : {buy, buyOff})
        button->AddComponent<eng::Button>()->onClick().AddListener([self] {
            if (UIUpgradeSkillItemInfo* i = self.Get()) i->OnBuyUpgradeItem();
        });
    bg->AddComponent<eng::Button>()->onClick().AddListener([self] {
        if (UIUpgradeSkillItemInfo* i = self.Get()) i->OnClose();
    });
    // Both start hidden, so IsShown is false and OnClose plays no sound before the first Open.
    o->SetActive(false);
    bg->SetActive(false);
    return info;
}

}  // namespace

UIUpgrade* BuildUpgradeWindow(SceneObject& parent) {
    SceneObject* o = popup_parts::FilledWindow(parent, "Upgrade", Color(0.10f, 0.12f, 0.22f));
    auto* window = o->AddComponent<UIUpgrade>();
    // Between the top bar and the tab bar (the tab's name is on its tab button).
    SceneObject* view = Part(*o, "UpgradeList", {720, kViewHeight}, {0, 10});
    view->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0.15f));
    // The content is tied to the bottom centre of the view, so the tree grows upwards from its
    // first row.
    SceneObject* content = Part(*view, "Content", {720, kViewHeight}, {}, {0.5f, 0}, {0.5f, 0});
    auto* list = view->AddComponent<UIUpgradeList>();
    list->SetContent(eng::UIRect::Of(content));
    list->SetHorizontal(false);
    list->m_fItemHeight = kRowHeight;
    // No row is made here; the list gets the function and the item height to work with.
    list->m_makeRow = BuildRow;
    list->m_UIUpgradeSkillItemInfo = BuildPanel(*o, *view);
    window->m_UIUpgradeList = list;
    return window;
}
