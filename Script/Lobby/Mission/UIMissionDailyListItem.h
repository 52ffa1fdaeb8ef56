#pragma once
// A daily mission row: the base row with the daily wording of its description.

#include "Script/Lobby/Mission/UIMissionListItem.h"

class UIMissionDailyListItem : public UIMissionListItem {
public:
    std::shared_ptr<MissionDailyInfo> m_MissionDailyInfo;

    void SetInfo(std::shared_ptr<MissionInfo> mission) override;

protected:
    void SetTextDescription() override;
};
