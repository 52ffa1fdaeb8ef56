#include "Script/GameServices.h"

#include "platform/Store.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GlobalFunction.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkDataServices.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"

namespace game {

namespace {

// ---- the game-server client's popups, screen block and status --------------------------------

// A caller's OK action without the box: the box closes, then the action runs.
GamePopupManager::BoxCallback Closing(std::function<void()> action) {
    if (!action) return nullptr;
    return [action = std::move(action)](UIMessageBox* box) {
        if (box) box->Close();
        action();
    };
}

// Each call reaches the current scene's popup manager, so a scene change needs no new install.
class GameNetworkPopup : public IWebNetworkPopup {
public:
    void OnNetworkErrorMessage(const std::string& errorText) override {
        GamePopupManager::OnNetworkErrorMessage(errorText);
    }
    void OnNetworkErrorMessage(int code, const std::string& errorText, std::function<void()> ok,
                               std::function<void()> cancel) override {
        GamePopupManager::OnNetworkErrorMessage(code, errorText, Closing(std::move(ok)), Closing(std::move(cancel)));
    }
    void OnServerUnreachable(const std::string& address, std::function<void()> retry) override {
        GamePopupManager::OnServerUnreachable(address, Closing(std::move(retry)));
    }
    void ShowLoading(bool showNow) override { GamePopupManager::ShowLoading(showNow); }
    void HideLoading() override { GamePopupManager::HideLoading(); }
};

class GameScreenBlock : public IWebNetworkScreenBlock {
public:
    void Show() override {
        if (UIScreenBlock* block = UIScreenBlock::Instance()) block->Show();
    }
    void Hide() override {
        if (UIScreenBlock* block = UIScreenBlock::Instance()) block->Hide();
    }
};

class GameStatusInfo : public IMyStatusInfo {
public:
    std::pair<int32_t, int32_t> GetMyStatusInfo() const override {
        return GlobalFunction::GetMyStatusInfo(nullptr, nullptr);
    }
};

// ---- the player model's identity facts and owned counts ----------------------------------------

// The model of the running engine, without making one; none before it wakes and after its end.
const PlayerGameInfo* Model() { return PlayerGameInfo::IsInited() ? PlayerGameInfo::Instance() : nullptr; }

class PlayerGameInfoIdentity : public IWebNetworkPlayerInfo {
public:
    std::string GetMyLoginId() const override { return Model() ? Model()->GetMyLoginId() : ""; }
    std::string GetDeviceUID() const override { return Model() ? Model()->GetDeviceUID() : ""; }
    tamrelData::CommDefine::DeviceType GetDeviceType() const override {
        return Model() ? Model()->GetDeviceType() : tamrelData::CommDefine::DeviceType::DT_WIN;
    }
};

}  // namespace

void InstallGameServices() {
    WebNetworkServices::SetStatusInfo(std::make_shared<GameStatusInfo>());
    WebNetworkServices::SetPopup(std::make_shared<GameNetworkPopup>());
    WebNetworkServices::SetScreenBlock(std::make_shared<GameScreenBlock>());
    InstallPlayerModelServices();
}

void InstallPlayerModelServices() {
    WebNetworkServices::SetPlayerInfo(std::make_shared<PlayerGameInfoIdentity>());
    // The data index's shop request goes through the client, with the model's owned counts (0 without a model).
    QLDataManager::SetServices(
        std::make_shared<WebNetworkDataServices>([](tamrelData::CommDefine::ItemType type, int32_t index) -> int64_t {
            return Model() ? Model()->GetItemCount(type, index) : 0;
        }));
    // The local store charges the account of the game's session.
    eng::Store::SetAccount([]() -> std::string {
        auto* client = WebNetworkGame::Instance();
        return client ? client->GetAccessToken() : std::string();
    });
    GameData::SetAccessTokenHandler([](const JsonPtr& data) {
        if (auto* client = WebNetworkGame::Instance()) client->SetAccessTokenFromJson(data);
    });
}

}  // namespace game
