#pragma once
// One cell of a patrol reward list: the entry's item tile, its count with
// the membership's patrol bonus added to gold and experience.

#include <cstdint>

#include "Script/Info/GDShopInfo.h"
#include "platform/Object.h"

class UISimpleItem;

class UIPatrolEarningListItem : public eng::Component {
public:
    GDPatrolRewardItemInfo m_InfoRewardItem;
    eng::Ref<UISimpleItem> m_UISimpleItem;

    // `bonus` is the membership's patrol ability (1/100000 units).
    void SetInfo(const GDPatrolRewardItemInfo& entry, int64_t bonus);
    // The count a tile shows: gold and experience with the bonus added.
    static int64_t ShownCount(const GDPatrolRewardItemInfo& entry, int64_t bonus);
};
