/*
 * Builds the lobby's object tree in code: the home window, the top bar, the tab bar, the stage
 * card and the menu popup. BuildLobbyScreens puts the root together, with the windows first and
 * the bars after them so that the bars lie on top, and gives the manager its pointers. Small
 * helpers make the rectangles, images, labels and buttons, and the larger builders store these in
 * component fields and lists, some of which depend on order. RegisterLobbyTemplates stands apart:
 * it records builders in the resource store under the paths they are asked for by.
 */
#include "Script/Lobby/LobbySceneBuilder.h"

#include <string>

#include "Script/Common/PopupWindow.h"
#include "Script/Common/TextSizes.h"
#include "Script/Common/UIDragSnapper.h"
#include "Script/Equip/EquipSceneBuilder.h"
#include "Script/Equip/UIEquip.h"
#include "Script/Lobby/Bonus/BonusSceneBuilder.h"
#include "Script/Lobby/League/LeagueSceneBuilder.h"
#include "Script/Lobby/LobbyArrivalTemplates.h"
#include "Script/Lobby/LobbyIcons.h"
#include "Script/Lobby/Mission/MissionSceneBuilder.h"
#include "Script/Lobby/Offer/OfferSceneBuilder.h"
#include "Script/Lobby/Patrol/PatrolTemplates.h"
#include "Script/Lobby/Profile/ProfileSceneBuilder.h"
#include "Script/Lobby/Setting/SettingSceneBuilder.h"
#include "Script/Lobby/Shop/ShopSceneBuilder.h"
#include "Script/Lobby/Shop/UIShop.h"
#include "Script/Lobby/StagePrize/StagePrizeTemplates.h"
#include "Script/Lobby/Trials/TrialsSceneBuilder.h"
#include "Script/Lobby/Trials/UITrials.h"
#include "Script/Lobby/UIContentsSort.h"
#include "Script/Lobby/UICountEnergy.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "Script/Lobby/UILobbyTopInfoCount.h"
#include "Script/Lobby/UILobbyTopInfoProfile.h"
#include "Script/Lobby/UIMenu.h"
#include "Script/Lobby/UIStageProfile.h"
#include "Script/Lobby/UIStageProfileItem.h"
#include "Script/Lobby/UIUnderContentsSort.h"
#include "Script/Lobby/UIUnderMenu.h"
#include "Script/Lobby/UIUnderMenuItem.h"
#include "Script/Lobby/UIUserExpLevel.h"
#include "Script/Lobby/Upgrade/UIUpgrade.h"
#include "Script/Lobby/Upgrade/UpgradeSceneBuilder.h"
#include "Script/Tutorial/TutorialTemplates.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vector2;
using tamrelData::CommDefine::UnlockContentsType;

// At the default 450 x 800 window the smallest of these is 15 pixels tall.
constexpr int kTitleFont = kLabelFontSize;
constexpr int kTextFont = kSmallLabelFontSize;
// The layout is 720 units wide, so in a 450-pixel window one unit is 0.625 pixels and 24 units
// make the 15 pixels named above.
constexpr int kSmallFont = 24;

// Slightly see-through, unlike the bars: it is the menu's body, which has no content scrolling
// under it.
const Color kPanel{0.07f, 0.10f, 0.18f, 0.92f};
// The top bar and the tab bar are opaque: a tab's scrolled content passing
// under them must not show through.
const Color kBar{0.07f, 0.10f, 0.18f, 1.0f};
// Also fills the icon squares of the home window and the tabs, so a change here shows in more than
// buttons.
const Color kButton{0.20f, 0.32f, 0.55f};
// Shared by the play button and the strip along a tab's top edge.
const Color kPlay{0.95f, 0.60f, 0.15f};
const Color kDot{0.90f, 0.12f, 0.20f};

// A rectangle at `at` from its anchor point in the parent (the anchors are
// set before the position, which is kept as a local position).
SceneObject* UI(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at = {},
                Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
    SceneObject* o = parent.engine().CreateObject(name, parent.transform());
    eng::UIRect* rect = eng::UIRect::Of(o);
    // Both anchors sit on one point, so the size below is absolute and does not follow the
    // parent's.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot);
    rect->SetSize(size);
    rect->SetAnchoredPosition(at);
    return o;
}

// A rectangle stretched over its parent.
SceneObject* Fill(SceneObject& parent, const std::string& name) {
    SceneObject* o = parent.engine().CreateObject(name, parent.transform());
    eng::UIRect* rect = eng::UIRect::Of(o);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // With the anchors on opposite corners the size is an addition to the parent's, so zero means
    // an exact fit.
    rect->SetSize({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return o;
}

// Placed from the parent's centre, by the defaults of UI. The image takes taps unless the caller
// turns its raycast target off.
eng::Image* MakeImage(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at, Color color) {
    auto* image = UI(parent, name, size, at)->AddComponent<eng::Image>();
    image->SetColor(color);
    return image;
}

// Labels never take taps, so a tap on a caption reaches the button behind it.
eng::TextLabel* MakeLabel(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at, int font) {
    auto* label = UI(parent, name, size, at)->AddComponent<eng::TextLabel>();
    label->SetFontSize(font);
    label->SetRaycastTarget(false);
    return label;
}

// Adds a new Button on each call, so call it once per object. The handler is moved into the button
// and may outlive what it points to, which is why callers capture an eng::Ref and test it.
template <class F>
eng::Button* OnClick(SceneObject& object, F call) {
    auto* button = object.AddComponent<eng::Button>();
    button->onClick().AddListener(std::move(call));
    return button;
}

// The clip gets only a name and a length in seconds; no curves are added to it here.
std::shared_ptr<eng::AnimationClip> Clip(const std::string& name, float length) {
    return eng::AnimationClip::Make(name, length);
}

// ---- top bar ----

// A label whose text is rich (the energy maximum is coloured for members).
eng::RichTextLabel* MakeRichLabel(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at, int font) {
    auto* label = UI(parent, name, size, at)->AddComponent<eng::RichTextLabel>();
    // This label type takes its size as a float; the helper keeps an int so that it is called just
    // like MakeLabel.
    label->SetFontSize(static_cast<float>(font));
    label->SetRaycastTarget(false);
    return label;
}

// Works for any component with an m_textCount label, which is how the mithril counter and the gold
// and ruby counters share it.
template <class C>
C* MakeCounter(SceneObject& parent, const std::string& name, Vector2 at) {
    SceneObject* o = UI(parent, name, {110, 36}, at);
    auto* counter = o->AddComponent<C>();
    counter->m_textCount = MakeLabel(*o, "Count", {110, 36}, {}, kSmallFont);
    return counter;
}

// A small square button with a caption.
SceneObject* MakeSmallButton(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at,
                             const std::string& caption) {
    SceneObject* o = UI(parent, name, size, at);
    o->AddComponent<eng::Image>()->SetColor(kButton);
    // The caption's box is as large as the button, which keeps a single sign such as "+" centred.
    MakeLabel(*o, "Text", size, {}, kTextFont)->SetText(caption);
    return o;
}

// ---- home window ----

struct IconPlace {
    // Selects the component class through AddLobbyIcon and is passed back to the home window on a
    // click.
    LobbyIconType type;
    // UCT_None goes with the stage prize and the two packs, whose OnUpdateOpen does not ask
    // IsUnlockedContent.
    UnlockContentsType content;
    // A text key, not the text to display.
    const char* labelKey;
};

// Builds one icon with its picture, name, red dot and click handler, and enters it in the home
// window's list. Returns null for a kind that AddLobbyIcon does not know; callers leave such an
// icon out of their sorter.
UILobbyIcon* BuildIcon(SceneObject& parent, UILobby* lobby, const IconPlace& place) {
    const std::string name = "Icon_" + std::to_string(static_cast<int32_t>(place.type));
    SceneObject* o = UI(parent, name, {96, 96});
    UILobbyIcon* icon = AddLobbyIcon(*o, place.type);
    if (!icon) return nullptr;
    icon->m_eUnlockContentsType = place.content;
    // Raised by 8 to leave room for the name: the square spans -32 to 48, and the name below it
    // -53 to -27.
    eng::Image* image = MakeImage(*o, "Icon", {80, 80}, {0, 8}, kButton);
    icon->m_rectTranIcon = image->uiRect();
    icon->m_textName = MakeLabel(*o, "Name", {120, 26}, {0, -40}, kSmallFont);
    icon->m_strNameKey = place.labelKey;
    // Centred near the square's upper right corner, which lies at (40, 48).
    SceneObject* dot = MakeImage(*o, "Noti", {22, 22}, {36, 40}, kDot)->sceneObject();
    icon->m_objNoti = dot;
    auto timePlate = [&] {
        // The time left, on a plate over the icon's foot.
        eng::Image* plate = MakeImage(*o, "RemainTime", {120, 26}, {0, -14}, Color(0, 0, 0, 0.6f));
        // The plate covers part of the square, so it must let taps through to the icon.
        plate->SetRaycastTarget(false);
        // The text on the plate's own object, so the plate hides with it.
        auto* time = plate->sceneObject()->AddComponent<eng::TextLabel>();
        time->SetFontSize(kCompactCountFontSize);
        time->SetRaycastTarget(false);
        return time;
    };
    // A plate is built only for kinds that count down. The two casts exclude each other, so an
    // icon gets at most one.
    if (auto* welcome = dynamic_cast<UIWelcomeBonusLobbyIcon*>(icon)) welcome->m_textRemainTime = timePlate();
    // The cast to the shared base covers the starter pack and the premium pack.
    if (auto* pack = dynamic_cast<UIPackLobbyIcon*>(icon)) pack->m_textEndTime = timePlate();
    eng::Ref<UILobby> home(lobby);
    // Copied because place refers to an array local to BuildHome, while the click handler lives on
    // after it.
    const LobbyIconType type = place.type;
    OnClick(*o, [home, type] {
        if (UILobby* l = home.Get()) l->OnClickLobbyIcon(type);
    });
    // This list takes the icons of both columns and the row; the sorters' own lists are filled by
    // the callers.
    lobby->m_arrLobbyIcon.emplace_back(icon);
    return icon;
}

// The background grows away from the first icon: down a column, right along the row.
iTweenUIObject* BuildIconBackground(SceneObject& parent, Vector2 at, Vector2 pivot, Vector2 size) {
    // The pivot names the edge that stays fixed: {0.5, 1} holds the top of a column, {0, 0.5} the
    // left end of the row. The size starts at 0 along the growing axis.
    SceneObject* bg = UI(parent, "IconBG", size, at, {0.5f, 0.5f}, pivot);
    bg->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0.35f));
    auto* tween = bg->AddComponent<iTweenUIObject>();
    return tween;
}

// Builds the sideways scroller for the stage cards. Only the frame is made here; the cards come
// from the template "UI_StageProfile".
UIStageProfile* BuildStageProfile(SceneObject& parent) {
    SceneObject* view = UI(parent, "StageProfile", {750, 420}, {0, -40});
    // Anchored and pivoted at the left edge, so the content's left end is the zero point for
    // scrolling.
    SceneObject* content = UI(*view, "Content", {750, 420}, {0, 0}, {0, 0.5f}, {0, 0.5f});
    eng::UIRect* contentRect = eng::UIRect::Of(content);
    // The cards' origin: the centre of the view while the content is at its start.
    SceneObject* grid = UI(*content, "Grid", {0, 0}, {375, 0}, {0, 0.5f});
    // Fully transparent, but it gives the whole view a surface to drag on, gaps between the cards
    // included.
    view->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0));
    auto* scroll = view->AddComponent<eng::ScrollView>();
    scroll->SetContent(contentRect);
    scroll->SetVertical(false);
    // Sits on the same object as the scroll view and needs the pointer to it before it can snap.
    auto* snapper = view->AddComponent<UIDragSnapper>();
    snapper->m_scrollRect = scroll;
    snapper->m_fSpeed = 3.0f;
    auto* profile = view->AddComponent<UIStageProfile>();
    // Cards 260 apart keep both neighbours inside the 720-wide screen.
    profile->m_nWidthSize = 260;
    profile->m_UIDragSnapper = snapper;
    profile->m_tranGrid = grid->transform();
    return profile;
}

// Builds the home window from back to front: background, craft, stage cards, play button, icons,
// and last the blocker.
UILobby* BuildHome(SceneObject& parent) {
    SceneObject* o = Fill(parent, "Lobby");
    auto* lobby = o->AddComponent<UILobby>();
    // Made first so that everything else lies over it, and closed to taps because it fills the
    // window.
    eng::Image* background = Fill(*o, "StageBackground")->AddComponent<eng::Image>();
    background->SetColor(Color(0.12f, 0.22f, 0.36f));
    background->SetRaycastTarget(false);
    lobby->m_StageBackground = background;
    // The craft's parent; its scale turns the model's world units into the window's.
    SceneObject* flight = UI(*o, "PlayerFlight", {1, 1}, {0, 330});
    // One world unit of the model becomes 120 units of the window; depth is left unscaled.
    flight->transform()->SetLocalScale({120, 120, 1});
    lobby->m_tranPlayerFlight = flight->transform();
    lobby->m_UIStageProfile = BuildStageProfile(*o);

    // The 320-wide button holds two parts side by side: the caption from -150 to 40 and the cost
    // plate from 45 to 145.
    SceneObject* play = UI(*o, "Play", {320, 100}, {0, -320});
    play->AddComponent<eng::Image>()->SetColor(kPlay);
    eng::TextLabel* start = MakeLabel(*play, "Text", {190, 50}, {-55, 0}, kTitleFont);
    start->SetColor(Color(0.1f, 0.06f, 0.02f));
    // Has to be the first entry, as the list is used by position and the league name is added
    // second.
    lobby->m_textLocalize.emplace_back(start);
    // The cost sits on its own plate, dark for the white count, light for the red one.
    lobby->m_imgEnergyPayBG = MakeImage(*play, "EnergyCostPlate", {100, 60}, {95, 0}, Color(0.05f, 0.05f, 0.08f));
    // Without this the plate would catch taps meant for the play button under it.
    lobby->m_imgEnergyPayBG->SetRaycastTarget(false);
    lobby->m_textGameStageEnergyPayCount =
        MakeLabel(*lobby->m_imgEnergyPayBG->sceneObject(), "EnergyCost", {96, 50}, {}, kTextFont);
    eng::Ref<UILobby> self(lobby);
    OnClick(*play, [self] {
        if (UILobby* l = self.Get()) l->OnClickStageGameStart();
    });
    lobby->m_tranPlayButton = play->transform();

    // The order in these three arrays is the order in which the icons enter their sorter.
    const IconPlace left[] = {
        {LobbyIconType::LIT_DailyBonus, UnlockContentsType::UCT_DailyBonus, "$strKey_Lobby_Icon_DailyBonus"},
        {LobbyIconType::LIT_WelcomBonus, UnlockContentsType::UCT_WelcomBonus, "$strKey_Lobby_Icon_WelcomeBonus"},
        {LobbyIconType::LIT_SevenDayChallenge, UnlockContentsType::UCT_SevenChallenge, "$strKey_Lobby_Icon_SevenDay"},
    };
    const IconPlace right[] = {
        {LobbyIconType::LIT_FirstPurchase, UnlockContentsType::UCT_FirstPurchase, "$strKey_Lobby_Icon_FirstPurchase"},
        {LobbyIconType::LIT_StarterPack, UnlockContentsType::UCT_None, "$strKey_Lobby_Icon_StarterPack"},
        {LobbyIconType::LIT_PremiumPack, UnlockContentsType::UCT_None, "$strKey_Lobby_Icon_PremiumPack"},
    };
    const IconPlace row[] = {
        {LobbyIconType::LIT_StagePrize, UnlockContentsType::UCT_None, "$strKey_Lobby_Icon_StagePrize"},
        {LobbyIconType::LIT_Mission, UnlockContentsType::UCT_Mission, "$strKey_Lobby_Icon_Mission"},
        {LobbyIconType::LIT_Patrol, UnlockContentsType::UCT_Patrol, "$strKey_Lobby_Icon_Patrol"},
        {LobbyIconType::LIT_Membership, UnlockContentsType::UCT_Membership, "$strKey_Lobby_Icon_Membership"},
        {LobbyIconType::LIT_GrowthFund, UnlockContentsType::UCT_GrowthFund, "$strKey_Lobby_Icon_GrowthFund"},
        {LobbyIconType::LIT_Challenge, UnlockContentsType::UCT_ChampionLeague, "$strKey_Lobby_Icon_Challenge"},
    };
    // Builds one side column. The generic parameter keeps the array's length, so the loop accepts
    // a list of any size.
    auto column = [&](const char* name, float x, const auto& places) {
        // At x = 300 or -300 a 110-wide column ends 355 from the centre, inside the half width of
        // 360.
        SceneObject* c = UI(*o, name, {110, 0}, {x, 440});
        auto* sort = c->AddComponent<UIContentsSort>();
        // The background is made before the icons so that it lies behind them. Its top is at 60,
        // while an icon centred on the column's origin reaches 48, leaving a margin of 12.
        sort->m_uiObjectBG = BuildIconBackground(*c, {0, 60}, {0.5f, 1}, {110, 0});
        for (const IconPlace& place : places)
            if (UILobbyIcon* icon = BuildIcon(*c, lobby, place)) sort->m_arrUILobbyIcon.emplace_back(icon);
        auto* ani = c->AddComponent<eng::Animation>();
        // The clip must not run by itself when the window appears; the sorter is given the
        // animation below.
        ani->SetAutoPlay(false);
        ani->SetDefaultClip(Clip("ContentsSort_Open", 0.2f));
        sort->m_aniBG = ani;
        lobby->m_arrUIContentsSort.emplace_back(sort);
    };
    column("ContentsLeft", -300, left);
    column("ContentsRight", 300, right);
    // The row's origin is at its left end, and its width of 0 is no limit on the icons placed in
    // it.
    SceneObject* r = UI(*o, "ContentsUnder", {0, 110}, {-250, -440});
    auto* under = r->AddComponent<UIUnderContentsSort>();
    // The left edge at -70 leaves 10 units beside the first icon's name, which is 120 wide and
    // reaches -60.
    under->m_uiObjectBG = BuildIconBackground(*r, {-70, 0}, {0, 0.5f}, {0, 120});
    for (const IconPlace& place : row)
        if (UILobbyIcon* icon = BuildIcon(*r, lobby, place)) under->m_arrUILobbyIcon.emplace_back(icon);
    // The row has to be built by now: the lookup below can find the league icon only after
    // BuildIcon has made it.
    lobby->m_UIUnderContentsSort = under;
    // The window's second label is the league icon's name.
    if (UILobbyIcon* league = lobby->GetUILobbyIcon(LobbyIconType::LIT_Challenge))
        lobby->m_textLocalize.emplace_back(league->m_textName);

    // Made last to cover the whole window. Invisible, it still takes taps while active, and it
    // starts switched off.
    SceneObject* block = Fill(*o, "LobbyBlock");
    block->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0));
    block->SetActive(false);
    lobby->m_objLobbyBlock = block;
    return lobby;
}

// ---- tab bar ----

UIUnderMenu* BuildUnderMenu(SceneObject& root, UILobbyManager& manager) {
    // Anchored to the bottom centre; raising a 120-tall bar by 60 puts its lower edge on the
    // screen's edge.
    SceneObject* bar = UI(root, "UnderMenu", {720, 120}, {0, 60}, {0.5f, 0});
    bar->AddComponent<eng::Image>()->SetColor(kBar);
    auto* menu = bar->AddComponent<UIUnderMenu>();
    // The order is fixed: the loop index also serves as the UnderMenuType, the slot in the
    // manager's label array and the place in the window list set by BuildLobbyScreens.
    const char* names[] = {"Tab_Shop", "Tab_Equip", "Tab_Lobby", "Tab_Trials", "Tab_Upgrade"};
    eng::Ref<UIUnderMenu> self(menu);
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 leave 4 units between tabs 140 wide. Index 0 gives -288, index 2 gives 0
        // and index 4 gives 288, whose outer edge at 358 still fits the half width of 360.
        SceneObject* o = UI(*bar, names[i], {140, 116}, {-288.0f + 144.0f * static_cast<float>(i), 0});
        o->AddComponent<eng::Image>()->SetColor(Color(0.10f, 0.14f, 0.24f));
        auto* item = o->AddComponent<UIUnderMenuItem>();
        item->m_eUnderMenuType = static_cast<UnderMenuType>(i);
        item->m_rectTranMenuOn = MakeImage(*o, "MenuOn", {140, 8}, {0, 54}, kPlay)->sceneObject();
        item->m_imgMenuIcon = MakeImage(*o, "Icon", {56, 56}, {0, 18}, kButton);
        // Lies on the same spot as the tab's icon and is made after it, so it covers the middle of
        // that icon when shown.
        item->m_imgLockIcon = MakeImage(*o, "Lock", {40, 48}, {0, 18}, Color(0.45f, 0.45f, 0.5f));
        // Written by index, not appended, so the manager's array needs a slot for each of the five
        // tabs.
        manager.m_textLocalize[static_cast<size_t>(i)] = MakeLabel(*o, "Name", {136, 32}, {0, -36}, kSmallFont);
        // The three marks share one centre near the tab's upper right corner and differ in size
        // and colour.
        item->m_arrImgNotiNormal.emplace_back(MakeImage(*o, "NotiNormal", {20, 20}, {50, 44}, kDot));
        item->m_arrImgNotiLevelUp.emplace_back(
            MakeImage(*o, "NotiLevelUp", {24, 24}, {50, 44}, Color(0.2f, 0.85f, 0.3f)));
        item->m_imgNotiEquip = MakeImage(*o, "NotiEquip", {24, 24}, {50, 44}, Color(0.95f, 0.8f, 0.1f));
        auto* ani = o->AddComponent<eng::Animation>();
        ani->SetAutoPlay(false);
        // Two clips of 0.2 s for the change and two of zero length for the resting states. The
        // names are the keys the clips are stored under, so keep them in step with the code that
        // plays them.
        ani->AddClip(Clip("UnderMenu_On", 0.2f));
        ani->AddClip(Clip("UnderMenu_Off", 0.2f));
        ani->AddClip(Clip("UnderMenu_OnIdle", 0.0f));
        ani->AddClip(Clip("UnderMenu_OffIdle", 0.0f));
        item->m_aniUnderMenu = ani;
        // Both the menu and the item are held as references that are tested or fetched at the time
        // of the click.
        eng::Ref<UIUnderMenuItem> button(item);
        OnClick(*o, [self, button] {
            if (UIUnderMenu* m = self.Get()) m->OnClickMenu(button.Get());
        });
        menu->m_arrUIUnderMenuItem.emplace_back(item);
    }
    return menu;
}

// ---- templates ----

void BuildStageCard(SceneObject& root) {
    // The width goes with the 260 spacing set in BuildStageProfile: the middle card ends at 125,
    // and a neighbour at 0.75 scale spans about 166 to 354, just inside the half width of 360.
    eng::UIRect::Of(&root)->SetSize({250, 330});
    root.AddComponent<eng::Image>()->SetColor(Color(0.18f, 0.26f, 0.42f));
    auto* card = root.AddComponent<UIStageProfileItem>();
    // The parts are stacked without overlap: picture 25 to 155, number -34 to 10, name -113 to
    // -35, record -155 to -117. Making one taller means moving the others.
    card->m_arrImgBG.emplace_back(MakeImage(root, "Thumbnail", {234, 130}, {0, 90}, Color(0.35f, 0.5f, 0.7f)));
    // A side card is drawn at 0.75: its smallest text still reads 14 pixels at the default window.
    // A longer stage name ("Training Grounds") is wider than the card at that size: the name
    // has room for two lines.
    card->m_arrTextStageNum.emplace_back(MakeLabel(root, "StageNum", {240, 44}, {0, -12}, 36));
    card->m_textStageName = MakeLabel(root, "StageName", {240, 78}, {0, -74}, 32);
    // The smallest text on the card: 30 x 0.75 x 0.625 gives the 14 pixels mentioned above.
    card->m_textRecord = MakeLabel(root, "Record", {240, 38}, {0, -136}, 30);
    // The two marks sit in opposite upper corners, so they do not collide if both are on.
    card->m_objOpen = MakeImage(root, "Open", {24, 24}, {-105, 145}, Color(0.2f, 0.85f, 0.3f))->sceneObject();
    card->m_objClear = MakeImage(root, "Clear", {50, 26}, {95, 145}, Color(0.95f, 0.8f, 0.1f))->sceneObject();
    // Covers the whole card and has its own button, so while it is active a tap asks to unlock the
    // stage and does not reach the card's own click.
    SceneObject* lock = Fill(root, "Lock");
    lock->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0.5f));
    MakeImage(*lock, "LockIcon", {50, 60}, {0, 75}, Color(0.6f, 0.6f, 0.65f));
    card->m_objLock = lock;
    eng::Ref<UIStageProfileItem> self(card);
    OnClick(*lock, [self] {
        if (UIStageProfileItem* c = self.Get()) c->OnClickUnlockStage();
    });
    // Answers only when the lock cover is off.
    OnClick(root, [self] {
        if (UIStageProfileItem* c = self.Get()) c->OnClickStage();
    });
    // The dimming of a side card.
    eng::Image* dim = Fill(root, "Dim")->AddComponent<eng::Image>();
    dim->SetColor(Color(0, 0, 0, 0.45f));
    // The dimming lies over the card and the lock, so it has to let taps through to both.
    dim->SetRaycastTarget(false);
    card->m_arrGraphicDisable.emplace_back(dim);
}

// Builds the menu popup: three entries on a panel that hangs from a fixed top edge.
void BuildMenu(SceneObject& root) {
    auto* menu = root.AddComponent<UIMenu>();
    // Has to run first: it returns the canvas for the panel and provides the back screen used at
    // the end.
    SceneObject& canvas = PopupWindow(root, menu, "menu");
    // Its top stays put while its height follows the entries.
    SceneObject* bg = UI(canvas, "BG", {320, 0}, {200, 560}, {0.5f, 0.5f}, {0.5f, 1});
    bg->AddComponent<eng::Image>()->SetColor(kPanel);
    menu->m_rectTranBG = eng::UIRect::Of(bg);
    // Types and names are parallel arrays, and the labels are appended in the same order, so a new
    // entry has to go into the same place in both.
    const UIMenuItemType types[] = {UIMenuItemType::UMIT_Setting, UIMenuItemType::UMIT_Mail,
                                    UIMenuItemType::UMIT_Notice};
    const char* names[] = {"Setting", "Mail", "Notice"};
    for (int i = 0; i < 3; ++i) {
        // Measured from the panel's top: centres at -50, -135 and -220, which leaves 10 units
        // between entries 75 tall.
        SceneObject* o = UI(*bg, names[i], {300, 75}, {0, -50.0f - 85.0f * static_cast<float>(i)}, {0.5f, 1});
        o->AddComponent<eng::Image>()->SetColor(kButton);
        auto* item = o->AddComponent<UIMenuItem>();
        item->m_eType = types[i];
        menu->m_textLocalize.emplace_back(MakeLabel(*o, "Text", {280, 40}, {}, kTextFont));
        eng::Ref<UIMenuItem> entry(item);
        OnClick(*o, [entry] {
            if (UIMenuItem* e = entry.Get()) e->OnClick();
        });
        menu->m_arrUIMenuItem.emplace_back(item);
    }
    eng::Ref<UIMenu> self(menu);
    // A tap beside the menu closes it.
    OnClick(*menu->m_imgBackScreen->sceneObject(), [self] {
        if (UIMenu* m = self.Get()) m->Close();
    });
}

}  // namespace

// Builds the bar along the top edge and connects its taps to UILobbyTopInfo. Parts are placed from
// the bar's centre, so x runs from -360 to 360.
UILobbyTopInfo* BuildTopInfo(SceneObject& root) {
    // Hung from the top centre; lowering a 100-tall bar by 50 puts its upper edge on the screen's
    // edge.
    SceneObject* bar = UI(root, "TopInfo", {720, 100}, {0, -50}, {0.5f, 1});
    bar->AddComponent<eng::Image>()->SetColor(kBar);
    auto* top = bar->AddComponent<UILobbyTopInfo>();
    eng::Ref<UILobbyTopInfo> self(top);

    // Portrait, nickname, level and experience.
    SceneObject* profileRoot = UI(*bar, "Profile", {260, 100}, {-225, 0});
    auto* profile = profileRoot->AddComponent<UILobbyTopInfoProfile>();
    SceneObject* portrait = UI(*profileRoot, "Portrait", {76, 76}, {-85, 0});
    profile->m_imgProfile = portrait->AddComponent<eng::Image>();
    profile->m_imgProfile->SetColor(Color(0.55f, 0.6f, 0.75f));
    OnClick(*portrait, [self] {
        if (UILobbyTopInfo* t = self.Get()) t->OnClickProfile();
    });
    // A child of the portrait, so it moves and hides with it.
    SceneObject* dot = UI(*portrait, "Noti", {18, 18}, {32, 32});
    dot->AddComponent<eng::Image>()->SetColor(kDot);
    profile->m_objNoti = dot;
    profile->m_textNickname = MakeLabel(*profileRoot, "Nickname", {170, 36}, {42, 22}, kSmallFont);
    top->m_UIProfile = profile;
    SceneObject* expRoot = UI(*profileRoot, "ExpLevel", {170, 40}, {42, -20});
    auto* exp = expRoot->AddComponent<UIUserExpLevel>();
    exp->m_textLevel = MakeLabel(*expRoot, "Level", {70, 36}, {-50, 0}, kSmallFont);
    MakeImage(*expRoot, "GaugeBack", {96, 14}, {35, 0}, Color(0.2f, 0.2f, 0.25f));
    // Same size and place as the grey back, which shows wherever the fill does not reach.
    SceneObject* fill = UI(*expRoot, "Gauge", {96, 14}, {35, 0});
    exp->m_imgExpGauge = fill->AddComponent<eng::Image>();
    exp->m_imgExpGauge->SetColor(Color(0.3f, 0.75f, 1.0f));
    // Starts empty, so no full gauge appears before the player's experience is set.
    exp->m_imgExpGauge->SetFillAmount(0);
    // The gauge itself serves as the target, so there is no separate marker object to maintain.
    exp->m_tranExpIconTarget = fill->transform();
    top->m_UIUserExpLevel = exp;

    // Energy with its countdown, or mithril on the upgrade tab.
    // Each counter has its currency's icon beside it.
    auto icon = [&](SceneObject& parent, const char* name, Vector2 at, Color tint) {
        // Icons are decoration and must not take taps from the buttons near them.
        MakeImage(parent, name, {28, 28}, at, tint)->SetRaycastTarget(false);
    };
    icon(*bar, "GoldIcon", {130, 22}, Color(0.95f, 0.78f, 0.2f));
    icon(*bar, "RubyIcon", {130, -22}, Color(0.9f, 0.2f, 0.35f));
    // A common parent for icon, count and countdown, so that one switch hides the three together.
    SceneObject* energyRoot = UI(*bar, "Energy", {130, 90}, {0, 0});
    icon(*energyRoot, "Icon", {-80, 20}, Color(0.35f, 0.85f, 0.3f));
    auto* energy = energyRoot->AddComponent<UICountEnergy>();
    energy->m_textEnergyCount = MakeRichLabel(*energyRoot, "Count", {130, 36}, {0, 20}, kSmallFont);
    // The countdown has its own object so that it can be hidden while the count stays visible.
    SceneObject* next = UI(*energyRoot, "NextTime", {130, 30}, {0, -20});
    energy->m_objEnergyChargeNextTime = next;
    energy->m_textEnergyChargeNextTime = MakeLabel(*next, "Text", {130, 30}, {}, kSmallFont);
    top->m_UICountEnergy = energy;
    // Its count and its icon land exactly where those of the energy are, at (0, 20) and (-80, 20),
    // so only one of the two may be shown at a time.
    auto* mithril = MakeCounter<UICountAnimation>(*bar, "Mithril", {0, 20});
    icon(*mithril->sceneObject(), "Icon", {-80, 0}, Color(0.6f, 0.45f, 0.95f));
    // Energy is the one shown at the start.
    mithril->sceneObject()->SetActive(false);
    top->m_UICountMithril = mithril;
    OnClick(*MakeSmallButton(*bar, "BuyEnergy", {40, 36}, {86, 20}, "+"), [self] {
        if (UILobbyTopInfo* t = self.Get()) t->OnClickBuyEnergy();
    });

    // Gold and ruby, each with its shop shortcut.
    top->m_UILobbyTopInfoCountGold = MakeCounter<UILobbyTopInfoCount>(*bar, "Gold", {202, 22});
    // The right side is packed tightly: icon 116 to 144, count 147 to 257, this button 260 to 300,
    // the menu button 305 to 355. A wider count would run into the button.
    OnClick(*MakeSmallButton(*bar, "BuyGold", {40, 36}, {280, 22}, "+"), [self] {
        if (UILobbyTopInfo* t = self.Get()) t->OnClickBuyGold();
    });
    top->m_UILobbyTopInfoCountRuby = MakeCounter<UILobbyTopInfoCount>(*bar, "Ruby", {202, -22});
    OnClick(*MakeSmallButton(*bar, "BuyRuby", {40, 36}, {280, -22}, "+"), [self] {
        if (UILobbyTopInfo* t = self.Get()) t->OnClickBuyRuby();
    });
    OnClick(*MakeSmallButton(*bar, "Menu", {50, 80}, {330, 0}, "="), [self] {
        if (UILobbyTopInfo* t = self.Get()) t->OnClickMenu();
    });
    return top;
}

// Puts all lobby screens under root and returns their manager with its pointers set. It does not
// start them; that happens when LobbyManager calls SetInfo.
UILobbyManager* BuildLobbyScreens(SceneObject& root) {
    auto* manager = root.AddComponent<UILobbyManager>();
    // One parent for the five windows, made before the bars, so the windows all lie under them.
    SceneObject* windows = Fill(root, "Windows");
    manager->m_UIShop = BuildShopWindow(*windows);
    manager->m_UIEquip = BuildEquipWindow(*windows);
    manager->m_UILobby = BuildHome(*windows);
    manager->m_UITrials = BuildTrialsWindow(*windows);
    manager->m_UIUpgrade = BuildUpgradeWindow(*windows);
    manager->m_UILobbyTopInfo = BuildTopInfo(root);
    // Takes the manager because it also fills in the tab labels there.
    UIUnderMenu* bar = BuildUnderMenu(root, *manager);
    // Must match the tab order: shop, equip, lobby, trials, upgrade. The pointers are read from
    // the manager, so the five windows have to be built before this line.
    bar->m_arrUIMenuWindow = {manager->m_UIShop.Get(), manager->m_UIEquip.Get(), manager->m_UILobby.Get(),
                              manager->m_UITrials.Get(), manager->m_UIUpgrade.Get()};
    manager->m_UIUnderMenu = bar;
    // The last child of the root, so while active it stops taps on the windows and on both bars,
    // unlike the home window's own blocker.
    SceneObject* block = Fill(root, "LobbyManagerBlock");
    block->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0));
    block->SetActive(false);
    manager->m_objLobbyManagerBlock = block;
    return manager;
}

// Records the templates for the lobby and its sub-screens. Nothing is built here, but it has to
// run before one of the paths is first asked for.
void RegisterLobbyTemplates(eng::Resources& store) {
    RegisterEquipTemplates(store);
    // Registration takes two steps: the builder gets a key, then a resource path is tied to that
    // key. The key has to be spelled the same in both.
    store.RegisterBuilder("UI_StageProfile", BuildStageCard);
    store.AddTemplate("UI/Prefab/UI_StageProfile", "UI_StageProfile");
    RegisterTrialsTemplates(store);
    RegisterShopTemplates(store);
    RegisterLeagueTemplates(store);
    // The key "UIMenu" leads to BuildMenu; the longer path below is what the popup is loaded by.
    store.RegisterBuilder("UIMenu", BuildMenu);
    store.AddTemplate("UI/Popup/UIMenu", "UIMenu");
    RegisterLobbyArrivalTemplates(store);
    RegisterBonusTemplates(store);
    RegisterOfferTemplates(store);
    RegisterMissionTemplates(store);
    RegisterSettingTemplates(store);
    RegisterProfileTemplates(store);
    RegisterPatrolTemplates(store);
    RegisterStagePrizeTemplates(store);
    RegisterTutorialTemplates(store);
}
