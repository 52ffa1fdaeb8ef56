#pragma once
// The daily missions tab: a points list whose claims fly daily points to its bar.

#include "Script/Lobby/Mission/UIMissionPointRewardList.h"

class UIMissionDailyList : public UIMissionPointRewardList {
protected:
    void GetItemEffect(const std::vector<eng::Ref<UIMissionListItem>>& rows) override;
};
