#pragma once
// The data index's way to the game server: its shop request goes out as the
// client's "shop/getInfo" (sendShopInfo). The owned counts it also asks for
// belong to the player model: the app's start-up (Script/GameServices.cpp)
// installs one whose count function reads the model; without one every
// count is 0.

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
