/*
 * Joins the lobby's screens through callbacks and passes fill, refresh and language calls on to
 * them. SetEvent() hands out the callbacks and SetInfo() fills the screens; later a window that
 * changes something calls back into UpdateUI(), which refreshes its neighbours too. Update()
 * drives the patrol poll, the home window and the back key each frame, and coUpdatePatrolInfo()
 * ends a successful fetch in the same UpdateUI(). A screen whose handle is empty is skipped, so
 * the others still work.
 */
#include "Script/Lobby/UILobbyManager.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Equip/UIEquip.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Shop/UIShop.h"
#include "Script/Lobby/Trials/UITrials.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "Script/Lobby/UIUnderMenu.h"
#include "Script/Lobby/Upgrade/UIUpgrade.h"
#include "Script/Network/NetworkPacketDataType.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/AndroidKeyChecker.h"
#include "framework/ui/IUITools.h"
#include "framework/ui/PopupSystem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UI.h"

using tamrelData::CommDefine::ShopCategoryType;
using tamrelData::CommDefine::UnlockContentsType;
using tamrelData::CommDefine::UpgradeType;

namespace {

PlayerGameInfo* Player() { return PlayerGameInfo::Instance(); }

// Reached through a handle: a callback may outlive the lobby.
template <class F>
auto Guarded(UILobbyManager* manager, F call) {
    // The handle is resolved anew at each call, and the call is dropped when it gives null, so a
    // window can keep the callback without checking the manager. The open argument list lets one
    // wrapper serve callbacks with no argument (refresh), one (a popup) or four (a shortcut).
    return [self = eng::Ref<UILobbyManager>(manager), call](auto&&... args) {
        if (UILobbyManager* m = self.Get()) call(*m, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

std::function<void()> UILobbyManager::UpdateUICallback() {
    return Guarded(this, [](UILobbyManager& m) { m.UpdateUI(); });
}

std::function<void()> UILobbyManager::LanguageCallback() {
    return Guarded(this, [](UILobbyManager& m) { m.OnLanguageChange(); });
}

ShortCutCallback UILobbyManager::ShortCutCallbackOf() {
    return Guarded(this, [](UILobbyManager& m, UnderMenuType tab, ShopCategoryType category, UpgradeType upgrade,
                            int32_t id) { m.OnShortCut(tab, category, upgrade, id); });
}

void UILobbyManager::Awake() { SetLocalize(); }

void UILobbyManager::SetLocalize() {
    // The order must match the labels in m_textLocalize, as both are read with the same index. The
    // loop runs over the labels, so a sixth label needs a sixth key here.
    const char* keys[] = {"$strKey_Lobby_Shop", "$strKey_Lobby_Equip", "$strKey_Lobby_Start", "$strKey_Lobby_Trials",
                          "$strKey_Lobby_Upgrade"};
    for (size_t i = 0; i < m_textLocalize.size(); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UILobbyManager::SetEvent(std::function<void()> evtStageGameStart) {
    // Stored first because the parameter is given up by the move; the home window below is handed
    // the member, not the parameter.
    m_evtStageGameStart = std::move(evtStageGameStart);
    if (GamePopupManager* popups = GamePopupManager::Instance())
        popups->SetEvent(Guarded(this, [](UILobbyManager& m, UIPopup* p) { m.OnPopupFirstOpen(p); }),
                         Guarded(this, [](UILobbyManager& m, UIPopup* p) { m.OnPopupAllClose(p); }));
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get())
        top->SetEvent(UpdateUICallback(), LanguageCallback(), ShortCutCallbackOf());
    if (UIShop* shop = m_UIShop.Get()) shop->SetEvent(UpdateUICallback(), ShortCutCallbackOf());
    if (UIEquip* equip = m_UIEquip.Get()) equip->SetEvent(UpdateUICallback());
    if (UILobby* lobby = m_UILobby.Get())
        lobby->SetEvent(m_evtStageGameStart, UpdateUICallback(), LanguageCallback(), ShortCutCallbackOf(),
                        Guarded(this, [](UILobbyManager& m) { m.OnGrowthFundUnlock(); }));
    if (UITrials* trials = m_UITrials.Get()) trials->SetEvent(UpdateUICallback());
    if (UIUpgrade* upgrade = m_UIUpgrade.Get()) upgrade->SetEvent(UpdateUICallback(), ShortCutCallbackOf());
    if (UIUnderMenu* bar = m_UIUnderMenu.Get()) {
        // The lambda holds its own handle to the top bar and does not go through the manager, so
        // it needs no Guarded() wrapper; the handle is checked at each tab change.
        eng::Ref<UILobbyTopInfo> top = m_UILobbyTopInfo;
        bar->EventChangeTopInfo = [top](bool upgrade) {
            if (UILobbyTopInfo* t = top.Get()) t->OnChangeTopInfo(upgrade);
        };
    }
}

void UILobbyManager::SetInfo() {
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->SetInfo();
    if (UIUnderMenu* bar = m_UIUnderMenu.Get()) bar->SetInfo(UnderMenuType::UMT_Lobby);
    if (UIShop* shop = m_UIShop.Get()) shop->SetInfo();
    if (UIEquip* equip = m_UIEquip.Get()) equip->SetInfo();
    if (UILobby* lobby = m_UILobby.Get()) lobby->SetInfo();
    if (UITrials* trials = m_UITrials.Get()) trials->SetInfo();
    if (UIUpgrade* upgrade = m_UIUpgrade.Get()) upgrade->SetInfo();
    if (UIUnderMenu* bar = m_UIUnderMenu.Get()) bar->OnUpdateUI();
    StartRoutine(coFirstProcess());
}

// The windows reach this through their refresh callback, so an OnUpdateUI() must not call that
// callback directly, or the two would call each other without end.
void UILobbyManager::UpdateUI() {
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->OnUpdateUI();
    if (UIShop* shop = m_UIShop.Get()) shop->OnUpdateUI();
    if (UIEquip* equip = m_UIEquip.Get()) equip->OnUpdateUI();
    if (UILobby* lobby = m_UILobby.Get()) lobby->OnUpdateUI();
    if (UIUpgrade* upgrade = m_UIUpgrade.Get()) upgrade->OnUpdateUI();
    if (GamePopupManager* popups = GamePopupManager::Instance()) popups->OnUpdateUI();
    if (UIUnderMenu* bar = m_UIUnderMenu.Get()) bar->OnUpdateUI();
    // Each refresh also starts a level-up check, so code that has raised the experience only needs
    // to ask for a refresh.
    StartRoutine(coAccountLevelUp());
}

void UILobbyManager::OnLanguageChange() {
    SetLocalize();
    if (UIShop* shop = m_UIShop.Get()) shop->OnLanguageChange();
    if (UIEquip* equip = m_UIEquip.Get()) equip->OnLanguageChange();
    if (UILobby* lobby = m_UILobby.Get()) lobby->OnLanguageChange();
    if (UITrials* trials = m_UITrials.Get()) trials->OnLanguageChange();
    if (UIUpgrade* upgrade = m_UIUpgrade.Get()) upgrade->OnLanguageChange();
}

void UILobbyManager::OnShortCut(UnderMenuType eUnderMenuType, ShopCategoryType eCategory, UpgradeType eUpgradeType,
                                int32_t nUIId) {
    if (eUnderMenuType != UnderMenuType::UMT_None) {
        OnGotoUnderMenu(eUnderMenuType, eCategory, eUpgradeType);
        return;
    }
    if (nUIId != 0) OnOpenPopup(nUIId);
}

// A refusal shows the toast as well as returning false, so this is no silent query. A missing
// player record counts as locked.
bool UILobbyManager::CheckUnderMenuUnlock(UnderMenuType eUnderMenuType) {
    if (eUnderMenuType != UnderMenuType::UMT_Trials) return true;
    const PlayerGameInfo* player = Player();
    if (player && player->IsUnlockContents(UnlockContentsType::UCT_Trials)) return true;
    GamePopupManager::OnToastMessage(TamrelDataManager::ToLocalize("$strKey_Lock_Trials"),
                                     ToastMessageType::TMT_Center);
    return false;
}

void UILobbyManager::OnGotoUnderMenu(UnderMenuType eUnderMenuType, ShopCategoryType eCategory,
                                     UpgradeType eUpgradeType) {
    if (GamePopupManager* popups = GamePopupManager::Instance()) popups->AllCloseOpenPopup();
    if (!CheckUnderMenuUnlock(eUnderMenuType)) return;
    if (UIUnderMenu* bar = m_UIUnderMenu.Get()) bar->OnChangeMenu(eUnderMenuType);
    // A shop category ends the call here, so an upgrade type passed along with it has no effect.
    if (eCategory != ShopCategoryType::SCT_None) {
        if (UIShop* shop = m_UIShop.Get()) shop->OnMoveShop(eCategory);
        return;
    }
    if (eUpgradeType == UpgradeType::UT_Special)
        if (UIUpgrade* upgrade = m_UIUpgrade.Get()) upgrade->OnShowOpenableUpgradeSpecial();
}

// The open popups are closed before the id is looked at, so an id the switch does not handle still
// closes them and then opens nothing.
void UILobbyManager::OnOpenPopup(int32_t nUIId) {
    if (GamePopupManager* popups = GamePopupManager::Instance()) popups->AllCloseOpenPopup();
    UIUnderMenu* bar = m_UIUnderMenu.Get();
    switch (static_cast<GAME_UI_ID>(nUIId)) {
        case GAME_UI_ID::UI_EQUIP_MERGE:
            // The tab is changed before the popup is asked for, so that it opens over the window
            // it belongs to. The energy purchase below leaves the tab alone, since the top bar
            // opens it.
            if (bar) bar->OnChangeMenu(UnderMenuType::UMT_Equip);
            if (UIEquip* equip = m_UIEquip.Get()) equip->OnClickOpenEquipMerge();
            return;
        case GAME_UI_ID::UI_PURCHASE_ENERGY:
            if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->OnClickBuyEnergy();
            return;
        case GAME_UI_ID::UI_PATROL_EARNING:
            if (bar) bar->OnChangeMenu(UnderMenuType::UMT_Lobby);
            if (UILobby* lobby = m_UILobby.Get()) lobby->OnClickPatrol(false);
            return;
        case GAME_UI_ID::UI_CHALLENGE_CHAMPION_LEAGUE:
            if (bar) bar->OnChangeMenu(UnderMenuType::UMT_Lobby);
            if (UILobby* lobby = m_UILobby.Get()) lobby->OnClickChallenge();
            return;
        default: return;
    }
}

// Each call is passed on without a test here; the home window keeps the flag that stops a refused
// offer from being repeated.
void UILobbyManager::OnPopupAllClose(UIPopup*) {
    if (UILobby* lobby = m_UILobby.Get()) lobby->OnOpenPremiumPack();
}

// A plain function around the routine, so that it can be handed to the home window as an ordinary
// callback.
void UILobbyManager::OnGrowthFundUnlock() { StartRoutine(coGrowthFundUnlock()); }

// Without a tab bar the answer is the home tab, the same one SetInfo() selects at the start.
UnderMenuType UILobbyManager::GetCurrentTab() const {
    const UIUnderMenu* bar = m_UIUnderMenu.Get();
    return bar ? bar->GetCurUnderMenuType() : UnderMenuType::UMT_Lobby;
}

// A home icon that is found ends the search even when its image is not set; the result is then
// null and the tab bar is not asked. Callers must accept null in any case.
eng::UIRect* UILobbyManager::GetUnlcokContentsTransform(UnlockContentsType eType) const {
    if (const UILobby* lobby = m_UILobby.Get())
        if (UILobbyIcon* icon = lobby->GetUnlockContentsItem(eType)) return icon->GetRectTransformIcon();
    const UIUnderMenu* bar = m_UIUnderMenu.Get();
    eng::Image* tabIcon = bar ? bar->GetUnderMenuIconTransform(eType) : nullptr;
    return tabIcon ? tabIcon->uiRect() : nullptr;
}

void UILobbyManager::Update() {
    CheckUpdatePatrolInfo();
    if (UILobby* lobby = m_UILobby.Get()) lobby->OnUpdate();
    UpdateAndroidBackKey();
}

void UILobbyManager::CheckUpdatePatrolInfo() {
    const PlayerGameInfo* player = Player();
    WebNetworkGame* client = WebNetworkGame::Instance();
    // m_bPatrolFetching covers this manager's own routine from its start to its end; the packet
    // test further down also holds the poll back while a patrol request is under way from
    // elsewhere.
    if (!player || !client || m_bPatrolFetching) return;
    if (!player->IsUnlockContents(UnlockContentsType::UCT_Patrol)) return;
    if (client->IsDoingNetworkDataPacket(static_cast<int>(NetworkPacketDataType::NPDT_GetPatrolInfo))) return;
    // A patrol record never received (the title's loading does not fetch it) is due at once.
    const bool never = player->GetPatrolNormalStartTime() == eng::DateTime{};
    // The backoff applies in both cases. With a default start time the second half is false, so
    // the backoff alone decides; with a real start time and IsUpdateTime() false, the second half
    // is true and nothing is sent. IsReady() and the later OnResult() must be given the same
    // clock.
    if (!m_PatrolPoll.IsReady(eng::Time().unscaledTime) || (!never && !player->IsUpdateTime())) return;
    UpdatePatrolInfo();
}

void UILobbyManager::UpdatePatrolInfo() { StartRoutine(coUpdatePatrolInfo()); }

eng::Routine UILobbyManager::coUpdatePatrolInfo() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    PlayerGameInfo* player = Player();
    // Tested again because UpdatePatrolInfo() is public and can be called without the poll's
    // checks; a second call during a fetch ends here.
    if (!client || !player || m_bPatrolFetching) co_return;
    m_bPatrolFetching = true;
    // Shared by the routine and the reply callback, so the callback can write to it even if the
    // routine is already gone. It stays false unless the callback runs.
    auto ok = std::make_shared<bool>(false);
    // The waiting sender ends on a failure too (shown by the error box), so the poll never hangs.
    co_await client->coSendGetPatrolInfo([ok](const JsonPtr& data) {
        *ok = true;
        if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdatePatrolNormalInfo(data);
    });
    // Lowered after a failure as well as a success; left up, it would stop each later poll at its
    // first test.
    m_bPatrolFetching = false;
    // Looked up again, since the pointer taken before the wait may no longer be valid.
    player = Player();
    // Still due after a reply: the server did not move the time, so wait before asking again.
    m_PatrolPoll.OnResult(*ok, player && !player->IsUpdateTime(), eng::Time().unscaledTime);
    if (*ok) UpdateUI();
}

// The key goes to the lobby's popups, then to the global ones, and the first to handle it ends the
// call. The block is tested only after both, so popups still get the key while it is up and only
// the quit prompt is held back.
void UILobbyManager::UpdateAndroidBackKey() {
    if (AndroidKeyChecker::CheckKey() != AndroidKeyReult::AKR_Back) return;
    if (GamePopupManager* popups = GamePopupManager::Instance();
        popups && popups->OnUpdateAndroidKey(AndroidKeyReult::AKR_Back))
        return;
    if (GlobalPopupManager* global = GlobalPopupManager::Instance();
        global && global->OnUpdateAndroidKey(AndroidKeyReult::AKR_Back))
        return;
    if (IUITools::GetActive(m_objLobbyManagerBlock)) return;
    GamePopupManager::OnQuitPrompt();
}
