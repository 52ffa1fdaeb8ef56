/*
 * Builds the scene objects of the equip tab, its detail and level-down popups and the item
 * tooltip, and hands their parts to the components that drive them through public fields.
 * BuildEquipWindow makes its tree at once and returns the window, while RegisterEquipTemplates
 * gives the other builders to the resource store under path names. Grid slots, equipped tiles and
 * refund tiles are not created up front: the owning component receives a function that makes one.
 * Captions go into text lists by position, so the order of the building steps is part of the
 * contract with the components.
 */
#include "Script/Equip/EquipSceneBuilder.h"

#include "Script/Equip/EquipSceneParts.h"

#include <string>

#include "Script/Common/PopupParts.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/UIItem.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Equip/UIEquip.h"
#include "Script/Equip/UIEquipItemInfo.h"
#include "Script/Equip/UIEquipLevelDown.h"
#include "Script/Equip/UIEquipLists.h"
#include "Script/Equip/UIEquipStatus.h"
#include "Script/Equip/UIItemDescriptions.h"
#include "Script/Equip/UIMyEquipInfo.h"
#include "framework/ui/UICountAnimation.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vector2;
using tamrelData::CommDefine::EquipGrade;
using namespace equip_scene;

// ---- tab window ----

constexpr Vector2 kCell{130, 130};

// Makes one slot that can serve the equip, chip and material grids alike: the three tiles are
// built at the same spot, and the choice of which one shows is left to UIEquipListItem. The button
// sits on the slot itself, so one handler covers whichever tile is in use.
UIEquipListItem* GridSlot(SceneObject& grid) {
    SceneObject* o = PopupPart(grid, "Slot", {140, 160});
    auto* slot = o->AddComponent<UIEquipListItem>();
    slot->m_UIItemEquip = EquipTile(*o, kCell);
    slot->m_UIItemChip = ChipTile(*o, kCell);
    slot->m_UIItemMaterial = MaterialTile(*o, kCell);
    auto* button = o->AddComponent<eng::Button>();
    // The handler outlives this function, so it copies an eng::Ref and tests Get() before the
    // call; a click whose slot can't be resolved does nothing. The other handlers follow the same
    // pattern.
    eng::Ref<UIEquipListItem> self(slot);
    OnClick(button, [self] {
        if (UIEquipListItem* s = self.Get()) s->OnClick();
    });
    return slot;
}

// A grid block: a title row and the grid under it.
template <class G>
G* GridBlock(SceneObject& blocks, const char* name, UIEquip& window, eng::TextLabel** title) {
    SceneObject* o = Top(blocks, name, {720, 300}, {});
    auto* grid = o->AddComponent<G>();
    *title = Text(*Top(*o, "TitleRow", {720, 80}, {}), "Title", {300, 50}, {-190, 0});
    // The title joins the window's text list as the block is built, so the order of the GridBlock
    // calls fixes its index. Sort and Merge add theirs between the first two blocks, which gives:
    // equip title, sort, merge, chip title, material title, attack caption, HP caption.
    window.m_textLocalize.emplace_back(*title);
    // The grid's anchor is the first cell's centre: 4 columns of 150 from x = -225.
    SceneObject* cells = Top(*o, "Grid", {0, 0}, {-225, -165});
    grid->m_Grid = eng::UIRect::Of(cells);
    // A step of 150 by 170 around a slot of 140 by 160 leaves 10 units between neighbours. The
    // four columns then centre at -225, -75, 75 and 225, symmetric about the middle of the block.
    grid->m_nItemWidth = 150;
    grid->m_nItemHeight = 170;
    grid->m_nHorizontalCount = 4;
    grid->m_nOffsetRow = 1;
    // The same slot builder goes to each of the three grids, so a change in GridSlot shows up in
    // all of them.
    grid->m_slotTemplate = [](SceneObject& parent) { return GridSlot(parent); };
    return grid;
}

// Builds one total, placed by its top centre 370 below the top of the equipped block. At x = -170
// and 170 the two panels of 320 span -330 to -10 and 10 to 330, which leaves 20 units between
// them.
UIEquipStatus* Total(SceneObject& parent, const char* name, float x) {
    SceneObject* o = Top(parent, name, {320, 110}, {x, -370});
    auto* status = o->AddComponent<UIEquipStatus>();
    // BuildEquipWindow finds this label again by the name "Caption" to add it to the text list, so
    // the name has to stay the same in both places.
    Text(*o, "Caption", {300, 44}, {0, 30});
    auto* count = o->AddComponent<UICountAnimation>();
    // The total under its caption; the change after equipping shows to its right.
    count->m_textCount = Text(*o, "Count", {200, 50}, {0, -20});
    // The counter, the status and the animator sit on the same object; the status reaches the
    // running number through this field.
    status->m_UITotalCount = count;
    status->m_textChangeCount = Text(*o, "Change", {110, 44}, {120, -20}, kSmallLabelFontSize);
    status->m_ani = o->AddComponent<eng::Animator>();
    return status;
}

// Makes the tile shown in an occupied slot. The component is added first and then passed to
// EquipTile, which fills its fields on this very object instead of creating a child with a tile of
// its own.
UIMyEquipInfoItem* EquippedTile(SceneObject& parent) {
    SceneObject* o = PopupPart(parent, "Tile", kCell);
    auto* tile = o->AddComponent<UIMyEquipInfoItem>();
    EquipTile(*o, kCell, tile);
    tile->m_rectTran = eng::UIRect::Of(o);
    tile->m_canvasGroup = o->AddComponent<eng::CanvasGroup>();
    // With a cell of 130 the mark lands at (55, -15), near the right edge and a little below the
    // middle, clear of the notification dot that EquipTile puts in the top right corner.
    tile->m_imgLevelUpAble = Box(*o, "LevelUpAble", {26, 26}, {kCell.x / 2 - 10, -kCell.y / 2 + 50}, kDot);
    auto* button = o->AddComponent<eng::Button>();
    eng::Ref<UIMyEquipInfoItem> self(tile);
    OnClick(button, [self] {
        if (UIMyEquipInfoItem* t = self.Get()) t->OnClickOpenEquipItemInfo();
    });
    return tile;
}

// Builds the slots that hold the worn equipment and the two totals under them. The slots get just
// an empty background here; tiles come later through m_tileTemplate, parented to the rectangles in
// m_listParent.
UIMyEquipInfo* EquippedBlock(SceneObject& blocks) {
    SceneObject* o = Top(blocks, "MyEquipInfo", {720, 500}, {});
    auto* mine = o->AddComponent<UIMyEquipInfo>();
    for (int i = 0; i < UIMyEquipInfo::kSlotCount; ++i) {
        // i % 3 picks the column and i < 3 the row: slot 4 gets x = -200 + 200 * 1 = 0 and y =
        // -250. Indices from 3 up share the second row, so the layout has room for six slots; more
        // would land on top of earlier ones.
        const float x = -200.0f + 200.0f * static_cast<float>(i % 3);
        const float y = i < 3 ? -90.0f : -250.0f;
        // y is the slot's centre, but Top places a part by its upper edge, so half the cell is
        // added: the first row's -90 becomes -90 + 65 = -25.
        SceneObject* slot = Top(*o, "Slot", kCell, {x, y + kCell.y / 2});
        Box(*slot, "Empty", kCell, {}, Color(0.10f, 0.13f, 0.20f));
        mine->m_listParent[static_cast<size_t>(i)] = eng::UIRect::Of(slot);
    }
    mine->m_tileTemplate = [](SceneObject& parent) { return EquippedTile(parent); };
    mine->m_UITotalAtkCount = Total(*o, "TotalAtk", -170);
    mine->m_UITotalHpCount = Total(*o, "TotalHp", 170);
    return mine;
}

}  // namespace

UIEquip* BuildEquipWindow(SceneObject& parent) {
    SceneObject* o = popup_parts::FilledWindow(parent, "Equip", Color(0.10f, 0.18f, 0.16f));
    auto* window = o->AddComponent<UIEquip>();
    // The viewport runs from under the top bar (100) to over the tab bar (120).
    SceneObject* viewport = Top(*o, "Scroll", {720, 1060}, {0, -100});
    auto* scroll = viewport->AddComponent<eng::ScrollView>();
    scroll->SetHorizontal(false);
    window->m_Scroll = eng::UIRect::Of(viewport);
    // The content starts at the viewport's own size, so as built there is nothing to scroll until
    // its height is changed.
    SceneObject* content = Top(*viewport, "Content", {720, 1060}, {});
    scroll->SetContent(eng::UIRect::Of(content));
    window->m_Rect = eng::UIRect::Of(content);
    eng::Ref<UIEquip> self(window);
    scroll->onValueChanged().AddListener([self](eng::Vector2 v) {
        if (UIEquip* w = self.Get()) w->OnDragValueChanged(v);
    });
    SceneObject* flight = Top(*content, "MyFlight", {720, 130}, {0, -10});
    window->m_rectMyFlight = eng::UIRect::Of(flight);
    window->m_textMyFlight = Text(*flight, "Name", {600, 60}, {0, -10}, kHeadingFontSize / 2 + 8);
    // The holder has no height and its four blocks are created at the same offset; no stacking
    // happens here. The window gets the holder as m_Grid and the blocks as m_arrUIEquipContent, in
    // display order, to arrange them.
    SceneObject* blocks = Top(*content, "Blocks", {720, 0}, {0, -150});
    window->m_Grid = eng::UIRect::Of(blocks);

    window->m_UIMyEquipInfo = EquippedBlock(*blocks);
    eng::TextLabel* title = nullptr;
    UIEquipListEquip* equip = GridBlock<UIEquipListEquip>(*blocks, "ListEquip", *window, &title);
    window->m_UIListEquip = equip;
    eng::TextLabel* sortCaption = nullptr;
    eng::Button* sort = Button(*equip->sceneObject(), "Sort", {190, 70}, {0, 0}, &sortCaption);
    // The anchors move to the top centre so that the offset counts from the block's upper edge,
    // whatever height the block takes. There -40 is the middle of the 80-unit title row.
    eng::UIRect::Of(sort->sceneObject())->SetAnchorMin({0.5f, 1});
    eng::UIRect::Of(sort->sceneObject())->SetAnchorMax({0.5f, 1});
    eng::UIRect::Of(sort->sceneObject())->SetAnchoredPosition({90, -40});
    sortCaption->SetFontSize(kSmallLabelFontSize);
    window->m_textLocalize.emplace_back(sortCaption);
    equip->m_textSort = sortCaption;
    eng::Ref<UIEquipListEquip> sortTarget(equip);
    OnClick(sort, [sortTarget] {
        if (UIEquipListEquip* g = sortTarget.Get()) g->OnClickSort();
    });
    eng::TextLabel* mergeCaption = nullptr;
    eng::Button* merge = Button(*equip->sceneObject(), "Merge", {150, 70}, {0, 0}, &mergeCaption);
    eng::UIRect::Of(merge->sceneObject())->SetAnchorMin({0.5f, 1});
    eng::UIRect::Of(merge->sceneObject())->SetAnchorMax({0.5f, 1});
    // Sort spans -5 to 185 and Merge 195 to 345, so the two keep a gap of 10 and stay right of the
    // title, which ends at -40.
    eng::UIRect::Of(merge->sceneObject())->SetAnchoredPosition({270, -40});
    mergeCaption->SetFontSize(kSmallLabelFontSize);
    window->m_textLocalize.emplace_back(mergeCaption);
    window->m_imgMergeNoti = Box(*merge->sceneObject(), "Noti", {24, 24}, {68, 28}, kDot);
    OnClick(merge, [self] {
        if (UIEquip* w = self.Get()) w->OnClickOpenEquipMerge();
    });
    // The title variable is overwritten by each call. Nothing is lost, because GridBlock has
    // already put the label into the text list.
    window->m_UIListChip = GridBlock<UIEquipLIstChip>(*blocks, "ListChip", *window, &title);
    window->m_UIListMaterial = GridBlock<UIEquipListMaterial>(*blocks, "ListMaterial", *window, &title);
    // The totals' captions follow the grid titles in the window's text list.
    for (UIEquipStatus* total :
         {window->m_UIMyEquipInfo->m_UITotalAtkCount.Get(), window->m_UIMyEquipInfo->m_UITotalHpCount.Get()})
        window->m_textLocalize.emplace_back(
            total->sceneObject()->transform()->Find("Caption")->sceneObject()->GetComponent<eng::TextLabel>());
    // Repeats the four pointers held in the named fields, so that the window can walk its blocks
    // as one list.
    window->m_arrUIEquipContent = {window->m_UIMyEquipInfo.Get(), window->m_UIListEquip.Get(),
                                   window->m_UIListChip.Get(), window->m_UIListMaterial.Get()};
    return window;
}

namespace {

// ---- detail popup (127) ----

void BuildEquipItemInfo(SceneObject& root) {
    // The component has to exist before the window parts, since PopupWindow takes it as an
    // argument. The visible frame is then built inside the canvas which that call returns.
    auto* popup = root.AddComponent<UIEquipItemInfo>();
    SceneObject& canvas = PopupWindow(root, popup, "equipinfo");
    SceneObject* frame = PopupPart(canvas, "Frame", {680, 1140}, {0, 0});
    frame->AddComponent<eng::Image>()->SetColor(kPanel);
    popup->m_rectTranFrame = eng::UIRect::Of(frame);
    SceneObject& f = *frame;
    popup->m_arrTopFrame = Box(f, "TopFrame", {680, 120}, {0, 500}, Color(0.16f, 0.22f, 0.36f));
    popup->m_textEquipGrade = Text(f, "Grade", {560, 44}, {0, 530}, kSmallLabelFontSize);
    popup->m_textEquipName = Text(f, "Name", {560, 56}, {0, 480});
    popup->m_UIItemEquip = EquipTile(f, {150, 150});
    // EquipTile takes no position, so the tile is moved to the left of the level and status texts
    // after it is made.
    eng::UIRect::Of(popup->m_UIItemEquip->sceneObject())->SetAnchoredPosition({-220, 345});
    popup->m_textEquipLevel = Text(f, "Level", {360, 50}, {90, 370});
    popup->m_imgLevelUpAble = Box(f, "LevelUpAble", {26, 26}, {-150, 400}, kDot);
    popup->m_imgEquipStatusTypeIcon = Box(f, "StatusType", {44, 44}, {-20, 315}, Color(0.95f, 0.55f, 0.25f));
    popup->m_textEquipStatusValue = Text(f, "StatusValue", {240, 50}, {130, 315});
    popup->m_textEquipDescription = Text(f, "Description", {620, 50}, {0, 245}, kSmallLabelFontSize);
    // This caption and the next one become entries 0 and 1. The assignment further down reads both
    // by index while it builds the complete list, so nothing may be added ahead of them.
    popup->m_textLocalize.emplace_back(Text(f, "LevelCaption", {200, 40}, {90, 415}, kSmallLabelFontSize));
    popup->m_textLocalize.emplace_back(Text(f, "GradeSkills", {600, 44}, {0, 190}));
    // One option row per grade that adds an option in the grade groups.
    const EquipGrade grades[] = {EquipGrade::EG_Rare, EquipGrade::EG_Elite, EquipGrade::EG_Epic, EquipGrade::EG_Legend};
    // The rows centre at y = 140, 94, 48 and 2. At a height of 42 and a step of 46 they keep 4
    // units apart. The index also picks the grade, so the array's order is the order on screen.
    for (int i = 0; i < 4; ++i) {
        SceneObject* row = PopupPart(f, "Option", {620, 42}, {0, 140.0f - 46.0f * static_cast<float>(i)});
        row->AddComponent<eng::Image>()->SetColor(kRow);
        auto* option = row->AddComponent<UIEquipItemSkillListItem>();
        option->m_eEquipGrade = grades[i];
        // The active and inactive marks lie on the same spot, so one of them has to be hidden for
        // the row to read correctly. The set bonus rows below use the same arrangement.
        option->m_imgSkillActive = Box(*row, "Active", {20, 20}, {-295, 0}, Color(0.3f, 0.85f, 0.4f));
        option->m_imgSkillInactive = Box(*row, "Inactive", {20, 20}, {-295, 0}, Color(0.3f, 0.32f, 0.36f));
        // One line a row: the longest option texts fit 570 units only a size below the small labels.
        option->m_textSkillDescription = Text(*row, "Text", {570, 44}, {15, 0}, kSmallLabelFontSize - 4);
        popup->m_arrEquipSkillListItem.emplace_back(option);
    }
    SceneObject* set = PopupPart(f, "SetPanel", {640, 230}, {0, -130});
    auto* setInfo = set->AddComponent<UIEquipSetItemSkillInfo>();
    popup->m_UIEquipSetItemSkillInfo = setInfo;
    popup->m_textLocalize.emplace_back(nullptr);  // placeholders keep the text list's order
    setInfo->m_textEquipedEquipItemNameAndCount = Text(*set, "Name", {420, 44}, {-90, 55}, kSmallLabelFontSize);
    // Six marks of 22 units stand 26 apart, from x = 170 to 300. The last one ends at 311, just
    // inside the panel's half width of 320.
    for (int i = 0; i < 6; ++i)
        setInfo->m_arrObjEquipedEquipItem.emplace_back(
            Box(*set, "Piece", {22, 22}, {170.0f + 26.0f * static_cast<float>(i), 55}, Color(0.3f, 0.85f, 0.4f))
                ->sceneObject());
    for (int i = 0; i < 3; ++i) {
        SceneObject* row = PopupPart(*set, "Bonus", {620, 42}, {0, 10.0f - 48.0f * static_cast<float>(i)});
        row->AddComponent<eng::Image>()->SetColor(kRow);
        auto* bonus = row->AddComponent<UIEquipSetItemSkillListItem>();
        // The three rows stand for 2, 4 and 6 worn pieces, which agrees with the six piece marks
        // above.
        bonus->m_nSetItemCount = 2 * i + 2;
        bonus->m_objSkillActive = Box(*row, "Active", {20, 20}, {-295, 0}, Color(0.3f, 0.85f, 0.4f))->sceneObject();
        bonus->m_objSkillInactive =
            Box(*row, "Inactive", {20, 20}, {-295, 0}, Color(0.3f, 0.32f, 0.36f))->sceneObject();
        bonus->m_textSkillDescription = Text(*row, "Text", {570, 44}, {15, 0}, kSmallLabelFontSize - 4);
        setInfo->m_arrUIEquipSetItemSkillItem.emplace_back(bonus);
    }
    // Cost lines and the max-level text share the space above the buttons.
    SceneObject* currency = PopupPart(f, "CostCurrency", {600, 50}, {0, -290});
    // The cost lines are kept as whole objects, so icon and count can be switched together. They
    // cover y = -265 to -365, and the max-level text at -315 lies across both, so the two displays
    // exclude each other.
    popup->m_objLevelUpCostCurrency = currency;
    popup->m_imgCurrenyIcon = Box(*currency, "Icon", {44, 44}, {-120, 0}, Color(0.95f, 0.8f, 0.2f));
    popup->m_textUseCurrencyCount = Text(*currency, "Count", {300, 50}, {60, 0});
    SceneObject* chip = PopupPart(f, "CostChip", {600, 50}, {0, -340});
    popup->m_objLevelUpCostChip = chip;
    popup->m_imgChipIcon = Box(*chip, "Icon", {44, 44}, {-120, 0}, Color(0.4f, 0.7f, 0.9f));
    popup->m_textUseChipCount = Text(*chip, "Count", {300, 50}, {60, 0});
    eng::TextLabel* maxText = Text(f, "MaxLevelReached", {600, 50}, {0, -315});
    popup->m_objMaxLevelReachedText = maxText->sceneObject();

    eng::Ref<UIEquipItemInfo> self(popup);
    // Creates one action button and returns it with its caption, because buttons go into named
    // fields while captions go into the text list in an order of its own. The click handler copies
    // self and the member pointer: it is still in use after this function's locals are gone.
    auto button = [&](const char* name, Vector2 size, Vector2 at, auto action) {
        eng::TextLabel* caption = nullptr;
        eng::Button* b = Button(f, name, size, at, &caption);
        caption->SetFontSize(kSmallLabelFontSize);
        OnClick(b, [self, action] {
            if (UIEquipItemInfo* p = self.Get()) (p->*action)();
        });
        return std::pair{b, caption};
    };
    // Four buttons share one place at the bottom. Equip and Unequip each come 300 and 600 wide,
    // and both widths run the same method, so the popup needs only one of the four visible at a
    // time.
    auto [equip, equipText] = button("Equip", {300, 90}, {0, -505}, &UIEquipItemInfo::OnClickEquipItem);
    auto [equipMax, equipMaxText] = button("EquipMaxLevel", {600, 90}, {0, -505}, &UIEquipItemInfo::OnClickEquipItem);
    auto [unequip, unequipText] = button("Unequip", {300, 90}, {0, -505}, &UIEquipItemInfo::OnClickUnEquipItem);
    auto [unequipMax, unequipMaxText] =
        button("UnequipMaxLevel", {600, 90}, {0, -505}, &UIEquipItemInfo::OnClickUnEquipItem);
    // Three buttons of 200 at -215, 0 and 215 leave 15 units between them, one row above the equip
    // buttons.
    auto [levelUp, levelUpText] = button("LevelUp", {200, 90}, {-215, -410}, &UIEquipItemInfo::OnClickLevelUp);
    auto [levelUpMax, levelUpMaxText] = button("MaxLevelUp", {200, 90}, {0, -410}, &UIEquipItemInfo::OnClickLevelUpMax);
    auto [levelDown, levelDownText] = button("LevelDown", {200, 90}, {215, -410}, &UIEquipItemInfo::OnClickLevelDown);
    popup->m_btnEquip = equip;
    popup->m_btnEquipMaxLevel = equipMax;
    popup->m_btnUnequip = unequip;
    popup->m_btnUnequipMaxLevel = unequipMax;
    popup->m_btnLevelUp = levelUp;
    popup->m_btnMaxLevelUp = levelUpMax;
    popup->m_btnEquipLevelDown = levelDown;
    // The text list in its order: level, grade skills, equip x2, unequip x2, level up, max level, reached, set, down.
    popup->m_textLocalize = {popup->m_textLocalize[0],
                             popup->m_textLocalize[1],
                             equipText,
                             equipMaxText,
                             unequipText,
                             unequipMaxText,
                             levelUpText,
                             levelUpMaxText,
                             maxText,
                             Text(*set, "SetTitle", {300, 40}, {-170, 95}, kSmallLabelFontSize),
                             levelDownText};
    popup->m_aniLevelUp = root.AddComponent<eng::Animation>();
    // Autoplay is off so that opening the popup does not run the level-up effect by itself.
    popup->m_aniLevelUp->SetAutoPlay(false);
    popup->m_aniLevelUp->AddClip(eng::AnimationClip::Make("Equip_Level_Up", 0.4f));
    eng::TextLabel* closeText = nullptr;
    eng::Button* close = Button(f, "Close", {80, 80}, {290, 520}, &closeText);
    closeText->SetText("X");
    OnClick(close, [self] {
        if (UIEquipItemInfo* p = self.Get()) p->Close();
    });
}

// ---- level-down popup (128) ----

UIEquipLevelDownItem* RefundTile(SceneObject& grid) {
    // Stacks the four tile kinds in one place, as GridSlot does, with currency as the extra kind,
    // because one refund list can mix them.
    SceneObject* o = PopupPart(grid, "Refund", {140, 140});
    auto* item = o->AddComponent<UIEquipLevelDownItem>();
    item->m_UIItemCurrency = CurrencyTile(*o, kCell);
    item->m_UIItemChip = ChipTile(*o, kCell);
    item->m_UIItemEquip = EquipTile(*o, kCell);
    item->m_UIItemMaterial = MaterialTile(*o, kCell);
    return item;
}

// Builds the body of one tab. The level-down and downgrade windows have the same layout and differ
// in the component class W and in the popup method that the button runs, so both come in as
// parameters. W must offer the window fields filled in below.
template <class W>
W* LevelDownWindow(SceneObject& frame, const char* name, UIEquipLevelDown* popup, void (UIEquipLevelDown::*action)()) {
    SceneObject* o = PopupPart(frame, name, {640, 640}, {0, -60});
    auto* window = o->AddComponent<W>();
    window->m_UIItemEquip = EquipTile(*o, {150, 150});
    eng::UIRect::Of(window->m_UIItemEquip->sceneObject())->SetAnchoredPosition({0, 220});
    // Keeps entry 0 free for the disable text, which is created last and put in at the end. The
    // finished list holds the disable text, the description, the button caption and a null.
    window->m_arrTextLocalize.emplace_back(nullptr);
    eng::TextLabel* description = Text(*o, "Description", {600, 90}, {0, 90}, kSmallLabelFontSize);
    window->m_arrTextLocalize.emplace_back(description);
    window->m_rectTranGrid = eng::UIRect::Of(PopupPart(*o, "Grid", {0, 0}, {0, -40}));
    window->m_itemTemplate = [](SceneObject& grid) { return RefundTile(grid); };
    eng::TextLabel* caption = nullptr;
    eng::Button* button = Button(*o, "Action", {300, 90}, {0, -230}, &caption);
    window->m_arrTextLocalize.emplace_back(caption);
    // Entry 3 stays null, so code that walks this list has to allow for an empty entry.
    window->m_arrTextLocalize.emplace_back(nullptr);
    window->m_objActiveBtn = button->sceneObject();
    eng::Ref<UIEquipLevelDown> self(popup);
    OnClick(button, [self, action] {
        if (UIEquipLevelDown* p = self.Get()) (p->*action)();
    });
    // This text lies over the refund grid's area, at y = -60 against -40, and is also listed in
    // m_arrObjInactive; it takes the place of the refunds rather than standing beside them.
    window->m_textDisable = Text(*o, "Disable", {600, 60}, {0, -60});
    window->m_arrObjInactive.emplace_back(window->m_textDisable->sceneObject());
    window->m_arrTextLocalize[0] = window->m_textDisable;
    return window;
}

void BuildEquipLevelDown(SceneObject& root) {
    auto* popup = root.AddComponent<UIEquipLevelDown>();
    SceneObject& canvas = PopupWindow(root, popup, "equiplevelDown");
    SceneObject* frame = PopupPart(canvas, "Frame", {680, 900}, {0, 0});
    frame->AddComponent<eng::Image>()->SetColor(kPanel);
    popup->m_textTitle = Text(*frame, "Title", {560, 60}, {0, 400});
    eng::Ref<UIEquipLevelDown> self(popup);
    auto* levelDown =
        LevelDownWindow<UIEquipLevelDownWindow>(*frame, "LevelDownWindow", popup, &UIEquipLevelDown::OnClickLevelDown);
    auto* downgrade =
        LevelDownWindow<UIEquipDowngradeWindow>(*frame, "DowngradeWindow", popup, &UIEquipLevelDown::OnClickDowngrade);
    // Both windows occupy the same area of the frame; the tabs below tie each of them to its type.
    popup->m_arrUIEquipLevelDownWindow = {levelDown, downgrade};
    const std::pair<LevelDownType, UIEquipLevelDownWindowBase*> tabs[] = {{LevelDownType::LDT_LevelDown, levelDown},
                                                                          {LevelDownType::LDT_Downgrade, downgrade}};
    // i = 0 is the level-down tab, centred at x = -160, and i = 1 the downgrade tab at 160. Button
    // name, type and window are all chosen by this index, so the tabs array has to keep that
    // order.
    for (int i = 0; i < 2; ++i) {
        eng::TextLabel* caption = nullptr;
        eng::Button* b = Button(*frame, i == 0 ? "TabLevelDown" : "TabDowngrade", {300, 80},
                                {-160.0f + 320.0f * static_cast<float>(i), 310}, &caption);
        caption->SetFontSize(kSmallLabelFontSize);
        auto* tab = b->sceneObject()->AddComponent<UIEquipLevelDownTap>();
        tab->m_eLevelDownType = tabs[i].first;
        tab->m_window = tabs[i].second;
        tab->m_imgSelected = Box(*b->sceneObject(), "Selected", {300, 8}, {0, -44}, Color(0.95f, 0.6f, 0.15f));
        popup->m_arrUIEquipLevelDownTap.emplace_back(tab);
        // Entries 0 and 1 name the level-down tab, 2 and 3 the downgrade tab.
        popup->m_textLocalize.emplace_back(caption);
        // Each tab has one label for two entries. Without the null, the downgrade caption would
        // slip from entry 2 to entry 1.
        popup->m_textLocalize.emplace_back(nullptr);
        eng::Ref<UIEquipLevelDownTap> target(tab);
        OnClick(b, [self, target] {
            if (UIEquipLevelDown* p = self.Get()) p->OnClickTap(target.Get());
        });
    }
    eng::TextLabel* closeText = nullptr;
    eng::Button* close = Button(*frame, "Close", {80, 80}, {290, 400}, &closeText);
    closeText->SetText("X");
    OnClick(close, [self] {
        if (UIEquipLevelDown* p = self.Get()) p->Close();
    });
}

// ---- item tooltip ----

void BuildItemDescription(SceneObject& root) {
    // The root and Info have no size and act as points: moving them moves the tooltip without
    // stretching its contents.
    eng::UIRect::Of(&root)->SetSize({0, 0});
    auto* tip = root.AddComponent<UIItemDescriptionTooltip>();
    SceneObject* info = PopupPart(root, "Info", {0, 0});
    tip->m_rectTranInfo = eng::UIRect::Of(info);
    // Builds one of the two layouts, taller and with a narrower description when it leaves room
    // for an icon. The pivot at the bottom centre makes the frame rise upwards from Info's point.
    auto frame = [&](const char* name, bool icon) {
        SceneObject* f = PopupPart(*info, name, {440, icon ? 220.0f : 170.0f});
        eng::UIRect::Of(f)->SetPivot({0.5f, 0});
        f->AddComponent<eng::Image>()->SetColor(Color(0.05f, 0.07f, 0.12f, 0.96f));
        tip->m_arrTextTitle.emplace_back(Text(*f, "Title", {400, 44}, {0, icon ? 180.0f : 130.0f}));
        tip->m_arrTextDescription.emplace_back(Text(*f, "Description", {icon ? 280.0f : 400.0f, 90},
                                                    {icon ? 60.0f : 0.0f, icon ? 80.0f : 60.0f}, kSmallLabelFontSize));
        return eng::UIRect::Of(f);
    };
    // The call order sets the indices in the title and description arrays: 0 for the layout with
    // an image, 1 for text only.
    tip->m_rectTranImageTextDescription = frame("ImageTextFrame", true);
    tip->m_rectTranTextDescription = frame("TextFrame", false);
    auto* ani = root.AddComponent<eng::Animation>();
    ani->SetAutoPlay(false);
    ani->AddClip(eng::AnimationClip::Make("Item_Description_Open", 0.15f));
    ani->AddClip(eng::AnimationClip::Make("Item_Description_Close", 0.15f));
    tip->m_aniInfo = ani;
    // A tap anywhere closes it.
    SceneObject* catcher = PopupPart(root, "CloseArea", kPopupScreen * 4.0f);
    // Fully transparent, so the image is there to receive taps and not to be seen. The area is
    // centred on the tooltip and not on the screen; at four times the screen size it still covers
    // the screen when the tooltip stands near an edge.
    catcher->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0));
    // First among the siblings, the area lies behind Info and does not cover it.
    catcher->transform()->SetSiblingIndex(0);
    eng::Ref<UIItemDescriptionTooltip> self(tip);
    OnClick(catcher->AddComponent<eng::Button>(), [self] {
        if (UIItemDescriptionTooltip* t = self.Get()) t->OnClickClose(*t);
    });
}

}  // namespace

// The builders are passed as functions under the paths by which the popups are requested. One call
// also covers the merge popups, through RegisterMergeTemplates.
void RegisterEquipTemplates(eng::Resources& store) {
    store.AddTemplate("UI/Popup/UIEquipItemInfo", BuildEquipItemInfo);
    store.AddTemplate("UI/Popup/UIEquipLevelDown", BuildEquipLevelDown);
    store.AddTemplate("UI/Prefab/UI_ItemDescription", BuildItemDescription);
    RegisterMergeTemplates(store);
}
