#pragma once
// The craft's drift over the home window: moves (local, linear) to a random
// point on a circle around the origin, at a whole-degree angle and a radius
// in [0.1, 0.3], over 5 to 7 seconds, then starts the next move.

#include "framework/ui/iTweenObject.h"

class FlightLobbyMoving : public iTweenObject {
public:
    static constexpr float kMinRadius = 0.1f;
    static constexpr float kMaxRadius = 0.3f;
    static constexpr float kMinSeconds = 5.0f;
    static constexpr float kMaxSeconds = 7.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The target and the duration of the move now running.
    const eng::Vector3& GetTarget() const { return m_vTarget; }
    float GetDuration() const { return m_fDuration; }

private:
    void NextMove();
    eng::Vector3 m_vTarget{};
    float m_fDuration = 0;
};
