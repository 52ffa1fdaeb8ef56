/*
 * Moves three settings between static values and stored preferences. Load fills the statics and
 * passes the volumes on, the setters write both places, and Init writes only the store.
 */
#include "Script/Common/Option.h"

#include "framework/ui/AudioManager.h"
#include "platform/Engine.h"

void Option::Load() {
    eng::Preferences& prefs = eng::Prefs();
    g_fAudioBGMVolume = prefs.GetFloat(OPTION_AUDIO_BGM_KEY, 1.0f);
    // Without an audio manager the volume is still kept in the static value.
    if (AudioManager* audio = AudioManager::Instance()) audio->SetBGMVolumeRate(g_fAudioBGMVolume);
    g_fAudioEffectVolume = prefs.GetFloat(OPTION_AUDIO_SFX_KEY, 1.0f);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetEffectVolumeRate(g_fAudioEffectVolume);
    // Stored as an integer, where anything above 0 means on.
    g_bHaptic = prefs.GetInt(OPTION_HAPTIC_KEY, 1) > 0;
}

void Option::Init() {
    eng::Preferences& prefs = eng::Prefs();
    prefs.SetFloat(OPTION_AUDIO_BGM_KEY, 1.0f);
    prefs.SetFloat(OPTION_AUDIO_SFX_KEY, 1.0f);
    prefs.SetInt(OPTION_HAPTIC_KEY, 1);
}

// Writes the running values, so calling it after Init without a Load between them replaces the
// defaults just stored.
void Option::SaveAll() {
    eng::Preferences& prefs = eng::Prefs();
    prefs.SetFloat(OPTION_AUDIO_BGM_KEY, g_fAudioBGMVolume);
    prefs.SetFloat(OPTION_AUDIO_SFX_KEY, g_fAudioEffectVolume);
    prefs.SetInt(OPTION_HAPTIC_KEY, g_bHaptic ? 1 : 0);
}

// Updates the static and the preference only; the audio manager is not called from here.
void Option::AudioBGMVolume(float volume) {
    g_fAudioBGMVolume = volume;
    eng::Prefs().SetFloat(OPTION_AUDIO_BGM_KEY, volume);
}

void Option::AudioEffectVolume(float volume) {
    g_fAudioEffectVolume = volume;
    eng::Prefs().SetFloat(OPTION_AUDIO_SFX_KEY, volume);
}

void Option::Haptic(bool on) {
    g_bHaptic = on;
    eng::Prefs().SetInt(OPTION_HAPTIC_KEY, on ? 1 : 0);
}
