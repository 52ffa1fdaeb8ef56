#include "framework/core/TimeManager.h"

#include <cmath>

#include "platform/DateTimeText.h"
#include "platform/Log.h"

TimeManager::TimeManager() {
    eng::WallClock& clock = eng::Engine::Get().clock();
    m_dateStartTime = m_dateCurTime = clock.NowLocal();
    m_dateStartUtcTime = m_dateCurUtcTime = clock.NowUtc();
}

void TimeManager::SetTime(const JsonPtr& data) {
    try {
        SerializerJson::GetJsonValue(data, "server_time", m_dateCurTime);
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("[TimeManager] SetTime : server_time kept : ") + e.what());
    }
    m_dateCurTime = m_dateCurTime.AddSeconds(1);

    std::string utcText;
    try {
        SerializerJson::GetJsonValue(data, "server_utc_time", utcText);
    } catch (const std::exception&) {
        utcText.clear();
    }
    if (auto utc = eng::ParseDateTime(utcText)) {
        m_dateCurUtcTime = *utc;
    } else {
        // The clock is anchored all the same, so countdowns keep running.
        eng::Log::Warning("[TimeManager] SetTime : server_utc_time is not a date-time; the UTC time is kept");
    }
    Anchor();
}

void TimeManager::SetTime(const eng::DateTime& local, const eng::DateTime& utc) {
    m_dateCurTime = local;
    m_dateCurUtcTime = utc;
    Anchor();
}

void TimeManager::SetTimeAsDouble() { Anchor(); }

void TimeManager::Anchor() {
    m_dateStartTime = m_dateCurTime;
    m_dateStartUtcTime = m_dateCurUtcTime;
    m_dStartTime = eng::Time().unscaledTime;
    m_dPassTime = 0;
    m_bStart = true;
}

void TimeManager::Update() {
    const eng::FrameTime& time = eng::Time();
    if (m_bStart) {
        // From the anchor each frame, so no rounding accumulates.
        m_dPassTime = time.unscaledTime - m_dStartTime;
        m_dateCurTime = m_dateStartTime.AddSeconds(m_dPassTime);
        m_dateCurUtcTime = m_dateStartUtcTime.AddSeconds(m_dPassTime);
    } else {
        // Whole ticks, not whole milliseconds: frame deltas such as 1/60 s
        // would otherwise round up every frame and run the clock fast.
        eng::TimeSpan delta(std::llround(static_cast<double>(time.unscaledDeltaTime) * eng::TimeSpan::kTicksPerSecond));
        m_dateCurTime = m_dateCurTime + delta;
        m_dateCurUtcTime = m_dateCurUtcTime + delta;
    }
}
