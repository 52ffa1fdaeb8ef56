/*
 * Adapts the popup manager, the screen block and the status helper to the interfaces the network
 * client calls, and installs one adapter for each. The adapters keep no state of their own and
 * reach their targets anew on each call.
 */
#include "Script/Common/GameNetworkHooks.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GlobalFunction.h"
#include "Script/Common/UIWidgets.h"
#include "Script/Network/WebNetworkServices.h"

namespace {

// A caller's OK action without the box: the box closes, then the action runs.
GamePopupManager::BoxCallback Closing(std::function<void()> action) {
    // An empty action stays an empty callback; wrapped, it would throw when called.
    if (!action) return nullptr;
    return [action = std::move(action)](UIMessageBox* box) {
        // Closing comes first: message boxes share one popup id, so a box opened by the action
        // could otherwise be the one closed here.
        if (box) box->Close();
        action();
    };
}

class GameNetworkPopup : public IWebNetworkPopup {
public:
    void OnNetworkErrorMessage(const std::string& errorText) override {
        GamePopupManager::OnNetworkErrorMessage(errorText);
    }
    void OnNetworkErrorMessage(int code, const std::string& errorText, std::function<void()> ok,
                               std::function<void()> cancel) override {
        GamePopupManager::OnNetworkErrorMessage(code, errorText, Closing(std::move(ok)), Closing(std::move(cancel)));
    }
    void ShowLoading(bool showNow) override { GamePopupManager::ShowLoading(showNow); }
    void HideLoading() override { GamePopupManager::HideLoading(); }
};

class GameScreenBlock : public IWebNetworkScreenBlock {
public:
    void Show() override {
        // With no screen block present the request is dropped.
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

}  // namespace

void InstallGameNetworkHooks() {
    WebNetworkServices::SetStatusInfo(std::make_shared<GameStatusInfo>());
    WebNetworkServices::SetPopup(std::make_shared<GameNetworkPopup>());
    WebNetworkServices::SetScreenBlock(std::make_shared<GameScreenBlock>());
}
