#pragma once
// Audio playback. Nothing is heard headless: an audio source keeps what it
// plays, at which volume and how far it got, and the engine's mixer advances
// every enabled source once per frame (Input phase) by the real frame time,
// so sounds go on while the game's time scale is 0. A clip that does not loop
// ends when its playhead reaches the clip's length (from the content
// manifest); a source whose clip has been freed stops.
//
// A source plays one clip on its main voice (Play, Stop, Pause) and any
// number of one-shots beside it (PlayOneShot); it reads as playing while its
// main voice runs unpaused or a one-shot is still sounding. Stop silences
// both. A disabled source stops and cannot be started.

#include <limits>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Object.h"

namespace eng {

class AudioSource : public Component {
public:
    const AudioClip* clip() const { return m_clip.Get(); }
    // A different clip stops the main voice (one-shots go on).
    void SetClip(const AudioClip* clip);
    float volume() const { return m_volume; }
    // Kept within [0, 1].
    void SetVolume(float volume);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    // Whether the source starts its clip when it is enabled.
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool v) { m_playOnAwake = v; }

    // The main voice from the beginning of the clip; a paused source resumes instead.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // The clip once beside the main voice, at the source's volume times the scale.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    // Room for that many one-shots sounding at once, so their plays allocate nothing.
    void ReserveOneShots(size_t count) { m_oneShots.reserve(count); }

    bool isPlaying() const;
    // The main voice alone: started, not paused, not ended.
    bool isMainVoicePlaying() const { return m_playing && !m_paused && clip(); }
    bool isPaused() const { return m_paused; }
    // Seconds into the main voice's clip.
    float time() const { return m_time; }

    void OnEnable() override;
    void OnDisable() override;

    // Called by the mixer.
    void Advance(float seconds);
    // A main voice started (paused or not) or a one-shot sounding: what the mixer advances.
    bool IsSounding() const { return m_playing || !m_oneShots.empty(); }

    struct Voice {
        Ref<const AudioClip> clip;
        float time = 0;
        float volumeScale = 1;
    };
    const std::vector<Voice>& oneShots() const { return m_oneShots; }

private:
    friend class AudioMixer;
    bool CanPlay(const char* what) const;

    Ref<const AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_playing = false;
    bool m_paused = false;
    float m_time = 0;
    std::vector<Voice> m_oneShots;
    // Kept by the mixer: whether it holds this source among its registered, sounding ones.
    bool m_registered = false;
    bool m_listedSounding = false;
};

// One sound that is playing, as the mixer reports it.
struct PlayingSound {
    const AudioSource* source = nullptr;
    std::string clipName;
    // The volume it sounds at: the source's volume times the one-shot's scale.
    float volume = 0;
    bool loop = false;
    bool oneShot = false;
    // Seconds into the clip, and the clip's length.
    float time = 0;
    float length = 0;
    // Real time since start at which it ends; infinity for a loop.
    double endsAt = std::numeric_limits<double>::infinity();
};

class AudioMixer {
public:
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    // A registered source began to sound (a play or a one-shot): it is advanced from now on.
    void NoteSounding(AudioSource* source);
    void Advance(float unscaledDelta, double unscaledTimeNow);

    // Everything sounding now, sources in the order they were enabled.
    std::vector<PlayingSound> Playing() const;
    int CountPlaying(const std::string& clipName) const;
    bool IsPlaying(const std::string& clipName) const { return CountPlaying(clipName) > 0; }
    // The clip names of the last plays started (main voice or one-shot), at
    // most kStartedKept, oldest first. The record is bounded and reuses its
    // texts, so a long battle's shots neither grow it nor allocate.
    static constexpr size_t kStartedKept = 64;
    const std::vector<std::string>& startedPlays() const { return m_started; }
    int CountStarted(const std::string& clipName) const;
    void RecordStart(const std::string& clipName);

private:
    std::vector<Ref<AudioSource>> m_sources;
    // The registered sources that sound, in the order they began to: a frame advances these alone
    // (a pool of silent sources is not read) and drops the ones that fell silent.
    std::vector<Ref<AudioSource>> m_sounding;
    double m_now = 0;
    std::vector<std::string> m_started;
};

}  // namespace eng
