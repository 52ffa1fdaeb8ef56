#pragma once
// One pending alert of the current zone: a second before its spawn (at the
// zone's start for an earlier spawn), the caution icon or the red line is
// shown where the spawn's path first enters the screen, pointing inwards.

#include <cstdint>
#include <functional>

#include "platform/Math.h"

class GameCameraControl;
class SpawnInfo;

enum class AlertType : int32_t { AT_Caution = 1, AT_RedLine = 2 };

class AlertControl {
public:
    using AlertEvent = std::function<void(AlertType, const eng::Vector3&, const eng::Vector3&)>;

    void SetEvent(AlertEvent evt) { EventAlert = std::move(evt); }
    // The alert time, place and direction of the spawn: the path of the first
    // act of the AI file's first phase, else the spawn's own position,
    // pointing down (with a warning naming the file when the AI file, its
    // first act or that act's path is missing or empty).
    void SetInfo(AlertType type, const SpawnInfo& spawn, const GameCameraControl* camera);
    // Once the zone clock reaches the alert time: the callback, and true (done).
    bool OnUpdate(float zoneClock);

    AlertType GetAlertType() const { return m_eAlertType; }
    float GetAlertTime() const { return m_fAlertTime; }
    const eng::Vector3& GetAlertPos() const { return m_vAlertPos; }
    const eng::Vector3& GetAlertDir() const { return m_vAlertDir; }

    AlertEvent EventAlert;

private:
    float m_fAlertTime = 0;
    eng::Vector3 m_vAlertPos;
    eng::Vector3 m_vAlertDir;
    AlertType m_eAlertType = AlertType::AT_Caution;
};
