#pragma once
// A weekly mission row: the base row with the weekly wording of its description.

#include "Script/Lobby/Mission/UIMissionListItem.h"

class UIMissionWeeklyListItem : public UIMissionListItem {
public:
    std::shared_ptr<MissionWeeklyInfo> m_MissionWeeklyInfo;

    void SetInfo(std::shared_ptr<MissionInfo> mission) override;

protected:
    void SetTextDescription() override;
};
