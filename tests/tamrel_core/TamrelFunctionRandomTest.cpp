/*
 * Checks random picks, shuffles, random positions and the seeded generator. For exact results a
 * ScriptedRandom takes over the engine's random source: a test queues the values to be drawn,
 * calls the helper, then compares the pick and the ranges and number of draws the script recorded.
 * Those records accumulate over a test, so expected counts and indexes include earlier calls. The
 * seeded generator keeps its own sequence and is checked by comparing two generators that make the
 * same draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/ordered_map.hpp>

#include "framework/core/TamrelFunction.h"
#include "platform/testing/ExpectVector.h"
#include "platform/testing/ScriptedRandom.h"
#include "platform/testing/TestEngine.h"

using TF = TamrelFunction;
using eng::Vector3;
using eng::test::ScriptedRandom;
using eng::test::TestEngine;
using Strings = std::vector<std::string>;

namespace {

using eng::test::ExpectNear;

struct RandomPickTest : ::testing::Test {
    TestEngine t;
    // Declared after the engine because it is built on the engine's random source; it is also
    // destroyed before it.
    ScriptedRandom script{t->random()};
};

// With every draw value of [0, total) once, each element must win exactly as
// many draws as its weight.
std::vector<int> PicksPerElement(const std::vector<int>& weights, ScriptedRandom& script) {
    const Strings items = {"A", "B", "C", "D"};
    // One name for each weight, which limits this helper to four weights.
    const Strings list(items.begin(), items.begin() + weights.size());
    int total = 0;
    for (int w : weights) total += w;
    std::vector<int> wins(weights.size(), 0);
    for (int draw = 0; draw < total; ++draw) {
        // Exactly one value is queued for each pick, so the draw number alone decides who wins.
        script.PushInts({draw});
        int select = -1;
        const std::string pick = TF::Random(list, weights, select);
        const auto at = std::find(list.begin(), list.end(), pick);
        // A draw that picks nothing returns an empty string. It is not counted, so the totals come
        // out short and the caller's comparison fails.
        if (at == list.end()) continue;
        ++wins[at - list.begin()];
        // The output parameter receives the winner's weight, not its position.
        EXPECT_EQ(select, weights[at - list.begin()]);
    }
    return wins;
}

TEST_F(RandomPickTest, WeightedPickIsExactlyProportional) {
    EXPECT_EQ(PicksPerElement({1, 1}, script), (std::vector<int>{1, 1}));
    EXPECT_EQ(PicksPerElement({0, 5}, script), (std::vector<int>{0, 5}));
    // The total is 9: draws 0 to 2 go to A, 3 and 4 to C, 5 to 8 to D. B has no draw of its own.
    EXPECT_EQ(PicksPerElement({3, 0, 2, 4}, script), (std::vector<int>{3, 0, 2, 4}));
    // The upper end of a range is exclusive. The first record comes from the weights {1, 1}, whose
    // total is 2.
    EXPECT_EQ(script.intRanges().front(), std::make_pair(0, 2));

    // The first pick of the several-picks without repeats follows the same rule.
    const Strings list = {"A", "B", "C"};
    const std::vector<int> weights = {2, 0, 3};
    std::map<std::string, int> firsts;
    for (int draw = 0; draw < 5; ++draw) {
        script.PushInts({draw});
        ++firsts[TF::RandomList(1, list, weights).at(0)];
    }
    EXPECT_EQ(firsts, (std::map<std::string, int>{{"A", 2}, {"C", 3}}));
}

TEST_F(RandomPickTest, WeightedPickEdgeCases) {
    const Strings list = {"A", "B"};
    // A marker value that shows whether the call wrote to it.
    int select = 77;
    // All weights 0: the draw is made, nothing has weight, nothing is picked.
    script.PushInts({0});
    EXPECT_EQ(TF::Random(list, std::vector<int>{0, 0}, select), "");
    EXPECT_EQ(select, 77);
    // A given total above the sum: draws at or above the sum pick nothing.
    script.PushInts({4, 2});
    // The weights add up to 3 while the range goes to 10: a draw of 4 hits nothing, and a draw of
    // 2 falls in B's share of 1 and 2.
    EXPECT_EQ(TF::Random(list, std::vector<int>{1, 2}, 10, select), "");
    EXPECT_EQ(select, 77);
    EXPECT_EQ(TF::Random(list, std::vector<int>{1, 2}, 10, select), "B");
    EXPECT_EQ(select, 2);
    EXPECT_EQ(script.intRanges().back(), std::make_pair(0, 10));
    // Empty sources draw nothing.
    const int before = script.intDraws();
    EXPECT_EQ(TF::Random(Strings{}, std::vector<int>{1}, select), "");
    EXPECT_EQ(TF::Random(list, std::vector<int>{}, select), "");
    EXPECT_EQ(TF::Random(Strings{}), "");
    // The draw count shows that no random value is used up when there is nothing to choose from.
    EXPECT_EQ(script.intDraws(), before);
}

TEST_F(RandomPickTest, UniformPicks) {
    const std::array<int, 3> arr = {10, 20, 30};
    script.PushInts({2});
    EXPECT_EQ(TF::Random(arr), 30);
    EXPECT_EQ(script.intRanges().back(), std::make_pair(0, 3));

    // Starts with an entry, to show that the output is emptied even when no pick is asked for.
    std::vector<int> out = {99};
    TF::RandomList(0, arr, out);
    EXPECT_TRUE(out.empty());
    TF::RandomList(-1, arr, out, true);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(script.intDraws(), 1);

    // Without repeats: a working copy shrinks after every pick.
    script.PushInts({1, 1, 0});
    // Index 1 of {10, 20, 30} is 20, index 1 of the remaining {10, 30} is 30, then 10 is left.
    // Five were asked for, but the picks end with the source.
    out = TF::RandomList(5, arr);
    EXPECT_EQ(out, (std::vector<int>{20, 30, 10}));
    EXPECT_EQ(script.intDraws(), 4);
    // Record 0 belongs to the single pick above; these three show the range shrinking with the
    // copy.
    EXPECT_EQ(script.intRanges()[1], std::make_pair(0, 3));
    EXPECT_EQ(script.intRanges()[2], std::make_pair(0, 2));
    EXPECT_EQ(script.intRanges()[3], std::make_pair(0, 1));

    // With repeats: exactly the count, also from one element.
    script.PushInts({0, 0, 0});
    EXPECT_EQ(TF::RandomList(3, std::vector<int>{7}, true), (std::vector<int>{7, 7, 7}));

    std::stack<int> stack;
    stack.push(5);
    // Index 0 gives 10; index 1 of the remaining {20, 30} gives 30.
    script.PushInts({0, 1});
    TF::RandomStack(2, arr, stack);
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.top(), 30);  // the last pick lies on top
    stack.pop();
    EXPECT_EQ(stack.top(), 10);
}

TEST_F(RandomPickTest, WeightedPicksWithoutRepeatsKeepTheirOwnWeights) {
    const Strings list = {"A", "B", "C"};
    const std::vector<int> weights = {5, 3, 5};
    // 12 falls in C (8..12); then A keeps 5 and B 3: 6 falls in B (5..7).
    script.PushInts({12, 6, 0});
    EXPECT_EQ(TF::RandomList(3, list, weights), (Strings{"C", "B", "A"}));
    // The total drops by the weight of each pick: 13, less 5 for C, less 3 for B.
    EXPECT_EQ(script.intRanges()[0], std::make_pair(0, 13));
    EXPECT_EQ(script.intRanges()[1], std::make_pair(0, 8));
    EXPECT_EQ(script.intRanges()[2], std::make_pair(0, 5));

    // Elements of weight 0 are never picked, also when nothing else is left.
    Strings out = {"old"};
    // The first draw takes B. The second is made over the empty range [0, 0), finds no weight and
    // ends the list after one entry of the three wanted.
    script.PushInts({0, 0});
    TF::RandomList(3, list, std::vector<int>{0, 4, 0}, out);
    EXPECT_EQ(out, (Strings{"B"}));
    EXPECT_EQ(script.intRanges()[4], std::make_pair(0, 0));

    // With repeats the total stays 5: draw 4 falls in B's share of 1 to 4, draw 0 in A's.
    script.PushInts({4, 0});
    EXPECT_EQ(TF::RandomList(2, list, std::vector<int>{1, 4, 0}, true), (Strings{"B", "A"}));
}

TEST_F(RandomPickTest, DictionaryPicksFollowEnumerationOrder) {
    // An ordered_map enumerates by insertion, so index 1 is key 10, although it is the smaller
    // key.
    nlohmann::ordered_map<int, std::string> dic;
    dic.emplace(30, "x");
    dic.emplace(10, "y");
    script.PushInts({1, 1});
    EXPECT_EQ(TF::RandomList(2, dic, true), (Strings{"y", "y"}));
    script.PushInts({1, 0});
    // Without repeats "y" is removed after its pick, so index 0 then means "x", and the picks end
    // there.
    EXPECT_EQ(TF::RandomList(5, dic), (Strings{"y", "x"}));
    EXPECT_TRUE(TF::RandomList(0, dic).empty());
}

TEST_F(RandomPickTest, SeededFormsDrawThroughTheGenerator) {
    iRandom a, b;
    a.SetRandomSeed(99);
    b.SetRandomSeed(99);
    const std::vector<int> list = {1, 2, 3, 4, 5, 6};
    const std::vector<int> weights = {1, 2, 3, 4, 5, 6};
    int sa = 0, sb = 0;
    // Both generators share a seed and go through the same calls in the same order, so they stay
    // in step only if each form draws equally often.
    EXPECT_EQ(TF::Random(a, list), TF::Random(b, list));
    EXPECT_EQ(TF::Random(a, list, weights, sa), TF::Random(b, list, weights, sb));
    EXPECT_EQ(TF::RandomList(a, 3, list, weights), TF::RandomList(b, 3, list, weights));
    EXPECT_EQ(TF::RandomList(a, 4, list), TF::RandomList(b, 4, list));
    // 1 + 1 + 3 + 4 integer draws, none from the shared source.
    EXPECT_EQ(a.GetRandomCount(), 9);
    EXPECT_EQ(script.intDraws(), 0);
    // A circle point takes its angle from the generator and its distance from the shared source.
    script.PushFloats({1.0f});
    TF::GetRandomCirclePosition3D(a, Vector3(), 2.0f);
    EXPECT_EQ(a.GetRandomCount(), 10);
    EXPECT_EQ(script.floatDraws(), 1);
}

TEST_F(RandomPickTest, ShufflesKeepEveryEntry) {
    const std::vector<int> source = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> shuffled = TF::Shuffle(source);
    // Shuffle works on a copy; the caller's vector keeps its order.
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The order of a shuffle is not scripted here, so sorting is the way to show that nothing was
    // lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, source);

    nlohmann::ordered_map<int, std::string> dic;
    for (int k = 0; k < 6; ++k) dic.emplace(k, std::to_string(k * 10));
    const auto out = TF::Shuffle(dic);
    ASSERT_EQ(out.size(), dic.size());
    // Keys and values have to move together: key 3 must still hold "30".
    for (const auto& [k, v] : out) EXPECT_EQ(v, std::to_string(k * 10));
    EXPECT_EQ(script.intDraws() + script.floatDraws(), 0);  // their own sources
}

TEST_F(RandomPickTest, PositionsAndDirections) {
    ExpectNear(TF::GetRandomRoundDirection2D(0), {0, 1, 0});
    // In 2D, angle 0 points up and angles turn counter-clockwise, so 90 points left.
    ExpectNear(TF::GetRandomRoundDirection2D(90), {-1, 0, 0});
    // In 3D the circle lies in the XZ plane and 90 points along +X: 1 + 2 = 3, while the height of
    // 2 is kept.
    ExpectNear(TF::GetRandomRoundPosition3D(90, {1, 2, 3}, 2.0f, 0, 0), {3, 2, 3});
    ExpectNear(TF::GetRandomRoundPosition2D(180, {1, 1, 5}, 2.0f), {1, -1, 5});
    // Step 1 of 4 is a turn of 90 degrees about the Y axis, starting from +Z. Step 0 leaves a
    // given direction as it is, and step 2 reverses X and Z but keeps Y.
    ExpectNear(TF::GetRoundDirection(1, 4), {1, 0, 0});
    ExpectNear(TF::GetRoundDirection(0, 4, {0.3f, 0.5f, 0.7f}), {0.3f, 0.5f, 0.7f});
    ExpectNear(TF::GetRoundDirection(2, 4, {1, 2, 0}), {-1, 2, 0});

    // Angle first (integer draw over [0, 360)), then the distance (float draw over [0, r]).
    script.PushInts({90});
    script.PushFloats({1.5f});
    ExpectNear(TF::GetRandomCirclePosition3D({0, 0, 0}, 4.0f), {1.5f, 0, 0});
    EXPECT_EQ(script.intRanges().back(), std::make_pair(0, 360));
    EXPECT_EQ(script.floatRanges().back(), std::make_pair(0.0f, 4.0f));

    script.PushInts({0});
    // The scripted 0 is used although it lies outside the bounds, so the position shows angle 0,
    // while the record shows the bounds that were passed on.
    ExpectNear(TF::GetRandomRoundPosition2D({0, 0, 0}, 3.0f, 10, 20), {0, 3, 0});
    EXPECT_EQ(script.intRanges().back(), std::make_pair(10, 20));

    script.PushFloats({-1.0f, 3.0f});
    // X is drawn first, then Y. Y ranges over 1 - 2 to 1 + 2, that is -1 to 3, and Z keeps the
    // centre's 9.
    ExpectNear(TF::GetRandomBoxPosition2D({0, 1, 9}, 1.0f, 2.0f), {-1, 3, 9});
    EXPECT_EQ(script.floatRanges().back(), std::make_pair(-1.0f, 3.0f));
    // Only the two calls without a fixed angle drew an integer.
    EXPECT_EQ(script.intDraws(), 2);
    EXPECT_EQ(script.floatDraws(), 3);
}

TEST(RandomAngleTest, AnglesWithoutBoundsStayBelow360) {
    TestEngine t;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 d = TF::GetRandomRoundPosition3D({0, 0, 0}, 1.0f);
        // Whatever the angle, the point has to lie on the circle of radius 1.
        EXPECT_NEAR(d.magnitude(), 1.0f, 1e-5f);
    }
    // Attached only after the loop, so the loop above runs on the engine's ordinary source.
    ScriptedRandom script(t->random());
    TF::GetRandomRoundDirection2D(0, 360);
    EXPECT_EQ(script.intRanges().back(), std::make_pair(0, 360));
}

TEST(iRandomTest, SameSeedSameValuesAndCountedDraws) {
    iRandom a, b;
    a.SetRandomSeed(2024);
    b.SetRandomSeed(2024);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.GetRandom(0, 1000), b.GetRandom(0, 1000));
    EXPECT_EQ(a.GetRandomCount(), 20);
    // Equal bounds leave one possible value, yet the call still counts as a draw.
    EXPECT_EQ(a.GetRandom(5, 5), 5);
    EXPECT_EQ(a.GetRandomCount(), 21);

    iRandom c, d;
    c.SetRandomSeed(7);
    d.SetRandomSeed(7);
    // Moves ahead by making the draws and discarding them, so c ends where d stands after five
    // calls.
    c.SetRandomCount(5);
    for (int i = 0; i < 5; ++i) d.GetRandom(100);
    EXPECT_EQ(c.GetRandomCount(), 5);
    EXPECT_EQ(c.GetRandom(1000000), d.GetRandom(1000000));

    // Back to a smaller count re-seeds and redraws from the start.
    c.SetRandomCount(2);
    iRandom e;
    e.SetRandomSeed(7);
    // The bound does not affect how far the sequence advances, so any range will do for skipping.
    e.GetRandom(1);
    e.GetRandom(1);
    EXPECT_EQ(c.GetRandomCount(), 2);
    EXPECT_EQ(c.GetRandom(1000000), e.GetRandom(1000000));
    // To the current count nothing is drawn.
    const int before = c.GetRandomCount();
    c.SetRandomCount(before);
    EXPECT_EQ(c.GetRandomCount(), before);
    EXPECT_EQ(c.GetRandom(1000000), e.GetRandom(1000000));
    // Re-seeding restarts the count.
    c.SetRandomSeed(8);
    EXPECT_EQ(c.GetRandomCount(), 0);
    EXPECT_EQ(c.GetRandomSeed(), 8);
}

TEST(iRandomTest, DebugLinesAndUseBeforeSeeding) {
    TestEngine t;
    iRandom r;
    // Without a seed the lower bound is returned and an error is logged.
    EXPECT_EQ(r.GetRandom(3, 9), 3);
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "before SetRandomSeed"));
    r.ShowDebug(true);
    r.SetRandomSeed(42);
    // Skipping ahead logs each discarded draw, which is where counts 1 and 2 come from.
    r.SetRandomCount(2);
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Info, "SetRandomSeed : 42"));
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Info, "GetRandom Count : 1"));
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Info, "GetRandom Count : 2"));
}

}  // namespace
