/*
 * Runs FileTool against a small real directory tree that the fixture builds before each test and
 * deletes afterwards. Searches append to one list inside the tool until Clear empties it, so the
 * expected lists depend on the order of the calls. The static IsExistFile looks at the disk and
 * needs no earlier search.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/core/FileTool.h"

namespace fs = std::filesystem;
using tamrelEditor::FileTool;

namespace {

struct FileToolTest : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's tree.
    fs::path root = fs::temp_directory_path() / ("file-tool-" + std::to_string(::getpid()));
    // Must be declared after root, which it is built from.
    std::string local = root.string() + "/";
    void SetUp() override {
        fs::create_directories(root / "Data" / "Sub");
        for (const char* f : {"Data/a.json", "Data/b.txt", "Data/c.png", "Data/Sub/d.json", "Data/Icon.PNG"})
            std::ofstream(root / f) << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    static std::vector<std::string> Names(const FileTool& tool) {
        std::vector<std::string> out;
        for (const auto& item : tool.GetList()) out.push_back(item.strFileName);
        return out;
    }
};

TEST_F(FileToolTest, ListsMatchingFilesAndKeepsEarlierSearches) {
    FileTool tool;
    // The missing folder is skipped without stopping the search, and d.json stays out because
    // subfolders are not visited by default.
    tool.StartAddFileList({"Missing", "Data"}, std::vector<std::string>{"json", "txt"}, local);
    EXPECT_EQ(Names(tool), (std::vector<std::string>{"a.json", "b.txt"}));
    EXPECT_EQ(tool.GetList()[0].strPureFileName, "a");
    EXPECT_EQ(tool.GetList()[0].strFilePath, local + "Data");
    // A single extension text is one pattern, commas and all.
    tool.StartAddFileList(std::vector<std::string>{"Data"}, std::string("json, txt"), local);
    EXPECT_EQ(tool.GetList().size(), 2u);
    // Plain text arguments are split at the commas. The recursive search puts the subfolder's
    // files before the folder's own, and files already listed are added again.
    tool.StartAddFileList("Data", "json, txt", local, true);
    EXPECT_EQ(Names(tool), (std::vector<std::string>{"a.json", "b.txt", "d.json", "a.json", "b.txt"}));
    EXPECT_EQ(tool.GetList()[2].strFilePath, (root / "Data" / "Sub").string());
    EXPECT_TRUE(tool.IsExistFileName("A.JSON"));
    // The file is on disk, but no search has listed it.
    EXPECT_FALSE(tool.IsExistFileName("c.png"));
    tool.Clear();
    EXPECT_TRUE(tool.GetList().empty());
    tool.StartAddFileList("Nowhere", "json", local, true);
    EXPECT_TRUE(tool.GetList().empty());

    EXPECT_TRUE(FileTool::IsExistFile("Data", "*.png", local));
    EXPECT_TRUE(FileTool::IsExistFile("Data", "b.txt", local));
    EXPECT_FALSE(FileTool::IsExistFile("Data", "?.gif", local));
    EXPECT_FALSE(FileTool::IsExistFile("Nowhere", "*", local));
}

}  // namespace
