#pragma once
// The game's clock, kept in step with the game server: a time reply anchors a
// local and a UTC date-time, and from then on both advance with the engine's
// unscaled real time, so neither the device clock nor the time scale moves
// them. Before the first reply they follow the device clocks read when the
// manager was made.

#include "framework/core/ComponentSingleton.h"
#include "framework/core/SerializerJson.h"
#include "platform/DateTime.h"

class TimeManager : public ComponentSingleton<TimeManager> {
public:
    TimeManager();

    // Anchors to the "data" object of the server's time reply: "server_time"
    // (local, one second is added) and "server_utc_time" (UTC). A reply that
    // lacks either still anchors, keeping the current value of what it lacks.
    void SetTime(const JsonPtr& data);
    void SetTime(const eng::DateTime& local, const eng::DateTime& utc);
    // Re-anchors at the current values.
    void SetTimeAsDouble();

    const eng::DateTime& GetCurTime() const { return m_dateCurTime; }
    eng::DayOfWeek GetDayOfWeek() const { return m_dateCurTime.GetDayOfWeek(); }
    const eng::DateTime& GetCurUtcTime() const { return m_dateCurUtcTime; }
    eng::DayOfWeek GetUtcDayOfWeek() const { return m_dateCurUtcTime.GetDayOfWeek(); }
    bool IsStarted() const { return m_bStart; }

protected:
    void Update() override;

private:
    void Anchor();

    eng::DateTime m_dateStartTime;
    eng::DateTime m_dateStartUtcTime;
    eng::DateTime m_dateCurTime;
    eng::DateTime m_dateCurUtcTime;
    double m_dStartTime = 0;
    double m_dPassTime = 0;
    bool m_bStart = false;
};
