#include "platform/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace eng {

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == m_clip.Get()) return;
    m_clip = clip;
    m_playing = false;
    m_paused = false;
    m_time = 0;
}

void AudioSource::SetVolume(float volume) { m_volume = std::isnan(volume) ? 0.0f : mathf::Clamp01(volume); }

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource.") + what + ": can not play a disabled audio source");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (m_paused) {
        UnPause();
        return;
    }
    const AudioClip* c = clip();
    if (!c) return;
    m_playing = true;
    m_time = 0;
    engine().audio().NoteSounding(this);
    engine().audio().RecordStart(c->name());
}

void AudioSource::Stop() {
    m_playing = false;
    m_paused = false;
    m_time = 0;
    m_oneShots.clear();
}

void AudioSource::Pause() {
    if (m_playing) m_paused = true;
}

void AudioSource::UnPause() { m_paused = false; }

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip || !CanPlay("PlayOneShot")) return;
    m_oneShots.push_back({clip, 0, volumeScale});
    engine().audio().NoteSounding(this);
    engine().audio().RecordStart(clip->name());
}

bool AudioSource::isPlaying() const {
    if (isMainVoicePlaying()) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(), [](const Voice& v) { return v.clip.Get() != nullptr; });
}

void AudioSource::OnEnable() {
    engine().audio().Register(this);
    if (m_playOnAwake && clip()) Play();
}

void AudioSource::OnDisable() {
    Stop();
    engine().audio().Unregister(this);
}

void AudioSource::Advance(float seconds) {
    // Most pooled sources are silent in a given frame: nothing to move on.
    if (!m_playing && m_oneShots.empty()) return;
    if (m_playing && !m_paused) {
        const AudioClip* c = clip();
        if (!c) {
            m_playing = false;
            m_time = 0;
        } else {
            m_time += seconds;
            if (m_time >= c->length()) {
                if (m_loop && c->length() > 0) {
                    m_time = std::fmod(m_time, c->length());
                } else {
                    m_playing = false;
                    m_time = 0;
                }
            }
        }
    }
    for (Voice& v : m_oneShots) v.time += seconds;
    std::erase_if(m_oneShots, [](const Voice& v) { return !v.clip || v.time >= v.clip->length(); });
}

// --- mixer ---

void AudioMixer::Register(AudioSource* source) {
    std::erase_if(m_sources, [](const Ref<AudioSource>& s) { return !s; });
    source->m_registered = true;
    if (source->IsSounding()) NoteSounding(source);
    for (auto& s : m_sources)
        if (s.Get() == source) return;
    m_sources.push_back(source);
    // Room for every source to sound at once, made as the sources come: a frame never grows it.
    if (m_sounding.capacity() < m_sources.capacity()) m_sounding.reserve(m_sources.capacity());
}

void AudioMixer::Unregister(AudioSource* source) {
    std::erase_if(m_sources, [source](const Ref<AudioSource>& s) { return !s || s.Get() == source; });
    source->m_registered = false;
    if (!source->m_listedSounding) return;
    source->m_listedSounding = false;
    std::erase_if(m_sounding, [source](const Ref<AudioSource>& s) { return !s || s.Get() == source; });
}

void AudioMixer::NoteSounding(AudioSource* source) {
    if (!source->m_registered || source->m_listedSounding) return;
    source->m_listedSounding = true;
    m_sounding.push_back(source);
}

void AudioMixer::Advance(float unscaledDelta, double now) {
    m_now = now;
    // A source's advance moves only its own voices on: it runs no other code and enables or
    // disables no source, so the list is walked as it stands, and the sources that fell silent
    // (or went away) leave it in the same walk.
    size_t kept = 0;
    for (size_t i = 0, n = m_sounding.size(); i < n; ++i) {
        AudioSource* a = m_sounding[i].Get();
        if (!a) continue;
        a->Advance(unscaledDelta);
        if (!a->IsSounding()) {
            a->m_listedSounding = false;
            continue;
        }
        if (kept != i) m_sounding[kept] = std::move(m_sounding[i]);
        ++kept;
    }
    m_sounding.resize(kept);
}

std::vector<PlayingSound> AudioMixer::Playing() const {
    std::vector<PlayingSound> out;
    for (auto& s : m_sources) {
        const AudioSource* a = s.Get();
        if (!a) continue;
        if (a->isMainVoicePlaying()) {
            const AudioClip* c = a->clip();
            PlayingSound p{a, c->name(), a->volume(), a->loop(), false, a->time(), c->length()};
            if (!a->loop()) p.endsAt = m_now + (c->length() - a->time());
            out.push_back(p);
        }
        for (const AudioSource::Voice& v : a->oneShots()) {
            const AudioClip* c = v.clip.Get();
            if (!c) continue;
            out.push_back({a, c->name(), a->volume() * v.volumeScale, false, true, v.time, c->length(),
                           m_now + (c->length() - v.time)});
        }
    }
    return out;
}

int AudioMixer::CountPlaying(const std::string& clipName) const {
    int n = 0;
    for (const PlayingSound& p : Playing())
        if (p.clipName == clipName) ++n;
    return n;
}

namespace {
// Room each kept play record makes for its clip name.
constexpr size_t kStartedNameRoom = 64;
}  // namespace

void AudioMixer::RecordStart(const std::string& clipName) {
    if (m_started.size() < kStartedKept) {
        // Each kept text has room for a long name, so that reusing it for
        // another name (the oldest takes the newest) never allocates.
        m_started.emplace_back().reserve(kStartedNameRoom);
        m_started.back().assign(clipName);
        return;
    }
    // The oldest text's storage takes the newest name.
    std::rotate(m_started.begin(), m_started.begin() + 1, m_started.end());
    m_started.back().assign(clipName);
}

int AudioMixer::CountStarted(const std::string& clipName) const {
    return static_cast<int>(std::count(m_started.begin(), m_started.end(), clipName));
}

}  // namespace eng
