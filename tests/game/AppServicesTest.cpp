/*
 * Checks four small services, each test on its own engine: saved options, vibration, the
 * typewriter label and the blocking overlay. Options move between the preference store, static
 * fields and the audio manager, and the order of Load and Init decides which of them change.
 * Vibration calls end in a recorder that the tests read back, and the device's platform and SDK
 * level select the kind of call. The label and overlay tests run components on scene objects,
 * stepping frames where an effect needs time.
 */
#include <gtest/gtest.h>

#include "Script/Common/AndroidVibration.h"
#include "Script/Common/Option.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Common/UITextAnimator.h"
#include "framework/ui/AudioManager.h"
#include "platform/UI.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

TEST(OptionTest, InitWritesTheDefaultsWithoutTouchingTheRunningSession) {
    test::TestEngine t;
    // The effect volume is left unsaved, so the same Load shows both a stored value and the
    // default of 1.
    Prefs().SetFloat(Option::OPTION_AUDIO_BGM_KEY, 0.25f);
    Prefs().SetInt(Option::OPTION_HAPTIC_KEY, 0);
    Option::Load();
    EXPECT_FLOAT_EQ(Option::g_fAudioBGMVolume, 0.25f);
    EXPECT_FLOAT_EQ(Option::g_fAudioEffectVolume, 1.0f);  // absent: 1
    EXPECT_FALSE(Option::g_bHaptic);
    EXPECT_FLOAT_EQ(AudioManager::Instance()->GetBGMVolumeRate(), 0.25f);

    // Init changes the stored values alone. The static fields and the playing music volume keep
    // 0.25 until the next Load.
    Option::Init();
    EXPECT_FLOAT_EQ(Prefs().GetFloat(Option::OPTION_AUDIO_BGM_KEY), 1.0f);
    EXPECT_EQ(Prefs().GetInt(Option::OPTION_HAPTIC_KEY), 1);
    EXPECT_FLOAT_EQ(Option::g_fAudioBGMVolume, 0.25f);
    EXPECT_FALSE(Option::g_bHaptic);
    EXPECT_FLOAT_EQ(AudioManager::Instance()->GetBGMVolumeRate(), 0.25f);

    Option::Haptic(false);
    EXPECT_EQ(Prefs().GetInt(Option::OPTION_HAPTIC_KEY), 0);  // a setter writes through
    // Reads the 1.0 that Init stored earlier, so the new default reaches the static field here and
    // not before.
    Option::Load();
    EXPECT_FLOAT_EQ(Option::g_fAudioBGMVolume, 1.0f);
}

TEST(AndroidVibrationTest, TheSdkLevelChoosesThePlainCallOrTheEffect) {
    struct Case {
        int sdk;
        VibratorCall::Kind oneShot;
        VibratorCall::Kind pattern;
    };
    // The two levels sit on either side of the switch, since Android introduced VibrationEffect
    // with API level 26.
    for (const Case& c : {Case{25, VibratorCall::Kind::Duration, VibratorCall::Kind::Pattern},
                          Case{26, VibratorCall::Kind::Effect, VibratorCall::Kind::Effect}}) {
        SCOPED_TRACE(c.sdk);
        test::TestEngineOptions o;
        o.settings.Set("/device/sdkVersion", c.sdk);
        test::TestEngine t(o);
        AndroidVibration::Vibrate(50);
        // Android reads such a pattern as alternating pause and buzz times: no wait, 100 ms on, 50
        // ms off, 100 ms on. The -1 means no repeat.
        AndroidVibration::Vibrate({0, 100, 50, 100}, -1);
        AndroidVibration::Cancel();
        const auto& calls = t->application().vibrator.calls();
        // Has to abort on a mismatch, because entries 0 to 2 are indexed next.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].kind, c.oneShot);
        EXPECT_EQ(calls[1].kind, c.pattern);
        EXPECT_EQ(calls[2].kind, VibratorCall::Kind::Cancel);
        if (c.sdk >= 26) {
            EXPECT_EQ(calls[0].effect.milliseconds, 50);
            EXPECT_EQ(calls[0].effect.amplitude, VibrationEffect::DEFAULT_AMPLITUDE);
            // One amplitude for each of the four timings, all at the default value of -1.
            EXPECT_EQ(calls[1].effect.amplitudes, (std::vector<int32_t>(4, -1)));
        } else {
            EXPECT_EQ(calls[0].milliseconds, 50);
            EXPECT_EQ(calls[1].pattern, (std::vector<int64_t>{0, 100, 50, 100}));
        }
        EXPECT_EQ(AndroidVibration::GetAndroidVersion(), c.sdk);
    }
}

TEST(AndroidVibrationTest, TheRecorderCountsEveryCallAndKeepsTheLatestInOrder) {
    test::TestEngineOptions o;
    o.settings.Set("/device/sdkVersion", 25);
    test::TestEngine t(o);
    // A pattern first: its slot is reused by a plain call once the ring has gone round.
    AndroidVibration::Vibrate({0, 100}, -1);
    const int64_t total = static_cast<int64_t>(Vibrator::kKept) + 10;
    // One pattern plus durations 1 to total - 1 makes exactly total calls, ten more than the
    // recorder keeps.
    for (int64_t ms = 1; ms < total; ++ms) AndroidVibration::Vibrate(ms);
    const Vibrator& vibrator = t->application().vibrator;
    EXPECT_EQ(vibrator.count(), static_cast<size_t>(total));
    const std::vector<VibratorCall> calls = vibrator.calls();
    ASSERT_EQ(calls.size(), Vibrator::kKept);
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].kind, VibratorCall::Kind::Duration);
        // The ten oldest calls are gone, namely the pattern and the durations 1 to 9, so the
        // oldest one kept is 10 ms.
        EXPECT_EQ(calls[i].milliseconds, 10 + static_cast<int64_t>(i));
        // A reused slot must not carry over the timings of the pattern it held before.
        EXPECT_TRUE(calls[i].pattern.empty());
    }
}

TEST(AndroidVibrationTest, NothingVibratesOffMobilePlatforms) {
    test::TestEngine t;
    // The platform is changed on the running engine, so the vibration code has to look at it when
    // called.
    t->device().platform = "WindowsPlayer";
    AndroidVibration::Vibrate(50);
    AndroidVibration::Cancel();
    EXPECT_TRUE(t->application().vibrator.calls().empty());
    EXPECT_EQ(AndroidVibration::GetAndroidVersion(), 0);
}

TEST(UITextAnimatorTest, AnOvershootingCurveNeverWritesPastTheEnd) {
    test::TestEngine t;
    SceneObject* o = t->CreateObject("Dialog");
    auto* label = o->AddComponent<TextLabel>();
    auto* typer = o->AddComponent<UITextAnimator>();
    typer->m_Text = label;
    typer->m_fTime = 1.0f;
    // This curve rises above 1 before it settles. A character count taken straight from it would
    // run past the end of the message, so it has to be limited.
    typer->m_EaseType = EaseType::easeOutBack;
    typer->SetMessage("héllo, 世界");
    int done = 0;
    typer->SetEvent([&] { ++done; });
    typer->OnPlay();
    EXPECT_EQ(label->text(), "");
    t.StepSeconds(0.5f);
    EXPECT_FALSE(label->text().empty());
    // A reverse search starting at 0 can match at position 0 alone, which makes it a prefix test.
    EXPECT_EQ(std::string("héllo, 世界").rfind(label->text(), 0), 0u);  // a prefix of the text
    t.StepSeconds(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(typer->IsPlaying());
    EXPECT_LE(label->text().size(), std::string("héllo, 世界").size());
    typer->OnPlay();
    // Skipping right after the replay writes the whole message at once, without waiting for
    // frames.
    typer->OnSkip();
    EXPECT_EQ(label->text(), "héllo, 世界");
    EXPECT_EQ(done, 1);  // a skip calls no completion
}

TEST(UIScreenBlockTest, TheOverlayHidesWhenItWakesAndIsFoundWhileHidden) {
    test::TestEngine t;
    EXPECT_EQ(UIScreenBlock::Instance(), nullptr);
    SceneObject* o = t->CreateObject("ScreenBlock");
    auto* block = o->AddComponent<UIScreenBlock>();
    EXPECT_FALSE(o->activeSelf());
    // The object is inactive at this point, so the lookup must not depend on the overlay being
    // active.
    EXPECT_EQ(UIScreenBlock::Instance(), block);
    block->Show();
    EXPECT_TRUE(block->IsShown());
    block->Hide();
    EXPECT_FALSE(block->IsShown());
    t->Destroy(o);
    // A frame is run so that the destruction has been carried out before the lookup.
    t.Step();
    EXPECT_EQ(UIScreenBlock::Instance(), nullptr);
}

}  // namespace
