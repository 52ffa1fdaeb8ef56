// The seams the player model fills: the game-server client's identity facts
// and access-token hand-off, and the owned-item counts the data index asks
// for (its shop request stays the game-server client's).
#include "Script/Data/QLDataManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkDataServices.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"

namespace {

// Lives as long as the process; reaches the model through a handle, so a
// model destroyed with its engine reads as none.
class PlayerGameInfoIdentity : public IWebNetworkPlayerInfo {
public:
    explicit PlayerGameInfoIdentity(PlayerGameInfo* model) : m_model(model) {}

    std::string GetMyLoginId() const override { return m_model ? m_model->GetMyLoginId() : ""; }
    std::string GetDeviceUID() const override { return m_model ? m_model->GetDeviceUID() : ""; }
    tamrelData::CommDefine::DeviceType GetDeviceType() const override {
        return m_model ? m_model->GetDeviceType() : tamrelData::CommDefine::DeviceType::DT_WIN;
    }

private:
    eng::Ref<PlayerGameInfo> m_model;
};

}  // namespace

void PlayerGameInfo::InstallServices() {
    WebNetworkServices::SetPlayerInfo(std::make_shared<PlayerGameInfoIdentity>(this));
    eng::Ref<PlayerGameInfo> model(this);
    QLDataManager::SetServices(std::make_shared<WebNetworkDataServices>(
        [model](tamrelData::CommDefine::ItemType type, int32_t index) -> int64_t {
            return model ? model->GetItemCount(type, index) : 0;
        }));
    GameData::SetAccessTokenHandler([](const JsonPtr& data) {
        if (auto* client = WebNetworkGame::Instance()) client->SetAccessTokenFromJson(data);
    });
}

void PlayerGameInfo::OnDestroyed() {
    WebNetworkServices::SetPlayerInfo(nullptr);
    // The shop request still goes out; only the counts leave with the model.
    QLDataManager::SetServices(std::make_shared<WebNetworkDataServices>());
    GameData::SetAccessTokenHandler({});
}
