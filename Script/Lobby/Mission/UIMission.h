#pragma once
// Popup 146, the missions: the daily, weekly and achievement tabs, each a
// list of missions with its claims; the daily and weekly tabs carry a points
// bar with chests and their reset countdown. The tab dots count what can be
// claimed.

#include <array>
#include <functional>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Lobby/Mission/UIMissionAchievementList.h"
#include "Script/Lobby/Mission/UIMissionBase.h"
#include "Script/Lobby/Mission/UIMissionDailyList.h"
#include "Script/Lobby/Mission/UIMissionWeeklyList.h"
#include "framework/ui/UIPopupID.h"

class UIMissionTap : public iUIObject {
public:
    tamrelData::CommDefine::MissionType m_eMissionType = tamrelData::CommDefine::MissionType::MT_Daily;
    eng::Ref<eng::SceneObject> m_imgNoti;
    eng::Ref<eng::SceneObject> m_objSelected;
    eng::Ref<eng::SceneObject> m_objPage;
    std::function<void(tamrelData::CommDefine::MissionType)> EventClickTap;

    void OnClick() {
        if (EventClickTap) EventClickTap(m_eMissionType);
    }
    void OnSelect(bool selected);
    void SetNoti(bool on);
};

class UIMission : public UIMissionBase {
public:
    eng::Ref<eng::TextLabel> m_textTitle;
    std::array<eng::Ref<UIMissionTap>, 3> m_arrUIMissionTap{};
    eng::Ref<UIMissionDailyList> m_UIMissionDailyList;
    eng::Ref<UIMissionWeeklyList> m_UIMissionWeeklyList;
    eng::Ref<UIMissionAchievementList> m_UIMissionAchievementList;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_MISSION); }
    void SetLocalize() override;
    void OnUpdateUI() override;
    void OnLanguageChange() override;
    void SetEvent(const std::function<void()>& evtUpdateUI, const ShortCutCallback& evtShortCut);
    void SetInfo();
    void OnClickTap(tamrelData::CommDefine::MissionType type);
    void UpdateTapNoti();
    static std::string GetMissionTitle(tamrelData::CommDefine::MissionType type);

private:
    // The three tabs' lists in tab order.
    std::array<UIMissionList*, 3> Lists() const;
};
