#pragma once
// Popup 147, the seven-day challenge: seven day tabs (those above the open
// day locked), the selected day's missions with their rewards, the points
// bar with its fixed last chest, and the time left of the event. The
// selected day is kept between openings; the popup closes at the event's end,
// and any close offers the rate-us prompt. A reward that holds the starter
// pack's first item opens the starter pack once the claim has shown.

#include <array>
#include <functional>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Lobby/Mission/UIMissionBase.h"
#include "Script/Lobby/Mission/UISevenDayChallengeList.h"
#include "framework/ui/UIPopupID.h"

class UISevenDayChallengeTap : public iUIObject {
public:
    int32_t m_nDay = 0;
    eng::Ref<eng::SceneObject> m_objNoti;
    eng::Ref<eng::SceneObject> m_objLock;
    eng::Ref<eng::SceneObject> m_objSelected;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextDay;
    std::function<void(UISevenDayChallengeTap*)> EventClickTap;

    void SetInfo(int32_t day, bool open, bool noti);
    void OnSelect(bool selected);
};

class UISevenDayChallenge : public UIMissionBase {
public:
    static constexpr int kDays = 7;
    std::array<eng::Ref<UISevenDayChallengeTap>, kDays> m_arrUISevenDayChallengeTap{};
    eng::Ref<UISevenDayChallengeList> m_UISevenDayChallengeList;
    eng::Ref<eng::TextLabel> m_textEndTime;
    int32_t m_nOpenDay = 0;
    // 0 until a day has been selected; kept between openings.
    int32_t m_nSelectedDay = 0;
    std::function<void()> EventOpenRateUs;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_SEVEN_DAY_CHALLENGE); }
    void SetLocalize() override;
    void OnUpdateUI() override;
    // A claim whose reward holds the starter pack's first item opens the pack.
    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                  std::function<void()> evtOpenStarterPack, std::function<void()> evtOpenRateUs);
    void SetInfo();
    void OnClickTap(UISevenDayChallengeTap* tap);
    void Update() override;
    void CloseAnimationComplete() override;

private:
    void UpdateTap();
    void ShowDay(int32_t day);
};
