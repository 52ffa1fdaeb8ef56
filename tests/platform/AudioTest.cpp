/*
 * Plays clips on audio sources inside a test engine that moves a quarter second per step, so
 * playheads and end times can be worked out by hand. The fixture takes two clips from inline
 * manifest text that gives just their lengths, and puts one source in the scene. The tests then
 * play, pause, disable or destroy sources and read the outcome from the source or from the
 * engine's mixer. Starting and stopping show at once, while a clip's end shows after enough steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/testing/TestEngine.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t->resources().ReadManifestText(
            R"({ "audioClips": { "Sound/hit": { "length": 1.0 }, "Sound/BGM/lobby": { "length": 2.5 } } })"));
        hit = t->resources().Load<AudioClip>("Sound/hit");
        music = t->resources().Load<AudioClip>("Sound/BGM/lobby");
        // A fatal failure in SetUp keeps the test body from running, so the tests use the clips
        // unchecked.
        ASSERT_TRUE(hit && music);
        source = t->CreateObject("speaker")->AddComponent<AudioSource>();
    }
    // 0.25 is exact in binary, so step sums do not drift. Members are destroyed in reverse order,
    // so the engine outlives the clip pointers below.
    TestEngine t{eng::test::WithFrameStep(0.25f)};
    std::shared_ptr<const AudioClip> hit, music;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, AClipEndsAtItsManifestLengthInRealTime) {
    EXPECT_FLOAT_EQ(music->length(), 2.5f);
    EXPECT_EQ(music->name(), "lobby");
    source->SetClip(music.get());
    source->SetVolume(0.4f);
    source->Play();
    t->SetTimeScale(0);  // sounds do not follow the game's time scale
    auto playing = t->audio().Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].clipName, "lobby");
    EXPECT_FLOAT_EQ(playing[0].volume, 0.4f);
    EXPECT_DOUBLE_EQ(playing[0].endsAt, 2.5);
    // Nine steps make 2.25 s, just short of the 2.5 s length; the tenth reaches it and ends the
    // voice.
    t.Step(9);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 2.25f);
    t.Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(t->audio().Playing().empty());
    EXPECT_EQ(source->clip(), music.get());  // the clip stays on the source

    source->SetLoop(true);
    source->Play();
    // Twelve steps make 3.0 s; the loop wraps at 2.5, which leaves the playhead at 0.5.
    t.Step(12);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    EXPECT_TRUE(std::isinf(t->audio().Playing()[0].endsAt));
}

TEST_F(AudioTest, TheRecordOfStartedPlaysKeepsOnlyTheLatest) {
    for (size_t i = 0; i < eng::AudioMixer::kStartedKept + 10; ++i) source->PlayOneShot(hit.get());
    source->SetClip(music.get());
    source->Play();
    const auto& started = t->audio().startedPlays();
    ASSERT_EQ(started.size(), eng::AudioMixer::kStartedKept);
    EXPECT_EQ(started.back(), music->name());
    // The music play takes one of the kept places, so the hits fill all but one.
    EXPECT_EQ(t->audio().CountStarted("hit"), static_cast<int>(eng::AudioMixer::kStartedKept) - 1);
}

TEST_F(AudioTest, OneShotsSoundBesideTheMainVoice) {
    source->SetVolume(0.5f);
    source->PlayOneShot(hit.get(), 0.5f);
    source->PlayOneShot(hit.get());
    EXPECT_TRUE(source->isPlaying());
    // One-shots count for isPlaying, but the main voice sounds through Play alone.
    EXPECT_FALSE(source->isMainVoicePlaying());
    auto playing = t->audio().Playing();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_TRUE(playing[0].oneShot);
    // The source volume times the one-shot's own scale: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(playing[0].volume, 0.25f);
    EXPECT_EQ(t->audio().CountPlaying("hit"), 2);
    EXPECT_EQ(t->audio().CountStarted("hit"), 2);
    t.Step(4);
    EXPECT_FALSE(source->isPlaying());

    source->SetClip(music.get());
    source->Play();
    source->PlayOneShot(hit.get());
    source->Stop();  // silences both
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlayheadAndPlayResumes) {
    source->SetClip(music.get());
    source->Play();
    t.Step(2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    t.Step(4);
    // Two steps before the pause give 0.5 s; the four paused steps add nothing.
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Play();  // playing: starts again from the beginning
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, DisabledSourcesAndFreedClipsFallSilent) {
    source->SetClip(music.get());
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(t.log().Contains("can not play a disabled audio source"));

    // Enabled again it starts by itself unless told not to.
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());

    // The provider frees the clip: the source stops at the next advance.
    t->resources().Unload(music.get());
    // The test shares ownership, so its pointer must go too before the clip is freed. The source
    // does not keep the clip alive, and its clip then reads null.
    music.reset();
    EXPECT_EQ(source->clip(), nullptr);
    t.Step();
    EXPECT_FALSE(source->isPlaying());

    auto* quiet = t->CreateObject("quiet")->AddComponent<AudioSource>();
    quiet->SetEnabled(false);
    // Set while the source is still disabled, because enabling it is what would start the clip.
    quiet->SetPlayOnAwake(false);
    quiet->SetClip(hit.get());
    quiet->SetEnabled(true);
    EXPECT_FALSE(quiet->isPlaying());
    quiet->SetVolume(3);
    EXPECT_FLOAT_EQ(quiet->volume(), 1.0f);
}

// Only sounding sources are advanced: one that fell silent moves on again from its next play, a
// re-enabled one from its play on awake, and one destroyed while it sounds is simply gone.
TEST_F(AudioTest, SourcesThatFellSilentAdvanceAgainOncePlayed) {
    auto* other = t->CreateObject("other")->AddComponent<AudioSource>();
    source->PlayOneShot(hit.get());
    other->SetClip(music.get());
    other->SetLoop(true);
    other->Play();
    // 1.25 s outlasts the 1.0 s hit, so one source falls silent while the looping one goes on.
    t.Step(5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(other->time(), 1.25f);

    source->SetClip(music.get());
    source->Play();
    t.Step(3);
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    // Enabling starts the clip from the beginning, so two steps later it reads 0.5 and not 2.5.
    other->SetEnabled(false);
    other->SetEnabled(true);
    t.Step(2);
    EXPECT_FLOAT_EQ(other->time(), 0.5f);
    EXPECT_FLOAT_EQ(source->time(), 1.25f);

    t->Destroy(other->sceneObject());
    t.Step(2);
    EXPECT_FLOAT_EQ(source->time(), 1.75f);
    ASSERT_EQ(t->audio().Playing().size(), 1u);
    EXPECT_EQ(t->audio().Playing()[0].source, source);
}

}  // namespace
