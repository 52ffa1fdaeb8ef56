#pragma once
// The player's three settings (music volume, effect volume, vibration), kept
// in stored preferences and read into static values at every entry into the
// title. Setting one through its setter stores it at once.

class Option {
public:
    Option() = delete;

    static constexpr const char* OPTION_AUDIO_BGM_KEY = "OP_AUDIO_BGM_KEY";
    static constexpr const char* OPTION_AUDIO_SFX_KEY = "OP_AUDIO_SFX_KEY";
    static constexpr const char* OPTION_HAPTIC_KEY = "OP_HAPTIC_KEY";

    static inline float g_fAudioBGMVolume = 1.0f;
    static inline float g_fAudioEffectVolume = 1.0f;
    static inline bool g_bHaptic = true;

    // Reads the three preferences (1 when absent) and hands the volumes to the audio manager.
    static void Load();
    // The defaults into the stored preferences only: the running session keeps its values.
    static void Init();
    static void SaveAll();

    static float AudioBGMVolume() { return g_fAudioBGMVolume; }
    static void AudioBGMVolume(float volume);
    static float AudioEffectVolume() { return g_fAudioEffectVolume; }
    static void AudioEffectVolume(float volume);
    static bool Haptic() { return g_bHaptic; }
    static void Haptic(bool on);
};
