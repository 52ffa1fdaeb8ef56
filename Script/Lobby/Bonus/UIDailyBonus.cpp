/*
 * Feeds the daily bonus popup from the player's bonus info and routes what happens in its two
 * tracks back to it. SetEvent hands both tracks the same four callbacks, and SetInfo pushes the
 * counts and claim flags down to them. Update runs the countdown and closes the popup at zero,
 * while a claim closes it through OnCloseDailyBonusPopup. The popup keeps no copy of the bonus
 * state; the methods that need it read it again from PlayerGameInfo.
 */
#include "Script/Lobby/Bonus/UIDailyBonus.h"

#include "Script/Common/UIFunction.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"
#include "platform/UI.h"

namespace {
const GDUserDailyBonusInfo* DailyInfo() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetUserDailyBonusInfo() : nullptr;
}
}  // namespace

void UIDailyBonus::SetLocalize() {
    const char* keys[] = {"$strKey_Daily_Bonus", "$strKey_Daily_Bonus_Day"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIDailyBonus::SetEvent(const std::function<void()>& evtUpdateUI) {
    // The slots keep these callbacks and may run them after the popup is gone, so the three
    // lambdas look it up through the Ref and do nothing when it is null.
    eng::Ref<UIDailyBonus> self(this);
    ItemDescriptionOpener tooltip = [self](int32_t item, int32_t count, const eng::Vector3& at, bool image) {
        if (UIDailyBonus* p = self.Get()) UIFunction::OnOpenItemDescription(item, count, p->transform(), at, image);
    };
    auto close = [self] {
        if (UIDailyBonus* p = self.Get()) p->OnCloseDailyBonusPopup();
    };
    auto block = [self](bool on) {
        if (UIDailyBonus* p = self.Get()) p->SetScreenBlock(on);
    };
    if (UIDailyBonusAccum* accum = m_UIDailyBonusAccum.Get()) accum->SetEvent(evtUpdateUI, tooltip, close, block);
    if (UIDailyBonusDay* day = m_UIDailyBonusDay.Get()) day->SetEvent(evtUpdateUI, tooltip, close, block);
}

void UIDailyBonus::SetInfo() {
    SetLocalize();
    const GDUserDailyBonusInfo* info = DailyInfo();
    if (!info) return;
    if (UIDailyBonusAccum* accum = m_UIDailyBonusAccum.Get())
        accum->SetInfo(info->m_nDailyBonusAccumCount, info->m_bDailyBonusAccumReward);
    if (UIDailyBonusDay* day = m_UIDailyBonusDay.Get())
        day->SetInfo(info->DailyBonusDayCount.GetValue(), info->m_bDailyBonusDayReward);
}

void UIDailyBonus::Update() {
    UIPopup::Update();
    if (!IsOpened() || IsClosing()) return;
    const GDUserDailyBonusInfo* info = DailyInfo();
    // Missing info counts as zero time left, so the popup closes instead of showing an old
    // countdown.
    const double left = info ? (info->m_dateRewardNextAt - ServerUtcNow()).TotalSeconds() : 0;
    if (left <= 0) {
        eng::Log::Info("[UIDailyBonus] the next day has begun, closing");
        Close();
        return;
    }
    IUITools::SetLabelText(m_textNextRewardTime,
                           textformat::Format(TamrelDataManager::ToLocalize("$strKey_Daily_Bonus_Day_NextDayTime"),
                                              UIFunction::FormatRemainTimeDefault(left)));
    IUITools::SetActive(m_textNextRewardTime, true);
}

void UIDailyBonus::OpenAnimation() {
    UIPopup::OpenAnimation();
    CheckPlayAniDayRewardOpen();
}

void UIDailyBonus::CheckPlayAniDayRewardOpen() {
    const GDUserDailyBonusInfo* info = DailyInfo();
    if (!info || !info->DailyBonusDayCount.IsChange()) return;
    // The day is read after the reset, so the track is redrawn and animated with the count the
    // reset leaves. SetInfo goes before the animation because it gives the slots the rows that the
    // day is matched against.
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->ResetDailyBonusDayCount();
    const int32_t day = info->DailyBonusDayCount.GetValue();
    if (UIDailyBonusDay* track = m_UIDailyBonusDay.Get()) {
        track->SetInfo(day, info->m_bDailyBonusDayReward);
        track->OnPlayAniRewardDayOpen(day);
    }
}

void UIDailyBonus::OnCloseDailyBonusPopup() {
    const GDUserDailyBonusInfo* info = DailyInfo();
    // The state checks keep a late callback from closing a popup that is already closing. Missing
    // info counts as nothing left to claim.
    if (IsOpened() && !IsClosing() && (!info || !info->IsRemainReward())) Close();
}
