// Every sample path and bullet-pattern file read into its record and written
// back gives the very bytes stored: the record's one field list keeps each
// member's key, kind and place in both directions.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/PathInfo.h"
#include "platform/testing/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as stored, which the byte comparison needs. A file that can't be
// opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Holds a factory instead of a record, because googletest copies its parameters and a unique_ptr
// can't be copied.
struct SampleFile {
    fs::path file;
    std::unique_ptr<SerializerJson> (*make)();
};

// googletest finds this by argument lookup and names the file in its messages.
void PrintTo(const SampleFile& sample, std::ostream* out) { *out << sample.file.filename().string(); }

// Runs while the suite's tests are registered, before a test body has built an engine. A missing
// folder throws from directory_iterator.
std::vector<SampleFile> SampleFiles() {
    const fs::path info = fs::path(TAMREL_CONTENT_SOURCE_DIR) / "Info";
    const std::pair<const char*, std::unique_ptr<SerializerJson> (*)()> folders[] = {
        {"Path", [] { return std::unique_ptr<SerializerJson>(std::make_unique<PathInfo>()); }},
        {"Bullet", [] { return std::unique_ptr<SerializerJson>(std::make_unique<BulletAttackInfo>()); }},
    };
    std::vector<SampleFile> files;
    for (const auto& [folder, make] : folders)
        for (const auto& entry : fs::directory_iterator(info / folder))
            if (entry.path().extension() == ".json") files.push_back({entry.path(), make});
    // Directory iteration has no specified order, so sorting keeps the test order the same
    // everywhere.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return files;
}

class SampleRecordRoundTrip : public ::testing::TestWithParam<SampleFile> {};

TEST_P(SampleRecordRoundTrip, WritesBackTheStoredBytes) {
    eng::test::TestEngine t;
    const std::string stored = ReadBytes(GetParam().file);
    std::unique_ptr<SerializerJson> record = GetParam().make();
    ASSERT_TRUE(record->StartJsonDecode(SerializerJson::ParseJson(stored)));
    // The encoder's text ends without a line break while the stored files end with one, hence the
    // added newline.
    EXPECT_EQ(record->StartJsonEncodeToString() + "\n", stored);
}

// Test names must be unique and made of letters, digits and underscores. The folder prefix
// separates a path from a bullet of the same stem: Path/a-1.json becomes Path_a_1.
INSTANTIATE_TEST_SUITE_P(EverySampleFile, SampleRecordRoundTrip, ::testing::ValuesIn(SampleFiles()),
                         [](const ::testing::TestParamInfo<SampleFile>& info) {
                             std::string name = info.param.file.parent_path().filename().string() + "_" +
                                                info.param.file.stem().string();
                             // std::isalnum is undefined for negative values, hence the cast.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
