#pragma once
// One gold offer: a row of its own, or a ladder of free rows taken one after
// another (the next one shown, none once all are taken); the gold, its
// patrol time, the membership's bonus and the price.

#include <vector>

#include "Script/Lobby/Shop/UIShopItem.h"

namespace qlData {
class rtDataShopGold;
}

class UIShopGoldItem : public UIShopItem {
public:
    QLDataManager::RecordList<qlData::rtDataShopGold> m_listShopGold;

    using UIShopItem::SetInfo;
    void SetInfo(const QLDataManager::RecordList<qlData::rtDataShopGold>& list);
    // A free or ad row is offered.
    bool IsNotiNormal() const override;
};
