/*
 * Runs the home window: it fills the stage, craft, energy and icon displays, opens the lobby
 * popups and polls the server for due bonuses. SetEvent stores the callbacks that the popups
 * receive later, so it has to run before any of them is opened. Icon taps go through
 * OnClickLobbyIcon to a handler, and most handlers end in OpenLobbyPopup, which wires the popup by
 * its concrete type. When the window is activated, coFirstProcess shows the pending popups one
 * after another behind a block. Server replies are written to PlayerGameInfo first, and
 * EventUpdateUI then lets the displays read the new state.
 */
#include "Script/Lobby/UILobby.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Data/rtDataUnlockContents.h"
#include "Script/Game/Unit/Unit.h"
#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Info/GDMissionInfo.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/ItemInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Bonus/UIDailyBonus.h"
#include "Script/Lobby/Bonus/UIMembership.h"
#include "Script/Lobby/Bonus/UIWelcomeBonus.h"
#include "Script/Lobby/FlightLobbyMoving.h"
#include "Script/Lobby/League/UIChallengeChampionLeague.h"
#include "Script/Lobby/Mission/UIMission.h"
#include "Script/Lobby/Mission/UISevenDayChallenge.h"
#include "Script/Lobby/Notice/NoticeImageLoader.h"
#include "Script/Lobby/Notice/UINotice.h"
#include "Script/Lobby/Offer/UIFirstPurchase.h"
#include "Script/Lobby/Offer/UIGrowthFund.h"
#include "Script/Lobby/Offer/UIStarterPack.h"
#include "Script/Lobby/Patrol/UIPatrolEarning.h"
#include "Script/Lobby/Setting/UIRateUs.h"
#include "Script/Lobby/StagePrize/UIStageList.h"
#include "Script/Lobby/StagePrize/UIStagePrize.h"
#include "Script/Lobby/UIContentsSort.h"
#include "Script/Lobby/UIStageProfile.h"
#include "Script/Lobby/UIUnderContentsSort.h"
#include "Script/Network/NetworkPacketDataType.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using tamrelData::CommDefine::BMType;
using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::RateUsOpenType;
using tamrelData::CommDefine::UnlockContentsType;

namespace {

PlayerGameInfo* Player() { return PlayerGameInfo::Instance(); }

// Without player data everything counts as locked.
bool IsUnlocked(UnlockContentsType type) { return Player() && Player()->IsUnlockContents(type); }

bool IsBusy(NetworkPacketDataType type) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    return client && client->IsDoingNetworkDataPacket(static_cast<int>(type));
}

bool IsPopupOpen(int id) {
    GamePopupManager* popups = GamePopupManager::Instance();
    return popups && popups->IsOpenedPopup(id);
}

// Unscaled time, so the waits of the bonus polls do not stretch or stop with the game's time
// scale.
double RealNow() { return eng::Time().unscaledTime; }

// Waits while the popup is open (or until it is gone).
eng::Routine WaitClosed(eng::Ref<UIPopup> popup) {
    while (popup && popup->IsOpened()) co_await eng::NextFrame{};
}

}  // namespace

void UILobby::Awake() {
    UIMenuWindow::Awake();
    IUITools::SetActive(m_arrObjLock, false);
}

void UILobby::SetEvent(std::function<void()> evtStageGameStart, std::function<void()> evtUpdateUI,
                       std::function<void()> evtChangeLanguage, ShortCutCallback evtShortCut,
                       std::function<void()> evtGrowthFundUnlock) {
    // The parameters are empty after these moves, so the code below and all later wiring must use
    // the members.
    EventStageGameStart = std::move(evtStageGameStart);
    EventUpdateUI = std::move(evtUpdateUI);
    EventChangeLanguage = std::move(evtChangeLanguage);
    EventShortCut = std::move(evtShortCut);
    EventGrowthFundUnlock = std::move(evtGrowthFundUnlock);
    // The callbacks hold a Ref and look the window up on each call, so a call that arrives after
    // the window is gone does nothing.
    eng::Ref<UILobby> self(this);
    if (UIStageProfile* selector = m_UIStageProfile.Get())
        selector->SetEvent(
            [self](const qlData::rtDataStage* stage) {
                if (UILobby* l = self.Get()) l->OnClickStage(stage);
            },
            [self](const qlData::rtDataStage* stage, bool fade) {
                if (UILobby* l = self.Get()) l->OnChangeStage(stage, fade);
            });
    for (auto& icon : m_arrLobbyIcon)
        if (UILobbyIcon* i = icon.Get()) i->SetEvent(EventUpdateUI);
}

// Full setup of the window from the player's data, with fallbacks when there is no player. The
// icons are refreshed before the columns and the row are sorted, because the sort goes by what
// IsShown returns at that moment; sorting first would leave gaps or overlaps for icons that change
// afterwards.
void UILobby::SetInfo() {
    PlayerGameInfo* player = Player();
    const qlData::rtDataStage* selected = player ? player->GetSelectedStageData() : nullptr;
    if (selected) IUITools::SetSpriteAtlas(m_StageBackground, selected->m_strThumbnail);
    // The equipped craft's model, drifting.
    const auto flight = player ? player->GetItemEquipedFlightInfo() : nullptr;
    // The equipped flight's item index leads to its unit row, and the row's prefab name to the
    // model. A missing link anywhere leaves model null: no craft is created then, but the parent
    // still gets its drifting component.
    const auto* method = QLDataManager::GetMethod();
    const auto* unitRow = flight && method ? dynamic_cast<const qlData::rtDataUnitPlayer*>(method->GetData(
                                                 tamrelData::rtDataEnum::GROUP::Unit, flight->GetItemIndex()))
                                           : nullptr;
    GameResourceManager* resources = GameResourceManager::Instance();
    const eng::Template* model = unitRow && resources ? resources->GetModelPrefab(unitRow->m_strPrefab) : nullptr;
    if (eng::Transform* parent = m_tranPlayerFlight.Get(); parent && model) {
        if (eng::SceneObject* craft = TamrelFunction::CreateObject(model, parent)) {
            if (Unit* unit = craft->GetComponent<Unit>()) unit->SetWarp({0, 0, 0}, {0, 1, 0});
            craft->transform()->SetLocalScale({0.95f, 0.95f, 0});
        }
        parent->sceneObject()->AddComponent<FlightLobbyMoving>();
    } else if (parent) {
        parent->sceneObject()->AddComponent<FlightLobbyMoving>();
    }
    OnUpdateOpenContents();
    SetEnergyPayCount();
    if (UIStageProfile* selector = m_UIStageProfile.Get())
        selector->SetInfo(selected, player ? player->GetUserGameStageInfo() : nullptr);
    for (auto& icon : m_arrLobbyIcon)
        if (UILobbyIcon* i = icon.Get()) i->SetInfo();
    for (auto& column : m_arrUIContentsSort)
        if (UIContentsSort* c = column.Get()) c->OnUpdateSort();
    if (UIUnderContentsSort* row = m_UIUnderContentsSort.Get()) row->OnUpdateSort();
}

// The light refresh after a data change: icons, layout and energy cost. The background, the craft
// and the stage selector are left as they are; OnChangeStage takes care of the stage.
void UILobby::OnUpdateUI() {
    for (auto& icon : m_arrLobbyIcon)
        if (UILobbyIcon* i = icon.Get()) i->SetInfo();
    for (auto& column : m_arrUIContentsSort)
        if (UIContentsSort* c = column.Get()) c->OnUpdateSort();
    if (UIUnderContentsSort* row = m_UIUnderContentsSort.Get()) row->OnUpdateSort();
    SetEnergyPayCount();
}

void UILobby::SetEnergyPayCount() {
    const int32_t cost = QLDataManager::m_GameSetting.m_nGameStageEnergyPayCount;
    IUITools::SetLabelText(m_textGameStageEnergyPayCount, textformat::Format("x{0}", cost));
    const int64_t energy = Player() ? Player()->GetItemCurrencyCount(CurrencyType::CT_Energy) : 0;
    // Energy equal to the cost is enough: with a cost of 5, 5 energy keeps the label white and 4
    // turns it to the short colour. Without a player the energy is 0, so any positive cost shows
    // as short.
    const bool shortOfEnergy = energy < cost;
    IUITools::SetColor(m_textGameStageEnergyPayCount, shortOfEnergy ? kEnergyShortColor : eng::Color::white());
    IUITools::SetColor(m_imgEnergyPayBG, shortOfEnergy ? eng::Color::white() : eng::Color(0.05f, 0.05f, 0.08f));
}

void UILobby::SetLocalize() {
    const char* keys[] = {"$strKey_UI_START", "$strKey_Challenge_Name"};
    // Bounded by both the labels present and the two keys, so a shorter label list is fine and
    // further labels keep their text. The order of the labels must match the order of the keys.
    for (size_t i = 0; i < m_textLocalize.size() && i < 2; ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
    for (auto& icon : m_arrLobbyIcon)
        if (UILobbyIcon* i = icon.Get()) i->SetLocalize();
}

void UILobby::OnLanguageChange() {
    SetLocalize();
    if (UIStageProfile* selector = m_UIStageProfile.Get()) selector->OnLanguageChange();
}

void UILobby::SetActive(bool bActive) {
    UIMenuWindow::SetActive(bActive);
    IUITools::SetActive(m_StageBackground, bActive);
    if (!bActive) {
        // A first process stopped with the window leaves no block behind.
        m_bFirstProcessRunning = false;
        IUITools::SetActive(m_objLobbyBlock, false);
        return;
    }
    // Started on every activation; the checks and flags inside coFirstProcess decide whether
    // anything is shown again.
    StartRoutine(coFirstProcess());
}

// Shows the rating prompt, the daily bonus, the welcome bonus and the notice in that order, each
// only if it is due, and waits for one to close before the next is considered. The block stays up
// for the whole sequence, including the frames between two popups. EventUpdateUI at the end brings
// the window in line with whatever was claimed meanwhile.
eng::Routine UILobby::coFirstProcess() {
    // The running flag turns away a second start while the first is still waiting on a popup; two
    // sequences side by side would open popups over each other and the first to end would lift the
    // block.
    if (!m_bFirstProcessEnable || !m_bActive || m_bFirstProcessRunning) co_return;
    m_bFirstProcessRunning = true;
    IUITools::SetActive(m_objLobbyBlock, true);
    // OnOpenRateUs returns null when no prompt is due, and WaitClosed then ends without waiting a
    // frame.
    co_await WaitClosed(OnOpenRateUs());
    PlayerGameInfo* player = Player();
    if (player && IsUnlocked(UnlockContentsType::UCT_DailyBonus) && player->IsRemainDailyBonusReward() &&
        !m_bDailyBonusOpend) {
        // Set before the popup opens, so a later activation does not show it again even if the
        // reward was left unclaimed.
        m_bDailyBonusOpend = true;
        co_await WaitClosed(OpenLobbyPopup(PopupId(GAME_UI_ID::UI_DAILY_BONUS)));
    }
    // Looked up afresh after each wait, since frames have passed and the earlier pointer, or the
    // data behind it, may no longer hold.
    player = Player();
    const GDUserWelcomeBonusInfo* welcome = player ? player->GetUserWelcomeBonusInfo() : nullptr;
    const GameToLobbyType from = player ? player->GetGameToLobby() : GameToLobbyType{};
    // Offered only while a reward is left in an unfinished series, and not right after returning
    // from a trials or champion league game. In those two cases m_bWelcomBonusOpend stays false,
    // so a later activation can still show it.
    if (welcome && IsUnlocked(UnlockContentsType::UCT_WelcomBonus) &&
        from != GameToLobbyType::GTLT_FromTrialsMainGame && from != GameToLobbyType::GTLT_FromChampionLeague &&
        !welcome->IsEndWelcomeBonuse() && welcome->m_bRemainReward && !m_bWelcomBonusOpend) {
        m_bWelcomBonusOpend = true;
        co_await WaitClosed(OpenLobbyPopup(PopupId(GAME_UI_ID::UI_WELCOME_BONUS)));
    }
    player = Player();
    if (player && player->IsShowNotice()) {
        // Cleared before the download starts, so a sequence stopped during the download does not
        // bring the notice up again on the next activation.
        player->SetShowNotice(false);
        // The title images first, so the popup opens with them.
        co_await NoticeImageLoader::coDownloadNoticeImages();
        UIPopup* notice = OpenLobbyPopup(PopupId(GAME_UI_ID::UI_NOTICE));
        if (auto* n = dynamic_cast<UINotice*>(notice)) n->SetInfo();
        co_await WaitClosed(notice);
    }
    IUITools::SetActive(m_objLobbyBlock, false);
    m_bFirstProcessRunning = false;
    if (EventUpdateUI) EventUpdateUI();
}

namespace {
// The home window's re-check of its icons, for the offer popups.
std::function<void()> OpenContentsCallback(UILobby* lobby) {
    eng::Ref<UILobby> self(lobby);
    return [self] {
        if (UILobby* l = self.Get()) l->OnUpdateOpenContents();
    };
}

eng::Vector3 CraftPosition(const eng::Transform* craft) { return craft ? craft->position() : eng::Vector3::zero(); }
}  // namespace

// Common entry for the lobby's popups: opens one by id and gives it its events and data according
// to its concrete type. Events are set before SetInfo in each branch. Types that need other
// arguments, such as the patrol, the stage list and the stage prize, match no branch and are wired
// by the caller through the returned pointer. A failed opening is logged and returns null, which
// the callers' dynamic_cast and WaitClosed both accept.
UIPopup* UILobby::OpenLobbyPopup(int id) {
    GamePopupManager* popups = GamePopupManager::Instance();
    UIPopup* popup = popups ? popups->OpenPopup(id) : nullptr;
    if (!popup) {
        eng::Log::Error("[UILobby] popup " + std::to_string(id) + " could not be opened");
        return nullptr;
    }
    // The first matching type wins, so a new popup class that derives from one tested here has to
    // be placed above it.
    if (auto* challenge = dynamic_cast<UISevenDayChallenge*>(popup)) {
        eng::Ref<UILobby> self(this);
        challenge->SetEvent(
            EventUpdateUI, EventShortCut,
            [self] {
                if (UILobby* lobby = self.Get()) lobby->OnOpenStarterPack();
            },
            [self] {
                if (UILobby* lobby = self.Get()) lobby->OnOpenRateUs();
            });
        challenge->SetInfo();
    } else if (auto* missions = dynamic_cast<UIMission*>(popup)) {
        missions->SetEvent(EventUpdateUI, EventShortCut);
        missions->SetInfo();
    } else if (auto* welcome = dynamic_cast<UIWelcomeBonus*>(popup)) {
        welcome->SetEvent(EventUpdateUI);
        welcome->SetInfo();
    } else if (auto* daily = dynamic_cast<UIDailyBonus*>(popup)) {
        daily->SetEvent(EventUpdateUI);
        daily->SetInfo();
    } else if (auto* membership = dynamic_cast<UIMembership*>(popup)) {
        membership->SetEvent(EventUpdateUI, EventChangeLanguage, EventShortCut);
        membership->SetInfo();
    } else if (auto* gift = dynamic_cast<UIFirstPurchase*>(popup)) {
        gift->SetEvent(EventUpdateUI, OpenContentsCallback(this), EventShortCut);
        // The offer popups also get the window's transform and the craft's current world position,
        // which falls back to zero when the craft's parent is not set.
        gift->SetInfo(transform(), CraftPosition(m_tranPlayerFlight.Get()));
    } else if (auto* pack = dynamic_cast<UIBMContents*>(popup)) {
        pack->SetEvent(EventUpdateUI, OpenContentsCallback(this));
        pack->SetInfo(transform(), CraftPosition(m_tranPlayerFlight.Get()));
    } else if (auto* fund = dynamic_cast<UIGrowthFund*>(popup)) {
        fund->SetEvent(EventUpdateUI, EventChangeLanguage, EventShortCut);
        fund->SetInfo();
    }
    return popup;
}

// Opens the rating prompt for the first table row that qualifies and has not been used yet, and
// returns that popup. Null means nothing was opened: no player or table, rating already done, or
// no row that fits. Callers can pass the result straight to WaitClosed.
UIPopup* UILobby::OnOpenRateUs() {
    PlayerGameInfo* player = Player();
    if (!player || player->IsRateUs(RateUsOpenType::RUOT_Done)) return nullptr;
    const auto* method = QLDataManager::GetMethod();
    const auto* table = method ? method->GetTable(tamrelData::rtDataEnum::TABLE::RateUs) : nullptr;
    if (!table) return nullptr;
    const GDUserGameStageInfo* stage = player->GetUserGameStageInfo();
    const int32_t stageNum = stage && stage->GetDataStage() ? stage->GetDataStage()->m_nStageNum : 0;
    const UserSevenDayChallengeInfo* sevenDay = player->GetUserSevenDayChallengeInfo();
    for (const auto& [index, row] : *table) {
        const auto* rateUs = dynamic_cast<const qlData::rtDataRateUs*>(row);
        if (!rateUs || player->IsRateUs(rateUs->m_eOpenType)) continue;
        // The stage comparison is strict: a condition of 3 is met from stage number 4 on, not at 3
        // itself. Without stage data the number is 0, so a condition of 0 or more is not met. The
        // seven-day rows ask instead whether the reward numbered by the condition has been taken.
        const bool qualifies =
            (rateUs->m_eOpenType == RateUsOpenType::RUOT_StageClear && rateUs->m_nCondition < stageNum) ||
            (rateUs->m_eOpenType == RateUsOpenType::RUOT_SevenDayRewarded && sevenDay &&
             sevenDay->IsRewarded(rateUs->m_nCondition));
        if (!qualifies) continue;
        UIPopup* popup = OpenLobbyPopup(PopupId(GAME_UI_ID::UI_RATE_US));
        if (auto* prompt = dynamic_cast<UIRateUs*>(popup)) prompt->SetInfo(rateUs);
        return popup;
    }
    return nullptr;
}

void UILobby::OnOpenStarterPack() { StartRoutine(coOpenStarterPack()); }

// Records the opening on the server, waits for that request to end and then shows the pack. A pack
// already opened or used ends the routine before anything is sent, so calling this repeatedly is
// harmless once the player's data holds the opening.
eng::Routine UILobby::coOpenStarterPack() {
    PlayerGameInfo* player = Player();
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!player || !client) co_return;
    if (player->IsBMOpen(BMType::BMT_StarterPack) || player->IsBMUse(BMType::BMT_StarterPack)) co_return;
    co_await client->coSendStartPackOpen([](const JsonPtr& data) {
        if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdateGameInfo(data);
    });
    // The pack is offered even when the server did not record its opening.
    UIPopup* popup = OpenLobbyPopup(PopupId(GAME_UI_ID::UI_STARTER_PACK));
    // Given its events here with a third callback that leads on to OnOpenPremiumPack, which makes
    // its own checks before it offers anything.
    if (auto* starter = dynamic_cast<UIStarterPack*>(popup)) {
        eng::Ref<UILobby> self(this);
        starter->SetEvent(EventUpdateUI, OpenContentsCallback(this), [self] {
            if (UILobby* l = self.Get()) l->OnOpenPremiumPack();
        });
    }
    co_await WaitClosed(popup);
}

// Asks the server to open the premium pack and shows the popup only after a successful reply,
// unlike the starter pack. It does nothing once the pack is open or used, or after a request from
// this window has failed.
void UILobby::OnOpenPremiumPack() {
    PlayerGameInfo* player = Player();
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!player || !client || m_bPremiumPackRefused) return;
    if (player->IsBMOpen(BMType::BMT_PremiumPack) || player->IsBMUse(BMType::BMT_PremiumPack)) return;
    const auto& row = QLDataManager::m_dataShopPremiumPack;
    const qlData::rtDataItem* first = row ? row->linkBuyItem : nullptr;
    // The offer depends on the item linked by the shop row: the player must hold at least one of
    // it, so a count of 0 ends here, as does a row without a linked item.
    if (!first || player->GetItemCount(first->m_eItemType, first->Index) == 0) return;
    eng::Ref<UILobby> self(this);
    const bool sent = client->sendPremiumPackOpen(
        [self](const JsonPtr& data) {
            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdateGameInfo(data);
            if (UILobby* l = self.Get()) l->OpenLobbyPopup(PopupId(GAME_UI_ID::UI_PREMIUM_PACK));
        },
        [self](int code, const JsonPtr& error) {
            // Closing the error box closes the last popup, which would offer the pack again at once.
            if (UILobby* l = self.Get()) l->m_bPremiumPackRefused = true;
            GamePopupManager::OnNetworkErrorMessage(code, error ? error->dump() : std::string(), nullptr, nullptr);
        },
        [] { GamePopupManager::HideLoading(); });
    // Shown only when a request really went out, because it is that request's last callback that
    // hides it again.
    if (sent) GamePopupManager::ShowLoading(false);
}

// If the patrol info is still being fetched, this waits frame by frame until the request is
// finished, so the popup is filled from the new data. The waited flag shows the loading cover on
// the first busy frame only and makes sure it is hidden only if it was shown.
eng::Routine UILobby::coClickPatrol(bool bTutorialOpen) {
    bool waited = false;
    while (IsBusy(NetworkPacketDataType::NPDT_GetPatrolInfo)) {
        if (!waited) GamePopupManager::ShowLoading(false);
        waited = true;
        co_await eng::NextFrame{};
    }
    if (waited) GamePopupManager::HideLoading();
    UIPopup* popup = OpenLobbyPopup(PopupId(GAME_UI_ID::UI_PATROL_EARNING));
    if (auto* patrol = dynamic_cast<UIPatrolEarning*>(popup)) {
        // The patrol tutorial opens it without the growth-fund check on closing.
        patrol->SetEvent(EventUpdateUI, EventShortCut, bTutorialOpen ? nullptr : EventGrowthFundUnlock);
        patrol->SetInfo();
    }
}

void UILobby::OnClickChallenge() { StartRoutine(coClickChallenge()); }

eng::Routine UILobby::coClickChallenge() {
    // The title's loading does not fetch the league's records (only the way back from a battle does):
    // the first tap fetches the challenge list, the league counters and the ranking.
    WebNetworkGame* client = WebNetworkGame::Instance();
    // Fetches only when the league challenge is not known yet, so later taps open the popup
    // without a request. The three requests run one after another, because each co_await ends
    // before the next is sent.
    if (!UIChallengeChampionLeague::FindLeagueChallenge() && client) {
        GamePopupManager::ShowLoading(false);
        co_await client->coSendChallengeInfo([](const JsonPtr& data) {
            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->SetChallengeInfo(data);
        });
        // The client is looked up again after each wait, as the instance may have gone in the
        // meantime. A missing client skips the remaining requests but still reaches HideLoading,
        // so the cover does not stay up.
        if ((client = WebNetworkGame::Instance()))
            co_await client->coSendChallengeUserInfo([](const JsonPtr& data) {
                if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdateGameInfo(data);
            });
        if ((client = WebNetworkGame::Instance()))
            co_await client->coSendGetRankChampionLeague([](const JsonPtr& data) {
                if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->SetRankChampionLeagueInfo(data);
            });
        GamePopupManager::HideLoading();
    }
    // Tried even if a request above failed; without a league challenge to open, the tap ends in a
    // warning.
    if (!UIChallengeChampionLeague::Open(EventUpdateUI, EventShortCut))
        eng::Log::Warning("[UILobby] no champion league in the challenge list");
}

void UILobby::OnClickDailyBonus() { OpenLobbyPopup(PopupId(GAME_UI_ID::UI_DAILY_BONUS)); }
void UILobby::OnClickMission() { OpenLobbyPopup(PopupId(GAME_UI_ID::UI_MISSION)); }
void UILobby::OnClickMembership() { OpenLobbyPopup(PopupId(GAME_UI_ID::UI_MEMBERSHIP)); }
void UILobby::OnClickWelcomeBonus() { OpenLobbyPopup(PopupId(GAME_UI_ID::UI_WELCOME_BONUS)); }
void UILobby::OnClickSevenDayChallenge() { OpenLobbyPopup(PopupId(GAME_UI_ID::UI_SEVEN_DAY_CHALLENGE)); }
void UILobby::OnClickFirstPurchase() { OpenLobbyPopup(PopupId(GAME_UI_ID::UI_FIRST_PURCHASE)); }
void UILobby::OnClickStarterPack() { OpenLobbyPopup(PopupId(GAME_UI_ID::UI_STARTER_PACK)); }
void UILobby::OnClickPremiumPack() { OpenLobbyPopup(PopupId(GAME_UI_ID::UI_PREMIUM_PACK)); }
void UILobby::OnClickGrowthFund() { OpenLobbyPopup(PopupId(GAME_UI_ID::UI_GROWTH_FUND)); }

// Each known kind returns from its own case, so only a kind without a case reaches the error
// below. A new icon kind needs a case here or its tap does nothing but log.
void UILobby::OnClickLobbyIcon(LobbyIconType eType) {
    switch (eType) {
        case LobbyIconType::LIT_DailyBonus: OnClickDailyBonus(); return;
        case LobbyIconType::LIT_Mission: OnClickMission(); return;
        case LobbyIconType::LIT_Patrol: OnClickPatrol(false); return;
        case LobbyIconType::LIT_Membership: OnClickMembership(); return;
        case LobbyIconType::LIT_StagePrize: OnClickStagePrize(); return;
        case LobbyIconType::LIT_WelcomBonus: OnClickWelcomeBonus(); return;
        case LobbyIconType::LIT_SevenDayChallenge: OnClickSevenDayChallenge(); return;
        case LobbyIconType::LIT_FirstPurchase: OnClickFirstPurchase(); return;
        case LobbyIconType::LIT_StarterPack: OnClickStarterPack(); return;
        case LobbyIconType::LIT_PremiumPack: OnClickPremiumPack(); return;
        case LobbyIconType::LIT_GrowthFund: OnClickGrowthFund(); return;
        case LobbyIconType::LIT_Challenge: OnClickChallenge(); return;
        default: break;
    }
    eng::Log::Error("[UILobby] icon kind " + std::to_string(static_cast<int32_t>(eType)) + " opens nothing");
}

void UILobby::OnUpdateOpenContents() {
    for (auto& icon : m_arrLobbyIcon)
        if (UILobbyIcon* i = icon.Get()) i->OnUpdateOpen();
}

// The step that makes room: the stack holding the matching icon counts it while it is still hidden
// and tweens its neighbours apart. Stacks without a match settle on the slots of their shown
// icons.
void UILobby::OnUnlockContentsSort(UnlockContentsType eType) {
    for (auto& column : m_arrUIContentsSort)
        if (UIContentsSort* c = column.Get()) c->OnUnlockContentsSort(eType);
    if (UIUnderContentsSort* row = m_UIUnderContentsSort.Get()) row->OnUnlockContentsSort(eType);
}

// The counterpart of OnUnlockContentsSort, which puts the matching icon itself on its slot without
// a tween. Stacks without a match are left untouched.
void UILobby::SortUnlockContentsOpen(UnlockContentsType eType) {
    for (auto& column : m_arrUIContentsSort)
        if (UIContentsSort* c = column.Get()) c->OnSortUnlockContentsOpen(eType);
    if (UIUnderContentsSort* row = m_UIUnderContentsSort.Get()) row->OnSortUnlockContentsOpen(eType);
}

// LIT_MAX is a bound, not an icon, so that value and anything outside the range is reported and
// gives null. A valid kind that simply has no icon in the window gives null without a message, so
// callers must check the result.
UILobbyIcon* UILobby::GetUILobbyIcon(LobbyIconType eType) const {
    const auto value = static_cast<int32_t>(eType);
    if (value < 0 || value >= static_cast<int32_t>(LobbyIconType::LIT_MAX)) {
        eng::Log::Warning("[UILobby] icon kind " + std::to_string(value) + " is not a lobby icon");
        return nullptr;
    }
    for (const auto& icon : m_arrLobbyIcon)
        if (UILobbyIcon* i = icon.Get(); i && i->GetLobbyIconType() == eType) return i;
    return nullptr;
}

UILobbyIcon* UILobby::GetUnlockContentsItem(UnlockContentsType eType) const {
    for (const auto& icon : m_arrLobbyIcon)
        if (UILobbyIcon* i = icon.Get(); i && i->GetUnlockContentsType() == eType) return i;
    return nullptr;
}

// Falls back to the window's own transform when there is no patrol icon, so callers still get a
// position to aim at.
eng::Transform* UILobby::GetPatrolIconTransform() const {
    UILobbyIcon* patrol = GetUILobbyIcon(LobbyIconType::LIT_Patrol);
    return patrol ? patrol->transform() : transform();
}

// The tapped stage is not passed on. The list gets OnChangeStage as its callback, so a choice made
// there updates this window in the same way as one made in the selector.
void UILobby::OnClickStage(const qlData::rtDataStage*) {
    UIPopup* popup = OpenLobbyPopup(PopupId(GAME_UI_ID::UI_STAGE_LIST));
    if (auto* list = dynamic_cast<UIStageList*>(popup)) {
        eng::Ref<UILobby> self(this);
        list->SetEvent(
            [self](const qlData::rtDataStage* stage, bool fade) {
                if (UILobby* lobby = self.Get()) lobby->OnChangeStage(stage, fade);
            },
            EventUpdateUI, EventChangeLanguage, EventShortCut);
        list->SetInfo();
    }
}

void UILobby::OnClickStagePrize() {
    UIPopup* popup = OpenLobbyPopup(PopupId(GAME_UI_ID::UI_STAGE_PRIZE));
    if (auto* prize = dynamic_cast<UIStagePrize*>(popup)) {
        prize->EventUpdateUI = EventUpdateUI;
        const PlayerGameInfo* player = Player();
        prize->SetInfo(player ? player->GetUserGameStageInfo() : nullptr);
    }
}

// Applies a stage choice from the selector or the stage list: the background, the player's
// selected stage and mode info, then the selector's display. A null stage is ignored and leaves
// the current choice in place.
void UILobby::OnChangeStage(const qlData::rtDataStage* dataStage, bool bFadeChange) {
    if (!dataStage) return;
    (void)bFadeChange;
    IUITools::SetSpriteAtlas(m_StageBackground, dataStage->m_strThumbnail);
    if (PlayerGameInfo* player = Player()) {
        player->SetSelectedStageData(dataStage);
        player->OnChangeModeInfo(dataStage);
    }
    if (UIStageProfile* selector = m_UIStageProfile.Get()) selector->OnChangeStage(dataStage);
}

void UILobby::OnClickStageGameStart() {
    // The mode info is set again from the selected stage right before the start event, so the game
    // starts with that stage's mode even if the info was changed since the choice was made.
    if (PlayerGameInfo* player = Player(); player && player->GetSelectedStageData())
        player->OnChangeModeInfo(player->GetSelectedStageData());
    if (EventStageGameStart) EventStageGameStart();
}

// ---- the per-frame bonus polls ----

void UILobby::OnUpdate() {
    PollDailyBonus();
    PollWelcomeBonus();
}

// Fetches new daily bonus data once the next reward time has passed on the server's clock. Nothing
// is sent while the content is locked, the same request is under way, the poll is still waiting
// after its last result, or the daily popup is open; in the last case the request follows after
// the popup closes.
void UILobby::PollDailyBonus() {
    PlayerGameInfo* player = Player();
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!player || !client || !IsUnlocked(UnlockContentsType::UCT_DailyBonus)) return;
    if (IsBusy(NetworkPacketDataType::NPDT_GetDailyBonusInfo) || !m_DailyBonusPoll.IsReady(RealNow())) return;
    const eng::DateTime due = player->GetDailyBonusNextRewardTime();
    if (ServerUtcNow() < due || IsPopupOpen(PopupId(GAME_UI_ID::UI_DAILY_BONUS))) return;
    eng::Ref<UILobby> self(this);
    // Tells the closing callback whether the success callback ran. It is shared because both
    // callbacks outlive this function and each holds its own copy of the pointer.
    auto ok = std::make_shared<bool>(false);
    const bool sent = client->sendGetDailyBonusInfo(
        [self, ok](const JsonPtr& data) {
            *ok = true;
            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdateGameInfo(data);
            if (UILobby* l = self.Get(); l && l->EventUpdateUI) l->EventUpdateUI();
        },
        nullptr,
        [self, ok] {
            GamePopupManager::HideLoading();
            const PlayerGameInfo* p = PlayerGameInfo::Instance();
            // Passes on two facts: whether a reply arrived and whether it moved the reward time
            // into the future. If the time was 10:00 and it is now 10:00:05, a reply with
            // tomorrow's time gives true and true, while one that leaves 10:00 gives true and
            // false, so a fruitless success can be told from a real one.
            if (UILobby* l = self.Get())
                l->m_DailyBonusPoll.OnResult(*ok, p && ServerUtcNow() < p->GetDailyBonusNextRewardTime(), RealNow());
        });
    if (sent) GamePopupManager::ShowLoading(false);
}

// The welcome bonus counterpart of PollDailyBonus. It runs without a loading cover and does not
// hold back while its popup is open, as the reply updates that popup directly. A finished series
// ends the polling for good as long as the data says so.
void UILobby::PollWelcomeBonus() {
    PlayerGameInfo* player = Player();
    WebNetworkGame* client = WebNetworkGame::Instance();
    const GDUserWelcomeBonusInfo* welcome = player ? player->GetUserWelcomeBonusInfo() : nullptr;
    if (!welcome || !client || welcome->IsEndWelcomeBonuse()) return;
    if (IsBusy(NetworkPacketDataType::NPDT_GetWelcomeBonusInfo) || !m_WelcomeBonusPoll.IsReady(RealNow())) return;
    const eng::DateTime due = welcome->m_dateNextRewardAt;
    if (ServerUtcNow() < due) return;
    eng::Ref<UILobby> self(this);
    auto ok = std::make_shared<bool>(false);
    client->sendGetWelcomeBonusInfo(
        [self, ok](const JsonPtr& data) {
            *ok = true;
            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdateWelcomeBonuseInfo(data);
            if (UILobby* l = self.Get(); l && l->EventUpdateUI) l->EventUpdateUI();
            // A day that opened while the popup is up plays its opening there.
            if (GamePopupManager* popups = GamePopupManager::Instance())
                for (UIPopup* open : popups->GetOpenedPopup())
                    if (auto* w = dynamic_cast<UIWelcomeBonus*>(open)) w->OnPlayAniRewardOpen();
        },
        nullptr,
        [self, ok] {
            const PlayerGameInfo* p = PlayerGameInfo::Instance();
            const GDUserWelcomeBonusInfo* w = p ? p->GetUserWelcomeBonusInfo() : nullptr;
            // A series that has ended counts as settled too, since it may have no later reward
            // time to move to; without that test the last reply would look fruitless.
            if (UILobby* l = self.Get())
                l->m_WelcomeBonusPoll.OnResult(
                    *ok, w && (w->IsEndWelcomeBonuse() || ServerUtcNow() < w->m_dateNextRewardAt), RealNow());
        });
}
