#pragma once
// A daily points chest: a row of the daily point-reward table with its three rewards.

#include "Script/Lobby/Mission/UIMissionPointRewardItem.h"

namespace qlData {
class rtDataMissionDailyPointReward;
}

class UIMissionDailyPointRewardItem : public UIMissionPointRewardItem {
public:
    const qlData::rtDataMissionDailyPointReward* m_dataDaily = nullptr;

    int32_t GetMissionType() const override { return 1; }
    void SetInfo(const qlData::rtDataMissionPointReward* row, bool claimable, bool claimed, int32_t previous,
                 float startFill, float endFill) override;
    using UIMissionPointRewardItem::SetInfo;
    eng::Vector3 GetDescriptionPosition() const override { return GetRewardPositionRaised(0.31f); }

protected:
    void InitListRewardInfo() override;
};
