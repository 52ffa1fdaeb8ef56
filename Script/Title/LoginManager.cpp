/*
 * Runs sign-in as a chain of callbacks: the restored session is tried first, then a guest sign-in,
 * and whichever succeeds sends the game server login. The server's reply fills the player model
 * and then fires EventLoginComplete. Callbacks hold the component through an eng::Ref and do
 * nothing once it is gone.
 */
#include "Script/Title/LoginManager.h"

#include "Script/Common/GameBoxes.h"
#include "Script/Common/Option.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "Script/Title/LoginIdentity.h"
#include "Script/Title/TitleManager.h"
#include "framework/core/UnicodeText.h"
#include "platform/Engine.h"
#include "platform/Log.h"

void LoginManager::OnLoginStart(std::function<void()> loginCompleteEvent) {
    EventLoginComplete = std::move(loginCompleteEvent);
    StartRoutine(coSigninStart());
}

eng::Routine LoginManager::coSigninStart() {
    // Reset on each start, so a sign-in begun again on the same component does not take the last
    // attempt's success for its own.
    m_bLoginComplete = false;
    std::shared_ptr<ILoginIdentity> identity = LoginIdentity::Get();
    eng::Ref<LoginManager> self(this);
    auto login = [self](int32_t provider) {
        if (LoginManager* m = self.Get()) m->OnGameServerLogin(provider);
    };
    co_await identity->coCheckForExistingSession(login);
    // The component may be gone after the wait, so self is tested before the member is read. A set
    // flag means the restored session has already sent the login, and a guest sign-in would send a
    // second one.
    if (!self || m_bLoginComplete) co_return;
    co_await identity->coGuestLogin(login, [self] {
        if (LoginManager* m = self.Get()) m->OnAuthFailed();
    });
}

std::string LoginManager::GetCountry() { return utext::ToLower(eng::Engine::Get().device().region); }

void LoginManager::OnGameServerLogin(int32_t nAuthProvider) {
    eng::Log::Info("[Login Manager] OnGameServerLogin");
    // Marks the identity part as done, not the server's reply; coSigninStart reads it as soon as
    // the session check ends.
    m_bLoginComplete = true;
    WebNetworkGame* client = WebNetworkGame::Instance();
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    std::shared_ptr<ILoginIdentity> identity = LoginIdentity::Get();
    if (!client || !player) return;
    eng::Ref<LoginManager> self(this);
    bool queued = client->sendLogin(
        nAuthProvider, identity->GetUserId(), identity->GetIdToken(), player->GetDeviceUID(), GetCountry(),
        player->GetMyNickname(),
        [self](const JsonPtr& data) {
            if (LoginManager* m = self.Get()) m->OnLoginSuccess(data);
        },
        nullptr,
        [] {
            if (const auto& popup = WebNetworkServices::Popup()) popup->HideLoading();
        });
    // The loading cover goes up only for a login that was queued; the last callback above takes it
    // down.
    if (queued) {
        if (const auto& popup = WebNetworkServices::Popup()) popup->ShowLoading(false);
    }
}

void LoginManager::OnLoginSuccess(const JsonPtr& data) {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    player->SetMyInfo(data);
    player->SaveData();
    if (player->IsNewUser()) Option::Init();
    // Runs last, because the start-up goes on from here and its next steps expect the player data
    // to be in place.
    if (EventLoginComplete) EventLoginComplete();
}

void LoginManager::OnAuthFailed() {
    // The sign-in cannot go on from here: OK starts the title again for a new try.
    GameBoxes::OpenMessageBox(TamrelDataManager::ToLocalize("$strKey_UI_Information"),
                              TamrelDataManager::ToLocalize("$strKey_UI_LinkAccount_Failed"),
                              [] { TitleManager::RestartTitle(); });
}
