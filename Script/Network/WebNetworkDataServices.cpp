#include "Script/Network/WebNetworkDataServices.h"

#include "Script/Network/WebNetworkGame.h"

bool WebNetworkDataServices::sendShopInfo(int shopMarketType, ShopSuccessEvent success, ShopFailEvent fail,
                                          DoneEvent done) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    return client && client->sendShopInfo(shopMarketType, std::move(success), std::move(fail), std::move(done));
}

int WebNetworkDataServices::GetShopMarketType() const { return WebNetworkGame::GetShopMarketType(); }

int64_t WebNetworkDataServices::GetItemCount(tamrelData::CommDefine::ItemType type, int32_t index) const {
    return m_itemCount ? m_itemCount(type, index) : 0;
}
