/*
 * Builds vibration effects and records each vibrator call in a ring of kKept slots. Every Vibrate
 * form and Cancel takes its slot from Next, which counts the call and hands back a cleared record,
 * and then fills in the fields of its kind. calls() uses the same count to find the oldest record
 * and copies the ring out in order.
 */
#include "platform/Vibrator.h"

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

VibratorCall& Vibrator::Next() {
    const size_t slot = m_count++ % kKept;
    if (slot == m_ring.size()) {
        // Room for the whole ring is taken at the first call, so adding later slots never moves
        // the records.
        if (m_ring.empty()) m_ring.reserve(kKept);
        return m_ring.emplace_back();
    }
    // The slot's vectors keep their room for the next call that needs them.
    VibratorCall& c = m_ring[slot];
    // Every field but kind is reset, or a reused slot would show values of an older call. Each
    // caller must set kind itself.
    c.milliseconds = 0;
    c.pattern.clear();
    c.repeat = -1;
    c.effect.timings.clear();
    c.effect.amplitudes.clear();
    c.effect.kind = VibrationEffect::Kind::OneShot;
    c.effect.milliseconds = 0;
    c.effect.repeat = -1;
    c.effect.amplitude = VibrationEffect::DEFAULT_AMPLITUDE;
    return c;
}

std::vector<VibratorCall> Vibrator::calls() const {
    std::vector<VibratorCall> out;
    out.reserve(m_ring.size());
    // Once the ring has wrapped, the next slot to be overwritten holds the oldest call: after 70
    // calls slots 0 to 5 are newer, and reading starts at 70 % 64 = 6.
    const size_t first = m_count > kKept ? m_count % kKept : 0;
    for (size_t i = 0; i < m_ring.size(); ++i) out.push_back(m_ring[(first + i) % m_ring.size()]);
    return out;
}

void Vibrator::Vibrate(int64_t milliseconds) {
    VibratorCall& c = Next();
    c.kind = VibratorCall::Kind::Duration;
    c.milliseconds = milliseconds;
}

void Vibrator::Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) {
    VibratorCall& c = Next();
    c.kind = VibratorCall::Kind::Pattern;
    c.pattern.assign(pattern.begin(), pattern.end());
    c.repeat = repeat;
}

void Vibrator::Vibrate(const VibrationEffect& effect) {
    VibratorCall& c = Next();
    c.kind = VibratorCall::Kind::Effect;
    c.effect.kind = effect.kind;
    c.effect.milliseconds = effect.milliseconds;
    // Assigning into the slot's own vectors reuses their room; it allocates only when a waveform
    // is longer than what the slot has held.
    c.effect.timings.assign(effect.timings.begin(), effect.timings.end());
    c.effect.amplitudes.assign(effect.amplitudes.begin(), effect.amplitudes.end());
    c.effect.repeat = effect.repeat;
    c.effect.amplitude = effect.amplitude;
}

void Vibrator::Cancel() { Next().kind = VibratorCall::Kind::Cancel; }

}  // namespace eng
