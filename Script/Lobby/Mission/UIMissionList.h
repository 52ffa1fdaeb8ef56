#pragma once
// One tab's mission list: its rows sorted claimable, proceeding, rewarded;
// the claim of every complete mission of the tab at once; and, for the daily
// and weekly tabs, the points bar and the reset countdown whose end runs the
// reset refresh (only for the tab shown, one at a time, ending on a failure
// too and trying again after a growing wait).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Info/MissionInfo.h"
#include "Script/Lobby/Mission/UIMissionAccruPointInfo.h"
#include "Script/Lobby/Mission/UIMissionListItem.h"
#include "framework/core/SerializerJson.h"
#include "framework/ui/iUIObject.h"
#include "platform/Routine.h"

class UIMissionList : public iUIObject {
public:
    tamrelData::CommDefine::MissionType m_eMissionType = tamrelData::CommDefine::MissionType::MT_Daily;
    std::vector<std::shared_ptr<MissionInfo>> m_listMissionInfo;
    std::vector<eng::Ref<UIMissionListItem>> m_arrRow;
    const UserMissionInfo* m_UserMissionInfo = nullptr;
    eng::Ref<UIMissionAccruPointInfo> m_UIMissionAccruPointInfo;
    eng::Ref<eng::TextLabel> m_textTime;
    bool m_bRefresh = false;
    // Failed refreshes in a row, and the time left before the next try.
    int32_t m_nRefreshFailures = 0;
    float m_fRefreshWait = 0;
    std::function<void()> EventUpdateUI;
    ShortCutCallback EventShortCut;
    std::function<void(bool)> EventScreenBlock;

    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                  std::function<void(bool)> evtScreenBlock,
                  UIMissionPointRewardItem::ItemIconDescriptionOpener evtOpenItemIconDescription);
    void SetInfo(std::vector<std::shared_ptr<MissionInfo>> missions, const UserMissionInfo* record);
    void OnUpdateUI();
    void OnLanguageChange();
    void Update() override;
    // Sorts the shown missions in place.
    static void SortList(std::vector<std::shared_ptr<MissionInfo>>& missions);

private:
    void RefreshRows();
    void OnClaimMission(UIMissionListItem* row);
    void OnClaimPointReward(UIMissionPointRewardItem* chest);
    eng::Routine coStartMissionClaimEffect(JsonPtr reply);
    eng::Routine coStartPointRewardEffect(JsonPtr reply, eng::Ref<UIMissionPointRewardItem> chest);
    eng::Routine coRefresh();
};
