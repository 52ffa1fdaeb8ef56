/*
 * Keeps the craft drifting for as long as it is enabled: the end of each move starts the next, and
 * disabling or destroying it stops the chain.
 */
#include "Script/Lobby/FlightLobbyMoving.h"

#include <cmath>
#include <numbers>

#include "platform/Engine.h"

void FlightLobbyMoving::OnEnable() {
    iTweenObject::OnEnable();
    NextMove();
}

void FlightLobbyMoving::OnDisable() {
    iTweenObject::OnDisable();
    StopTween();
}

void FlightLobbyMoving::OnDestroy() { StopTween(); }

void FlightLobbyMoving::NextMove() {
    eng::RandomSource& random = eng::Random();
    const int degrees = random.Range(0, 360);
    const float radius = random.Range(kMinRadius, kMaxRadius);
    m_fDuration = random.Range(kMinSeconds, kMaxSeconds);
    const float angle = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0f;
    // At 90 degrees and radius 0.2 the target is about (0, 0.2), in local units around the
    // parent's origin.
    m_vTarget = {std::cos(angle) * radius, std::sin(angle) * radius, 0};
    eng::Ref<FlightLobbyMoving> self(this);
    OnLocalMove(m_vTarget, m_fDuration, EaseType::linear, [self] {
        // Does nothing if the craft was destroyed before the move ended.
        if (FlightLobbyMoving* move = self.Get()) move->NextMove();
    });
}
