/*
 * Checks the engine's value types and small services: vectors, rotations, transforms, dates,
 * random numbers, saved preferences and settings files. Approximate results go through ExpectNear
 * with a tolerance of 1e-4, while results that must match exactly are compared by Bits. Two of the
 * transform tests build equal chains of objects, drive one by the special path and the other by
 * the plain setters, and require the same bits from both. The file tests work in a folder of their
 * own under the temporary directory and remove it at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/DateTime.h"
#include "platform/Math.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/testing/ExpectVector.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) { eng::test::ExpectNear(a, b, 1e-4f); }

// The bits of each component, so that a comparison tells zeros' signs apart and prints what differs.
std::array<uint32_t, 3> Bits(const Vector3& v) {
    std::array<uint32_t, 3> b{};
    // Copying the bytes is the defined way to read a float's bits; a pointer cast would break the
    // aliasing rules. 0.0f gives 0 and -0.0f gives 0x80000000, though the two compare equal as
    // floats.
    std::memcpy(b.data(), &v, sizeof(b));
    return b;
}
std::array<uint32_t, 4> Bits(const Quaternion& q) {
    // The copy takes four floats' worth of bytes, so a Quaternion of any other size must not
    // compile: the array would hold only part of it or read past it.
    static_assert(sizeof(Quaternion) == 4 * sizeof(uint32_t));
    std::array<uint32_t, 4> b{};
    std::memcpy(b.data(), &q, sizeof(b));
    return b;
}

TEST(MathTest, EulerAnglesAreNormalisedAndRoundTrip) {
    // Angles are read back between 0 and 360: -90 comes out as 270 and 450 as 90.
    EXPECT_NEAR(Quaternion::Euler(0, 0, -90).eulerAngles().z, 270.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Euler(0, 0, 450).eulerAngles().z, 90.0f, 1e-3f);
    ExpectNear(Quaternion::Euler(30, 40, 50).eulerAngles(), {30, 40, 50});
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

// A turn about z alone takes a short way; it must give the composed form's bits (a seeded battle
// replays through them), zeros' signs included, and a -0 about x or y keeps the full form.
TEST(MathTest, EulerAboutZAloneIsTheComposedFormToTheBit) {
    // Covers both zeros, a tiny angle, 180 and -180, where the cosine of the half angle is close
    // to zero, and 359.7 and 1234.5, where it is negative.
    const float zs[] = {0.0f, -0.0f, 1e-30f, 33.3f, -90.0f, 179.99f, 180.0f, -180.0f, 359.7f, 1234.5f};
    for (float x : {0.0f, -0.0f})
        for (float z : zs) {
            SCOPED_TRACE(testing::Message() << "x " << x << ", z " << z);
            // Quaternion products do not commute, so the order y, x, z is part of what Euler has
            // to reproduce.
            const Quaternion composed = Quaternion::AngleAxis(0.0f, Vector3::up()) *
                                        Quaternion::AngleAxis(x, Vector3::right()) *
                                        Quaternion::AngleAxis(z, Vector3::forward());
            EXPECT_EQ(Bits(Quaternion::Euler(x, 0.0f, z)), Bits(composed));
        }
}

TEST(MathTest, VectorToleranceRules) {
    // A vector this short counts as having no direction and gives zero; 3, 4, 0 has length 5 and
    // gives 0.6, 0.8, 0.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3(3, 4, 0).normalized(), Vector3(0.6f, 0.8f, 0));
    // Equality has a tolerance: a gap of 5e-6 in one component passes, 1e-4 does not. Checks that
    // need exact values have to compare Bits instead.
    EXPECT_TRUE(Vector3(1, 1, 1) == Vector3(1 + 5e-6f, 1, 1));
    EXPECT_FALSE(Vector3(1, 1, 1) == Vector3(1 + 1e-4f, 1, 1));
}

TEST(TransformTest, ReparentingKeepsWorldPlacement) {
    test::TestEngine t;
    auto* a = t->CreateObject("a")->transform();
    auto* b = t->CreateObject("b")->transform();
    a->SetPosition({10, 0, 0});
    a->SetEulerAngles({0, 0, 90});
    a->SetLocalScale({2, 2, 2});
    b->SetPosition({10, 2, 0});
    // The offset from a is (0, 2, 0); turned back by 90 degrees it is (2, 0, 0), and divided by
    // the scale of 2 it is (1, 0, 0). The world scale stays 1, so the local scale has to become
    // 0.5.
    b->SetParent(a);
    ExpectNear(b->position(), {10, 2, 0});
    ExpectNear(b->localPosition(), {1, 0, 0});
    ExpectNear(b->lossyScale(), {1, 1, 1});
    // With false the local values are kept and the world placement gives way: local (1, 0, 0)
    // without a parent is world (1, 0, 0), and back under a it is (10, 2, 0) again.
    b->SetParent(nullptr, false);
    ExpectNear(b->position(), {1, 0, 0});
    b->SetParent(a, false);
    ExpectNear(b->position(), {10, 2, 0});
    ExpectNear(a->InverseTransformPoint(b->position()), b->localPosition());
    a->SetParent(b);  // a cycle is refused
    EXPECT_EQ(a->parent(), nullptr);
    // A world-space move under a parent flattened on one axis lands at 0 on it.
    a->SetLocalScale({2, 0, 2});
    // The offset (2, 2, 5) turned back is (2, -2, 5). Divided by the scale (2, 0, 2) it gives 1
    // and 2.5, while y, which would divide by zero, becomes 0.
    b->SetPosition({12, 2, 5});
    ExpectNear(b->localPosition(), {1, 0, 2.5f});
}

// The one-walk placement under parents that only move sets and reads back exactly what the
// chain walks of SetPosition and position() give, to the bit, and leaves any other chain alone.
TEST(TransformTest, PlacementAmongMoversIsTheChainWalksToTheBit) {
    test::TestEngine t;
    // Sums of 3e7 and 0.1 are rounded, so adding the offsets in another order could change the
    // bits. The negative zeros show up a needless addition, because -0.0f + 0.0f is 0.0f.
    const std::array<Vector3, 4> offsets{Vector3{0.1f, -0.0f, 3e7f}, Vector3{-7.3f, 1e-7f, 0},
                                         Vector3{1e5f, 0.3f, -0.0f}, Vector3{-0.0f, -0.7f, 2.5f}};
    const Vector3 world{0.3f, -12.7f, -0.0f};
    // Depth 0 places an object that has no parent at all; depth 4 uses all the offsets.
    for (size_t depth = 0; depth <= offsets.size(); ++depth) {
        Transform* parent = nullptr;
        for (size_t k = 0; k < depth; ++k) {
            Transform* up = t->CreateObject("up")->transform();
            // Each new object goes below the last one, so offsets[0] belongs to the root and
            // parent ends as the innermost of the chain.
            up->SetParent(parent, false);
            up->SetLocalPosition(offsets[k]);
            parent = up;
        }
        Transform* viaChain = t->CreateObject("chain")->transform();
        Transform* viaOneWalk = t->CreateObject("walk")->transform();
        viaChain->SetParent(parent, false);
        viaOneWalk->SetParent(parent, false);
        viaChain->SetPosition(world);
        Vector3 placed;
        ASSERT_TRUE(viaOneWalk->PlaceAmongMovers(world, placed)) << depth;
        EXPECT_EQ(Bits(viaOneWalk->localPosition()), Bits(viaChain->localPosition())) << depth;
        // The position read back is compared with the chain's, not with world: going to local and
        // back rounds, so it may differ from what was asked for.
        EXPECT_EQ(Bits(placed), Bits(viaChain->position())) << depth;
        EXPECT_TRUE(viaOneWalk->AncestorsOnlyMove());
        if (!parent) continue;
        // A turned or scaled ancestor: nothing is placed.
        for (const bool turn : {true, false}) {
            if (turn)
                parent->SetLocalEulerAngles({0, 0, 30});
            else
                parent->SetLocalScale({2, 2, 2});
            const Vector3 before = viaOneWalk->localPosition();
            EXPECT_FALSE(viaOneWalk->PlaceAmongMovers({5, 5, 5}, placed));
            EXPECT_FALSE(viaOneWalk->AncestorsOnlyMove());
            EXPECT_EQ(Bits(viaOneWalk->localPosition()), Bits(before));
            // Undoes both changes, so that in the second round the refusal is due to the scale
            // alone.
            parent->SetLocalRotation(Quaternion::identity());
            parent->SetLocalScale({1, 1, 1});
        }
    }
}

// A held position: the transform reads it from its holder until any change of its placement, or
// of an ancestor's, makes it the transform's own again (and tells the holder). Each change here is
// checked against the same change made to a transform that kept the position itself.
TEST(TransformTest, AHeldPositionIsReadThereUntilAnyChangeTakesItBack) {
    test::TestEngine t;
    struct Change {
        const char* name;
        // Takes the whole chain, so the same change can be applied to the held copy and to the
        // plain one.
        std::function<void(Transform& object, Transform& parent, Transform& root)> apply;
    };
    const std::vector<Change> changes{
        {"own position",
         [](Transform& o, Transform&, Transform&) {
             o.SetLocalPosition({1, 2, 3});
         }},
        {"own world position",
         [](Transform& o, Transform&, Transform&) {
             o.SetPosition({-4, 0.5f, 0});
         }},
        {"own rotation",
         [](Transform& o, Transform&, Transform&) {
             o.SetLocalEulerAngles({0, 0, 40});
         }},
        {"own scale",
         [](Transform& o, Transform&, Transform&) {
             o.SetLocalScale({2, 2, 2});
         }},
        {"own parent", [](Transform& o, Transform&, Transform& r) { o.SetParent(&r, true); }},
        {"parent moved",
         [](Transform&, Transform& p, Transform&) {
             p.SetLocalPosition({10, 0, 0});
         }},
        {"parent turned",
         [](Transform&, Transform& p, Transform&) {
             p.SetLocalEulerAngles({0, 0, 90});
         }},
        {"root moved",
         [](Transform&, Transform&, Transform& r) {
             // The root is two levels above the object, so the change has to reach further down
             // than the direct children.
             r.SetPosition({0, -3, 1});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Two copies of a pooled object's chain (root, group, object), one holding its position.
        std::array<Transform*, 2> objects{}, parents{}, roots{};
        for (size_t k = 0; k < 2; ++k) {
            roots[k] = t->CreateObject("root")->transform();
            parents[k] = t->CreateObject("group")->transform();
            parents[k]->SetParent(roots[k], false);
            objects[k] = t->CreateObject("object")->transform();
            objects[k]->SetParent(parents[k], false);
        }
        Transform& held = *objects[0];
        Transform& kept = *objects[1];
        // Both ancestors are new and stand at zero without turn or scale, which is what a hold
        // asks for.
        ASSERT_TRUE(Transform::MayHold(held));
        // These two are locals of one pass, while the objects live on in the engine and read
        // through the pointers. The change below must therefore end the hold before the pass does.
        Vector3 at{0.25f, -7.5f, 0};
        bool flag = false;
        held.Hold(&at, &flag);
        EXPECT_TRUE(flag);
        EXPECT_TRUE(held.IsHeld());
        // The holder moves it without touching the transform.
        at = {3.5f, 1e-3f, 2};
        // The plain copy gets the same position through its setter and is the measure for the held
        // one from here on.
        kept.SetLocalPosition(at);
        EXPECT_EQ(Bits(held.localPosition()), Bits(kept.localPosition()));
        EXPECT_EQ(Bits(held.position()), Bits(kept.position()));
        // For "parent moved" the local position stays (3.5, 0.001, 2) and the world x becomes 10 +
        // 3.5 = 13.5, on both chains.
        change.apply(held, *parents[0], *roots[0]);
        change.apply(kept, *parents[1], *roots[1]);
        // The flag falls when the transform takes its position back; this is how the holder learns
        // that its copy no longer counts.
        EXPECT_FALSE(flag);
        EXPECT_FALSE(held.IsHeld());
        // From here the holder's moves no longer reach the transform.
        at = {99, 99, 99};
        EXPECT_EQ(Bits(held.localPosition()), Bits(kept.localPosition()));
        EXPECT_EQ(Bits(held.position()), Bits(kept.position()));
    }
    // Only under two ancestors that only move and stand at zero, the upper one a root.
    Transform* root = t->CreateObject("root")->transform();
    Transform* group = t->CreateObject("group")->transform();
    Transform* object = t->CreateObject("object")->transform();
    group->SetParent(root, false);
    object->SetParent(group, false);
    EXPECT_TRUE(Transform::MayHold(*object));
    // Zero is meant to the bit. -0.0f equals 0.0f, but adding one instead of the other can change
    // the sign of a zero result.
    group->SetLocalPosition({-0.0f, 0, 0});
    EXPECT_FALSE(Transform::MayHold(*object));
    group->SetLocalPosition({});
    root->SetLocalEulerAngles({0, 0, 10});
    EXPECT_FALSE(Transform::MayHold(*object));
    root->SetLocalRotation(Quaternion::identity());
    // The group has a single ancestor, the root, and two are needed.
    EXPECT_FALSE(Transform::MayHold(*group));
    Transform* top = t->CreateObject("top")->transform();
    // With a third ancestor on top, root is no longer the end of the chain, and the object loses
    // its right to be held.
    root->SetParent(top, false);
    EXPECT_FALSE(Transform::MayHold(*object));
}

TEST(DateTimeTest, CivilFieldsAndArithmetic) {
    DateTime d(2024, 2, 29, 23, 59, 30, 0, DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.GetDayOfWeek(), DayOfWeek::Thursday);
    // 23:59:30 plus 45 seconds passes midnight on the leap day, so the result is 1 March,
    // 00:00:15.
    DateTime e = d.AddSeconds(45);
    EXPECT_EQ(e.Month(), 3);
    EXPECT_EQ(e.Day(), 1);
    EXPECT_EQ(e.Second(), 15);
    // February 2024 has no day 31, so the day is cut to the month's last, 29.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1).Day(), 29);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    // 2023 is not a leap year. The date does not roll over to 1 March but gives zero ticks.
    EXPECT_EQ(DateTime(2023, 2, 29).Ticks(), 0);  // not a date
    // Going past the largest date stops there instead of overflowing.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_DOUBLE_EQ((e - d).TotalSeconds(), 45.0);
}

TEST(RandomTest, RangesFollowTheirBounds) {
    RandomSource r(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(3, 6);
        EXPECT_GE(v, 3);
        // The upper bound is left out for integers but allowed for floats, hence LT here and LE
        // below.
        EXPECT_LT(v, 6);
        // With three possible values, 2000 draws that never give the lower bound would mean it is
        // left out. The fixed seed makes the run repeatable.
        sawLow |= v == 3;
        float f = r.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives back its bound, so callers need no check of their own.
    EXPECT_EQ(r.Range(5, 5), 5);
    RandomSource a(42), b(42);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(PreferencesTest, SavesAtomicallyAndKeepsACorruptFileAside) {
    // The process id keeps runs at the same time apart, and remove_all clears what an earlier run
    // with the same id may have left.
    auto dir = std::filesystem::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto file = dir / "prefs.json";
    {
        Preferences p(file);
        p.SetInt("OP_HAPTIC_KEY", 1);
        p.SetFloat("OP_AUDIO_BGM_KEY", 0.5f);
        p.SetString("LanguageCode", "Korean");
        EXPECT_TRUE(p.Save());
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));
    }
    {
        // A second object on the same path has to load the values from disk, so this shows what
        // Save really wrote.
        Preferences p(file);
        EXPECT_EQ(p.GetInt("OP_HAPTIC_KEY"), 1);
        EXPECT_FLOAT_EQ(p.GetFloat("OP_AUDIO_BGM_KEY"), 0.5f);
        EXPECT_EQ(p.GetString("LanguageCode"), "Korean");
        EXPECT_EQ(p.GetInt("LanguageCode", 7), 7);  // wrong kind gives the default
        p.DeleteKey("OP_HAPTIC_KEY");
        EXPECT_FALSE(p.HasKey("OP_HAPTIC_KEY"));
    }
    // The unnamed stream is closed at the end of the statement, so the broken text is in the file
    // before it is read below.
    std::ofstream(file) << "{ not json";
    {
        // The capture has to exist before the Preferences object, whose constructor reads the file
        // and logs the error. The broken file must stay available under another name, and the
        // object starts with no keys.
        LogCapture log;
        Preferences p(file);
        EXPECT_FALSE(p.HasKey("LanguageCode"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable"));
        EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.corrupt"));
    }
    std::filesystem::remove_all(dir);
}

TEST(SettingsTest, ReadsValuesByPointerAndResolvesFolders) {
    auto dir = std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "s.json") << R"({"server":{"baseUrl":"http://127.0.0.1:1"},"folders":{"data":"sub"}})";
    auto s = Settings::LoadFile(dir / "s.json");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetString("/server/baseUrl"), "http://127.0.0.1:1");
    EXPECT_EQ(s->GetString("/server/missing", "x"), "x");
    // A relative folder is taken from the settings file's own directory, not from the working
    // directory: "sub" becomes dir/sub.
    EXPECT_EQ(s->GetPath("/folders/data"), (dir / "sub").lexically_normal());
    LogCapture log;
    EXPECT_FALSE(Settings::LoadFile(dir / "absent.json"));
    std::filesystem::remove_all(dir);
}

}  // namespace
