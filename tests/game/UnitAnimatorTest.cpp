// Animators described by data: the sample templates' descriptions drive
// clips, timed events and the return to idle headless; broken ones are refused.

#include <gtest/gtest.h>

#include "Script/Game/Unit/UnitMonster.h"
#include "platform/AnimatorData.h"
#include "tests/support/BattleTestBed.h"

namespace {

// Receives animation events by method name. Each method here notes one short word, so a test can
// read back which events came and in what order.
struct EventRecorder : eng::Component {
    std::vector<std::string> heard;
    void OnFireAttackEvent() { heard.push_back("fire"); }
    void OnActEnd() { heard.push_back("end"); }
    void OnDieAniEnd() { heard.push_back("die"); }
    void OnCameraShake() { heard.push_back("shake"); }
    EventRecorder() {
        // Registration binds a name to the component type, not to one instance, so the
        // function-local static does it when the first recorder is built and later recorders skip
        // it.
        static const bool registered = [] {
            eng::AnimationMethods::Register<EventRecorder>("OnFireAttackEvent", &EventRecorder::OnFireAttackEvent);
            eng::AnimationMethods::Register<EventRecorder>("OnActEnd", &EventRecorder::OnActEnd);
            eng::AnimationMethods::Register<EventRecorder>("OnDieAniEnd", &EventRecorder::OnDieAniEnd);
            eng::AnimationMethods::Register<EventRecorder>("OnCameraShake", &EventRecorder::OnCameraShake);
            return true;
        }();
        (void)registered;
    }
};

TEST(AnimatorDataTest, SampleBossClipsEventsAndTheReturnToIdle) {
    battletest::BattleTestBed bed;
    eng::SceneObject* boss = bed.engine().CreateObject("Boss");
    auto* recorder = boss->AddComponent<EventRecorder>();
    eng::Animator* animator = eng::AttachAnimator(*boss, "Monster_Boss_01");
    ASSERT_NE(animator, nullptr);
    bed.Step();
    EXPECT_EQ(animator->currentClipName(), "Idle");

    animator->SetTrigger("Attack_01");
    bed.StepSeconds(0.5f);
    EXPECT_EQ(animator->currentClipName(), "Attack_01");
    // Half a second in, the clip has passed its fire event but not its end event. By 1.1 s the end
    // has come too and the clip has handed back to Idle.
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"fire"}));
    bed.StepSeconds(0.6f);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"fire", "end"}));
    EXPECT_EQ(animator->currentClipName(), "Idle");

    // Dead holds at its end; a test may force a clip or an event at once.
    animator->SetTrigger("Dead");
    bed.StepSeconds(2.0f);
    EXPECT_EQ(animator->currentClipName(), "Dead");
    EXPECT_EQ(recorder->heard.back(), "die");
    animator->Play("Attack_02");
    // No step lies between Play and this check, so the clip has to change inside the call itself.
    // A trigger is given a step first.
    EXPECT_EQ(animator->currentClipName(), "Attack_02");
    eng::AnimationEventInfo forced;
    forced.functionName = "OnActEnd";
    // Send reaches the object without a clip playing the event; the expected 1 counts the
    // recorder, the component here that registered the method.
    EXPECT_EQ(eng::AnimationMethods::Send(boss, forced), 1);

    // A unit on such an object sees its animator.
    eng::SceneObject* monster = bed.engine().CreateObject("Monster");
    // The animator goes on before the unit, because the unit looks for one as it wakes.
    eng::AttachAnimator(*monster, "Monster_Normal_01");
    auto* unit = monster->AddComponent<UnitMonster>();
    bed.Step();
    EXPECT_TRUE(unit->IsAnimatorIdle());
    EXPECT_TRUE(unit->OnAnimatorPlay("Attack"));
    bed.Step();
    EXPECT_TRUE(unit->IsAnimatorPlay("Attack"));

    // An unknown name is no crash: the loader returns null and leaves a warning that holds the
    // path it looked for.
    EXPECT_EQ(eng::LoadAnimatorGraph("No_Such_Template"), nullptr);
    EXPECT_TRUE(bed.log().Contains(eng::LogLevel::Warning, "Animator/No_Such_Template"));
}

TEST(AnimatorDataTest, ParameterTransitionsComeBeforeTheReturnToIdle) {
    battletest::BattleTestBed bed;
    eng::SceneObject* elite = bed.engine().CreateObject("Elite");
    eng::Animator* animator = eng::AttachAnimator(*elite, "Monster_Elite_01");
    ASSERT_NE(animator, nullptr);
    bed.Step();
    animator->SetInteger("Attack_Repeat", 2);
    bed.Step();
    EXPECT_EQ(animator->currentClipName(), "Attack_Repeat");
    bed.StepSeconds(1.2f);  // a looping clip stays while the count holds
    EXPECT_EQ(animator->currentClipName(), "Attack_Repeat");
    animator->SetInteger("Attack_Repeat", 0);
    bed.Step();
    // With the count at 0 the transition to Attack_End applies. If the return to Idle were tried
    // first, Idle would show here instead.
    EXPECT_EQ(animator->currentClipName(), "Attack_End");
    bed.StepSeconds(0.5f);
    EXPECT_EQ(animator->currentClipName(), "Idle");
}

TEST(AnimatorDataTest, BrokenDescriptionsAreRefused) {
    struct Case {
        const char* json;
        // A fragment of the expected message, matched with find, so the wording around it may
        // change freely.
        const char* error;
    };
    for (const Case& c : {
             Case{R"([])", "non-empty \"states\""},
             Case{R"({"states": []})", "non-empty \"states\""},
             Case{R"({"states": [{"length": 1}]})", "without a \"name\""},
             Case{R"({"states": [{"name": "A", "length": -1}]})", "\"length\""},
             Case{R"({"states": [{"name": "A"}, {"name": "A"}]})", "given twice"},
             Case{R"({"states": [{"name": "A", "events": [{"time": 1}]}]})", "without a \"method\""},
             Case{R"({"states": [{"name": "A"}], "triggers": {"Go": "B"}})", "names no state"},
             Case{R"({"states": [{"name": "A"}], "ints": 3})", "is no object"},
             Case{R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "int": "N", "is": "above"}]})",
                  "names no state"},
             Case{R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "int": "N", "is": "true"}]})",
                  "no parameter with a test"},
             Case{R"({"states": [{"name": "A"}], "transitions": {}})", "is no list"},
         }) {
        std::string error;
        // Each text is valid JSON, so the null comes from the reader's own checks; a syntax error
        // would make parse throw before the reader ran.
        EXPECT_EQ(eng::ReadAnimatorGraph(nlohmann::ordered_json::parse(c.json), error), nullptr) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
    }
}

}  // namespace
