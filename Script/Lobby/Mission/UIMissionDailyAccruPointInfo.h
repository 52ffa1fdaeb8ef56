#pragma once
// The daily points bar: the landing target of the daily points, with the chests
// of the daily point-reward table.

#include "Script/Lobby/Mission/UIMissionAccruPointInfo.h"

class UIMissionDailyAccruPointInfo : public UIMissionAccruPointInfo {
public:
    void Register() override;

protected:
    void CreateRewardItem() override;
};
