// The seams the player model fills: the game-server client's identity facts
// and access-token hand-off, and the data index's owned-item count.
#include "Script/Data/QLDataManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "platform/Log.h"

namespace {

// Lives as long as the process; reaches the model through a handle, so a
// model destroyed with its engine reads as none.
class PlayerGameInfoServices : public IWebNetworkPlayerInfo, public IQLDataServices {
public:
    explicit PlayerGameInfoServices(PlayerGameInfo* model) : m_model(model) {}

    std::string GetMyLoginId() const override { return m_model ? m_model->GetMyLoginId() : ""; }
    std::string GetDeviceUID() const override { return m_model ? m_model->GetDeviceUID() : ""; }
    tamrelData::CommDefine::DeviceType GetDeviceType() const override {
        return m_model ? m_model->GetDeviceType() : tamrelData::CommDefine::DeviceType::DT_WIN;
    }

    // The shop request belongs to the game-server client's lobby requests,
    // which fill this in when they come; until then it fails at once.
    bool sendShopInfo(int, ShopSuccessEvent, ShopFailEvent, DoneEvent) override {
        eng::Log::Error("The shop information request is not available");
        return false;
    }
    int GetShopMarketType() const override { return WebNetworkGame::GetShopMarketType(); }
    int64_t GetItemCount(tamrelData::CommDefine::ItemType type, int32_t index) const override {
        return m_model ? m_model->GetItemCount(type, index) : 0;
    }

private:
    eng::Ref<PlayerGameInfo> m_model;
};

}  // namespace

void PlayerGameInfo::InstallServices() {
    auto services = std::make_shared<PlayerGameInfoServices>(this);
    WebNetworkServices::SetPlayerInfo(services);
    QLDataManager::SetServices(services);
    GameData::SetAccessTokenHandler([](const JsonPtr& data) {
        if (auto* client = WebNetworkGame::Instance()) client->SetAccessTokenFromJson(data);
    });
}

void PlayerGameInfo::OnDestroyed() {
    WebNetworkServices::SetPlayerInfo(nullptr);
    QLDataManager::SetServices(nullptr);
    GameData::SetAccessTokenHandler({});
}
