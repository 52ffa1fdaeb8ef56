/*
 * Binds to the device's vibrator on first use and passes each request on in the form its SDK level
 * takes. The public calls other than Reset go through Init, which binds again when the engine run
 * id has changed. Off mobile platforms s_vibrator stays null and vibration requests do nothing.
 */
#include "Script/Common/AndroidVibration.h"

#include "platform/Engine.h"
#include "platform/Vibrator.h"

bool AndroidVibration::IsMobile() {
    const std::string& platform = eng::Engine::Get().device().platform;
    return platform == "Android" || platform == "IPhonePlayer";
}

void AndroidVibration::Reset() {
    m_bInit = false;
    m_nAndroidVersion = 0;
    s_vibrator = nullptr;
    s_hasVibrationEffect = false;
}

void AndroidVibration::Init() {
    // The binding belongs to one engine run.
    if (m_bInit && s_run == eng::Engine::RunId()) return;
    Reset();
    // Set before the platform check, so a non-mobile result is remembered too.
    m_bInit = true;
    s_run = eng::Engine::RunId();
    if (!IsMobile()) return;
    eng::Engine& engine = eng::Engine::Get();
    // Without the setting the level counts as 26, which selects the effect calls.
    m_nAndroidVersion = static_cast<int>(engine.settings().GetInt("/device/sdkVersion", 26));
    s_vibrator = &engine.application().vibrator;
    s_hasVibrationEffect = m_nAndroidVersion >= 26;
}

int AndroidVibration::GetAndroidVersion() {
    Init();
    return m_nAndroidVersion;
}

void AndroidVibration::Vibrate(int64_t milliseconds) {
    Init();
    if (!s_vibrator) return;
    if (s_hasVibrationEffect)
        s_vibrator->Vibrate(eng::VibrationEffect::CreateOneShot(milliseconds, eng::VibrationEffect::DEFAULT_AMPLITUDE));
    else
        s_vibrator->Vibrate(milliseconds);
}

void AndroidVibration::Vibrate(const std::vector<int64_t>& pattern, int32_t repeat) {
    Init();
    if (!s_vibrator) return;
    if (s_hasVibrationEffect) {
        // A waveform needs one amplitude per timing, so {0, 100, 50} gets three default entries.
        std::vector<int32_t> amplitudes(pattern.size(), eng::VibrationEffect::DEFAULT_AMPLITUDE);
        s_vibrator->Vibrate(eng::VibrationEffect::CreateWaveform(pattern, std::move(amplitudes), repeat));
    } else {
        s_vibrator->Vibrate(pattern, repeat);
    }
}

void AndroidVibration::Cancel() {
    Init();
    if (s_vibrator) s_vibrator->Cancel();
}
