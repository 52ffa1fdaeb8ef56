/*
 * Runs the patrol popup: shows accrued time, rates and rewards, sends the claim, and opens the
 * quick patrol popup. SetInfo fills the window from PlayerGameInfo, while Update refreshes the
 * time and the claim's look each frame through UpdateTime. Replies to requests are first written
 * to PlayerGameInfo and then shown, so the window reads its state from there. Rewards from a claim
 * and from the quick popup both end in RewardEffect, whose routine waits for the reward popup to
 * close before it starts the flights. SetEvent has to run before the player can act, since its
 * callbacks are handed on to the flights and the quick popup.
 */
#include "Script/Lobby/Patrol/UIPatrolEarning.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GlobalFunction.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Common/UIItem.h"
#include "Script/Common/UIMessageBoxGame.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Patrol/PatrolRules.h"
#include "Script/Lobby/Patrol/UIPatrolEarningList.h"
#include "Script/Lobby/Patrol/UIPatrolQuickEarning.h"
#include "Script/Network/NetworkPacketDataType.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/TimeManager.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

namespace {
using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;
using tamrelData::CommDefine::MembershipAbilityType;
using tamrelData::CommDefine::TutorialType;
using tamrelData::CommDefine::UnlockContentsType;

constexpr float kStartRadius = 100, kFlyDelay = 0.1f, kFlyTime = 0.8f, kStartScale = 1.1f, kEndScale = 1.0f,
                kAngleRate = 0.4f;

std::string Localize(const char* key) { return TamrelDataManager::ToLocalize(key); }

// Falls back to stage 1 when the player has no stage info or its data row is missing, so the rates
// can still be worked out.
int32_t CurrentStageNum(const PlayerGameInfo& player) {
    const GDUserGameStageInfo* stage = player.GetUserGameStageInfo();
    return stage && stage->GetDataStage() ? stage->GetDataStage()->m_nStageNum : 1;
}

// Sends one flight for each gained item that has a target in the top bar: experience, ruby or
// gold, with free and paid kinds treated alike. Other items are passed over. The update callback
// goes along with each flight, and is called directly at the end only if none was started.
void ShowFlights(const std::vector<ChangeItemInfo>& items, const std::function<void()>& updateUI) {
    UIGetItemManager* flights = UIGetItemManager::Instance();
    bool flew = false;
    for (const ChangeItemInfo& item : items) {
        const qlData::rtDataItem* row = FindItemRow(item.nIndex);
        // Changes of zero or less are skipped, so an item that was spent, say a count of -5, never
        // flies.
        if (!row || item.lCount <= 0) continue;
        GetItemType kind{};
        GetItemTargetType target{};
        // A row that is not a currency gives null here and so CT_None, which matches neither
        // currency branch below.
        const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(row);
        const CurrencyType ct = currency ? currency->m_eCurrencyType : CurrencyType::CT_None;
        if (row->m_eItemType == ItemType::IT_Exp) {
            kind = GetItemType::GIT_Exp;
            target = GetItemTargetType::GITT_LobbyTopInfoExp;
        } else if (ct == CurrencyType::CT_Ruby || ct == CurrencyType::CT_RubyFree) {
            kind = GetItemType::GIT_Ruby;
            target = GetItemTargetType::GITT_LobbyTopInfoRuby;
        } else if (ct == CurrencyType::CT_Gold || ct == CurrencyType::CT_GoldFree) {
            kind = GetItemType::GIT_Gold;
            target = GetItemTargetType::GITT_LobbyTopInfoGold;
        } else {
            continue;
        }
        // Leaves the loop with flew still false, so the callback below runs in place of the
        // flights.
        if (!flights) break;
        flew = true;
        flights->OnShowGetItems(kind, target, row->m_strIconName, item.lCount, updateUI, eng::Vector3{0, 0, 0},
                                patrol::SplitSize(item.lCount), kStartRadius, kFlyDelay, kFlyTime, kStartScale,
                                kEndScale, kAngleRate);
    }
    // Nothing flies (or no manager): the lobby still shows the new balances.
    if (!flew && updateUI) updateUI();
}
}  // namespace

int UIPatrolEarning::GetPopupID() { return PopupId(GAME_UI_ID::UI_PATROL_EARNING); }

void UIPatrolEarning::SetLocalize() {
    // The fixed labels, in the order the template lists them.
    static const char* const keys[] = {"$strKey_Patrol_Earning_TItle",
                                       "$strKey_Patrol_Earning_Notice",
                                       "$strKey_Patrol_Earning_MaxTime",
                                       "$strKey_Patrol_Quick_Earning",
                                       "$strKey_Patrol_Quick_Earning",
                                       "$strKey_UI_Claim",
                                       "$strKey_UI_Claim",
                                       "$strKey_UI_TapToClose"};
    // Stops at the shorter of the two lists, so a label without a key keeps its text and a key
    // without a label is ignored.
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], Localize(keys[i]));
}

// Replaces all three callbacks at once; an empty one is allowed, as they are tested before being
// called here.
void UIPatrolEarning::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                               std::function<void()> evtGrowthFundUnlock) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventShortCut = std::move(evtShortCut);
    EventGrowthFundUnlock = std::move(evtGrowthFundUnlock);
}

// Fills the window from the player's current data. It may be called again at any time: OnUpdateUI
// and RewardEffect both do so.
void UIPatrolEarning::SetInfo() {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    // Must be read before UpdateTime, which does nothing while this flag is false.
    m_bTutorialComplete = player->IsTutorialComplete(TutorialType::TT_Patrol);
    UpdateTime();
    const int32_t stage = CurrentStageNum(*player);
    // One membership bonus serves both rates, and the tiles add the same ability to their counts,
    // so the rates and the list agree.
    const int64_t bonus = player->GetMembershipAbility(MembershipAbilityType::MAT_PatrolGoldAndExp);
    const std::string format = Localize("$strKey_Patrol_Earning_RewardCount");
    if (eng::RichTextLabel* gold = m_textGoldCount.Get())
        gold->SetText(
            TamrelFunction::Format(format, patrol::RateText(GlobalFunction::GetPatrolGoldCount(stage, 60), bonus)));
    if (eng::RichTextLabel* exp = m_textExpCount.Get())
        exp->SetText(
            TamrelFunction::Format(format, patrol::RateText(GlobalFunction::GetPatrolExpCount(stage, 60), bonus)));
    // A null list from the player leaves the tiles as they were; an empty one hides them.
    if (UIPatrolEarningList* list = m_UIPatrolEarningList.Get()) list->SetInfo(player->GetPatrolNormalRewardList());
    UpdatePatrolQuickButton();
}

// Three cases. Locked: neither quick look shows and the claim is centred at x 0. Unlocked with an
// advert or energy run left: the on look shows and the claim moves to x 150. Unlocked with none
// left: the off look shows, with the claim at 150 as well. One kind is enough, so 0 energy and 1
// advert still count as remaining.
void UIPatrolEarning::UpdatePatrolQuickButton() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    const bool unlocked = player->IsUnlockContents(UnlockContentsType::UCT_QuickPatrol);
    const bool remain = player->GetPatrolQuickEnergyCount() > 0 || player->GetPatrolQuickAdsCount() > 0;
    IUITools::SetActive(m_objBtnQuickEarningOn, unlocked && remain);
    IUITools::SetActive(m_objBtnQuickEarningOff, unlocked && !remain);
    // Both claim looks are moved, hidden or not, so the claim does not jump when UpdateTime swaps
    // them.
    const eng::Vector2 at{unlocked ? kClaimXWithQuick : 0.0f, kClaimY};
    for (auto* look : {m_rectTranClameOn.Get(), m_rectTranClameOff.Get()})
        if (look) eng::UIRect::Of(look)->SetAnchoredPosition(at);
}

void UIPatrolEarning::Update() {
    UIPopup::Update();
    UpdateTime();
}

// Turns the time since the patrol's start into the accrued text, the countdown and the claim's
// look, by the rules in patrol::Accrue. The tutorial check comes first because this runs each
// frame and would otherwise overwrite the fixed content of SetTutorialPatrolItem. The flag starts
// false, so nothing happens before the first SetInfo either.
void UIPatrolEarning::UpdateTime() {
    if (!m_bTutorialComplete) return;
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const TimeManager* clock = TimeManager::Instance();
    if (!player || !clock) return;
    const double d = (clock->GetCurUtcTime() - player->GetPatrolNormalStartTime()).TotalSeconds();
    const auto* list = player->GetPatrolNormalRewardList();
    // Whether anything has accrued is passed along with the time, since time alone does not open
    // the claim. A null list counts as empty.
    const patrol::AccrueView view = patrol::Accrue(d, list && !list->empty());
    switch (view.text) {
        case patrol::AccrueView::Text::MaxTime:
            IUITools::SetLabelText(m_textAccrueTime, Localize("$strKey_Patrol_Earning_ReachedMaxTime"));
            break;
        case patrol::AccrueView::Text::Accrue:
            IUITools::SetLabelText(m_textAccrueTime,
                                   TamrelFunction::Format(Localize("$strKey_Patrol_Earning_AccrueTime"),
                                                          UIFunction::FormatRemainTimeDefault(d)));
            break;
        case patrol::AccrueView::Text::Empty: IUITools::SetLabelText(m_textAccrueTime, ""); break;
    }
    // Stands before the early return below, so the quick patrol refresh is still checked on frames
    // that leave the claim alone.
    CheckQuickRefresh();
    // With keepClaim set, the countdown and both claim looks stay as they were last drawn.
    if (view.keepClaim) return;
    // At zero or below the label is blanked, so no countdown of zero is shown.
    IUITools::SetLabelText(m_textRemaingNextEarningTime,
                           view.remainSeconds > 0 ? UIFunction::FormatRemainTimeDefault(view.remainSeconds) : "");
    IUITools::SetActive(m_rectTranClameOn, view.claimOn);
    IUITools::SetActive(m_rectTranClameOff, !view.claimOn);
}

// Asks for new quick patrol data once the refresh time has come. It is reached each frame, so the
// flag set after a successful send keeps later frames from sending again; a request that could not
// be sent leaves it false and is tried on the next frame.
void UIPatrolEarning::CheckQuickRefresh() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const TimeManager* clock = TimeManager::Instance();
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (m_bRefreshPatrolQuick || !player || !clock || !client) return;
    if (!player->IsUnlockContents(UnlockContentsType::UCT_QuickPatrol)) return;
    // Goes on from the very second of the refresh: 1 second left returns, 0 sends.
    if ((player->GetPatrolQuickRefreshTime() - clock->GetCurUtcTime()).TotalSeconds() > 0) return;
    eng::Ref<UIPatrolEarning> self(this);
    // The reply updates the player's data even if the popup has gone; only the UI callback needs
    // the popup alive.
    const bool sent = client->sendGetPatrolQuickInfo(
        [self](const JsonPtr& data) {
            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdatePatrolQuickInfo(data);
            if (UIPatrolEarning* popup = self.Get(); popup && popup->EventUpdateUI) popup->EventUpdateUI();
        },
        {}, [] { GamePopupManager::HideLoading(); });
    if (sent) {
        m_bRefreshPatrolQuick = true;
        GamePopupManager::ShowLoading(true);
    }
}

// Sends the claim. The tap is dropped while a patrol info request is still under way.
void UIPatrolEarning::OnClickClaimOn() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || client->IsDoingNetworkDataPacket(static_cast<int>(NetworkPacketDataType::NPDT_GetPatrolInfo)))
        return;
    eng::Ref<UIPatrolEarning> self(this);
    // The reply is stored before RewardEffect runs, because that begins with SetInfo, which reads
    // the start time and reward list back from the player.
    const bool sent = client->sendGetPatrolReward(
        [self](const JsonPtr& data) {
            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdatePatrolNormalInfo(data);
            if (UIPatrolEarning* popup = self.Get()) popup->RewardEffect(data);
        },
        {}, [] { GamePopupManager::HideLoading(); });
    if (sent) GamePopupManager::ShowLoading(false);
}

void UIPatrolEarning::OnClickClaimOff() {
    GamePopupManager::OnToastMessage(Localize("$strKey_Patrol_Earning_NotEnoughTime"), ToastMessageType::TMT_Center);
}

void UIPatrolEarning::OnClickPatrolQuickOff() {
    GamePopupManager::OnToastMessage(Localize("$strKey_Patrol_Quick_Earning_NotRemain"), ToastMessageType::TMT_Center);
}

// Fetches the quick patrol data first and opens the popup from the reply, so its counts and
// rewards are current when it appears.
void UIPatrolEarning::OnClickPatrolQuickOn() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    eng::Ref<UIPatrolEarning> self(this);
    const bool sent = client->sendGetPatrolQuickInfo(
        [self](const JsonPtr& data) {
            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdatePatrolQuickInfo(data);
            UIPatrolEarning* popup = self.Get();
            GamePopupManager* popups = GamePopupManager::Instance();
            if (!popup || !popups) return;
            // The cast gives null both when no popup was opened and when it is of another type.
            auto* quick =
                dynamic_cast<UIPatrolQuickEarning*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_PATROL_QUICK_EARNING)));
            if (!quick) return;
            // The quick popup does not show its own reward: it hands the reply back to this popup
            // through the second callback, which does nothing if this popup is gone by then.
            quick->SetEvent(
                popup->EventUpdateUI,
                [self](const JsonPtr& reply) {
                    if (UIPatrolEarning* p = self.Get()) p->RewardEffect(reply);
                },
                popup->EventShortCut);
            quick->SetInfo();
        },
        {}, [] { GamePopupManager::HideLoading(); });
    if (sent) GamePopupManager::ShowLoading(false);
}

// Redraws the window, then applies the reply to the player; the item changes this returns are what
// the routine shows.
void UIPatrolEarning::RewardEffect(const JsonPtr& data) {
    SetInfo();
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    StartRoutine(coRewardEffect(player->UpdateGameInfo(data)));
}

// The items are taken by value because the routine goes on after its caller has returned, and a
// reference could dangle. The closed flag is shared for a like reason: the reward popup's callback
// may outlive the routine.
eng::Routine UIPatrolEarning::coRewardEffect(std::vector<ChangeItemInfo> items) {
    auto closed = std::make_shared<bool>(false);
    // When no reward popup opens, its callback cannot be counted on, so the flag is set here;
    // otherwise the loop below would wait for ever.
    if (!GamePopupManager::OnRewardItem(
            items, [closed] { *closed = true; }, true))
        *closed = true;
    while (!*closed) co_await eng::NextFrame{};
    UIScreenBlock* block = UIScreenBlock::Instance();
    if (block) block->Show();
    ShowFlights(items, EventUpdateUI);
    if (block) block->Hide();
}

// Call it after SetInfo, which would replace the list with the player's own. The 600 seconds shown
// and the open claim are fixed, whatever has really accrued, and they last because UpdateTime
// returns early until the tutorial is complete.
void UIPatrolEarning::SetTutorialPatrolItem() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (UIPatrolEarningList* list = m_UIPatrolEarningList.Get(); list && player)
        list->SetInfo(player->GetTutorialPatrolRewardItemInfo());
    IUITools::SetLabelText(m_textAccrueTime, TamrelFunction::Format(Localize("$strKey_Patrol_Earning_AccrueTime"),
                                                                    UIFunction::FormatRemainTimeDefault(600.0)));
    IUITools::SetLabelText(m_textRemaingNextEarningTime, "");
    IUITools::SetActive(m_rectTranClameOn, true);
    IUITools::SetActive(m_rectTranClameOff, false);
}

// Null once the claim object is gone, so callers have to check.
eng::Transform* UIPatrolEarning::GetPatrolClameOnTransform() const {
    eng::SceneObject* claim = m_rectTranClameOn.Get();
    return claim ? claim->transform() : nullptr;
}

// The growth fund callback waits for the closing animation to end, so whatever it shows comes
// after this popup.
void UIPatrolEarning::CloseAnimationComplete() {
    if (EventGrowthFundUnlock) EventGrowthFundUnlock();
}
