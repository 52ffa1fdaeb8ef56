/*
 * Builds the shared popups, their list tiles and a few prefabs in code, and registers each under a
 * resource path. A builder adds the component to the root it is given, lets PopupWindow make the
 * canvas if it is a popup, then creates the parts and stores them in the component's fields. Where
 * those fields are lists, their order carries meaning, and parts made later lie over earlier ones.
 * Button listeners keep an eng::Ref to the component and check it on each press.
 * RegisterGamePopupTemplates ties paths to builders and adds the placeholder effects and sounds.
 */
#include "Script/Common/GamePopupTemplates.h"

#include "Script/Common/PlaceholderResources.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Common/UIMessageBoxGame.h"
#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Common/UIResultItem.h"
#include "Script/Common/UIResultItemChest.h"
#include "Script/Common/UIResultListItem.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Common/UISimpleItem.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::SceneObject;
using eng::Vector2;

constexpr Vector2 kScreen = kPopupScreen;

void BuildMessageBox(SceneObject& root) {
    auto* box = root.AddComponent<UIMessageBoxGame>();
    SceneObject& canvas = PopupWindow(root, box, "messagebox");
    SceneObject* frame = PopupPart(canvas, "Frame", {640, 480});
    // One window per box type: normal, error.
    const struct {
        const char* name;
        eng::Color color;
    } windows[] = {{"WindowNormal", eng::Color(0.12f, 0.14f, 0.22f)}, {"WindowError", eng::Color(0.3f, 0.1f, 0.12f)}};
    // m_arrMessageWindow follows the table's order: index 0 is the normal window, index 1 the
    // error window. Both have the frame's size and lie on one another, so the box has to show one
    // at a time.
    for (const auto& w : windows) {
        SceneObject* window = PopupPart(*frame, w.name, {640, 480});
        window->AddComponent<eng::Image>()->SetColor(w.color);
        box->m_arrMessageWindow.emplace_back(window);
    }
    // Title, message, close mark and buttons are children of the frame, made after the windows:
    // they lie over either window and are shared by both types.
    box->m_textTitle = PopupLabel(*frame, "Title", {0, 190});
    box->m_textMessage = PopupLabel(*frame, "Message", {0, 40});
    // The close mark: a dark square inside the window's corner with its cross.
    SceneObject* exit = PopupPart(*frame, "Exit", {64, 64}, {272, 200});
    // Offsets count from the frame's centre: the mark reaches 272 + 32 = 304 across and 200 + 32 =
    // 232 up, inside the frame's half sizes of 320 and 240.
    exit->AddComponent<eng::Image>()->SetColor(eng::Color(0.3f, 0.32f, 0.38f));
    eng::TextLabel* cross = PopupLabel(*exit, "Mark");
    eng::UIRect::Of(cross->sceneObject())->SetSize({56, 56});
    cross->SetText("X");
    // Listeners capture this reference instead of the raw pointer, since the component may be gone
    // when a press arrives; Get then gives null and the press does nothing.
    eng::Ref<UIMessageBoxGame> self(box);
    exit->AddComponent<eng::Button>()->onClick().AddListener([self] {
        if (UIMessageBoxGame* b = self.Get()) b->Close();
    });
    box->m_objExit = exit;
    // One button set per button type: OK alone; Yes and No.
    SceneObject* okSet = PopupPart(*frame, "ButtonsOK", {640, 120}, {0, -170});
    SceneObject* yesNoSet = PopupPart(*frame, "ButtonsYesNo", {640, 120}, {0, -170});
    box->m_arrButtons = {eng::Ref<SceneObject>(okSet), eng::Ref<SceneObject>(yesNoSet)};
    // PopupButton writes the new button's label here. One variable serves all three buttons, so
    // each label has to be stored before the next call overwrites it.
    eng::TextLabel* caption = nullptr;
    auto onOK = [self] {
        if (UIMessageBoxGame* b = self.Get()) b->OnClickOK();
    };
    auto onCancel = [self] {
        if (UIMessageBoxGame* b = self.Get()) b->OnClickCancel();
    };
    PopupButton(*okSet, "OK", {0, 0}, &caption)->onClick().AddListener(onOK);
    // m_arrTextOK becomes OK, Yes and so matches m_arrButtons by index; m_arrTextCancel holds just
    // the No label, at index 0, although its set is at index 1.
    box->m_arrTextOK.emplace_back(caption);
    PopupButton(*yesNoSet, "Yes", {-150, 0}, &caption)->onClick().AddListener(onOK);
    box->m_arrTextOK.emplace_back(caption);
    PopupButton(*yesNoSet, "No", {150, 0}, &caption)->onClick().AddListener(onCancel);
    box->m_arrTextCancel.emplace_back(caption);
}

void BuildLoading(SceneObject& root) {
    auto* loading = root.AddComponent<UILoading>();
    SceneObject& canvas = PopupWindow(root, loading, "");
    loading->m_canvasGroup = canvas.AddComponent<eng::CanvasGroup>();
    PopupPart(canvas, "Spinner", {120, 120})->AddComponent<eng::Image>();
    // Transparent, yet it still takes every tap while the loading window is up.
    loading->m_imgBackScreen->SetColor(eng::Color(0, 0, 0, 0));
}

void BuildToast(SceneObject& root) {
    auto* toast = root.AddComponent<UIToastMessage>();
    SceneObject& canvas = PopupWindow(root, toast, "");
    // The back image would swallow taps and dim the scene; a toast does neither.
    toast->m_imgBackScreen->SetRaycastTarget(false);
    toast->m_imgBackScreen->SetColor(eng::Color(0, 0, 0, 0));
    const struct {
        const char* name;
        float y;
    } places[] = {{"Top", 500}, {"Center", 0}, {"Bottom", -500}};
    // Each pass adds one entry to the object, animation and text lists, so an index means the same
    // place in all three: 0 top, 1 center, 2 bottom.
    for (const auto& place : places) {
        SceneObject* msg = PopupPart(canvas, place.name, {600, 90}, {0, place.y});
        auto* ani = msg->AddComponent<eng::Animation>();
        ani->SetAutoPlay(false);
        ani->SetDefaultClip(eng::AnimationClip::Make("toast_show", 0.3f));
        toast->m_arrObjMsg.emplace_back(msg);
        toast->m_arrAni.emplace_back(ani);
        eng::TextLabel* text = PopupLabel(*msg, "Text");
        // The label is a graphic of its own and would still catch taps with the back image's
        // raycasts off.
        text->SetRaycastTarget(false);
        toast->m_arrTextMsg.emplace_back(text);
    }
}

// Declared early because the not-enough popups use it before its definition. The default for `at`
// belongs here alone: C++ does not allow the definition to repeat it.
eng::Image* MakeImage(SceneObject& parent, const char* name, Vector2 size, Vector2 at = {});

void BuildNotEnoughItem(SceneObject& root) {
    auto* popup = root.AddComponent<UINotEnoughItem>();
    SceneObject& canvas = PopupWindow(root, popup, "notenough");
    SceneObject* frame = PopupPart(canvas, "Frame", {640, 620});
    frame->AddComponent<eng::Image>()->SetColor(eng::Color(0.12f, 0.14f, 0.22f));
    popup->m_textTitle = PopupLabel(*frame, "Title", {0, 250});
    SceneObject* tile = PopupPart(*frame, "Item", {140, 140}, {0, 130});
    auto* simple = tile->AddComponent<UISimpleItem>();
    SceneObject* currency = PopupPart(*tile, "Currency", {140, 140});
    // This popup fills just the currency fields of UISimpleItem. The icon's 110 inside the frame's
    // 140 leaves a rim of 15 on each side.
    simple->m_objCurrency = currency;
    simple->m_imgCurencyFrame = MakeImage(*currency, "Frame", {140, 140});
    simple->m_imgCurrencyIcon = MakeImage(*currency, "Icon", {110, 110});
    popup->m_UISimpleItem = simple;
    popup->m_textNeedDescription = PopupLabel(*frame, "NeedDescription", {0, 20});
    // Order in m_textLocalize: the acquisition text at 0, the Go label at 1. Keep it when adding
    // entries, as the list has no names to tell them apart.
    popup->m_textLocalize.emplace_back(PopupLabel(*frame, "AcquisitionMethod", {0, -50}));
    popup->m_textBuyDescription = PopupLabel(*frame, "BuyDescription", {0, -110});
    eng::Ref<UINotEnoughItem> self(popup);
    eng::TextLabel* go = nullptr;
    PopupButton(*frame, "Go", {-140, -230}, &go)->onClick().AddListener([self] {
        if (UINotEnoughItem* p = self.Get()) p->OnClickGoTo();
    });
    popup->m_textLocalize.emplace_back(go);
    eng::TextLabel* close = nullptr;
    PopupButton(*frame, "Close", {140, -230}, &close)->onClick().AddListener([self] {
        if (UINotEnoughItem* p = self.Get()) p->Close();
    });
    // A fixed caption: this label stays out of m_textLocalize, so nothing done to that list
    // changes it.
    close->SetText("OK");
}

void BuildNotEnoughEnergy(SceneObject& root) {
    auto* popup = root.AddComponent<UINotEnoughEnergy>();
    SceneObject& canvas = PopupWindow(root, popup, "notenough");
    SceneObject* frame = PopupPart(canvas, "Frame", {640, 520});
    frame->AddComponent<eng::Image>()->SetColor(eng::Color(0.12f, 0.14f, 0.22f));
    // Order in m_textLocalize here: title 0, buy text 1, Go label 2. The item popup keeps its
    // title outside the list, in m_textTitle, so the two lists do not line up.
    popup->m_textLocalize.emplace_back(PopupLabel(*frame, "Title", {0, 200}));
    popup->m_textDescription = PopupLabel(*frame, "Description", {0, 90});
    popup->m_textLocalize.emplace_back(PopupLabel(*frame, "BuyEnergy", {0, 10}));
    eng::Ref<UINotEnoughEnergy> self(popup);
    eng::TextLabel* go = nullptr;
    PopupButton(*frame, "GoNow", {-140, -170}, &go)->onClick().AddListener([self] {
        if (UINotEnoughEnergy* p = self.Get()) p->OnClickGoBuyEnergy();
    });
    popup->m_textLocalize.emplace_back(go);
    eng::TextLabel* close = nullptr;
    PopupButton(*frame, "Close", {140, -170}, &close)->onClick().AddListener([self] {
        if (UINotEnoughEnergy* p = self.Get()) p->Close();
    });
    close->SetText("OK");
}

eng::Image* MakeImage(SceneObject& parent, const char* name, Vector2 size, Vector2 at) {
    return PopupPart(parent, name, size, at)->AddComponent<eng::Image>();
}

// A tile's count: light text on a dark strip along the tile's foot, so it
// reads over any icon or frame; a little wider than the tile, so "x10,000"
// stays on one line.
eng::TextLabel* TileCount(SceneObject& tile) {
    // Centred 50 below the tile's middle and 40 high, the strip spans -70 to -30, flush with the
    // foot of a 140 tile; at 160 wide it stands out 10 on each side.
    MakeImage(tile, "CountBack", {160, 40}, {0, -50})->SetColor(eng::Color(0.05f, 0.06f, 0.1f, 0.85f));
    eng::TextLabel* count = PopupLabel(tile, "Count", {0, -50});
    eng::UIRect::Of(count->sceneObject())->SetSize({160, 40});
    count->SetFontSize(kTileCountFontSize);
    return count;
}

// The item tiles of every kind, as children of a result tile (the battle's
// list cell has no material or mission-point tile).
template <class Tile>
void BuildKindTiles(SceneObject& root, Tile* tile) {
    // All kinds get a child of the same size at the same spot, so they overlap; which one shows is
    // left to the tile's component.
    const Vector2 cell{140, 140};
    auto base = [&](SceneObject& o, UIItem* item) {
        // The names Frame, Icon and Count are looked up again by BuildResultListCell, so a rename
        // here has to be made there too. The frame is made first so that the icon lies over it.
        item->m_imgBackFrame = MakeImage(o, "Frame", cell);
        item->m_imgItemIcon = MakeImage(o, "Icon", {110, 110});
    };
    SceneObject* currency = PopupPart(root, "Currency", cell);
    auto* c = currency->AddComponent<UIItemCurrency>();
    base(*currency, c);
    c->m_textCount = TileCount(*currency);
    tile->m_UIItemCurrency = c;

    SceneObject* equip = PopupPart(root, "Equip", cell);
    auto* e = equip->AddComponent<UIItemEquip>();
    base(*equip, e);
    e->m_imgEquipTypeIcon = MakeImage(*equip, "Type", {40, 40}, {-45, 45});
    e->m_textEquipLevel = PopupLabel(*equip, "Level", {0, -55});
    e->m_imgGradeLine = MakeImage(*equip, "GradeLine", cell);
    e->m_textGradeNumber = PopupLabel(*equip, "GradeNumber", {45, 45});
    // At 55 with a half size of 15 the mark ends at 70, exactly at the corner of the 140 cell.
    e->m_objEquipNoti = PopupPart(*equip, "Noti", {30, 30}, {55, 55});
    e->m_objSClass = PopupPart(*equip, "SClass", {40, 40}, {-45, -45});
    tile->m_UIItemEquip = e;

    SceneObject* chip = PopupPart(root, "Chip", cell);
    auto* ch = chip->AddComponent<UIItemChip>();
    base(*chip, ch);
    ch->m_imgChipTypeIcon = MakeImage(*chip, "ChipType", {40, 40}, {-45, 45});
    ch->m_textCount = TileCount(*chip);
    tile->m_UIItemChip = ch;

    // The test is made at compile time for each Tile: a type without the field drops the block
    // instead of failing to compile. It works because tile's type is a template parameter; in an
    // ordinary function the missing field would be an error.
    if constexpr (requires { tile->m_UIItemMaterial; }) {
        SceneObject* material = PopupPart(root, "Material", cell);
        auto* m = material->AddComponent<UIItemMaterial>();
        base(*material, m);
        m->m_imgGlowIcon = MakeImage(*material, "Glow", {120, 120});
        m->m_textCount = TileCount(*material);
        tile->m_UIItemMaterial = m;
    }

    SceneObject* exp = PopupPart(root, "Exp", cell);
    // UIItemExp is given just its count, so frame and icon get fixed colours here.
    MakeImage(*exp, "Frame", cell)->SetColor(eng::Color(0.2f, 0.25f, 0.4f));
    MakeImage(*exp, "Icon", {110, 110})->SetColor(eng::Color(0.55f, 0.9f, 0.45f));
    auto* x = exp->AddComponent<UIItemExp>();
    x->m_textCount = TileCount(*exp);
    tile->m_UIItemExp = x;

    if constexpr (requires { tile->m_UIItemMissionPoint; }) {
        SceneObject* point = PopupPart(root, "MissionPoint", cell);
        auto* mp = point->AddComponent<UIItemMissionPoint>();
        mp->m_imgIcon = MakeImage(*point, "Icon", {110, 110});
        mp->m_textCount = TileCount(*point);
        tile->m_UIItemMissionPoint = mp;
    }
}

// A cell of the battle's reward lists (the pause popup's rewards so far).
void BuildResultListCell(SceneObject& root) {
    eng::UIRect::Of(&root)->SetSize({150, 170});
    // The tiles have to exist before the loop below, which restyles them through the root's
    // children.
    BuildKindTiles(root, root.AddComponent<UIResultListItem>());
    // Cells sit six to a row: their counts keep to the cell's width.
    for (eng::Transform* kind : root.transform()->children()) {
        // Lookups are checked because the kinds differ: the equip tile, for one, has a Level label
        // and no Count.
        if (eng::Transform* count = kind->Find("Count")) eng::UIRect::Of(count->sceneObject())->SetSize({150, 50});
        // A dark tile under a light count; the icon keeps to the upper part.
        if (eng::Transform* frame = kind->Find("Frame"))
            frame->sceneObject()->GetComponent<eng::Image>()->SetColor(eng::Color(0.22f, 0.27f, 0.42f));
        if (eng::Transform* icon = kind->Find("Icon")) {
            icon->sceneObject()->GetComponent<eng::Image>()->SetColor(eng::Color(0.85f, 0.7f, 0.25f));
            eng::UIRect::Of(icon->sceneObject())->SetSize({80, 80});
            // At 80 high and 15 up, the icon spans -25 to 55, just above the count label, which is
            // 50 high at -50 and spans -75 to -25.
            eng::UIRect::Of(icon->sceneObject())->SetAnchoredPosition({0, 15});
        }
    }
}

eng::Animation* TileAnimation(SceneObject& root, std::initializer_list<std::shared_ptr<eng::AnimationClip>> clips) {
    auto* ani = root.AddComponent<eng::Animation>();
    ani->SetAutoPlay(false);
    for (const auto& clip : clips) ani->AddClip(clip);
    return ani;
}

void BuildRewardTile(SceneObject& root) {
    eng::UIRect::Of(&root)->SetSize({150, 170});
    auto* tile = root.AddComponent<UIRewardItemListItem>();
    BuildKindTiles(root, tile);
    tile->m_textItemName = PopupLabel(root, "Name", {0, -90});
    // Index 0 is the back, index 1 the glow. At 200 square they stand out 25 at each side and 15
    // above and below the 150 by 170 root.
    for (const char* name : {"SpecialBack", "SpecialGlow"})
        tile->m_arrSpecialEffect.emplace_back(PopupPart(root, name, {200, 200}));
    auto special = eng::AnimationClip::Make("Shop_List_Item_Open_Special", 0.4f);
    // The event sits at the very end of the 0.4 second clip. Its handler is found by this string,
    // so the name has to match the one registered for the tile.
    special->AddEvent(0.4f, "OnEndShopListItemOpenSpecial");
    tile->m_ani =
        TileAnimation(root, {eng::AnimationClip::Make("Shop_List_Item_Open", 0.25f), special,
                             eng::AnimationClip::Make("Shop_List_Item_Idle_Special", 1.0f, eng::WrapMode::Loop)});
}

// The refund popup's tile and the account level-up popup's share one look
// and one appear clip.
template <class T>
void BuildLevelDownTile(SceneObject& root) {
    eng::UIRect::Of(&root)->SetSize({150, 170});
    auto* tile = root.AddComponent<T>();
    BuildKindTiles(root, tile);
    tile->m_ani = TileAnimation(root, {eng::AnimationClip::Make("Equip_Level_Down_Item", 0.25f)});
}

template <class T>
void BuildResultPopup(SceneObject& root, const char* tilePrefab) {
    auto* popup = root.AddComponent<T>();
    SceneObject& canvas = PopupWindow(root, popup, "reward");
    // A reward list often opens over another popup (an opened crate, a claimed
    // chest): a deeper dim keeps what lies under it from reading through.
    popup->m_imgBackScreen->SetColor(eng::Color(0, 0, 0, 0.85f));
    popup->m_textLocalize.emplace_back(PopupLabel(canvas, "Title", {0, 450}));
    popup->m_textLocalize.emplace_back(PopupLabel(canvas, "TapToClose", {0, -520}));
    popup->m_tranGrid = PopupPart(canvas, "Grid", {720, 800}, {0, 200})->transform();
    // The bare prefab name; the tile itself is registered under UI/Prefab/ at the end, and the two
    // names have to agree.
    popup->m_strListItemPrefab = tilePrefab;
    popup->m_nColCount = 5;
    popup->m_fItemGapX = 160;
    popup->m_fItemGapY = 190;
    // Tapping anywhere closes it, once closing is allowed.
    eng::Ref<T> self(popup);
    // A clear image over the dimmed back takes the tap (only graphics are hit),
    // under the screen block and everything the popup shows.
    SceneObject* area = PopupPart(canvas, "TapClose", kScreen);
    area->AddComponent<eng::Image>()->SetColor(eng::Color(0, 0, 0, 0));
    // The area is made last and would cover the grid and labels; index 1 puts it right above the
    // back image at index 0.
    area->transform()->SetSiblingIndex(1);
    auto* tap = area->AddComponent<eng::Button>();
    tap->onClick().AddListener([self] {
        if (T* p = self.Get()) p->Close();
    });
}

void BuildRewardPopup(SceneObject& root) { BuildResultPopup<UIRewardItem>(root, "UI_RewardItemListItem"); }
void BuildRefundPopup(SceneObject& root) { BuildResultPopup<UIRefundItem>(root, "UI_RefundItemListItem"); }

void BuildResultChest(SceneObject& root) {
    auto* chest = root.AddComponent<UIResultItemChest>();
    SceneObject& canvas = PopupWindow(root, chest, "");
    chest->m_textTitleName = PopupLabel(canvas, "Title", {0, 330});
    eng::UIRect::Of(chest->m_textTitleName->sceneObject())->SetSize({640, 80});
    chest->m_textTitleName->SetFontSize(kHeadingFontSize);
    // The crate clips of every grade with art: openings end the popup's open,
    // closings its close.
    auto* player = root.AddComponent<eng::Animation>();
    player->SetAutoPlay(false);
    for (const char* colour : {"Green", "Blue", "Purple"}) {
        const std::string c = colour;
        // Green, for example, gives Shop_Box_Open_Green, Shop_Box_Open_Green_Special,
        // Shop_Box_Loop_Green and Shop_Box_Close_Green: four clips a colour, twelve in all.
        for (const std::string& open : {"Shop_Box_Open_" + c, "Shop_Box_Open_" + c + "_Special"})
            player->AddClip(PopupClip(open, "OnOpenAnimationComplete"));
        // The loop has no end to report, so it carries no completion event, unlike the opening and
        // closing clips.
        player->AddClip(eng::AnimationClip::Make("Shop_Box_Loop_" + c, 1.0f, eng::WrapMode::Loop));
        player->AddClip(PopupClip("Shop_Box_Close_" + c, "OnCloseAnimationComplete"));
    }
    chest->m_aniOpenClose = player;
    chest->m_UIPopupAniEvent = root.AddComponent<UIPopupAnimationEvent>();
    eng::Ref<UIResultItemChest> self(chest);
    // The crate is the popup's one button: its body, the lid across its top
    // and its lock, coloured by the crate's grade when it is filled.
    SceneObject* crate = PopupPart(canvas, "Crate", {360, 300}, {0, 20});
    chest->m_imgBox = crate->AddComponent<eng::Image>();
    crate->AddComponent<eng::Button>()->onClick().AddListener([self] {
        if (UIResultItemChest* c = self.Get()) c->OnOpenRandomBox();
    });
    chest->m_imgCover = MakeImage(*crate, "Cover", {390, 90}, {0, 120});
    // Cover and lock are decoration. With their raycasts off, the crate's own image is what takes
    // the tap, so the 15 by which the lid stands out above the body (120 + 45 against 150) is not
    // part of the button.
    chest->m_imgCover->SetRaycastTarget(false);
    eng::Image* lock = MakeImage(*crate, "Lock", {70, 80}, {0, 60});
    lock->SetColor(eng::Color(0.95f, 0.8f, 0.3f));
    lock->SetRaycastTarget(false);
    eng::TextLabel* tap = PopupLabel(canvas, "TapToOpen", {0, -220});
    eng::UIRect::Of(tap->sceneObject())->SetSize({640, 60});
    // The hint lies below the crate, whose foot is at 20 - 150 = -130, and is not part of the
    // button.
    tap->SetRaycastTarget(false);
    chest->m_textLocalize.emplace_back(tap);
}

void BuildGetItemLayer(SceneObject& root) {
    auto* layer = root.AddComponent<UIGetItemManager>();
    PopupWindow(root, layer, "");
    // Always open above everything: it must let every tap through.
    layer->m_imgBackScreen->SetColor(eng::Color(0, 0, 0, 0));
    layer->m_imgBackScreen->SetRaycastTarget(false);
    // The window's screen block is a second thing that would catch taps, so it is switched off
    // along with the back image's raycasts.
    layer->m_objScreenBlock->SetActive(false);
}

void BuildGetItemIcon(SceneObject& root) {
    eng::UIRect::Of(&root)->SetSize({60, 60});
    auto* icon = root.AddComponent<UIGetItem>();
    eng::Image* image = MakeImage(root, "Icon", {60, 60});
    // The icon is drawn over other UI and must not take a tap meant for what lies under it.
    image->SetRaycastTarget(false);
    icon->m_imgIcon = image;
}

void BuildScreenBlock(SceneObject& root) {
    eng::UIRect::Of(&root)->SetSize(kScreen);
    // A screen canvas like the scene's root, sorted above it: it blocks the
    // scene's taps and, as every screen canvas, lies below the popups.
    root.AddComponent<eng::Canvas>()->SetSortOrder(1000);
    // The image is invisible at alpha 0 but still takes hits, and its full-screen size is what
    // stops the taps.
    PopupPart(root, "Block", kScreen)->AddComponent<eng::Image>()->SetColor(eng::Color(0, 0, 0, 0));
    root.AddComponent<UIScreenBlock>();
}

}  // namespace

void RegisterGamePopupTemplates(eng::Resources& store) {
    const struct {
        const char* path;
        const char* builder;
        void (*build)(SceneObject&);
    } templates[] = {
        {"UI/Popup/UIMessageBoxGame", "UIMessageBoxGame", BuildMessageBox},
        {"UI/Popup/UILoading", "UILoading", BuildLoading},
        {"UI/Popup/UIToastMessage", "UIToastMessage", BuildToast},
        {"UI/Popup/UIRewardItem", "UIRewardItem", BuildRewardPopup},
        {"UI/Popup/UIRefundItem", "UIRefundItem", BuildRefundPopup},
        {"UI/Popup/UIResultItemChest", "UIResultItemChest", BuildResultChest},
        {"UI/Popup/UIGetItemManager", "UIGetItemManager", BuildGetItemLayer},
        {"UI/Prefab/UI_RewardItemListItem", "UI_RewardItemListItem", BuildRewardTile},
        {"UI/Prefab/UI_RefundItemListItem", "UI_RefundItemListItem", BuildLevelDownTile<UIRefundItemListItem>},
        {"UI/Prefab/UI_AccountLevelupListItem", "UI_AccountLevelupListItem",
         BuildLevelDownTile<UIAccountLevelupListItem>},
        {"UI/Prefab/UI_GetItem", "UI_GetItem", BuildGetItemIcon},
        {"UI/Prefab/UI_ResultListItem", "UI_ResultListItem", BuildResultListCell},
        {"UI/Popup/UINotEnoughItem", "UINotEnoughItem", BuildNotEnoughItem},
        {"UI/Popup/UINotEnoughEnergy", "UINotEnoughEnergy", BuildNotEnoughEnergy},
        {"UI/Prefab/UIScreenBlock", "UIScreenBlock", BuildScreenBlock},
    };
    for (const auto& t : templates) {
        // The builder is registered first, then the path is tied to it by the same name, so each
        // row needs a builder name of its own.
        store.RegisterBuilder(t.builder, t.build);
        store.AddTemplate(t.path, t.builder);
    }
    // A flown reward's burst at its counter, and the sounds the lobby's
    // screens and popups play by name.
    placeholder::AddOneShotEffects(store, {"Effect/UI/UI_Currency_Effect"});
    // Sounds are found by these exact strings, so an entry and the code that plays it have to
    // share the spelling.
    placeholder::AddEffectSounds(
        store, {"sfx_player_levelup", "sfx_ui_box_appearItem", "sfx_ui_box_maintain", "sfx_ui_box_openNormal",
                "sfx_ui_box_openSpecial", "sfx_ui_button_common", "sfx_ui_button_equip", "sfx_ui_button_equipLevelUp",
                "sfx_ui_crafting2", "sfx_ui_craftingSpark", "sfx_ui_dailycoin", "sfx_ui_dailycube", "sfx_ui_getGold",
                "sfx_ui_getItem", "sfx_ui_getRuby", "sfx_ui_papupClose", "sfx_ui_stagePrize", "sfx_ui_unlock",
                "sfx_ui_upgrade_special"});
}
