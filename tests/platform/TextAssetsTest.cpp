/*
 * Checks that text assets are read from the content folder by path without extension, and that
 * paths leading out of it are refused. LoadTextAsset takes no engine, so a TestEngine built with
 * Options() must be alive first to tell it the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/TextAssets.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

struct TextAssetsTest : ::testing::Test {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("text-assets-test-" + std::to_string(::getpid()));
    // Built from root, so it must be declared after it.
    std::filesystem::path content = root / "content";

    void SetUp() override {
        std::filesystem::create_directories(content / "Info" / "AI");
        Write(content / "Info" / "AI" / "boss.bytes", "ai");
        Write(content / "plain", "exact");
        // Lies beside a file named just "plain", to show that the exact name wins over one with an
        // extension.
        Write(content / "plain.txt", "not this one");
        // Really exists outside the folder, so a path let through would return "outside" and not
        // merely find nothing.
        Write(root / "secret.txt", "outside");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
    // Keeps a missing asset distinct from an empty one.
    static std::string Text(const std::optional<std::vector<uint8_t>>& bytes) {
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    test::TestEngineOptions Options() {
        test::TestEngineOptions o;
        o.settings.Set("/folders/content", content.string());
        return o;
    }
};

TEST_F(TextAssetsTest, ReadsAssetsByPathWithoutExtension) {
    test::TestEngine t(Options());
    EXPECT_EQ(Text(LoadTextAsset("Info/AI/boss")), "ai");
    EXPECT_EQ(Text(LoadTextAsset("plain")), "exact");
    EXPECT_EQ(Text(LoadTextAsset("Info/AI/missing")), "<none>");
    EXPECT_EQ(Text(LoadTextAsset("Info/AI")), "<none>");  // a folder is no asset
    EXPECT_EQ(t.log().Count(LogLevel::Error, ""), 0);
}

TEST_F(TextAssetsTest, RefusesPathsThatLeaveTheContentFolder) {
    test::TestEngine t(Options());
    for (const std::string& path : {std::string("../secret"), std::string("Info/../../secret"),
                                    std::string("..\\secret"), (root / "secret.txt").string()}) {
        SCOPED_TRACE(path);
        // Makes each path earn its own "refused" entry.
        t.log().Clear();
        EXPECT_FALSE(IsSafeAssetPath(path));
        EXPECT_EQ(Text(LoadTextAsset(path)), "<none>");
        EXPECT_TRUE(t.log().Contains(LogLevel::Error, "refused"));
    }
    // Two dots within a longer name are no step upwards.
    EXPECT_TRUE(IsSafeAssetPath("Info/..x/a..b"));
}

}  // namespace
