/*
 * Plays background music on one looping source and sound effects on a pool of sources, behind a
 * manager that forwards requests to the two players. Awake gives both players their scene object,
 * and until then requests for sound are dropped. Music changes are mostly deferred: a request
 * notes the next clip and starts a fade-out, and the per-frame Update steps the fades and makes
 * the switch. Effects start at once on a source picked from the pool, whose list of sources and
 * list of marks run in parallel by index. The event component at the end passes animation clip
 * events on to the manager.
 */
#include "framework/ui/AudioManager.h"

#include <cassert>

#include "framework/core/AssetBundleResourceManager.h"
#include "framework/core/Tamrel.h"
#include "platform/Animation.h"
#include "platform/Log.h"

namespace {
// Effect reservations count real time: at time scale 0 (a pause popup) a
// source reserved in game time would never come free again.
double RealNow() { return eng::Time().unscaledTime; }
bool SameName(const eng::AudioClip* clip, const std::string& name) { return clip && clip->name() == name; }
}  // namespace

// ---- BGMSound --------------------------------------------------------------

void BGMSound::Init(eng::SceneObject* owner) {
    m_objOwner = owner;
    // A source already on the object is reused, and its play-on-awake setting is left as it was.
    eng::AudioSource* source = owner->GetComponent<eng::AudioSource>();
    if (!source) {
        source = owner->AddComponent<eng::AudioSource>();
        source->SetPlayOnAwake(false);
    }
    source->SetLoop(true);
    m_BGMSource = source;
}

void BGMSound::ApplyVolume(float value) {
    // The wanted volume is kept even while muted, so unmuting returns to it and fades go on
    // counting underneath the mute.
    m_fCulVolumeRate = value;
    if (eng::AudioSource* source = m_BGMSource.Get()) source->SetVolume(m_bMute ? 0.0f : value);
}

// Makes the switch at once. With no next clip it only stops the source, which is how a faded stop
// ends.
void BGMSound::ChangeNextSound() {
    eng::AudioSource* source = m_BGMSource.Get();
    if (!source) return;
    // A fade left running would go on setting the volume of the new clip at the next Update.
    m_faderFadeIn.ForceEnd();
    m_faderFadeOut.ForceEnd();
    const eng::AudioClip* next = m_NextBGMClip.Get();
    if (!next) {
        source->Stop();
        return;
    }
    if (source->clip() != next) source->SetClip(next);
    if (m_fFadeInTime > 0) {
        m_faderFadeIn.Start(0, m_fVolumeRate, m_fFadeInTime, nullptr);
        // The source must be at volume 0 before Play, or the clip would sound at its old volume
        // until the first Update of the fade.
        ApplyVolume(0);
    } else {
        ApplyVolume(m_fVolumeRate);
    }
    source->SetLoop(true);
    source->Stop();  // so a paused source starts from the beginning too
    source->Play();
}

void BGMSound::Play(const eng::AudioClip* clip, float fadeOutTime, float fadeInTime) {
    eng::AudioSource* source = m_BGMSource.Get();
    if (!source || !clip) return;
    // A source that has never had a clip has nothing to fade out, so the first piece starts here
    // rather than in Update.
    if (!source->clip()) {
        m_NextBGMClip = clip;
        m_fFadeInTime = fadeInTime;
        ChangeNextSound();
        return;
    }
    // The source's clip is what is heard now, while m_NextBGMClip is what was asked for last.
    // During a change the two differ, so both are needed to judge a new request.
    const bool sounding = source->isPlaying() && source->clip() == clip;
    if (sounding && m_faderFadeOut.IsDoing()) {
        // The piece is fading out (a stop, or a change to another piece), and
        // the latest request wants it again: it stays and comes back up.
        m_faderFadeOut.ForceEnd();
        m_NextBGMClip = clip;
        // The fade starts from the current volume to avoid a jump: caught at 0.3 with a setting of
        // 0.8, it climbs from 0.3 to 0.8.
        if (fadeInTime > 0)
            m_faderFadeIn.Start(m_fCulVolumeRate, m_fVolumeRate, fadeInTime, nullptr);
        else
            ApplyVolume(m_fVolumeRate);
        return;
    }
    // The same piece sounding and wanted is left alone.
    if (sounding && m_NextBGMClip.Get() == clip) return;
    // Only the fade starts here; the old clip stays on the source until Update sees the fade end.
    // If the source is not playing, Update switches on its next pass without waiting for the fade.
    m_faderFadeOut.Start(m_fCulVolumeRate, 0, fadeOutTime, nullptr);
    m_NextBGMClip = clip;
    m_fFadeInTime = fadeInTime;
}

void BGMSound::Stop(float time) {
    // The wanted clip must be forgotten first of all, since Update restarts it whenever the source
    // is silent.
    m_NextBGMClip.Reset();
    if (time <= 0) {
        if (eng::AudioSource* source = m_BGMSource.Get()) source->Stop();
    } else {
        m_faderFadeOut.Start(m_fCulVolumeRate, 0, time, nullptr);
    }
}

// Also ends the separate volume fade, which Stop leaves running. The manager's own note of the
// last clip is not touched, so the music can be brought back later.
void BGMSound::AllStop() {
    if (eng::AudioSource* source = m_BGMSource.Get()) source->Stop();
    m_NextBGMClip.Reset();
    m_faderFade.ForceEnd();
    m_faderFadeIn.ForceEnd();
    m_faderFadeOut.ForceEnd();
}

// This fader moves the volume alone. Neither direction starts, stops or changes a clip, so after a
// fade to 0 the source plays on unheard.
void BGMSound::FadeIn(float start, float time) { m_faderFade.Start(start, m_fVolumeRate, time, nullptr); }

void BGMSound::FadeOut(float end, float time) { m_faderFade.Start(m_fVolumeRate, end, time, nullptr); }

void BGMSound::SetVolumeRate(float rate) {
    m_fVolumeRate = rate;
    ApplyVolume(rate);
}

void BGMSound::Pause(bool pause) {
    eng::AudioSource* source = m_BGMSource.Get();
    if (!source) return;
    if (pause) {
        source->Pause();
        m_bPause = true;
        return;
    }
    const eng::AudioClip* next = m_NextBGMClip.Get();
    // Update does nothing during a pause, so a change requested meanwhile has not been carried
    // out. It is made here at once, without the rest of its fade-out.
    if (next && next != source->clip())
        ChangeNextSound();
    else
        source->Play();
    m_bPause = false;
}

void BGMSound::ToggleMute(bool mute) {
    m_bMute = mute;
    ApplyVolume(m_fCulVolumeRate);
}

void BGMSound::Update(float deltaTime) {
    eng::AudioSource* source = m_BGMSource.Get();
    // Returning here also freezes the fades, which continue from the same point once updates
    // resume.
    if (!m_bActive || m_bPause || !source) return;
    if (m_faderFadeIn.IsDoing()) {
        m_faderFadeIn.Update(deltaTime);
        ApplyVolume(m_faderFadeIn.GetCurValue());
        // A switch fades in once; later switches start at the volume setting.
        if (!m_faderFadeIn.IsDoing()) m_fFadeInTime = 0;
    }
    if (m_faderFadeOut.IsDoing()) {
        // Stepped after the fade-in, so when both run the fade-out sets the volume. Its end
        // triggers the switch, or the stop if no clip is wanted.
        m_faderFadeOut.Update(deltaTime);
        ApplyVolume(m_faderFadeOut.GetCurValue());
        if (!m_faderFadeOut.IsDoing()) ChangeNextSound();
    }
    // Restarts the wanted clip whenever the source has stopped.
    if (!source->isPlaying()) ChangeNextSound();
    // Last, so it wins over the others in this frame.
    if (m_faderFade.IsDoing()) {
        m_faderFade.Update(deltaTime);
        ApplyVolume(m_faderFade.GetCurValue());
    }
}

// ---- EffectSound -----------------------------------------------------------

void EffectSound::AudioSourceInfo::Play(std::shared_ptr<SoundSettingItem> setting, const eng::AudioClip* clip,
                                        float volume, double lifeTime, float, float, bool loop, bool oneShot, bool) {
    m_SoundSettingItem = std::move(setting);
    // Despite its name this is a point in time, not a duration: PlayOn passes the current real
    // time plus the reservation length.
    m_fLifeTime = lifeTime;
    SetVolume(volume);
    eng::AudioSource* source = m_AudioSource.Get();
    if (!source) return;
    // The clip is set even for a one-shot, because the searches by name and the test for a free
    // source both look at the source's clip.
    source->SetClip(clip);
    source->SetLoop(loop);
    if (oneShot)
        source->PlayOneShot(clip);
    else
        source->Play();
}

void EffectSound::AudioSourceInfo::Stop() {
    if (eng::AudioSource* source = m_AudioSource.Get()) source->Stop();
}

void EffectSound::AudioSourceInfo::SetMute(bool mute) {
    m_bMute = mute;
    SetVolume(m_fVolumeRate);
}

void EffectSound::AudioSourceInfo::SetVolume(float rate) {
    m_fVolumeRate = rate;
    if (eng::AudioSource* source = m_AudioSource.Get()) source->SetVolume(m_bMute ? 0.0f : rate);
}

// Yields null when the clip is to come from the bundles and no bundle manager exists, so callers
// must test the result.
const eng::AudioClip* EffectSound::GetAudioClip(const std::string& name, bool fromRegistry) {
    if (fromRegistry) return Tamrel::GetAudioClip(name);
    AssetBundleResourceManager* bundles = AssetBundleResourceManager::Instance();
    return bundles ? bundles->GetAudioClip(name) : nullptr;
}

// Chooses in three steps: a free source, then a new one while the pool is below kMostSources, then
// the oldest play that does not loop, which is cut off. If the pool is full of reserved or
// sounding loops, the result is kNoSource and the caller drops the play.
size_t EffectSound::TakeFreeSource() {
    const double now = RealNow();
    bool free = false;
    size_t found = FindFreeSource(now, free);
#ifndef NDEBUG
    // The marks must say what the sources say: every debug run checks it.
    bool freeByReading = false;
    const size_t byReading = FindFreeSourceByReading(now, freeByReading);
    assert(byReading == found && freeByReading == free && "the source marks disagree with the sources");
#endif
    if (free) return found;
    if (m_listAudioSourceInfo.size() < kMostSources) {
        AddSource();
        return m_listAudioSourceInfo.size() - 1;
    }
    // A source whose component went (which nothing in the game does) leaves the choice to the
    // walk that reads every source.
    if (found != kNoSource && !m_listAudioSourceInfo[found]->m_AudioSource.Get())
        found = FindFreeSourceByReading(now, free);
    // The old play must end before the source is handed over, or a one-shot's voice could sound on
    // under the new clip.
    if (found != kNoSource && !free) m_listAudioSourceInfo[found]->Stop();
    return found;
}

size_t EffectSound::FindFreeSource(double now, bool& free) const {
    // The walk of FindFreeSourceByReading, which a source reserved with a clip set passes
    // whatever its voices do: the marks decide such a source without reading it, and every
    // other source is read as that walk reads it, so both find the same.
    free = false;
    // With now at 50 and clips reserved until 52, 51 and 60, the last one looping, no source is
    // free. Index 0 is noted first, index 1 replaces it as 51 is less than 52, and the loop is
    // passed over, so 1 is returned with free false.
    size_t oldest = kNoSource;
    double oldestReserved = 0;
    for (size_t i = 0; i < m_listSourceMark.size(); ++i) {
        const SourceMark& mark = m_listSourceMark[i];
        double reserved = mark.reservedUntil;
        bool loop = mark.loop;
        // A reservation equal to now still holds, matching the strict comparison in ReadSource.
        // Changing one test without the other would make the two walks disagree.
        if (!(reserved >= now && mark.clip.Get())) {
            const SourceReading read = ReadSource(i, now);
            if (!read.present) continue;
            if (read.free) {
                free = true;
                return i;
            }
            reserved = read.reserved;
            loop = read.loop;
        }
        // The strict comparison keeps the earlier index when two reservations are equal.
        if (!loop && (oldest == kNoSource || reserved < oldestReserved)) {
            oldest = i;
            oldestReserved = reserved;
        }
    }
    return oldest;
}

// Serves as the reference for the debug check in TakeFreeSource and as the fallback when the
// chosen source has lost its component.
size_t EffectSound::FindFreeSourceByReading(double now, bool& free) const {
    // One walk: the first free source in list order; failing one, the oldest
    // play that does not loop (the first of equal age), which the walk has
    // noted on its way. A source still reserved is not free whatever its
    // voices do, so its voices (a list of their own) are read only once the
    // reservation is over.
    free = false;
    size_t oldest = kNoSource;
    double oldestReserved = 0;
    for (size_t i = 0; i < m_listAudioSourceInfo.size(); ++i) {
        const SourceReading read = ReadSource(i, now);
        if (!read.present) continue;
        if (read.free) {
            free = true;
            return i;
        }
        if (!read.loop && (oldest == kNoSource || read.reserved < oldestReserved)) {
            oldest = i;
            oldestReserved = read.reserved;
        }
    }
    return oldest;
}

// Has three outcomes: a default reading for a missing component, present and free, or present and
// busy with its reservation end and loop flag. A source without a clip counts as free even if its
// reservation has not run out.
EffectSound::SourceReading EffectSound::ReadSource(size_t index, double now) const {
    const AudioSourceInfo& info = *m_listAudioSourceInfo[index];
    const eng::AudioSource* source = info.m_AudioSource.Get();
    if (!source) return {};
    // The voices are read only once the reservation is over.
    if (!source->clip() || (info.m_fLifeTime < now && !source->isPlaying())) return {true, true};
    return {true, false, info.m_fLifeTime, source->loop()};
}

void EffectSound::PlayOn(size_t index, std::shared_ptr<SoundSettingItem> setting, const eng::AudioClip* clip,
                         float minDistance, float maxDistance, bool loop, bool oneShot, bool threeD) {
    AudioSourceInfo& info = *m_listAudioSourceInfo[index];
    info.Play(std::move(setting), clip, m_fVolumeRate, RealNow() + m_fSoundLifeTime, minDistance, maxDistance, loop,
              oneShot, threeD);
    const eng::AudioSource* source = info.m_AudioSource.Get();
    // The mark has to be rewritten after each play, since FindFreeSource trusts it in place of the
    // source. The clip and loop flag are read back from the source, so a missing component leaves
    // a null clip and the mark is not relied on.
    m_listSourceMark[index] = {info.m_fLifeTime, source ? source->clip() : nullptr, source && source->loop()};
}

// Unlike a plain stop, this frees the source at once, because without a clip the reservation no
// longer counts.
void EffectSound::StopAndClear(size_t index) {
    if (eng::AudioSource* source = m_listAudioSourceInfo[index]->m_AudioSource.Get()) {
        source->Stop();
        source->SetClip(nullptr);
    }
    // The end of the reservation may stay in the mark: a null clip already sends FindFreeSource to
    // read the source itself.
    m_listSourceMark[index].clip = nullptr;
}

// Builds sources ahead of time so that later plays need not add components. It never shrinks the
// pool, and a request above kMostSources is cut to that number.
void EffectSound::Reserve(size_t sources) {
    if (!m_objOwner) return;
    sources = std::min(sources, kMostSources);
    m_listAudioSourceInfo.reserve(sources);
    m_listSourceMark.reserve(sources);
    while (m_listAudioSourceInfo.size() < sources) AddSource();
}

EffectSound::AudioSourceInfo* EffectSound::AddSource() {
    auto* source = m_objOwner->AddComponent<eng::AudioSource>();
    source->SetPlayOnAwake(false);
    // A free source sounds nothing: one play at a time lands on it.
    source->ReserveOneShots(1);
    auto info = std::make_unique<AudioSourceInfo>();
    info->m_AudioSource = source;
    // A source made after a mute is muted too.
    info->m_bMute = m_bMute;
    // Both lists must grow together, as index i means the same source in each. The info is held by
    // pointer, so the address returned stays valid when the list grows.
    m_listAudioSourceInfo.push_back(std::move(info));
    m_listSourceMark.emplace_back();
    return m_listAudioSourceInfo.back().get();
}

// Plays a named effect unless its setting's overlap limit is reached. A clip of that name already
// on a source is used first, then the clip passed in, then the registry.
void EffectSound::PlaySound(const std::shared_ptr<SoundSettingItem>& setting, const eng::AudioClip* clip,
                            float minDistance, float maxDistance, bool loop, bool oneShot, bool threeD) {
    if (!m_bActive || !m_objOwner || !setting) return;
    const eng::AudioClip* found = nullptr;
    int count = 0;
    for (auto& info : m_listAudioSourceInfo) {
        eng::AudioSource* source = info->m_AudioSource.Get();
        if (!source || !source->clip()) continue;
        if (source->clip()->name() != setting->m_strSoundName) continue;
        found = source->clip();
        if (source->isPlaying()) {
            // With a limit of 3, the first two sounding sources raise count to 2, and a third
            // gives 2 + 1 >= 3, so the new play is dropped. A limit of 0 acts like 1, since the
            // test is made only on a source that is playing.
            if (count + 1 >= setting->m_nMaxOverlapCount) return;
            ++count;
        }
    }
    if (!found) found = clip;
    if (!found) found = GetAudioClip(setting->m_strSoundName, true);
    if (!found) return;
    const size_t taken = TakeFreeSource();
    if (taken == kNoSource) return;
    PlayOn(taken, setting, found, minDistance, maxDistance, loop, oneShot, threeD);
}

// Takes no setting, so no overlap limit applies: the same name can sound as many times as the pool
// has sources to give.
void EffectSound::PlaySoundOneShot(const std::string& name) {
    if (!m_bActive || !m_objOwner || name.empty()) return;
    const size_t taken = TakeFreeSource();
    const eng::AudioClip* clip = GetAudioClip(name, true);
    if (!clip) {
        eng::Log::Error("Audio Clip Not Found : " + name);
        return;
    }
    if (taken == kNoSource) return;
    PlayOn(taken, nullptr, clip, -1, -1, false, true, false);
}

void EffectSound::StopSound(const std::string& name) {
    for (auto& info : m_listAudioSourceInfo) {
        eng::AudioSource* source = info->m_AudioSource.Get();
        // The clip and the reservation stay, so the source is not free for another play until its
        // reserved time has passed.
        if (source && source->isPlaying() && SameName(source->clip(), name)) source->Stop();
    }
}

void EffectSound::RemoveSound(const std::string& name) {
    for (size_t i = 0; i < m_listAudioSourceInfo.size(); ++i) {
        const eng::AudioSource* source = m_listAudioSourceInfo[i]->m_AudioSource.Get();
        // Clears sources that have fallen silent too, so no source holds on to the clip
        // afterwards.
        if (source && SameName(source->clip(), name)) StopAndClear(i);
    }
}

void EffectSound::AllStop() {
    for (size_t i = 0; i < m_listAudioSourceInfo.size(); ++i) StopAndClear(i);
}

void EffectSound::ToggleMute(bool mute) {
    m_bMute = mute;
    for (auto& info : m_listAudioSourceInfo) info->SetMute(mute);
}

void EffectSound::SetVolumeRate(float rate) {
    // Kept for later plays as well, because PlayOn sets the volume from this field each time.
    m_fVolumeRate = rate;
    for (auto& info : m_listAudioSourceInfo) info->SetVolume(rate);
}

bool EffectSound::IsPlaying(const std::string& name) const {
    for (auto& info : m_listAudioSourceInfo) {
        eng::AudioSource* source = info->m_AudioSource.Get();
        if (source && source->isPlaying() && SameName(source->clip(), name)) return true;
    }
    return false;
}

// ---- AudioManager ----------------------------------------------------------

AudioManager::AudioManager()
    : m_BGMSound(std::make_unique<BGMSound>()), m_EffectSound(std::make_unique<EffectSound>()) {}

void AudioManager::Awake() {
    m_BGMSound->Init(sceneObject());
    m_EffectSound->Init(sceneObject());
}

void AudioManager::Update() { m_BGMSound->Update(eng::Time().deltaTime); }

void AudioManager::PlayBGM(const std::string& name, float fadeOutTime, float fadeInTime) {
    if (name.empty()) return;
    // The overload returns false only for a null clip, so the error means that the name gave no
    // clip.
    if (!PlayBGM(Tamrel::GetAudioClip(name), fadeOutTime, fadeInTime)) eng::Log::Error("Do Not Exist Sound : " + name);
}

bool AudioManager::PlayBGM(const eng::AudioClip* clip, float fadeOutTime, float fadeInTime) {
    if (!clip) return false;
    // Remembered apart from the player, whose own note of the clip is lost on any stop.
    // SetBGMActive uses it to bring the music back.
    m_bgmClip = clip;
    // Called for its side effect: a name without a setting gets one with a limit of 3, and an
    // existing setting is left alone.
    GetSoundSetting(clip->name(), 3);
    m_BGMSound->Play(clip, fadeOutTime, fadeInTime);
    return true;
}

void AudioManager::StopBGM(float time, bool forget) {
    m_BGMSound->Stop(time);
    if (forget) m_bgmClip.Reset();
}

void AudioManager::ForceStopBGM() { m_BGMSound->AllStop(); }
void AudioManager::FadeInBGM(float start, float time) { m_BGMSound->FadeIn(start, time); }
void AudioManager::FadeOutBGM(float end, float time) { m_BGMSound->FadeOut(end, time); }
void AudioManager::SetBGMVolumeRate(float rate) { m_BGMSound->SetVolumeRate(rate); }
float AudioManager::GetBGMVolumeRate() const { return m_BGMSound->GetVolumeRate(); }

std::string AudioManager::GetCurBGMName() const {
    // The requested clip comes first, so during a change this already names the new piece. The
    // fallback can name a piece that has been stopped but not forgotten.
    if (const eng::AudioClip* next = m_BGMSound->GetNextClip()) return next->name();
    if (const eng::AudioClip* clip = m_bgmClip.Get()) return clip->name();
    return "";
}

void AudioManager::PauseBGM(bool pause) { m_BGMSound->Pause(pause); }
void AudioManager::ToggleBGMMute(bool mute) { m_BGMSound->ToggleMute(mute); }

void AudioManager::SetBGMActive(bool active) {
    m_BGMSound->SetActive(active);
    // Turning music on with no remembered clip does nothing, as PlayBGM returns on null.
    if (active)
        PlayBGM(m_bgmClip.Get(), 0.5f, 0);
    else
        m_BGMSound->AllStop();
}

void AudioManager::SoundPlay(const std::string& name, int limit, bool loop, bool oneShot) {
    if (name.empty()) return;
    // The limit counts only when the name has no setting yet: after a first call with 5, a later
    // call with 2 still plays under 5.
    m_EffectSound->PlaySound(GetSoundSetting(name, limit), nullptr, -1, -1, loop, oneShot, false);
}

void AudioManager::SoundPlay(const eng::AudioClip* clip, bool loop, bool oneShot) {
    if (!clip) return;
    m_EffectSound->PlaySound(GetSoundSetting(clip->name(), 3), clip, -1, -1, loop, oneShot, false);
}

void AudioManager::SoundPlayOneShot(const std::string& name) {
    if (name.empty()) return;
    m_EffectSound->PlaySoundOneShot(name);
}

void AudioManager::SoundStop(const std::string& name) { m_EffectSound->StopSound(name); }
void AudioManager::StopSound() { m_EffectSound->AllStop(); }

void AudioManager::AllStop() {
    ForceStopBGM();
    m_EffectSound->AllStop();
}

void AudioManager::SetEffectVolumeRate(float rate) { m_EffectSound->SetVolumeRate(rate); }
void AudioManager::SetEffectActive(bool active) { m_EffectSound->SetActive(active); }
bool AudioManager::IsSoundPlaying(const std::string& name) const { return m_EffectSound->IsPlaying(name); }
void AudioManager::ToggleSoundMute(bool mute) { m_EffectSound->ToggleMute(mute); }

void AudioManager::ToggleMute(bool mute) {
    ToggleBGMMute(mute);
    ToggleSoundMute(mute);
}

// Finds the setting by name or creates it, so the result is never null. The limit is used only on
// creation.
std::shared_ptr<SoundSettingItem> AudioManager::GetSoundSetting(const std::string& name, int limit) {
    for (auto& s : m_listSoundSetting)
        if (s->m_strSoundName == name) return s;
    m_listSoundSetting.push_back(std::make_shared<SoundSettingItem>(name, limit));
    return m_listSoundSetting.back();
}

void AudioManager::AddSoundSetting(std::shared_ptr<SoundSettingItem> item) {
    if (!item) return;
    for (auto& s : m_listSoundSetting) {
        if (s->m_strSoundName == item->m_strSoundName) {
            // The new limit replaces the old one, higher or lower, inside the existing item, so
            // sources that share that item see the change.
            s->m_nMaxOverlapCount = item->m_nMaxOverlapCount;
            return;
        }
    }
    m_listSoundSetting.push_back(std::move(item));
}

void AudioManager::AddSoundSetting(const std::string& name, int limit) {
    for (auto& s : m_listSoundSetting) {
        if (s->m_strSoundName == name) {
            // This overload can only raise a limit: with 3 stored, 2 changes nothing and 5 makes
            // it 5.
            if (limit > s->m_nMaxOverlapCount) s->m_nMaxOverlapCount = limit;
            return;
        }
    }
    m_listSoundSetting.push_back(std::make_shared<SoundSettingItem>(name, limit));
}

// ---- EventSound ------------------------------------------------------------

EventSound::EventSound() {
    // Runs once, on the first construction, and ties the three event names to the methods below
    // for the whole class.
    static const bool registered = [] {
        eng::AnimationMethods::Register<EventSound>("OnPlaySound", &EventSound::OnPlaySound);
        eng::AnimationMethods::Register<EventSound>("OnPlayBGM", &EventSound::OnPlayBGM);
        eng::AnimationMethods::Register<EventSound>("OnStopBGM", &EventSound::OnStopBGM);
        return true;
    }();
    (void)registered;
}

// Plays without looping and as a one-shot, but through SoundPlay, so the overlap limit of the name
// applies. Without a manager the event is ignored.
void EventSound::OnPlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlay(name, false, true);
}

void EventSound::OnPlayBGM(const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM(name, 0.5f, 0);
}

void EventSound::OnStopBGM(float time) {
    // Goes to the music player directly, past StopBGM, so the manager still remembers the clip and
    // turning music off and on again would bring it back.
    if (AudioManager* audio = AudioManager::Instance()) audio->GetBGMSound().Stop(time);
}
