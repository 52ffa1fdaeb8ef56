// The merge popup (129) and the merge success popup (130) templates, with
// the merge list's entry and the result list's tile.

#include <string>

#include "Script/Common/UIItem.h"
#include "Script/Equip/EquipSceneBuilder.h"
#include "Script/Equip/EquipSceneParts.h"
#include "Script/Equip/UIEquipMerge.h"
#include "Script/Equip/UIEquipMergeList.h"
#include "Script/Equip/UIEquipMergeSlotInfo.h"
#include "Script/Equip/UIEquipMergeSuccess.h"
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
using namespace equip_scene;

constexpr Vector2 kTile{120, 120};
// Four entries across take 4 * 160 = 640 of the merge list's 680 width, so a wider entry or
// another column needs a wider list.
constexpr Vector2 kEntry{160, 170};
constexpr int kListColumns = 4;
const Color kSlotColor{0.11f, 0.15f, 0.25f};
// The light and the dim shade are translucent on purpose: both are laid over or around a tile that
// has to stay recognisable.
const Color kLight{0.95f, 0.85f, 0.35f, 0.35f};
const Color kDim{0, 0, 0, 0.55f};
// The merge popups cover the lobby whole: nothing of it shows through.
const Color kOpaquePanel{0.07f, 0.10f, 0.18f};
// These paths are used twice, to register the slot templates and to load them in ScrollList.
// Sharing the constant keeps the two sides equal.
constexpr const char* kEntryTemplate = "UI/Prefab/UIEquipMergeListItem";
constexpr const char* kResultTileTemplate = "UI/Prefab/UIEquipMergeSuccessAllListItem";

// Adds an Animation with empty named clips that have a length but no curves here. Auto play is
// off, so a clip runs only when some code starts it by name, and the names below must match the
// ones used there.
eng::Animation* Clips(SceneObject& o, std::initializer_list<std::pair<const char*, float>> clips) {
    auto* ani = o.AddComponent<eng::Animation>();
    ani->SetAutoPlay(false);
    for (auto [name, seconds] : clips) ani->AddClip(eng::AnimationClip::Make(name, seconds));
    return ani;
}

// A slot's top-left anchored root, as the scroll lists place their slots.
void ListSlotRoot(SceneObject& root, Vector2 size) {
    // Anchors and pivot all sit at the top left, so a slot at position {0, 0} touches the grid's
    // top-left corner, columns go to positive x and rows go to negative y.
    eng::UIRect* r = eng::UIRect::Of(&root);
    r->SetSize(size);
    r->SetAnchorMin({0, 1});
    r->SetAnchorMax({0, 1});
    r->SetPivot({0, 1});
}

// A scroll viewport with its content and grid, for a UIListBase.
template <class L>
L* ScrollList(SceneObject& parent, const char* name, Vector2 size, Vector2 at, Vector2 item, int columns,
              const char* slotTemplate) {
    // Nests viewport, content and grid, then puts the list component on the viewport. L has to
    // offer the fields assigned at the end. The content is pinned by its top centre, so when its
    // height changes it grows downwards and the first row stays in place.
    SceneObject* viewport = PopupPart(parent, name, size, at);
    auto* view = viewport->AddComponent<eng::ScrollView>();
    view->SetHorizontal(false);
    view->SetVertical(true);
    SceneObject* content = PopupPart(*viewport, "Content", size);
    eng::UIRect* cr = eng::UIRect::Of(content);
    cr->SetAnchorMin({0.5f, 1});
    cr->SetAnchorMax({0.5f, 1});
    cr->SetPivot({0.5f, 1});
    cr->SetAnchoredPosition({0, 0});
    view->SetContent(cr);
    SceneObject* grid = PopupPart(*content, "Grid", {0, 0});
    eng::UIRect* gr = eng::UIRect::Of(grid);
    gr->SetAnchorMin({0, 1});
    gr->SetAnchorMax({0, 1});
    gr->SetPivot({0, 1});
    // Centres the columns in the viewport. The grid has no size of its own and serves only as the
    // origin of the slots: for the result list, (620 - 150 * 4) / 2 = 10 units are left free on
    // each side.
    gr->SetAnchoredPosition({(size.x - item.x * static_cast<float>(columns)) / 2, 0});
    auto* list = viewport->AddComponent<L>();
    list->m_ScrollRect = view;
    list->m_Rect = cr;
    list->m_Grid = gr;
    // The slot template is looked up while the popup is being built, so it has to be registered by
    // then. get() passes on a plain pointer and no share in the ownership.
    list->m_ItemPrefab = parent.engine().resources().Load<eng::Template>(slotTemplate).get();
    list->m_nItemWidth = static_cast<int>(item.x);
    list->m_nItemHeight = static_cast<int>(item.y);
    list->m_nHorizontalCount = columns;
    list->m_nVerticalCount = 1;
    return list;
}

// ---- merge list entry ----

void BuildMergeListItem(SceneObject& root) {
    // Builds one cell of the merge list. The equipment tile and the material tile lie on the same
    // spot, so one cell can stand for either kind. The shades, badge, check and lock are created
    // after them and therefore draw on top.
    ListSlotRoot(root, kEntry);
    auto* entry = root.AddComponent<UIEquipMergeListItem>();
    SceneObject* body = PopupPart(root, "Body", kEntry);
    entry->m_UIItemEquip = EquipTile(*body, kTile);
    entry->m_UIItemMaterial = MaterialTile(*body, kTile);
    // The second shade is 6 units shorter and shifted by 3, half the difference, so one edge stays
    // level with the first shade while a strip of 6 units at the other edge stays uncovered.
    entry->m_arrBlockImage = {Box(*body, "Block", kTile, {}, kDim)->sceneObject(),
                              Box(*body, "BlockGradeLine", {kTile.x, kTile.y - 6}, {0, 3}, kDim)->sceneObject()};
    eng::TextLabel* equipped = Text(*body, "Equiped", {kEntry.x, 30}, {0, -kTile.y / 2 - 18}, kSmallLabelFontSize);
    entry->m_objEquipedLabel = equipped->sceneObject();
    entry->m_textLocalize.emplace_back(equipped);
    entry->m_objNoti = Box(*body, "Noti", {22, 22}, {kTile.x / 2 - 8, kTile.y / 2 - 8}, kDot)->sceneObject();
    entry->m_objChcek = Box(*body, "Check", {40, 40}, {0, 0}, Color(0.3f, 0.85f, 0.4f))->sceneObject();
    entry->m_objLock = Box(*body, "Lock", {34, 34}, {0, 0}, Color(0.55f, 0.58f, 0.62f))->sceneObject();
    // The click handler keeps a Ref and resolves it at the time of the click, so a click that
    // arrives when the entry no longer exists does nothing. The other handlers in these builders
    // follow the same pattern.
    eng::Ref<UIEquipMergeListItem> self(entry);
    OnClick(root.AddComponent<eng::Button>(), [self] {
        if (UIEquipMergeListItem* e = self.Get()) e->OnClick();
    });
}

// ---- slot panel and result preview ----

UIEquipMergeSlot* MergeSlot(SceneObject& panel, const char* name, Vector2 at, MergeSlotType type) {
    // Builds one slot of the machine, with its role given by type. The layers are stacked in
    // creation order: light, material preview, equipment preview, and on top the item that was put
    // in.
    SceneObject* o = PopupPart(panel, name, {140, 140}, at);
    o->AddComponent<eng::Image>()->SetColor(kSlotColor);
    auto* slot = o->AddComponent<UIEquipMergeSlot>();
    slot->m_rectTran = eng::UIRect::Of(o);
    slot->m_eMergeSlotType = type;
    slot->m_objLightEffect = Box(*o, "Light", {150, 150}, {}, kLight)->sceneObject();
    SceneObject* material = PopupPart(*o, "PreviewMaterial", kTile);
    slot->m_objPreviewMaterial = material;
    slot->m_imgPreviewFrame = Box(*material, "Frame", kTile, {}, Color(0.22f, 0.26f, 0.36f, 0.8f));
    slot->m_imgPreviewType = Box(*material, "Type", {50, 50}, {}, Color(0.4f, 0.7f, 0.9f, 0.8f));
    slot->m_previewEquip = EquipTile(*o, kTile);
    SceneObject* selected = PopupPart(*o, "Selected", kTile);
    // The held item has its own pair of tiles, apart from the preview ones, so a preview and a
    // real item can be filled and hidden independently.
    auto* held = selected->AddComponent<UIEquipMergeSelectedItem>();
    held->m_UIItemEquip = EquipTile(*selected, kTile);
    held->m_UIItemMaterial = MaterialTile(*selected, kTile);
    slot->m_UIEquipMergeSelectedItem = held;
    eng::Ref<UIEquipMergeSlot> self(slot);
    OnClick(o->AddComponent<eng::Button>(), [self] {
        if (UIEquipMergeSlot* s = self.Get()) s->OnClickSlot();
    });
    return slot;
}

// Builds the machine half of the popup. It is 360 wide around x = -160 and so ends at 20, while
// the result preview, 300 wide around 180, begins at 30. Creation order is draw order: machine,
// plates, slots, lights, and last the moving item.
UIEquipMergeSlotInfo* SlotPanel(SceneObject& frame) {
    SceneObject* o = PopupPart(frame, "MergeSlotInfo", {360, 380}, {-160, 360});
    auto* panel = o->AddComponent<UIEquipMergeSlotInfo>();
    SceneObject* deco = PopupPart(*o, "MachineDeco", {340, 360});
    deco->AddComponent<eng::Image>()->SetColor(Color(0.16f, 0.20f, 0.32f));
    panel->m_objMachineDeco = deco;
    panel->m_aniMachineDecode = Clips(*deco, {{"Crafting_Plus_Open", 0.3f}});
    SceneObject* single = PopupPart(*o, "SlotSingle", {170, 170}, {0, -90});
    single->AddComponent<eng::Image>()->SetColor(Color(0.24f, 0.30f, 0.46f));
    panel->m_objSlotSingle = single;
    panel->m_aniSlotSingle = Clips(*single, {{"Crafting_Single_Open", 0.3f}});
    // The single and the double plate share the centre {0, -90}, so they overlap. Each has its own
    // object and its own opening clip, which lets the panel show and animate one without the
    // other.
    SceneObject* pair = PopupPart(*o, "SlotDouble", {340, 170}, {0, -90});
    pair->AddComponent<eng::Image>()->SetColor(Color(0.24f, 0.30f, 0.46f));
    panel->m_objSlotDouble = pair;
    panel->m_aniSlotDouble = Clips(*pair, {{"Crafting_Double_Open", 0.3f}});
    panel->m_UIEquipMergeSlotMain = MergeSlot(*o, "SlotMain", {0, 95}, MergeSlotType::MST_Main);
    // The sub slots are placed for the double plate: at 140 wide they cover -155 to -15 and 15 to
    // 155, inside its 340. The array order is first sub slot, then second, matching their types.
    panel->m_arrUIEquipMergeSlotSub = {MergeSlot(*o, "SlotSubOne", {-85, -90}, MergeSlotType::MST_SubOne),
                                       MergeSlot(*o, "SlotSubTwo", {85, -90}, MergeSlotType::MST_SubTwo)};
    for (int i = 0; i < 2; ++i)
        panel->m_arrLightEffect.emplace_back(
            Box(*o, "LightEffect", {20, 60}, {i == 0 ? -40.0f : 40.0f, 5}, kLight)->sceneObject());
    // Created last so that it passes in front of the slots while it moves between them.
    SceneObject* moving = PopupPart(*o, "MovingItem", kTile);
    auto* flyer = moving->AddComponent<UIEquipMergeMovingItem>();
    flyer->m_rectTran = eng::UIRect::Of(moving);
    flyer->m_UIItemEquip = EquipTile(*moving, kTile);
    flyer->m_UIItemMaterial = MaterialTile(*moving, kTile);
    panel->m_UIEquipMergeMovingItem = flyer;
    return panel;
}

// Builds the preview of the merged item. The max level caption is also handed out through
// maxLevelCaption, because the popup keeps its localized labels in one list of its own. The
// pointer is written without a check and must not be null.
UIEquipMergeResultInfo* ResultPreview(SceneObject& frame, eng::TextLabel** maxLevelCaption) {
    SceneObject* o = PopupPart(frame, "MergeResultInfo", {300, 380}, {180, 360});
    o->AddComponent<eng::Image>()->SetColor(Color(0.12f, 0.16f, 0.27f));
    auto* result = o->AddComponent<UIEquipMergeResultInfo>();
    SceneObject* tileObject = PopupPart(*o, "ResultItem", kTile, {0, 110});
    auto* tile = tileObject->AddComponent<UIEquipMergeResultItem>();
    // Passing the tile in makes EquipTile fill the existing result component instead of adding a
    // second, plain equipment tile to the object.
    EquipTile(*tileObject, kTile, tile);
    tile->m_imgFrameAdd = Box(*tileObject, "FrameAdd", {kTile.x + 10, kTile.y + 10}, {}, Color(1, 0.9f, 0.4f, 0.25f));
    tile->m_imgIconAdd = Box(*tileObject, "IconAdd", {kTile.x - 40, kTile.y - 40}, {0, 12}, Color(1, 1, 1, 0.2f));
    tile->m_ani = Clips(*tileObject, {{"Crafting_Result_Item_Loop", 1.0f}});
    tile->m_arrRectTransInitAni = {eng::UIRect::Of(tile->m_imgFrameAdd->sceneObject()),
                                   eng::UIRect::Of(tile->m_imgIconAdd->sceneObject())};
    result->m_UIEquipMergeResultItem = tile;
    SceneObject* texts = PopupPart(*o, "ResultText", {290, 210}, {0, -75});
    result->m_objResultTextInfo = texts;
    result->m_textResultName = Text(*texts, "ResultName", {280, 36}, {0, 85}, kSmallLabelFontSize);
    result->m_textMaxLevel = Text(*texts, "MaxLevel", {280, 34}, {0, 45}, kSmallLabelFontSize);
    *maxLevelCaption = result->m_textMaxLevel.Get();
    result->m_textValueName = Text(*texts, "ValueName", {280, 34}, {0, -35}, kSmallLabelFontSize);
    // The before and after values move with their loop clips; a stop puts them back.
    auto pair = [&](const char* name, float y, eng::Ref<eng::RichTextLabel>& before,
                    eng::Ref<eng::RichTextLabel>& after) {
        SceneObject* row = PopupPart(*texts, name, {290, 34}, {0, y});
        SceneObject* moving = PopupPart(*row, "Values", {230, 34});
        eng::UIRect* rect = eng::UIRect::Of(moving);
        // The moving part hangs from the row's left middle, so kTextRestPosition is measured from
        // there. Taking the component's own constant keeps the built position equal to the rest
        // position it knows.
        rect->SetAnchorMin({0, 0.5f});
        rect->SetAnchorMax({0, 0.5f});
        rect->SetAnchoredPosition(UIEquipMergeResultInfo::kTextRestPosition);
        before = RichText(*moving, "Before", {100, 34}, {-55, 0});
        after = RichText(*moving, "After", {100, 34}, {55, 0});
        // Clip and rect are appended together, so the same index in both arrays means the same
        // row.
        result->m_arrAniText.emplace_back(Clips(*moving, {{"Crafting_Result_Text_Loop", 1.0f}}));
        result->m_arrRectTransText.emplace_back(rect);
    };
    // The call order fixes those indexes: 0 is the max level row and 1 is the ability row.
    pair("MaxLevelValues", 0, result->m_textBeforeMaxlevel, result->m_textResultMaxlevel);
    pair("AbilityValues", -80, result->m_textBeforeValue, result->m_textResultValue);
    return result;
}

// ---- popup 129 ----

void BuildEquipMerge(SceneObject& root) {
    // Builds the whole merge popup: machine and preview at the top, the action buttons below them,
    // then the filter menu and the item list. Components get their parts assigned directly, so a
    // part that is added to a component also has to be assigned here.
    auto* popup = root.AddComponent<UIEquipMerge>();
    SceneObject& canvas = PopupWindow(root, popup, "equipmerge");
    SceneObject* frame = PopupPart(canvas, "Frame", {700, 1240}, {0, 0});
    frame->AddComponent<eng::Image>()->SetColor(kOpaquePanel);
    SceneObject& f = *frame;
    eng::Ref<UIEquipMerge> self(popup);
    // Turns a popup method into a click handler. The inner lambda copies self and call, since it
    // outlives this function; capturing them by reference would leave it with dangling references.
    auto action = [&](eng::Button* b, void (UIEquipMerge::*call)()) {
        OnClick(b, [self, call] {
            if (UIEquipMerge* p = self.Get()) (p->*call)();
        });
    };

    // MergeInfo carries only the component. The machine, preview and buttons it refers to are
    // children of the frame, not of this object, so switching this object off would not hide them.
    SceneObject* infoObject = PopupPart(f, "MergeInfo", {700, 560}, {0, 0});
    auto* info = infoObject->AddComponent<UIEquipMergeInfo>();
    popup->m_UIEquipMergeInfo = info;
    info->m_UIEquipMergeSlotInfo = SlotPanel(f);
    eng::TextLabel* maxLevelCaption = nullptr;
    info->m_UIEquipMergeResultInfo = ResultPreview(f, &maxLevelCaption);
    info->m_textRequireMatInfo = RichText(f, "RequireMatInfo", {560, 70}, {0, 130});
    info->m_imgRequireMatType =
        Box(*info->m_textRequireMatInfo->sceneObject(), "Type", {40, 40}, {-300, 0}, Color(0.4f, 0.7f, 0.9f));
    eng::TextLabel* mergeAllOnText = nullptr;
    eng::TextLabel* mergeAllOffText = nullptr;
    eng::TextLabel* mergeText = nullptr;
    // The on and off variants occupy the same place, and the off one is created later, so it
    // covers the other while both are active. The info component receives both objects to switch
    // between them.
    eng::Button* allOn = Button(f, "MergeAllOn", {260, 80}, {-180, 40}, &mergeAllOnText);
    eng::Button* allOff = Button(f, "MergeAllOff", {260, 80}, {-180, 40}, &mergeAllOffText);
    allOff->sceneObject()->GetComponent<eng::Image>()->SetColor(Color(0.35f, 0.38f, 0.45f));
    eng::Button* merge = Button(f, "Merge", {260, 80}, {180, 40}, &mergeText);
    merge->sceneObject()->GetComponent<eng::Image>()->SetColor(Color(0.85f, 0.5f, 0.15f));
    for (eng::TextLabel* caption : {mergeAllOnText, mergeAllOffText, mergeText})
        caption->SetFontSize(kSmallLabelFontSize);
    info->m_objMergeAllButtonOn = allOn->sceneObject();
    info->m_objMergeAllButtonOff = allOff->sceneObject();
    info->m_objMergeButton = merge->sceneObject();
    action(allOn, &UIEquipMerge::OnMergeEquipAll);
    action(allOff, &UIEquipMerge::OnMergeEquipAllOff);
    action(merge, &UIEquipMerge::OnMergeEquip);

    eng::TextLabel* myEquipment = Text(f, "MyEquipment", {300, 50}, {-180, -40});
    // The filter menu: the current filter beside its caption, and the menu of seven below.
    SceneObject* menuObject = PopupPart(f, "SortMenu", {240, 70}, {210, -40});
    menuObject->AddComponent<eng::Image>()->SetColor(Color(0.2f, 0.42f, 0.75f));
    auto* menu = menuObject->AddComponent<UIEquipMergeSortMenu>();
    popup->m_UIEquipMergeSortMenu = menu;
    eng::TextLabel* filterCaption = Text(*menuObject, "Caption", {120, 40}, {-50, 0}, kSmallLabelFontSize);
    menu->m_textCurSortType = Text(*menuObject, "Current", {100, 40}, {60, 0}, kSmallLabelFontSize);
    menu->m_imgCurSortType = Box(*menuObject, "CurrentIcon", {40, 40}, {60, 0}, Color(0.4f, 0.7f, 0.9f));
    eng::Ref<UIEquipMergeSortMenu> menuRef(menu);
    OnClick(menuObject->AddComponent<eng::Button>(), [menuRef] {
        if (UIEquipMergeSortMenu* m = menuRef.Get()) m->OnClickSortMenu();
    });
    SceneObject* block = PopupPart(f, "SortBlock", kPopupScreen);
    block->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0.3f));
    // The full-screen block calls the same method as the menu button, so a tap beside the open
    // menu has the same effect as a tap on the button.
    OnClick(block->AddComponent<eng::Button>(), [menuRef] {
        if (UIEquipMergeSortMenu* m = menuRef.Get()) m->OnClickSortMenu();
    });
    menu->m_objBlock = block;
    // Seven rows of 64 make the menu 448 high. Its centre is lowered by half of that, 224, from
    // -80 to -304, which keeps the top edge at -80, just under the menu button.
    SceneObject* list = PopupPart(f, "Menu", {240, 7 * 64.0f}, {210, -80 - 7 * 32.0f});
    list->AddComponent<eng::Image>()->SetColor(Color(0.10f, 0.14f, 0.24f));
    menu->m_objMenu = list;
    // This is the order of the rows on screen and in the menu's button array. Another filter needs
    // an entry here, a higher loop bound and the larger row count in the menu's height and in both
    // offsets.
    const MergeListShowType order[] = {MergeListShowType::MLST_ALL,       MergeListShowType::MLST_Weapon,
                                       MergeListShowType::MLST_Shield,    MergeListShowType::MLST_Rader,
                                       MergeListShowType::MLST_Dispenser, MergeListShowType::MLST_Ecu,
                                       MergeListShowType::MLST_Booster};
    for (int i = 0; i < 7; ++i) {
        // Rows run from top to bottom in steps of 64: row 0 is at 224 - 32 = 192, row 3 at 0 and
        // row 6 at -192. A height of 58 leaves gaps of 6.
        SceneObject* b = PopupPart(*list, "SortButton", {230, 58}, {0, 7 * 32.0f - 32 - 64.0f * static_cast<float>(i)});
        b->AddComponent<eng::Image>()->SetColor(Color(0.2f, 0.42f, 0.75f));
        auto* button = b->AddComponent<UIEquipMergeSortButton>();
        button->m_eShowType = order[i];
        button->m_objOn = Box(*b, "On", {230, 6}, {0, -26}, Color(0.95f, 0.6f, 0.15f))->sceneObject();
        button->m_textSortType = Text(*b, "Label", {200, 40}, {}, kSmallLabelFontSize);
        button->m_imgSortType = Box(*b, "Icon", {40, 40}, {}, Color(0.4f, 0.7f, 0.9f));
        eng::Ref<UIEquipMergeSortButton> target(button);
        OnClick(b->AddComponent<eng::Button>(), [target] {
            if (UIEquipMergeSortButton* t = target.Get()) t->OnClick();
        });
        menu->m_arrUIEquipMergeSortButton.emplace_back(button);
    }
    // The list under the menu, drawn first so the open menu covers it.
    auto* mergeList =
        ScrollList<UIEquipMergeList>(f, "MergeList", {680, 520}, {0, -345}, kEntry, kListColumns, kEntryTemplate);
    // The list was just created as the last child. Taking over the menu button's index moves the
    // button, the block and the menu one place up, so all three keep their order and lie in front
    // of the list.
    mergeList->sceneObject()->transform()->SetSiblingIndex(menuObject->transform()->GetSiblingIndex());
    popup->m_UIEquipMergeList = mergeList;
    // The labels are kept by position, so the order counts. The last one comes from ResultPreview,
    // which is why the preview has to be built before this line.
    popup->m_textLocalize = {myEquipment, mergeAllOnText, mergeAllOffText, mergeText, filterCaption, maxLevelCaption};

    eng::TextLabel* closeText = nullptr;
    eng::Button* close = Button(f, "Close", {80, 80}, {300, 575}, &closeText);
    // The X is a fixed sign and not a translated text, so this caption is left out of
    // m_textLocalize.
    closeText->SetText("X");
    action(close, &UIEquipMerge::Close);
}

// ---- popup 130 ----

void BuildMergeSuccessTile(SceneObject& root) {
    // The cell is 150 wide and the tile 120, which leaves 15 on each side. The clip sits on the
    // root, so it can move the whole cell.
    ListSlotRoot(root, {150, 150});
    auto* tile = root.AddComponent<UIEquipMergeSuccessAllListItem>();
    tile->m_UIItemEquip = EquipTile(*PopupPart(root, "Body", {150, 150}), kTile);
    tile->m_ani = Clips(root, {{"CraftSuccess_Items_Result_01", 0.2f}});
}

void BuildEquipMergeSuccess(SceneObject& root) {
    // Builds the success popup with two result views, one for a single merge with before and after
    // values and one list for many items. The machine with its clips stands above them.
    auto* popup = root.AddComponent<UIEquipMergeSuccess>();
    SceneObject& canvas = PopupWindow(root, popup, "equipmergesuccess");
    eng::Ref<UIEquipMergeSuccess> self(popup);
    // A tap anywhere closes it (refused while the clips play).
    SceneObject* tapArea = PopupPart(canvas, "TapToClose", kPopupScreen);
    tapArea->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0.6f));
    OnClick(tapArea->AddComponent<eng::Button>(), [self] {
        if (UIEquipMergeSuccess* p = self.Get()) p->Close();
    });
    SceneObject* frame = PopupPart(canvas, "Frame", {680, 1000}, {0, 40});
    frame->AddComponent<eng::Image>()->SetColor(kOpaquePanel);
    SceneObject& f = *frame;
    // The machine's clips play on their own object; the end clip's event reaches the popup from there.
    SceneObject* machine = PopupPart(f, "Machine", {300, 300}, {0, 260});
    machine->AddComponent<eng::Image>()->SetColor(Color(0.16f, 0.20f, 0.32f));
    // Clip events are delivered to the object that plays the clip, and the popup component is on
    // the root, so this relay holds a pointer to it.
    auto* relay = machine->AddComponent<UIEquipMergeSuccessAniEvent>();
    relay->m_popup = popup;
    auto* clips =
        Clips(*machine,
              {{"Crafting_Success_Start", 0.6f}, {"Crafting_Success_Idle", 0.8f}, {"Crafting_Success_End_01", 0.5f}});
    auto end = eng::AnimationClip::Make("Crafting_Success_End", 0.5f);
    // The event fires halfway through the 0.5 second clip. It is bound by name, so the string must
    // equal the relay's method name. Clips cannot attach events, hence the separate clip.
    end->AddEvent(0.25f, "OnMergeSuccessEndAniEvent");
    clips->AddClip(end);
    popup->m_aniMerge = clips;
    popup->m_textLocalize.emplace_back(Text(f, "Title", {600, 60}, {0, 450}));
    // The empty entry holds index 1, so that the max level caption and the tap text, pushed at the
    // end, land on 2 and 3. Removing it would shift both.
    popup->m_textLocalize.emplace_back(nullptr);
    SceneObject* mainObject = PopupPart(*machine, "Main", {150, 150}, {0, 0});
    popup->m_UIItemMain = EquipTile(*mainObject, {150, 150});
    popup->m_aniResultItem = Clips(*mainObject, {{"CraftSuccess_Items_Result", 0.3f}});
    for (int i = 0; i < 6; ++i) {
        // Six tiles of 100 with gaps of 10 form a centred row: x runs from -275 for the first to
        // -275 + 550 = 275 for the last.
        SceneObject* o = PopupPart(f, "Sub", {100, 100}, {-275.0f + 110.0f * static_cast<float>(i), 60});
        auto* sub = o->AddComponent<UIEquipMergeSuccessMergeItem>();
        sub->m_UIItemEquip = EquipTile(*o, {100, 100});
        sub->m_UIItemMaterial = MaterialTile(*o, {100, 100});
        popup->m_arrUIItemMergeSub.emplace_back(sub);
    }
    SceneObject* result = PopupPart(f, "MergeResult", {620, 260}, {0, -150});
    result->AddComponent<eng::Image>()->SetColor(Color(0.12f, 0.16f, 0.27f));
    popup->m_objMergeResult = result;
    popup->m_textResultItemName = Text(*result, "Name", {580, 44}, {0, 95});
    eng::TextLabel* maxLevel = Text(*result, "MaxLevelCaption", {250, 40}, {-170, 35}, kSmallLabelFontSize);
    popup->m_textItemMaxLevel = RichText(*result, "MaxLevel", {150, 40}, {40, 35});
    popup->m_textResultItemMaxLevel = RichText(*result, "ResultMaxLevel", {150, 40}, {200, 35});
    popup->m_textStateType = Text(*result, "StateType", {250, 40}, {-170, -30}, kSmallLabelFontSize);
    popup->m_textItemStatusValue = RichText(*result, "StatusValue", {150, 40}, {40, -30});
    popup->m_textResultItemStatusValue = RichText(*result, "ResultStatusValue", {150, 40}, {200, -30});
    // The list covers nearly the same area as MergeResult and is created after it, so it draws in
    // front. The popup holds both and can show one at a time.
    popup->m_UIEquipMergeSucessAllList = ScrollList<UIEquipMergeSucessAllList>(f, "ResultList", {620, 320}, {0, -170},
                                                                               {150, 150}, 4, kResultTileTemplate);
    eng::TextLabel* tap = Text(f, "TapToCloseText", {600, 50}, {0, -450}, kSmallLabelFontSize);
    popup->m_textLocalize.push_back(maxLevel);
    popup->m_textLocalize.push_back(tap);
}

}  // namespace

// Makes the popups and their slots available by path. The slot templates have to be in the store
// before a popup is built, because ScrollList loads them during the build.
void RegisterMergeTemplates(eng::Resources& store) {
    store.AddTemplate(kEntryTemplate, BuildMergeListItem);
    store.AddTemplate(kResultTileTemplate, BuildMergeSuccessTile);
    // Registered as builders by name, so the lobby's stand-in for 129 is not made.
    store.RegisterBuilder("UIEquipMerge", BuildEquipMerge);
    // The path refers to the builder by its registered name, so the name has to be the same in
    // both calls.
    store.AddTemplate("UI/Popup/UIEquipMerge", "UIEquipMerge");
    store.RegisterBuilder("UIEquipMergeSuccess", BuildEquipMergeSuccess);
    store.AddTemplate("UI/Popup/UIEquipMergeSuccess", "UIEquipMergeSuccess");
}
