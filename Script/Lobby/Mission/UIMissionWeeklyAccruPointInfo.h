#pragma once
// The weekly points bar: the landing target of the weekly points, with the chests
// of the weekly point-reward table.

#include "Script/Lobby/Mission/UIMissionAccruPointInfo.h"

class UIMissionWeeklyAccruPointInfo : public UIMissionAccruPointInfo {
public:
    void Register() override;

protected:
    void CreateRewardItem() override;
};
