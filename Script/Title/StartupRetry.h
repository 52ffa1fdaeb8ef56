#pragma once
// The start-up's answer to a server it cannot reach. While a start-up step
// waits on a request, a transport failure of the game-server client comes
// here instead of the network-error box; the step then asks the player: one
// log line with the address and the error, and a box naming the address
// whose one button, Retry, sends the step again. Nothing is sent again
// without that tap, so a server that is down meets no stream of requests.
// A failure while no step waits keeps the client's ordinary box.

#include <memory>
#include <optional>
#include <string>

#include "platform/Routine.h"

class StartupRetry {
public:
    struct Failure {
        std::string address;
        std::string error;
    };

    StartupRetry();
    ~StartupRetry();
    StartupRetry(const StartupRetry&) = delete;
    StartupRetry& operator=(const StartupRetry&) = delete;

    // Installs the client's hook (a later install replaces it); once this is
    // destroyed the hook takes nothing over.
    void Install();
    // Between Arm and Take a transport failure is kept here; Take disarms and
    // hands it out (none when the request did not fail in transport).
    void Arm();
    std::optional<Failure> Take();

    // The log line and the box naming the address; ends when Retry is tapped.
    // Without a popup service it waits kRetryPause instead.
    static eng::Routine coAskRetry(Failure failure);
    static constexpr float kRetryPause = 5.0f;

private:
    struct State {
        bool armed = false;
        std::optional<Failure> failure;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
