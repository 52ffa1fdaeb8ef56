// When an unlock row's condition holds: the rule the lobby asks with and the
// local server grants by.

#include <gtest/gtest.h>

#include "Script/Data/rtDataUnlockContents.h"

namespace {

using tamrelData::CommDefine::TutorialType;
using tamrelData::CommDefine::UnlockConditionType;

// Each case gets its own row and facts, so nothing carries over between them. The two stage
// conditions differ at the boundary: with value 2 at stage 2, played holds but cleared does not,
// since cleared needs the current stage to be past the value, as with value 1 at stage 2.
TEST(UnlockCondition, EachConditionHoldsOnlyOnItsOwnRecord) {
    struct Case {
        const char* name;
        UnlockConditionType condition;
        int32_t value;
        std::optional<int32_t> stageNum;
        int32_t level;
        // Matters to the played-stage condition too: value 2 at stage 3 is far enough, yet the
        // case expects false because the start tutorial is not done.
        bool startDone;
        bool holds;
    };
    // The rows without a stage use value 0, so a missing stage treated as stage 0 would wrongly
    // pass the played check.
    const Case cases[] = {
        {"played stage reached, start tutorial done", UnlockConditionType::UCT_StagePlay, 2, 2, 1, true, true},
        {"played stage reached, start tutorial not done", UnlockConditionType::UCT_StagePlay, 2, 3, 1, false, false},
        {"played stage not reached", UnlockConditionType::UCT_StagePlay, 3, 2, 1, true, false},
        {"cleared stage at the current stage", UnlockConditionType::UCT_StageClear, 2, 2, 1, true, false},
        {"cleared stage before the current stage", UnlockConditionType::UCT_StageClear, 1, 2, 1, true, true},
        {"level reached", UnlockConditionType::UCT_Level, 5, 1, 5, true, true},
        {"level not reached", UnlockConditionType::UCT_Level, 5, 1, 4, true, false},
        {"no stage row: played", UnlockConditionType::UCT_StagePlay, 0, std::nullopt, 9, true, false},
        {"no stage row: cleared", UnlockConditionType::UCT_StageClear, 0, std::nullopt, 9, true, false},
        {"a tutorial without its row", UnlockConditionType::UCT_TutorialComplete, 1, 3, 9, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qlData::rtDataUnlockContents row(tamrelData::rtDataEnum::TABLE::UnlockContents, 1);
        row.m_eUnlockConditionType = c.condition;
        row.m_nConditionValue = c.value;
        qlData::UnlockConditionFacts facts;
        facts.stageNum = c.stageNum;
        facts.level = c.level;
        // Answers true for TT_Start alone, so a lookup of another tutorial reports it as not
        // complete.
        facts.isTutorialComplete = [&](TutorialType t) { return t == TutorialType::TT_Start && c.startDone; };
        EXPECT_EQ(qlData::IsUnlockConditionHeld(row, facts, nullptr), c.holds);
    }
}

}  // namespace
