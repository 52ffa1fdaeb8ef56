#pragma once
// Popup 138, the daily bonus: the day track, the accumulated track and the
// time to the next day. It closes when the next day begins, and after a
// claim's reward popup once nothing waits.

#include <functional>

#include "Script/Lobby/Bonus/UIDailyBonusAccum.h"
#include "Script/Lobby/Bonus/UIDailyBonusDay.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

class UIDailyBonus : public UIPopup {
public:
    eng::Ref<UIDailyBonusAccum> m_UIDailyBonusAccum;
    eng::Ref<UIDailyBonusDay> m_UIDailyBonusDay;
    eng::Ref<eng::TextLabel> m_textNextRewardTime;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_DAILY_BONUS); }
    void SetLocalize() override;
    void OnUpdateUI() override { SetInfo(); }
    void SetEvent(const std::function<void()>& evtUpdateUI);
    void SetInfo();
    void Update() override;
    void OpenAnimation() override;
    // Brings the shown day count up to the latest one; the new day's slot plays its opening.
    void CheckPlayAniDayRewardOpen();
    void OnCloseDailyBonusPopup();
};
