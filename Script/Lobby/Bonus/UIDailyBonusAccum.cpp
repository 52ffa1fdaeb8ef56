/*
 * Shows the accumulated login rewards as chests along a gauge and runs the claim of today's chest.
 * The track picks the rows of the current window and gives one to each chest, which turns its row
 * and the day count into the flags that decide what a tap does. The reply to a claim starts a
 * coroutine that updates the player, plays the opening and then calls back for a refresh and the
 * reward popup. SetEvent has to run before the first tap.
 */
#include "Script/Lobby/Bonus/UIDailyBonusAccum.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Bonus/BonusRules.h"
#include "Script/Lobby/Bonus/UIDailyBonusDay.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

// ---- chest ----

void UIDailyBonusAccumItem::SetInfo(const qlData::rtDataDailyBonus* row, int32_t accumulatedDays, bool claimable) {
    m_dataDailyBonus = row;
    // A refresh can arrive while an earlier clip is still playing; it is stopped here, and the
    // ready clip starts again below only for today's unclaimed chest.
    if (eng::Animation* ani = m_ani.Get()) ani->Stop();
    if (!row) return;
    const bonus::DailySlotState state = bonus::DailySlotStateOf(row->m_nRewardDay, accumulatedDays, claimable);
    m_bBeforeReward = state.before;
    m_bTodayReward = state.today;
    m_bNextReward = state.next;
    m_bRewarded = state.claimed;
    IUITools::SetActive(m_objRewarded, m_bRewarded);
    IUITools::SetActive(m_objReward, !m_bRewarded);
    IUITools::SetActive(m_objReadyEffect, m_bTodayReward && !m_bRewarded);
    IUITools::SetActive(m_objOpenEffect, false);
    IUITools::SetLabelText(m_textDayNumber, std::to_string(row->m_nRewardDay));
    if (m_bTodayReward && !m_bRewarded)
        if (eng::Animation* ani = m_ani.Get()) ani->Play("Daily_Chest_Ready");
}

void UIDailyBonusAccumItem::OnClickDailyBonusAccumReward() {
    PlayDailyButtonSound();
    if (!m_dataDailyBonus || m_bRewarded) return;
    if (m_bTodayReward) {
        WebNetworkGame* client = WebNetworkGame::Instance();
        if (!client) return;
        eng::Ref<UIDailyBonusAccumItem> self(this);
        const bool sent = client->sendGetDailyBonusAccumReward(
            [self](const JsonPtr& data) {
                // The reply is applied to the player even if the chest is gone by then, so only
                // the effect is lost.
                if (UIDailyBonusAccumItem* chest = self.Get())
                    chest->StartRoutine(chest->coClaimEffect(data));
                else if (PlayerGameInfo* player = PlayerGameInfo::Instance())
                    player->UpdateGameInfo(data);
            },
            nullptr, [] { GamePopupManager::HideLoading(); });
        // Loading is shown only when the request went out, since hiding it is left to that
        // request's callback.
        if (sent) GamePopupManager::ShowLoading(false);
        return;
    }
    if (!m_bNextReward || !EventOpenItemDescription) return;
    // Index 0 exists even for a row without rewards; its item is then null and no tooltip opens.
    const DailyReward first = DailyRewardsOf(*m_dataDailyBonus)[0];
    if (!first.item) return;
    eng::Vector3 at = transform()->position();
    at.y += 0.27f;
    EventOpenItemDescription(first.item->Index, first.count, at, true);
}

eng::Routine UIDailyBonusAccumItem::coClaimEffect(JsonPtr reply) {
    if (EventScreenBlock) EventScreenBlock(true);
    std::vector<ChangeItemInfo> gained;
    // The player is updated before anything is redrawn, because the popup's SetInfo reads the
    // counts and claim flags from there. Without a player the list stays empty and the effect
    // still runs.
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) gained = player->UpdateGameInfo(reply);
    m_bRewarded = true;
    IUITools::SetActive(m_objReadyEffect, false);
    IUITools::SetActive(m_objOpenEffect, true);
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Daily_Chest_Open");
    co_await eng::WaitSeconds(0.25f);
    IUITools::SetActive(m_objReward, false);
    IUITools::SetActive(m_objRewarded, true);
    if (EventUpdateUI) EventUpdateUI();
    // The close callback shuts the daily bonus only when no reward remains, so the other track can
    // still be claimed.
    GamePopupManager::OnRewardItem(gained, EventCloseDailyBonusPopup, false);
    co_await eng::WaitSeconds(0.1f);
    if (EventScreenBlock) EventScreenBlock(false);
}

// ---- track ----

void UIDailyBonusAccum::SetEvent(const std::function<void()>& evtUpdateUI,
                                 const ItemDescriptionOpener& evtOpenItemDescription,
                                 const std::function<void()>& evtClose,
                                 const std::function<void(bool)>& evtScreenBlock) {
    for (auto& slot : m_arrUIDailyBonusAccumItem) {
        UIDailyBonusAccumItem* chest = slot.Get();
        if (!chest) continue;
        chest->EventUpdateUI = evtUpdateUI;
        chest->EventOpenItemDescription = evtOpenItemDescription;
        chest->EventCloseDailyBonusPopup = evtClose;
        chest->EventScreenBlock = evtScreenBlock;
    }
}

// Leaving out the start day keeps neighbouring windows from sharing a row: with 10 and 20, day 10
// is skipped and day 20 taken.
void UIDailyBonusAccum::InitData(int32_t start, int32_t end) {
    m_listDataDailyBonus.clear();
    for (const qlData::rtDataDailyBonus* row : QLDataManager::m_listDailyBonusAccrueReward)
        if (row && start < row->m_nRewardDay && row->m_nRewardDay <= end) m_listDataDailyBonus.push_back(row);
}

void UIDailyBonusAccum::SetInfo(int32_t accumulatedDays, bool claimable) {
    const bonus::AccumWindow window = bonus::AccumWindowOf(accumulatedDays);
    InitData(window.start, window.end);
    // With no rows the track keeps the label, gauge and chests it showed before.
    if (m_listDataDailyBonus.empty()) return;
    IUITools::SetLabelText(m_textAccrueDayNumber, std::to_string(accumulatedDays));
    IUITools::SetFillAmount(m_imgGauge, window.gauge);
    for (size_t i = 0; i < m_arrUIDailyBonusAccumItem.size(); ++i) {
        UIDailyBonusAccumItem* chest = m_arrUIDailyBonusAccumItem[i].Get();
        if (!chest) continue;
        const bool has = i < m_listDataDailyBonus.size();
        IUITools::SetActive(chest, has);
        if (!has) continue;
        chest->SetInfo(m_listDataDailyBonus[i], accumulatedDays, claimable);
        if (m_fGaugeWidth > 0) {
            // The chest's share of the ten-day window: with a start of 10 and a width of 400, day
            // 13 gives 0.3 and x = -200 + 120 = -80, while day 20 lands on the right end at 200.
            // This needs x = 0 to be the middle of the gauge.
            const float share = static_cast<float>(m_listDataDailyBonus[i]->m_nRewardDay - window.start) / 10.0f;
            const eng::Vector3 at = chest->GetLocalPosition();
            chest->SetLocalPosition({-m_fGaugeWidth / 2 + m_fGaugeWidth * share, at.y, 0});
        }
    }
}
