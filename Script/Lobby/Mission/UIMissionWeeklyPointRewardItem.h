#pragma once
// A weekly points chest: a row of the weekly point-reward table with its three rewards.

#include "Script/Lobby/Mission/UIMissionPointRewardItem.h"

namespace qlData {
class rtDataMissionWeeklyPointReward;
}

class UIMissionWeeklyPointRewardItem : public UIMissionPointRewardItem {
public:
    const qlData::rtDataMissionWeeklyPointReward* m_dataWeekly = nullptr;

    int32_t GetMissionType() const override { return 2; }
    void SetInfo(const qlData::rtDataMissionPointReward* row, bool claimable, bool claimed, int32_t previous,
                 float startFill, float endFill) override;
    using UIMissionPointRewardItem::SetInfo;
    eng::Vector3 GetDescriptionPosition() const override { return GetRewardPositionRaised(0.3f); }

protected:
    void InitListRewardInfo() override;
};
