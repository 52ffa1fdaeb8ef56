#include "platform/Vibrator.h"

#include "platform/Log.h"

namespace eng {

VibrationEffect VibrationEffect::CreateOneShot(int64_t milliseconds, int32_t amplitude) {
    VibrationEffect e;
    e.kind = Kind::OneShot;
    e.milliseconds = milliseconds;
    e.amplitude = amplitude;
    return e;
}

VibrationEffect VibrationEffect::CreateWaveform(std::vector<int64_t> timings, std::vector<int32_t> amplitudes,
                                                int32_t repeat) {
    VibrationEffect e;
    e.kind = Kind::Waveform;
    e.timings = std::move(timings);
    e.amplitudes = std::move(amplitudes);
    e.repeat = repeat;
    return e;
}

void Vibrator::Vibrate(int64_t milliseconds) {
    VibratorCall c;
    c.kind = VibratorCall::Kind::Duration;
    c.milliseconds = milliseconds;
    m_calls.push_back(c);
    Log::Info("Vibrator: " + std::to_string(milliseconds) + " ms");
}

void Vibrator::Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) {
    VibratorCall c;
    c.kind = VibratorCall::Kind::Pattern;
    c.pattern = pattern;
    c.repeat = repeat;
    m_calls.push_back(c);
    Log::Info("Vibrator: pattern of " + std::to_string(pattern.size()) + " steps");
}

void Vibrator::Vibrate(const VibrationEffect& effect) {
    VibratorCall c;
    c.kind = VibratorCall::Kind::Effect;
    c.effect = effect;
    m_calls.push_back(c);
    Log::Info(effect.kind == VibrationEffect::Kind::OneShot
                  ? "Vibrator: one-shot effect of " + std::to_string(effect.milliseconds) + " ms"
                  : "Vibrator: waveform effect of " + std::to_string(effect.timings.size()) + " steps");
}

void Vibrator::Cancel() {
    VibratorCall c;
    c.kind = VibratorCall::Kind::Cancel;
    m_calls.push_back(c);
    Log::Info("Vibrator: cancel");
}

}  // namespace eng
