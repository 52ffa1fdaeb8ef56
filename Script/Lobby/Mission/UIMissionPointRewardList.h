#pragma once
// A mission list with a points bar: the daily, weekly and seven-day lists.
// It claims every complete mission of its type (of the shown day, for the
// seven-day challenge) at once, claims the bar's chests, and counts down to
// its reset, whose end runs the reset refresh (only for the tab shown, one
// at a time, ending on a failure too and trying again after a growing wait).

#include <cstdint>
#include <string>

#include "Script/Common/UIGetItemManager.h"
#include "Script/Lobby/Mission/UIMissionAccruPointInfo.h"
#include "Script/Lobby/Mission/UIMissionList.h"
#include "platform/DateTime.h"

class UserMissionInfo;

class UIMissionPointRewardList : public UIMissionList {
public:
    const UserMissionInfo* m_UserMissionInfo = nullptr;
    eng::Ref<UIMissionAccruPointInfo> m_UIMissionAccruPointInfo;
    eng::Ref<eng::TextLabel> m_textTime;
    bool m_bRefresh = false;
    // Failed refreshes in a row, and the time left before the next try.
    int32_t m_nRefreshFailures = 0;
    float m_fRefreshWait = 0;

    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                  std::function<eng::Transform*()> evtGetParentTran,
                  UIMissionPointRewardItem::ItemIconDescriptionOpener evtOpenItemIconDescription,
                  std::function<void(bool)> evtScreenBlock);
    void SetInfo(std::vector<std::shared_ptr<MissionInfo>> missions, const UserMissionInfo* record);
    void OnUpdateUI() override;
    void Update() override;
    void OnClaimPointReward(UIMissionPointRewardItem* chest);
    // When the shown missions reset: the record's refresh time.
    virtual eng::DateTime GetMissionRefreshTime() const;

protected:
    void OnClaimMission(UIMissionListItem* row) override;
    // One flight of the mission's points per claimed row, to this list's bar.
    void FlyPointsToBar(const std::vector<eng::Ref<UIMissionListItem>>& rows, GetItemType type,
                        GetItemTargetType target, const std::string& icon);
    eng::Routine coStartPointRewardEffect(JsonPtr reply, eng::Ref<UIMissionPointRewardItem> chest);
    eng::Routine coRefresh();
};
