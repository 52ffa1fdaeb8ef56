/*
 * Catches transport failures of the game-server client for a waiting start-up step and asks the
 * player to retry. The client's hook writes into a state shared with this object: Arm opens it,
 * Take closes it and hands the failure over.
 */
#include "Script/Title/StartupRetry.h"

#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "platform/Log.h"

StartupRetry::StartupRetry() = default;

// The hook holds the state weakly: once this is gone it takes nothing over,
// so it is left in place (a later scene's start-up may have installed its own).
StartupRetry::~StartupRetry() = default;

void StartupRetry::Install() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    std::weak_ptr<State> weak = m_state;
    client->SetUnreachableEvent([weak](const std::string& address, const std::string& error) {
        std::shared_ptr<State> state = weak.lock();
        // False leaves the failure to the client's own handling; true claims it for the waiting
        // step.
        if (!state || !state->armed) return false;
        state->failure = Failure{address, error};
        return true;
    });
}

void StartupRetry::Arm() {
    m_state->armed = true;
    m_state->failure.reset();
}

std::optional<StartupRetry::Failure> StartupRetry::Take() {
    m_state->armed = false;
    // The exchange empties the slot, so a failure is handed out once.
    return std::exchange(m_state->failure, std::nullopt);
}

eng::Routine StartupRetry::coAskRetry(Failure failure) {
    const std::string address = failure.address.empty() ? std::string("(no address)") : failure.address;
    eng::Log::Error("[StartupRetry] the server at " + address +
                    " cannot be reached: " + (failure.error.empty() ? std::string("no reason given") : failure.error));
    const auto& popup = WebNetworkServices::Popup();
    if (!popup) {
        // The pause keeps the caller's loop from sending again at once when no box can be shown.
        co_await eng::WaitSeconds(kRetryPause);
        co_return;
    }
    auto tapped = std::make_shared<bool>(false);
    popup->OnServerUnreachable(address, [tapped] { *tapped = true; });
    while (!*tapped) co_await eng::NextFrame{};
}
