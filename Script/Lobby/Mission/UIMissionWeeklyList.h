#pragma once
// The weekly missions tab: a points list whose claims fly weekly points to its bar.

#include "Script/Lobby/Mission/UIMissionPointRewardList.h"

class UIMissionWeeklyList : public UIMissionPointRewardList {
protected:
    void GetItemEffect(const std::vector<eng::Ref<UIMissionListItem>>& rows) override;
};
