#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "framework/ui/AudioManager.h"
#include "platform/Animation.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

// Quarter-second frames; music pieces 30 s long, "hit" 1 s, "click" 0.5 s.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        res.AddSounds(R"({ "audioClips": {
            "Sound/BGM/bgm_lobby": { "length": 30 }, "Sound/BGM/bgm_battle": { "length": 30 },
            "Sound/SFX/hit": { "length": 1 }, "Sound/SFX/click": { "length": 0.5 } } })");
        audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        music = audio->GetBGMSound().GetSource();
        ASSERT_NE(music, nullptr);
    }
    std::string MusicName() const { return music->clip() ? music->clip()->name() : ""; }
    size_t PoolSize() const { return audio->GetEffectSound().GetAudioSourceInfos().size(); }

    TestEngine t{uitest::QuarterSecondFrames()};
    uitest::ContentProvider res{t.engine()};
    AudioManager* audio = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(AudioManagerTest, AMusicChangeFadesTheOldPieceOutAndTheNewOneIn) {
    audio->PlayBGM("bgm_lobby", 0.5f, 0.5f);  // from silence: at once, fading in
    EXPECT_EQ(MusicName(), "bgm_lobby");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0);
    t.Step();
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    t.Step(3);
    EXPECT_FLOAT_EQ(music->volume(), 1);

    audio->PlayBGM("bgm_battle", 0.5f, 0.5f);
    EXPECT_EQ(audio->GetCurBGMName(), "bgm_battle");
    t.Step();
    EXPECT_EQ(MusicName(), "bgm_lobby");
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    t.Step();  // silent: the new piece starts from its beginning
    EXPECT_EQ(MusicName(), "bgm_battle");
    EXPECT_FLOAT_EQ(music->volume(), 0);
    EXPECT_FLOAT_EQ(music->time(), 0);
    t.Step(2);
    EXPECT_FLOAT_EQ(music->volume(), 1);

    // The piece that sounds is left alone, whatever the fade times.
    audio->PlayBGM("bgm_battle", 0, 3);
    t.Step(2);
    EXPECT_FLOAT_EQ(music->time(), 1.0f);
    EXPECT_FLOAT_EQ(music->volume(), 1);
    EXPECT_EQ(t->audio().CountStarted("bgm_battle"), 1);
}

TEST_F(AudioManagerTest, APieceWantedWhileTheSourceIsStoppedStartsAtTheNextUpdateOnce) {
    audio->PlayBGM("bgm_lobby", 0, 0);
    t.Step();
    audio->StopBGM(0, false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(audio->GetCurBGMName(), "bgm_lobby");  // the remembered clip

    audio->PlayBGM("bgm_battle", 0.5f, 0.5f);
    EXPECT_EQ(MusicName(), "bgm_lobby");
    t.Step();
    EXPECT_EQ(MusicName(), "bgm_battle");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0);
    t.Step(4);  // past the fade-out time: no second start
    EXPECT_FLOAT_EQ(music->volume(), 1);
    EXPECT_EQ(t->audio().CountStarted("bgm_battle"), 1);
}

TEST_F(AudioManagerTest, StoppingTheMusicAtOnceOrWithAFade) {
    audio->PlayBGM("bgm_lobby", 0, 0);
    t.Step();
    audio->StopBGM(0.5f, false);
    t.Step();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    t.Step();
    EXPECT_FALSE(music->isPlaying());
    t.Step(4);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(audio->GetCurBGMName(), "bgm_lobby");
    audio->StopBGM(0, true);
    EXPECT_EQ(audio->GetCurBGMName(), "");

    // Switched off and on: the remembered piece starts again from its
    // beginning at the next update, at the volume setting, without fading in.
    audio->PlayBGM("bgm_lobby", 0, 0);
    audio->SetBGMVolumeRate(0.8f);
    t.Step(3);
    audio->SetBGMActive(false);
    EXPECT_FALSE(music->isPlaying());
    t.Step(2);
    EXPECT_FALSE(music->isPlaying());
    audio->SetBGMActive(true);
    EXPECT_FALSE(music->isPlaying());
    t.Step();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
    EXPECT_FLOAT_EQ(music->time(), 0);
}

TEST_F(AudioManagerTest, MutingKeepsTheFadeRunningAndUnmutingRestoresIt) {
    audio->PlayBGM("bgm_lobby", 0, 1);
    t.Step();
    audio->ToggleBGMMute(true);
    EXPECT_FLOAT_EQ(music->volume(), 0);
    t.Step();
    EXPECT_FLOAT_EQ(music->volume(), 0);
    audio->ToggleBGMMute(false);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    t.Step(2);

    // A battle popup dims the music; the general fade wins over the others.
    audio->FadeOutBGM(0.2f, 1);
    t.Step(4);
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
    t->SetTimeScale(0);  // music fades run on game time
    audio->FadeInBGM(0.2f, 1);
    t.Step(4);
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
    t->SetTimeScale(1);
    t.Step(4);
    EXPECT_FLOAT_EQ(music->volume(), 1);

    audio->PauseBGM(true);
    t.Step(4);
    EXPECT_FALSE(music->isPlaying());
    audio->PauseBGM(false);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioManagerTest, AFourthPlayOfASoundLimitedToThreeWaitsForOneToEnd) {
    for (int i = 0; i < 4; ++i) audio->SoundPlay("hit", false, true);
    EXPECT_EQ(t->audio().CountPlaying("hit"), 3);
    EXPECT_EQ(t->audio().CountStarted("hit"), 3);
    EXPECT_EQ(PoolSize(), 3u);
    EXPECT_TRUE(audio->IsSoundPlaying("hit"));

    audio->GetEffectSound().GetAudioSourceInfos()[0]->Stop();
    audio->SoundPlay("hit", false, true);
    EXPECT_EQ(t->audio().CountPlaying("hit"), 3);
    EXPECT_EQ(PoolSize(), 4u);  // the stopped source is still reserved

    // A limit of 1 lets one copy play; a looping play keeps its source.
    audio->SoundPlay("click", 1, true, false);
    audio->SoundPlay("click", 1, true, false);
    EXPECT_EQ(t->audio().CountPlaying("click"), 1);
    t.Step(8);
    EXPECT_TRUE(audio->IsSoundPlaying("click"));
    EXPECT_FALSE(audio->IsSoundPlaying("hit"));

    audio->SoundStop("click");
    EXPECT_FALSE(audio->IsSoundPlaying("click"));
    EXPECT_EQ(audio->GetEffectSound().GetAudioSourceInfos()[4]->m_AudioSource->clip()->name(), "click");
    audio->StopSound();
    for (auto& info : audio->GetEffectSound().GetAudioSourceInfos()) EXPECT_EQ(info->m_AudioSource->clip(), nullptr);
}

// The latest request wins, compared with the wanted piece: a piece asked for
// again while it fades out (after a stop, or during a change to another
// piece) keeps sounding and comes back up.
TEST_F(AudioManagerTest, APieceAskedForAgainWhileItFadesOutKeepsSounding) {
    for (bool stopFirst : {true, false}) {
        SCOPED_TRACE(stopFirst ? "after a stop" : "during a change");
        audio->ForceStopBGM();
        audio->PlayBGM("bgm_lobby", 0, 0);
        t.Step(2);
        if (stopFirst)
            audio->StopBGM(1, false);
        else
            audio->PlayBGM("bgm_battle", 1, 0);
        t.Step(2);
        EXPECT_FLOAT_EQ(music->volume(), 0.5f);
        audio->PlayBGM("bgm_lobby", 1, 0.5f);
        EXPECT_EQ(audio->GetCurBGMName(), "bgm_lobby");
        t.Step(8);
        EXPECT_EQ(MusicName(), "bgm_lobby");
        EXPECT_TRUE(music->isPlaying());
        EXPECT_FLOAT_EQ(music->volume(), 1);
        EXPECT_EQ(t->audio().CountStarted("bgm_battle"), 0);
    }
}

TEST_F(AudioManagerTest, TheEffectMuteReachesSourcesMadeAfterIt) {
    audio->SoundPlay("hit", false, false);
    audio->ToggleSoundMute(true);
    audio->SoundPlay("click", false, false);  // a second source, made now
    ASSERT_EQ(PoolSize(), 2u);
    for (auto& info : audio->GetEffectSound().GetAudioSourceInfos())
        EXPECT_FLOAT_EQ(info->m_AudioSource->volume(), 0) << info->m_AudioSource->clip()->name();
    audio->ToggleSoundMute(false);
    EXPECT_FLOAT_EQ(audio->GetEffectSound().GetAudioSourceInfos()[1]->m_AudioSource->volume(), 1);
}

// A pause popup sets the time scale to 0; its button sounds must not keep
// adding sources for good.
TEST_F(AudioManagerTest, ReservationsRunOutInRealTimeAtTimeScaleZero) {
    t->SetTimeScale(0);
    for (int i = 0; i < 20; ++i) {
        audio->SoundPlay("click", false, false);
        t.Step(4);  // one tap a second
    }
    EXPECT_LE(PoolSize(), 6u);
}

TEST_F(AudioManagerTest, AnEndedSoundKeepsItsSourceForFiveSeconds) {
    audio->SoundPlay("click", false, false);
    t.Step(8);  // ended at 0.5 s; now 2 s
    audio->SoundPlay("hit", false, false);
    EXPECT_EQ(PoolSize(), 2u);
    t.Step(13);  // 5.25 s: the first source is free again
    audio->SoundPlay("hit", false, false);
    EXPECT_EQ(PoolSize(), 2u);
    EXPECT_EQ(audio->GetEffectSound().GetAudioSourceInfos()[0]->m_AudioSource->clip()->name(), "hit");
}

TEST_F(AudioManagerTest, EffectVolumeAndMuteReachEverySource) {
    audio->SoundPlay("hit", false, false);
    audio->SetEffectVolumeRate(0);
    audio->SoundPlay("click", false, false);
    for (const PlayingSound& p : t->audio().Playing())
        if (p.source != music) {
            EXPECT_FLOAT_EQ(p.volume, 0) << p.clipName;
        }
    audio->SetEffectVolumeRate(0.6f);
    audio->ToggleSoundMute(true);
    EXPECT_FLOAT_EQ(audio->GetEffectSound().GetAudioSourceInfos()[1]->m_AudioSource->volume(), 0);
    audio->ToggleSoundMute(false);
    EXPECT_FLOAT_EQ(audio->GetEffectSound().GetAudioSourceInfos()[1]->m_AudioSource->volume(), 0.6f);

    audio->SetEffectActive(false);
    audio->SoundPlay("hit", false, false);
    EXPECT_EQ(t->audio().CountStarted("hit"), 1);
}

TEST_F(AudioManagerTest, SettingsMissingClipsAndOneShots) {
    audio->GetSoundSetting("hit", 3);
    audio->AddSoundSetting("hit", 2);
    EXPECT_EQ(audio->GetSoundSetting("hit", 9)->m_nMaxOverlapCount, 3);
    audio->AddSoundSetting(std::make_shared<SoundSettingItem>("hit", 2));
    EXPECT_EQ(audio->GetSoundSetting("hit", 9)->m_nMaxOverlapCount, 2);
    audio->AddSoundSetting("hit", 5);
    audio->AddSoundSetting("click", 1);
    ASSERT_EQ(audio->GetSoundSettings().size(), 2u);
    EXPECT_EQ(audio->GetSoundSettings()[0]->m_nMaxOverlapCount, 5);
    EXPECT_EQ(audio->GetSoundSettings()[1]->m_strSoundName, "click");

    audio->PlayBGM("bgm_none", 0.5f, 0);
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "Do Not Exist Sound : bgm_none"));
    EXPECT_FALSE(music->isPlaying());
    t.log().Clear();
    audio->SoundPlay("none", false, true);
    EXPECT_EQ(t.log().Count(LogLevel::Error, "none"), 0);
    audio->SoundPlayOneShot("none");
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "Audio Clip Not Found : none"));
    EXPECT_EQ(PoolSize(), 1u);  // the source it took stays free

    // One-shots by name know no limit; the free source is used first.
    for (int i = 0; i < 5; ++i) audio->SoundPlayOneShot("click");
    EXPECT_EQ(t->audio().CountPlaying("click"), 5);
    EXPECT_EQ(PoolSize(), 5u);

    audio->AllStop();
    EXPECT_TRUE(t->audio().Playing().empty());
}

// A pick-up sweep plays more sounds within five seconds than the player keeps
// sources: past the most, a play takes the oldest play's source, never a
// looping one, and is dropped when every source loops.
TEST_F(AudioManagerTest, PastTheMostSourcesAPlayTakesTheOldestNonLoopingOne) {
    const size_t most = EffectSound::kMostSources;
    const auto& sources = audio->GetEffectSound().GetAudioSourceInfos();
    audio->SoundPlay("hit", true, false);                                // a loop on the first source
    for (size_t i = 1; i < most; ++i) audio->SoundPlayOneShot("click");  // all within one frame
    ASSERT_EQ(PoolSize(), most);
    t.Step(1);
    audio->SoundPlayOneShot("hit");
    EXPECT_EQ(PoolSize(), most);
    EXPECT_TRUE(sources[0]->m_AudioSource->isMainVoicePlaying());  // the loop goes on
    ASSERT_EQ(sources[1]->m_AudioSource->oneShots().size(), 1u);   // the second source took it
    EXPECT_EQ(sources[1]->m_AudioSource->oneShots()[0].clip->name(), "hit");
    audio->SoundPlayOneShot("hit");  // the next oldest, not the one just taken
    ASSERT_EQ(sources[2]->m_AudioSource->oneShots().size(), 1u);
    EXPECT_EQ(sources[2]->m_AudioSource->oneShots()[0].clip->name(), "hit");

    audio->AllStop();
    for (size_t i = 0; i < most; ++i) audio->SoundPlay("click", 1000, true, false);
    ASSERT_EQ(t->audio().CountPlaying("click"), static_cast<int>(most));
    audio->SoundPlayOneShot("click");  // every source loops: dropped
    EXPECT_EQ(t->audio().CountPlaying("click"), static_cast<int>(most));
    EXPECT_EQ(PoolSize(), most);
}

// With every source reserved, one whose clip was taken off is free again: the
// next play goes there, not to the oldest play's source.
TEST_F(AudioManagerTest, ASourceWhoseClipWasRemovedIsFreeAmongReservedOnes) {
    const size_t most = EffectSound::kMostSources;
    EffectSound& sound = audio->GetEffectSound();
    const auto& sources = sound.GetAudioSourceInfos();
    for (size_t i = 0; i < most; ++i) audio->SoundPlayOneShot(i == 5 ? "hit" : "click");
    ASSERT_EQ(PoolSize(), most);
    sound.RemoveSound("hit");
    EXPECT_EQ(sources[5]->m_AudioSource->clip(), nullptr);
    audio->SoundPlayOneShot("click");
    EXPECT_EQ(PoolSize(), most);
    ASSERT_NE(sources[5]->m_AudioSource->clip(), nullptr);
    EXPECT_EQ(sources[5]->m_AudioSource->clip()->name(), "click");
    EXPECT_EQ(sources[0]->m_AudioSource->oneShots().size(), 1u);  // the oldest play sounds on
}

TEST_F(AudioManagerTest, TheAssetBundleLookupFindsNothingInThisGame) {
    struct BundleSound : EffectSound {
        const AudioClip* FromBundles(const std::string& name) { return GetAudioClip(name, false); }
        const AudioClip* FromRegistry(const std::string& name) { return GetAudioClip(name, true); }
    } sound;
    EXPECT_EQ(sound.FromBundles("hit"), nullptr);
    EXPECT_EQ(sound.FromRegistry("hit"), res.Clip("hit"));
}

TEST_F(AudioManagerTest, AnimationEventsPlaySoundsAndMusic) {
    SceneObject* o = t->CreateObject("fx");
    o->AddComponent<EventSound>();
    auto* player = o->AddComponent<Animation>();
    auto clip = AnimationClip::Make("fx", 1.0f);
    clip->AddEvent(0.0f, "OnPlaySound", std::string("hit"));
    clip->AddEvent(0.25f, "OnPlayBGM", std::string("bgm_lobby"));
    clip->AddEvent(0.75f, "OnStopBGM", 0.0f);
    player->AddClip(clip);
    player->Play("fx");
    t.Step();
    EXPECT_TRUE(audio->IsSoundPlaying("hit"));
    EXPECT_EQ(MusicName(), "bgm_lobby");
    EXPECT_TRUE(music->isPlaying());
    t.Step(2);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(audio->GetCurBGMName(), "bgm_lobby");
}

}  // namespace
