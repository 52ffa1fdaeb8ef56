#pragma once
// The data index's way to the game server: its shop request goes out as the
// client's "shop/getInfo" (sendShopInfo). The owned counts it also asks for
// belong to the player model, which passes its count function when it
// installs its own instance (QLDataManager::SetServices); until then every
// count is 0. WebNetworkGame::Init installs one without counts when the data
// index has none.

#include <cstdint>
#include <functional>

#include "Script/Data/QLDataServices.h"

class WebNetworkDataServices final : public IQLDataServices {
public:
    using ItemCountEvent = std::function<int64_t(tamrelData::CommDefine::ItemType, int32_t)>;

    explicit WebNetworkDataServices(ItemCountEvent itemCount = {}) : m_itemCount(std::move(itemCount)) {}

    // False, sending nothing, while one is in flight or when there is no client.
    bool sendShopInfo(int shopMarketType, ShopSuccessEvent success, ShopFailEvent fail, DoneEvent done) override;
    int GetShopMarketType() const override;
    int64_t GetItemCount(tamrelData::CommDefine::ItemType type, int32_t index) const override;

private:
    ItemCountEvent m_itemCount;
};
