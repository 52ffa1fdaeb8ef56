#pragma once
// What the game data index asks of the player model and of the game-server
// client. The data index sits below both, so it reaches them through these
// two interfaces: the game-server client installs an IQLDataServices at start
// (QLDataManager::SetServices), and the player model's owned equipment items
// implement IItemEquipInfo.

#include <cstdint>
#include <functional>

#include "Script/Data/CommDefine.h"
#include "framework/core/SerializerJson.h"

namespace qlData {
class rtDataItemEquip;
}

class IQLDataServices {
public:
    using ShopSuccessEvent = std::function<void(JsonPtr)>;
    using ShopFailEvent = std::function<void(int, JsonPtr)>;
    using DoneEvent = std::function<void()>;

    virtual ~IQLDataServices() = default;

    // The shop-information request ("shop/getInfo") carrying the store kind.
    // False, sending nothing, while one is in flight. Success runs for a reply
    // of code 0; fail (when given) for any failure, with the data object or
    // null; done after the exchange either way.
    virtual bool sendShopInfo(int shopMarketType, ShopSuccessEvent success, ShopFailEvent fail, DoneEvent done) = 0;
    // The store kind that shop requests carry.
    virtual int GetShopMarketType() const = 0;
    // The player's owned count of an item (0 when none).
    virtual int64_t GetItemCount(tamrelData::CommDefine::ItemType type, int32_t index) const = 0;
};

// An owned equipment item, as the equipment rules read it.
class IItemEquipInfo {
public:
    virtual ~IItemEquipInfo() = default;
    // The index of the item's template row.
    virtual int32_t GetItemIndex() const = 0;
    // The current level, from the server's record of the item.
    virtual int32_t GetItemLevel() const = 0;
    virtual tamrelData::CommDefine::EquipType GetEquipType() const = 0;
    virtual tamrelData::CommDefine::EquipGrade GetEquipGrade() const = 0;
    // The item's equipment row (m_dataItemEquip); null when it has none.
    virtual const qlData::rtDataItemEquip* GetDataItemEquip() const = 0;
};
