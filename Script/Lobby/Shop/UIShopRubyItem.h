#pragma once
// One ruby offer: the rubies, their first-purchase bonus while it is unused,
// and the price.

#include "Script/Lobby/Shop/UIShopItem.h"

namespace qlData {
class rtDataShopRuby;
}

class UIShopRubyItem : public UIShopItem {
public:
    QLDataManager::Record<qlData::rtDataShopRuby> m_dataShopRuby;

    using UIShopItem::SetInfo;
    void SetInfo(const QLDataManager::Record<qlData::rtDataShopRuby>& row);
};
