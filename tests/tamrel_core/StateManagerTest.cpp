/*
 * Checks in which order a state manager calls the hooks of its states and which state it finds for
 * a type. Traced states append their tag and hook name to one global list, which SetUp clears
 * before Init prepares the machine. The tests then change states and compare that list, or the
 * active state, with what they expect.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/core/StateManager.h"

namespace {

std::vector<std::string> g_calls;

struct Traced : State {
    Traced(int type, StateManager* owner, std::string tag) : State(type, owner), m_tag(std::move(tag)) {}
    // Runs the base hook first, so the state keeps its own bookkeeping and the trace only adds to
    // it.
    void OnReady() override {
        State::OnReady();
        g_calls.push_back(m_tag + ".ready");
    }
    void OnStart() override { g_calls.push_back(m_tag + ".start"); }
    void OnPostEnd() override {
        State::OnPostEnd();
        g_calls.push_back(m_tag + ".postEnd");
    }
    std::string m_tag;
};

struct Machine : StateManager {
    void CreateState() override {
        AddState<Traced>(2, this, "s2");
        AddState<Traced>(3, this, "s3");
        AddState<Traced>(3, this, "s3b");  // shadowed by the first of its type
        // Types past the table of small ones are found by a search, with the same rule.
        AddState<Traced>(-4, this, "sNeg");
        AddState<Traced>(500, this, "s500");
        AddState<Traced>(500, this, "s500b");
    }
};

struct StateManagerTest : ::testing::Test {
    Machine m;
    void SetUp() override {
        g_calls.clear();
        m.Init();
    }
};

TEST_F(StateManagerTest, ChangingToTheActiveTypeRestartsItWithoutPostEnd) {
    m.ChangeState(3);
    // Drops the calls of the first change, so only the restart is compared.
    g_calls.clear();
    m.ChangeState(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s3.ready", "s3.start"}));
}

TEST_F(StateManagerTest, UnknownTypeEndsTheActiveStateAndLeavesNone) {
    m.ChangeState(2);
    // No state has type 9: the old one still gets its postEnd, then the active type falls back to
    // -1.
    m.ChangeState(9);
    EXPECT_EQ(g_calls.back(), "s2.postEnd");
    EXPECT_EQ(m.GetActiveStateType(), -1);
    EXPECT_EQ(m.GetActiveState(), nullptr);
}

TEST_F(StateManagerTest, ReadyWithoutStart) {
    // With false, the state is readied and active, but OnStart is not called.
    State* s = m.ChangeState(2, false);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsAcitve());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s2.ready"}));
}

TEST_F(StateManagerTest, FirstOfATypeWinsAndPostEndOfOwnTypeDoesNothing) {
    m.ChangeState(3);
    EXPECT_EQ(static_cast<Traced*>(m.GetActiveState())->m_tag, "s3");
    g_calls.clear();
    // The argument is compared with the active type: 3 matches and does nothing, while 2 ends s3.
    m.ActiveStatePostEnd(3);
    EXPECT_TRUE(g_calls.empty());
    m.ActiveStatePostEnd(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s3.postEnd"}));
    EXPECT_EQ(m.GetActiveStateType(), 3);  // stays set
}

TEST_F(StateManagerTest, LargeAndNegativeTypesAreFoundFirstOfTheirTypeFirst) {
    for (const auto& [type, tag] : std::vector<std::pair<int, std::string>>{{-4, "sNeg"}, {500, "s500"}, {3, "s3"}}) {
        State* s = m.GetState(type);
        ASSERT_NE(s, nullptr) << type;
        EXPECT_EQ(static_cast<Traced*>(s)->m_tag, tag);
    }
    EXPECT_EQ(m.GetState(64), nullptr);
    EXPECT_EQ(m.GetState(4), nullptr);
}

}  // namespace
