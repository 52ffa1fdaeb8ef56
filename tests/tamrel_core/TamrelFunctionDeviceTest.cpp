/*
 * Checks the device, vector and directory helpers. A TestEngine stands in for the device: a test
 * sets its network state or host resolver, calls the static helper and compares the result, the
 * recorded vibrations or the log. The vector helpers need no engine, and the directory test works
 * in a real temporary folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "framework/core/TamrelFunction.h"
#include "platform/testing/ExpectVector.h"
#include "platform/testing/TestEngine.h"

using TF = TamrelFunction;
using eng::Vector3;
using eng::test::TestEngine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) { eng::test::ExpectNear(a, b, 1e-6f); }

TEST(TamrelFunctionDeviceTest, ReachabilityAndVibration) {
    TestEngine t;
    using R = eng::NetworkReachability;
    const std::tuple<R, int, bool, bool, bool> cases[] = {
        {R::NotReachable, 0, false, false, false},
        {R::ReachableViaCarrierDataNetwork, 1, true, true, false},
        {R::ReachableViaLocalAreaNetwork, 2, true, false, true},
    };
    for (const auto& [state, code, any, data, wifi] : cases) {
        // The helpers read the device at each call, so one engine serves all three states. Carrier
        // data and Wi-Fi exclude each other, and both count as reachable.
        t->device().internetReachability = state;
        EXPECT_EQ(TF::GetInternetReachability(), code);
        EXPECT_EQ(TF::IsInternetReachability(), any);
        EXPECT_EQ(TF::IsInternetDataReachability(), data);
        EXPECT_EQ(TF::IsInternetWifiReachability(), wifi);
    }
    TF::PlayVibrate();
    EXPECT_EQ(t->application().vibrations, 1);
}

TEST(TamrelFunctionDeviceTest, MyAddressIsTheFirstIPv4OfTheHostEntry) {
    TestEngine t;
    using F = eng::HostAddress::Family;
    t->device().hostResolver = [](std::vector<eng::HostAddress>& out, std::string&) {
        // The IPv6 entry is skipped although it comes first, and the second IPv4 entry is ignored.
        out = {{F::IPv6, "fe80::1"}, {F::IPv4, "10.0.0.7"}, {F::IPv4, "192.168.1.2"}};
        return true;
    };
    EXPECT_EQ(TF::GetMyIP(), "10.0.0.7");
    t->device().hostResolver = [](std::vector<eng::HostAddress>& out, std::string&) {
        // A lookup that succeeds but holds no IPv4 address gives an empty string.
        out = {{F::IPv6, "::1"}};
        return true;
    };
    EXPECT_EQ(TF::GetMyIP(), "");
    t->device().hostResolver = [](std::vector<eng::HostAddress>&, std::string& error) {
        // A failed lookup gives the same empty string; only the log tells the two apart.
        error = "no such host";
        return false;
    };
    EXPECT_EQ(TF::GetMyIP(), "");
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "GetMyIP: no such host"));
}

TEST(TamrelFunctionDeviceTest, PlanarNormalisationsAndFacing) {
    // Y is cleared before the length is taken: (3, 4) has length 5, which gives 0.6 and 0.8. The 7
    // has no influence.
    ExpectNear(TF::NomalizeZeroY({3, 7, 4}), {0.6f, 0, 0.8f});
    // Nothing is left once Y is cleared, and the result is the zero vector instead of a division
    // by zero.
    ExpectNear(TF::NomalizeZeroY({0, 5, 0}), {0, 0, 0});
    ExpectNear(TF::NomalizeZeroX({9, 3, 4}), {0, 0.6f, 0.8f});
    ExpectNear(TF::NomalizeZeroZ({3, 4, 9}), {0.6f, 0.8f, 0});
    // The remaining length is about 7.1e-6, short enough to be treated as zero.
    ExpectNear(TF::NomalizeZeroZ({5e-6f, 5e-6f, 1}), {0, 0, 0});
    // Front means a dot product above 0. A right angle gives 0 and is not in front; (1, -5, 0)
    // gives 1 and is, however steep.
    EXPECT_FALSE(TF::IsFrontDirection({1, 0, 0}, {0, 1, 0}));
    EXPECT_TRUE(TF::IsFrontDirection({1, 0, 0}, {1, -5, 0}));
    EXPECT_FALSE(TF::IsFrontDirection({0, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(TF::IsFrontDirection({1, 0, 0}, {-1, 0, 0}));
    EXPECT_EQ(TF::Distance({3, 4, 0}), 5.0f);
}

TEST(TamrelFunctionDeviceTest, DirectoriesAbsoluteAndRelative) {
    TestEngine t;
    // The working directory belongs to the whole process, so it is kept here and put back at the
    // end.
    const auto saved = std::filesystem::current_path();
    // The process id keeps runs side by side out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("tamrel_dirs_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "work");
    std::filesystem::current_path(root / "work");

    TF::CreateDirectoryRelative("/a/b");
    EXPECT_TRUE(std::filesystem::is_directory(root / "work" / "a" / "b"));
    EXPECT_TRUE(TF::IsDirectoryExistRelative("/a"));
    EXPECT_TRUE(TF::IsDirectoryExistAbsolute((root / "work" / "a").string()));
    // Without the leading separator the name continues the working directory's last name.
    TF::CreateDirectoryRelative("x");
    EXPECT_TRUE(std::filesystem::is_directory(root / "workx"));
    // Looks for "worka" next to "work", so the existing "work/a" is not found.
    EXPECT_FALSE(TF::IsDirectoryExistRelative("a"));
    EXPECT_FALSE(TF::IsDirectoryExistAbsolute((root / "none").string()));

    // A file in the way is logged, not thrown.
    { std::ofstream(root / "file") << "x"; }
    TF::CreateDirectoryAbsolute((root / "file" / "sub").string());
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "CreateDirectory: cannot create"));

    // Leaves the folder before deleting it, so the process does not end up in a directory that is
    // gone.
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(root);
}

}  // namespace
