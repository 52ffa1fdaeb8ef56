#pragma once
// The one way the game makes sound. One piece of music at a time on one
// looping source, changed with a fade-out of the old piece and a fade-in of
// the new; effect sounds on a pool of sources that grows on demand, with a
// limit on how many copies of one sound may play at once (3 unless a setting
// says otherwise). Clips are found by name through the registry's resource
// provider (Tamrel::GetAudioClip).
//
// Clocks: the music fades advance by the scaled frame time; an effect source
// stays reserved for 5 s of real (unscaled) time after a play starts, so a
// short sound that has ended keeps its source until then and the pool grows
// to the number of sounds started within any 5 s, plus looping ones; at time
// scale 0 reservations still run out.

#include <memory>
#include <string>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "framework/ui/Fader.h"
#include "platform/Audio.h"

class SoundSettingItem {
public:
    SoundSettingItem(std::string name, int count) : m_nMaxOverlapCount(count), m_strSoundName(std::move(name)) {}

    // How many sources may play the sound at once (0 behaves like 1).
    int m_nMaxOverlapCount;
    std::string m_strSoundName;
};

// The music player.
class BGMSound {
public:
    // Adds the music source to the owner unless it has an audio source already.
    void Init(eng::SceneObject* owner);

    // Starts a change to the clip (see AudioManager::PlayBGM).
    void Play(const eng::AudioClip* clip, float fadeOutTime, float fadeInTime);
    // No music wanted any more; 0 or less stops at once, else a fade to silence first.
    void Stop(float time);
    // Stops at once, no music wanted, every fade ended.
    void AllStop();
    void FadeIn(float start, float time);
    void FadeOut(float end, float time);
    void SetVolumeRate(float rate);
    float GetVolumeRate() const { return m_fVolumeRate; }
    void Pause(bool pause);
    void ToggleMute(bool mute);
    void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }
    void Update(float deltaTime);

    const eng::AudioClip* GetNextClip() const { return m_NextBGMClip.Get(); }
    eng::AudioSource* GetSource() const { return m_BGMSource.Get(); }

private:
    void ChangeNextSound();
    void ApplyVolume(float value);

    eng::SceneObject* m_objOwner = nullptr;
    eng::Ref<eng::AudioSource> m_BGMSource;
    eng::Ref<const eng::AudioClip> m_NextBGMClip;
    Fader m_faderFade;
    Fader m_faderFadeIn;
    float m_fFadeInTime = 0;
    Fader m_faderFadeOut;
    float m_fCulVolumeRate = 1;
    float m_fVolumeRate = 1;
    bool m_bActive = true;
    bool m_bPause = false;
    bool m_bMute = false;
};

// The effect-sound player.
class EffectSound {
public:
    class AudioSourceInfo {
    public:
        eng::Ref<eng::AudioSource> m_AudioSource;
        // The setting of the last play; none for a one-shot play.
        std::shared_ptr<SoundSettingItem> m_SoundSettingItem;
        // Real time (the engine's unscaled time) until which the source stays reserved.
        double m_fLifeTime = 0;
        float m_fVolumeRate = 1;
        bool m_bMute = false;

        // The distances and the three-dimensional flag are accepted and not used.
        void Play(std::shared_ptr<SoundSettingItem> setting, const eng::AudioClip* clip, float volume, double lifeTime,
                  float minDistance, float maxDistance, bool loop, bool oneShot, bool threeD);
        void Stop();
        void SetMute(bool mute);
        void SetVolume(float rate);
    };

    // The most effect sources the player keeps. A play that finds every one
    // reserved takes the one whose play started first (not a looping one),
    // cutting what it may still sound: short sounds end long before their
    // five-second reservation does, so the oldest is nearly always silent
    // already, and the newest play is the one that matches what is on screen.
    // With every source looping, the play is dropped.
    static constexpr size_t kMostSources = 128;

    virtual ~EffectSound() = default;

    void Init(eng::SceneObject* owner) { m_objOwner = owner; }
    void PlaySound(const std::shared_ptr<SoundSettingItem>& setting, const eng::AudioClip* clip, float minDistance,
                   float maxDistance, bool loop, bool oneShot, bool threeD);
    void PlaySoundOneShot(const std::string& name);
    // Stops every source playing a clip of that name; the clip stays on it.
    void StopSound(const std::string& name);
    // Stops and clears every source whose clip has that name.
    void RemoveSound(const std::string& name);
    // Every source stopped and cleared (all free).
    void AllStop();
    void ToggleMute(bool mute);
    void SetVolumeRate(float rate);
    float GetVolumeRate() const { return m_fVolumeRate; }
    void SetActive(bool active) { m_bActive = active; }
    bool IsPlaying(const std::string& name) const;

    const std::vector<std::unique_ptr<AudioSourceInfo>>& GetAudioSourceInfos() const { return m_listAudioSourceInfo; }
    // At least this many sources made ahead (a scene's load, within
    // kMostSources), so that the plays of a busy stretch find free ones
    // instead of adding them.
    void Reserve(size_t sources);

protected:
    // From the registry with the flag set (every caller sets it); else from the asset bundles.
    virtual const eng::AudioClip* GetAudioClip(const std::string& name, bool fromRegistry);

private:
    static constexpr size_t kNoSource = static_cast<size_t>(-1);
    // The first free source, else a new one added to the owner, else (at
    // kMostSources) the oldest play's, stopped; kNoSource when all of them loop.
    size_t TakeFreeSource();
    // Where the first free source is, else the oldest play's (kNoSource for none); `free` says
    // which. FindFreeSource reads the marks (below), FindFreeSourceByReading every source.
    size_t FindFreeSource(double now, bool& free) const;
    size_t FindFreeSourceByReading(double now, bool& free) const;
    // What both walks read of one source: whether its component is there, whether it is free now
    // (no clip, or its reservation over and no voice sounding), else its reservation and loop flag.
    struct SourceReading {
        bool present = false;
        bool free = false;
        double reserved = 0;
        bool loop = false;
    };
    SourceReading ReadSource(size_t index, double now) const;
    AudioSourceInfo* AddSource();
    // Plays on the source and marks what the play set on it.
    void PlayOn(size_t index, std::shared_ptr<SoundSettingItem> setting, const eng::AudioClip* clip, float minDistance,
                float maxDistance, bool loop, bool oneShot, bool threeD);
    // Stops the source and takes its clip off (it is free then).
    void StopAndClear(size_t index);

    // What the free-source walk asks of each source, side by side in one list: in a busy stretch
    // every source is reserved and each play asks them all, and a source's record, its component
    // and the component's handle are each a line of their own, cold by then. Written wherever
    // this player sets a source's reservation, clip or loop flag; nothing else sets them (the
    // sources are components of the player's own object and live as long as it does).
    struct SourceMark {
        // The source's m_fLifeTime.
        double reservedUntil = 0;
        // The clip set on the source, through the clip's own handle: a clip freed while it is
        // set reads null here as it does on the source.
        eng::Ref<const eng::AudioClip> clip;
        bool loop = false;
    };

    eng::SceneObject* m_objOwner = nullptr;
    std::vector<std::unique_ptr<AudioSourceInfo>> m_listAudioSourceInfo;
    // One per source, in the same order.
    std::vector<SourceMark> m_listSourceMark;
    float m_fVolumeRate = 1;
    float m_fSoundLifeTime = 5;
    bool m_bActive = true;
    // Kept for the sources made after a mute.
    bool m_bMute = false;
};

class AudioManager : public ComponentSingleton<AudioManager> {
public:
    AudioManager();

    void Awake() override;
    void Update() override;
    // Nothing: callers use it to make the manager exist early.
    void Init() {}

    // Music. A missing name is logged ("Do Not Exist Sound : " + name) and changes nothing.
    void PlayBGM(const std::string& name, float fadeOutTime, float fadeInTime);
    // False for no clip. The latest request wins: the same clip sounding and
    // wanted is left alone; one that is fading out (a stop or a change to
    // another piece) stays and comes back up; from silence the clip starts at
    // once; otherwise the old piece fades out first.
    bool PlayBGM(const eng::AudioClip* clip, float fadeOutTime, float fadeInTime);
    // With forget the remembered clip is cleared too.
    void StopBGM(float time, bool forget);
    void ForceStopBGM();
    void FadeInBGM(float start, float time);
    void FadeOutBGM(float end, float time);
    void SetBGMVolumeRate(float rate);
    float GetBGMVolumeRate() const;
    // The wanted clip's name, else the remembered clip's, else "".
    std::string GetCurBGMName() const;
    void PauseBGM(bool pause);
    void ToggleBGMMute(bool mute);
    void SetBGMActive(bool active);

    // Effects. An empty name does nothing.
    void SoundPlay(const std::string& name, int limit, bool loop, bool oneShot);
    void SoundPlay(const std::string& name, bool loop, bool oneShot) { SoundPlay(name, 3, loop, oneShot); }
    void SoundPlay(const eng::AudioClip* clip, bool loop, bool oneShot);
    // Without a setting and without the limit; a missing clip is logged.
    void SoundPlayOneShot(const std::string& name);
    void SoundStop(const std::string& name);
    void StopSound();
    void AllStop();
    void SetEffectVolumeRate(float rate);
    void SetEffectActive(bool active);
    bool IsSoundPlaying(const std::string& name) const;
    void ToggleSoundMute(bool mute);
    void ToggleMute(bool mute);

    std::shared_ptr<SoundSettingItem> GetSoundSetting(const std::string& name, int limit);
    // An existing setting takes the item's limit; else the item is appended.
    void AddSoundSetting(std::shared_ptr<SoundSettingItem> item);
    // An existing setting's limit is only ever raised; else a new setting is appended.
    void AddSoundSetting(const std::string& name, int limit);

    BGMSound& GetBGMSound() { return *m_BGMSound; }
    EffectSound& GetEffectSound() { return *m_EffectSound; }
    const std::vector<std::shared_ptr<SoundSettingItem>>& GetSoundSettings() const { return m_listSoundSetting; }

private:
    std::unique_ptr<BGMSound> m_BGMSound;
    std::unique_ptr<EffectSound> m_EffectSound;
    eng::Ref<const eng::AudioClip> m_bgmClip;
    std::vector<std::shared_ptr<SoundSettingItem>> m_listSoundSetting;
};

// Lets animation clips play sounds and music through events naming these methods.
class EventSound : public eng::Component {
public:
    EventSound();
    void OnPlaySound(const std::string& name);
    void OnPlayBGM(const std::string& name);
    // The music player's stop; the remembered clip stays.
    void OnStopBGM(float time);
};
