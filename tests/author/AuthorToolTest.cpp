/*
 * Exercises the authoring tool both through its command entry point and through the classes behind
 * it. Tests on the fixture write input into a fresh temporary folder, run a command there, and
 * judge it by exit status, the two captured streams and the files left on disk. The plain tests
 * build camera, path, bullet and monster objects directly and check their numbers. In the commands
 * run here, status 0 is success, 2 is refused input or a refused name, and 1 is an existing target
 * without --force.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/PathInfo.h"
#include "tools/author/AuthorCommands.h"
#include "tools/author/AuthorInput.h"
#include "tools/author/BulletTool.h"
#include "tools/author/PathTool.h"
#include "tools/author/ToolCameraControl.h"
#include "tools/author/ToolUnitManager.h"

namespace fs = std::filesystem;
using namespace ZM4Tool;

namespace {

// Binary mode keeps the bytes as they are on disk, which the exact comparisons rely on. A file
// that cannot be opened reads as an empty string, so callers check the command's status first or
// compare against known text.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a command
// is run on it.
void WriteAll(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class AuthorToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's folders.
        m_dir = fs::temp_directory_path() / ("author_test_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a killed run could carry the same name once process ids repeat, so it
        // is emptied before use.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs one command in process against the test's folder. Both streams are cleared first, so
    // assertions on m_out and m_err see the latest command only. The folder is appended after the
    // caller's arguments, which is why tests pass bare names to --out.
    int Run(std::vector<std::string> args) {
        m_out.str("");
        m_err.str("");
        args.insert(args.end(), {"--dir", m_dir.string()});
        return author::RunAuthor(args, m_out, m_err);
    }
    fs::path Input(const std::string& name, const std::string& text) {
        WriteAll(m_dir / name, text);
        return m_dir / name;
    }

    fs::path m_dir;
    std::ostringstream m_out, m_err;
};

// The sample files and settings are found from this variable, or from the working directory when
// it is unset, so without it the tests have to start in the source folder.
fs::path SourceDir() {
    const char* dir = std::getenv("TAMREL_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

// A straight drop from y 6 to y -6, 12 units at speed 3. Both ends lie outside a view of half
// height 5, so the path enters and leaves the screen.
const char* const kTwoNodes = R"({"nodes": [
  {"kind": "start", "anchor": 2, "x": 0, "y": 6, "straight": true, "speed": 3},
  {"kind": "end", "anchor": 8, "x": 0, "y": -6, "straight": true}]})";

}  // namespace

// Node list -> build -> the game's reader -> encode again gives the same bytes.
TEST_F(AuthorToolTest, BuiltPathReadsBackToTheSameBytes) {
    // The three lists cover a minimal path, one that sets the optional fields, and one that leaves
    // most fields to their defaults. Values such as 0.1 and 1e-7 have no exact binary form, so
    // they show whether writing and reading a number settles on the same text.
    const std::vector<std::string> lists = {
        kTwoNodes,
        R"({"userMoveDir": true, "loop": true, "nodes": [
          {"kind": "start", "anchor": 1, "x": -3.1, "y": 5.5, "straight": true, "speed": 2.5, "aniName": "fly"},
          {"kind": "move", "anchor": 5, "x": 1.25, "y": 2, "speed": 3, "fadeTime": 0.4, "attackStart": true},
          {"kind": "wait", "anchor": 6, "x": -0.5, "y": 0.1, "speed": 1, "wait": 2.75},
          {"kind": "stop", "anchor": 9, "x": -1, "y": 2, "straight": true}]})",
        R"({"nodes": [{"kind": "move", "x": 0.1, "y": 0.2}, {"kind": "wait", "anchor": 4, "x": 1e-7, "y": -0.3},
                      {"kind": "end", "anchor": 7, "x": 3, "y": 4}]})"};
    for (size_t i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE(lists[i]);
        const fs::path in = Input("list" + std::to_string(i) + ".json", lists[i]);
        // Each round writes the same output name, so --force is needed from the second list on.
        ASSERT_EQ(Run({"path", "build", in.string(), "--out", "built.json", "--force"}), 0) << m_err.str();
        const std::string built = ReadAll(m_dir / "built.json");
        PathInfo record;
        author::ReadPathFile("built.json", built, record);
        // The built file ends with a newline that the encoder does not produce, so it is added
        // before the bytes are compared.
        EXPECT_EQ(record.StartJsonEncodeToString(1) + "\n", built);
    }
}

// A .bytes output is enciphered with the settings' file key, and reads back through it.
TEST_F(AuthorToolTest, EncipheredOutputReadsBackThroughTheFileCipher) {
    const fs::path in = Input("in.json", kTwoNodes);
    const std::string settings = (SourceDir() / "config/settings.json").string();
    ASSERT_EQ(Run({"path", "build", in.string(), "--out", "plain.json"}), 0) << m_err.str();
    ASSERT_EQ(Run({"path", "build", in.string(), "--out", "built.bytes", "--settings", settings}), 0) << m_err.str();
    // The key name would be readable in a plain file, so its absence shows that the output was
    // enciphered.
    EXPECT_EQ(ReadAll(m_dir / "built.bytes").find("\"path\""), std::string::npos);
    ASSERT_EQ(Run({"path", "check", (m_dir / "built.bytes").string(), "--settings", settings}), 0) << m_err.str();
    EXPECT_NE(m_out.str().find("2 nodes"), std::string::npos) << m_out.str();
    const fs::path otherKey = Input("other.json", R"({"security": {"fileKey": "another key"}})");
    // The same file under a different key has to be reported as undecipherable, with status 2,
    // rather than parsed as garbage.
    EXPECT_EQ(Run({"path", "check", (m_dir / "built.bytes").string(), "--settings", otherKey.string()}), 2);
    EXPECT_NE(m_err.str().find("does not decipher"), std::string::npos) << m_err.str();
}

TEST_F(AuthorToolTest, SampleContentFilesPassTheChecksAndReencodeEqually) {
    int paths = 0;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "content/Info/Path")) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(Run({"path", "check", entry.path().string()}), 0) << m_err.str();
        const std::string text = ReadAll(entry.path());
        PathInfo record;
        author::ReadPathFile(entry.path(), text, record);
        // Parsed values are compared instead of text, so the spacing of a sample file does not
        // matter, but a field lost or added by the reader or the encoder does.
        EXPECT_EQ(*record.StartJsonEncode(), JsonValue::parse(text));
        ++paths;
    }
    // An empty folder would pass the loop without checking anything, so at least one path file is
    // demanded.
    EXPECT_GE(paths, 1);
    for (const auto& entry : fs::directory_iterator(SourceDir() / "content/Info/Bullet")) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(Run({"bullet", "check", entry.path().string()}), 0) << m_err.str();
        const std::string text = ReadAll(entry.path());
        BulletAttackInfo record;
        author::ReadBulletFile(entry.path(), text, record);
        EXPECT_EQ(*record.StartJsonEncode(), JsonValue::parse(text));
    }
}

// A path that stays on screen is legal but suspicious: the check still returns 0 and only prints a
// warning. With no edge to cross, the printed alert point is the origin, although neither node
// lies there.
TEST_F(AuthorToolTest, CheckWarnsWhenThePathNeverCrossesAScreenEdge) {
    const fs::path in = Input("inside.json", R"({"nodes": [{"kind": "start", "x": 0, "y": 1, "straight": true},
                                                          {"kind": "end", "x": 1, "y": -1, "straight": true}]})");
    EXPECT_EQ(Run({"path", "check", in.string()}), 0) << m_err.str();
    EXPECT_NE(m_out.str().find("alert point (0.000, 0.000, 0.000)"), std::string::npos) << m_out.str();
    EXPECT_NE(m_out.str().find("warning: the path never crosses a screen edge"), std::string::npos);
}

TEST(ToolCamera, SizeFollowsThePixelAspectAndReportsChanges) {
    struct Case {
        int width, height;
        float size, halfWidth;
    };
    // The half width stays at 2.8125 and the half height follows from the pixel shape: 2.8125 *
    // 2400 / 1080 = 6.25, and 2.8125 * 2048 / 1536 = 3.75.
    const Case cases[] = {{720, 1280, 5.0f, 2.8125f},
                          {1080, 1920, 5.0f, 2.8125f},
                          {1080, 2400, 6.25f, 2.8125f},
                          {1536, 2048, 3.75f, 2.8125f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ToolCameraControl camera;
        // The return value tells whether the size changed, so the first call on a new camera gives
        // true and the repeat with equal pixels below gives false.
        EXPECT_TRUE(camera.InitForGizemo(c.width, c.height));
        EXPECT_FLOAT_EQ(camera.GetCameraHalfHeight(), c.size);
        EXPECT_FLOAT_EQ(camera.GetCameraHalfWidth(), c.halfWidth);
        EXPECT_FLOAT_EQ(camera.GetCameraRect().halfHeight, c.size);
        EXPECT_FALSE(camera.InitForGizemo(c.width, c.height));
    }
    ToolCameraControl camera;
    camera.InitForGizemo(720, 1280);
    EXPECT_FALSE(camera.InitForGizemo(1080, 1920));  // the same shape: the same size
    EXPECT_TRUE(camera.InitForGizemo(1080, 2400));
}

// Moves three nodes with equal coordinates but different anchors from a view of 2.8125 by 5 half
// units to one of 2.8125 by 6.25. The top right node keeps its distance of 0.5 from the corner, so
// its y goes from 4.5 to 5.75, while the unanchored and centred nodes keep their coordinates.
TEST(PathToolNodes, ChangeResolutionKeepsEachNodeAtItsAnchor) {
    ToolCameraControl from, to;
    from.InitForGizemo(720, 1280);
    to.InitForGizemo(1080, 2400);
    PathTool tool;
    const PathScreenAnchor anchors[] = {PathScreenAnchor::PSA_TopRight, PathScreenAnchor::PSA_None,
                                        PathScreenAnchor::PSA_Center};
    for (PathScreenAnchor anchor : anchors) {
        auto node = PathObject::Create(PathInfoType::PIT_Move);
        node->m_eAnchor = anchor;
        node->m_vPosition = {2.3125f, 4.5f};  // half a unit in from the top right corner at 720x1280
        tool.m_listPathObject.push_back(std::move(node));
    }
    tool.ChangeResolution(from.GetCameraHalfWidth(), from.GetCameraHalfHeight(), to);
    const eng::Vector2 topRight = tool.m_listPathObject[0]->m_vPosition;
    EXPECT_FLOAT_EQ(topRight.x, to.GetCameraHalfWidth() - 0.5f);
    EXPECT_FLOAT_EQ(topRight.y, to.GetCameraHalfHeight() - 0.5f);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_FLOAT_EQ(tool.m_listPathObject[i]->m_vPosition.x, 2.3125f);
        EXPECT_FLOAT_EQ(tool.m_listPathObject[i]->m_vPosition.y, 4.5f);
    }
    // The saved record holds the anchor-relative place, whatever the view.
    const auto saved = tool.MakePathInfo(to.GetCameraHalfWidth(), to.GetCameraHalfHeight());
    // A top right node is saved as its offset from that corner: 2.3125 - 2.8125 = -0.5 across and
    // 5.75 - 6.25 = -0.5 up. The same pair would come out of the old view, which makes the record
    // independent of the resolution.
    EXPECT_FLOAT_EQ(saved->m_listPathInfo[0]->m_vPos.x, -0.5f);
    EXPECT_FLOAT_EQ(saved->m_listPathInfo[0]->m_vPos.y, -0.5f);
}

// The same move made through the command. The node at anchor 3 follows the top edge from 4.5 to
// 5.75, and the one at anchor 5 stays at 2. Only y is checked, because both views have the same
// half width.
TEST_F(AuthorToolTest, ReanchorMovesTheNodeListToTheNewView) {
    const fs::path in = Input("corner.json", R"({"nodes": [
        {"kind": "start", "anchor": 3, "x": 2.3125, "y": 4.5, "straight": true},
        {"kind": "end", "anchor": 5, "x": 1, "y": 2, "straight": true}]})");
    ASSERT_EQ(Run({"path", "reanchor", in.string(), "--from", "720x1280", "--to", "1080x2400", "--out", "r.json"}), 0)
        << m_err.str();
    const JsonValue nodes = JsonValue::parse(ReadAll(m_dir / "r.json"))["nodes"];
    EXPECT_FLOAT_EQ(nodes[0]["y"].get<float>(), 5.75f);
    EXPECT_FLOAT_EQ(nodes[1]["y"].get<float>(), 2.0f);
}

namespace {

// Finishes its path after a fixed number of frames.
class CountingMonster final : public ToolUnitMonster {
public:
    struct Start {
        float offset, delay;
    };
    // Keeps a reference to the caller's list, so that list has to outlive the monster.
    explicit CountingMonster(std::vector<Start>& starts) : m_starts(starts) {}
    void OnMovePath(std::shared_ptr<const PathInfo>, const ToolCameraRect&, float rowOffset,
                    float startDelay) override {
        m_starts.push_back({rowOffset, startDelay});
        m_frames = 3;
    }
    void OnUpdate() override {
        // The counter passes zero once per start, so the event fires a single time. Later updates
        // take it below zero and stay silent until OnMovePath sets it to 3 again.
        if (--m_frames == 0 && EventMoveDone) EventMoveDone(this);
    }

private:
    std::vector<Start>& m_starts;
    int m_frames = 0;
};

}  // namespace

TEST(PathToolMonsterSet, RowsTimesCountStartAndTheSetRestartsOnParkedMonsters) {
    ToolCameraControl camera;
    camera.InitForGizemo(720, 1280);
    // Declared before the manager so that it is destroyed after the monsters that write into it.
    std::vector<CountingMonster::Start> starts;
    ToolUnitManager manager(camera, [&](const std::string&) { return std::make_unique<CountingMonster>(starts); });
    int done = 0;
    manager.EventMoveDone = [&](ToolUnitMonster*) { ++done; };
    PathTool tool;
    tool.m_strMonsterResName = "test";
    tool.m_nRowCount = 3;
    tool.m_nMonsterCount = 2;
    tool.m_fRowInterval = 1.5f;
    tool.m_fMonsterInterval = 0.8f;
    auto path = std::make_shared<const PathInfo>();
    tool.StartMonsterSet(manager, path);
    // Three rows of two monsters make six starts, all issued at once; the spacing within a row
    // comes from the delays, not from later calls.
    ASSERT_EQ(starts.size(), 6u);
    const float offsets[] = {-1.5f, 0, 1.5f};
    for (size_t k = 0; k < 6; ++k) {
        // Starts come column by column: k % 3 picks the row, with offsets centred on zero, and the
        // second group of three waits one monster interval of 0.8.
        EXPECT_FLOAT_EQ(starts[k].offset, offsets[k % 3]);
        EXPECT_FLOAT_EQ(starts[k].delay, k < 3 ? 0.0f : 0.8f);
    }
    // Each monster counts 3, 2, 1, 0, so all six finish during the third update. That same update
    // has to start the next set, taking the starts from 6 to 12 with no extra frame.
    for (int frame = 0; frame < 3; ++frame) tool.OnUpdate(manager, path);
    EXPECT_EQ(done, 6);
    EXPECT_EQ(starts.size(), 12u);  // started again once the last one finished
    EXPECT_EQ(tool.GetSetStartCount(), 2);
    EXPECT_EQ(manager.GetCreatedCount(), 6u);  // the second lap reuses the parked six
    EXPECT_EQ(manager.GetMovingList().size(), 6u);
    EXPECT_EQ(manager.GetParkedCount(), 0u);
}

TEST_F(AuthorToolTest, PlayRunsTheSetOnTheGameMoverAndReusesParkedMonsters) {
    const fs::path in = Input("down.json", kTwoNodes);
    ASSERT_EQ(Run({"path", "play", in.string(), "--rows", "3", "--count", "2", "--row-interval", "1.5", "--interval",
                   "1", "--seconds", "6"}),
              0)
        << m_err.str();
    const std::string out = m_out.str();
    size_t starts = 0, finishes = 0;
    // The spaces around the word keep the summary's "started" out of the count, and the increment
    // moves the search past the match just found.
    for (size_t at = 0; (at = out.find(" start ", at)) != std::string::npos; ++at) ++starts;
    for (size_t at = 0; (at = out.find(" finish ", at)) != std::string::npos; ++at) ++finishes;
    EXPECT_EQ(starts, 12u) << out;  // 12 units at speed 3: a lap takes about 4.3 s
    EXPECT_EQ(finishes, 6u) << out;
    EXPECT_NE(out.find("2 sets started, 6 monsters made"), std::string::npos) << out;
    // This is the first row of the second column: rows sit at -1.5, 0 and 1.5, and the second
    // monster of a row waits one interval of 1 second.
    EXPECT_NE(out.find("offset -1.50  delay 1.00"), std::string::npos) << out;
}

TEST(BulletToolAssembly, CopiesEveryFieldAndComputesTheSplinePath) {
    BulletTool tool;
    BulletObject& bullet = tool.m_listBulletObject.emplace_back();
    bullet.m_strPrefab = "Bullet_A";
    bullet.m_bSubBullet = true;
    bullet.m_fSubBulletAtkPer = 0.35f;
    bullet.m_nTenIndex = 2;
    bullet.m_vLocalPosition = {0.5f, -0.25f};
    const eng::Vector2 points[] = {{0, 0}, {1, -1}, {1, -2}};
    for (const eng::Vector2& p : points) {
        BulletPathObject& point = bullet.m_listPathObject.emplace_back();
        point.m_vLocalPosition = p;
        point.m_fSpeed = 4;
        point.m_fWaitTime = 0.1f;
        point.m_fAngle = 15;
    }
    bullet.m_listPathObject.back().m_bStraight = true;
    // Starts at 0 so that the -1 checked below, which means no bullet was refused, must have been
    // written by the call.
    int refused = 0;
    const auto attack = tool.MakeBulletAttackInfo(&refused);
    EXPECT_EQ(refused, -1);
    ASSERT_EQ(attack->m_listBulletInfo.size(), 1u);
    const BulletInfo& info = *attack->m_listBulletInfo[0];
    EXPECT_FLOAT_EQ(info.m_fSubAtkPer, 0.35f);
    EXPECT_TRUE(info.m_bSubBullet);
    // The attack carries the highest index among its bullets, here the 2 of the only one.
    EXPECT_EQ(attack->m_nTenMaxIndex, 2);
    EXPECT_FLOAT_EQ(info.m_vOffsetPos.x, 0.5f);
    ASSERT_EQ(info.m_listBulletPathInfo.size(), 3u);
    EXPECT_FLOAT_EQ(info.m_listBulletPathInfo[2]->m_fWaitTime, 0.1f);
    EXPECT_FLOAT_EQ(info.m_listBulletPathInfo[1]->m_fAngle, 15);
    // There is one line between each pair of neighbouring points, so three points give two.
    ASSERT_EQ(info.m_listBulletPathLine.size(), 2u);
    EXPECT_GT(info.m_listBulletPathLine[0].GetPathPos().size(), 2u);  // smoothed through the three points
}

// One bullet without points refuses the whole attack: the good bullets 0 and 2 are not returned
// either, and the index names the bad one in the middle.
TEST(BulletToolAssembly, ABulletWithoutPathPointsIsRefusedWithItsIndex) {
    BulletTool tool;
    tool.m_listBulletObject.resize(3);
    tool.m_listBulletObject[0].m_listPathObject.resize(1);
    tool.m_listBulletObject[2].m_listPathObject.resize(1);
    int refused = 0;
    EXPECT_TRUE(tool.MakeBulletAttackInfo(&refused)->m_listBulletInfo.empty());
    EXPECT_EQ(refused, 1);
}

// With steps of 0.25 the volleys fall on frames 4, 6 and 8, that is at 1.0, 1.5 and 2.0 seconds,
// and frame 9 adds none. These times are exact in binary, so the floats can be compared for
// equality.
TEST(BulletToolFireTimer, FirstVolleyAfterOneSecondThenEveryCoolTime) {
    BulletTool tool;
    tool.OnStartTest();
    std::vector<float> fired;
    for (int frame = 1; frame <= 9; ++frame)
        if (tool.OnUpdate(0.25f)) fired.push_back(0.25f * static_cast<float>(frame));
    EXPECT_EQ(fired, (std::vector<float>{1.0f, 1.5f, 2.0f}));
}

// Each row: the input, the message, status 2, and the existing target unchanged.
TEST_F(AuthorToolTest, BadInputIsRefusedWithFileEntryAndFieldAndNothingWritten) {
    struct Case {
        const char* kind;
        std::string text;
        const char* message;
    };
    const std::string node0 = R"({"kind": "start", "x": 0, "y": 6, "straight": true})";
    const std::string node1 = R"({"kind": "end", "x": 0, "y": -6, "straight": true})";
    // Puts the faulty node between two good ones, so messages must name node 1. The middle text
    // brings its own trailing comma, which keeps the list valid JSON and leaves the field as the
    // only error.
    const auto path = [&](const std::string& middle) { return "{\"nodes\": [" + node0 + ", " + middle + node1 + "]}"; };
    // The rows run from broken JSON through wrong kinds, ranges and types to missing and unknown
    // fields. 1e39 is a valid JSON number but exceeds the range of a float, and the row of spaces
    // is one byte over the input limit.
    const std::vector<Case> cases = {
        {"path", "{not json", "is not one JSON object"},
        {"path", path(R"({"kind": "fly", "x": 1, "y": 1}, )"), "node 1: field \"kind\": \"fly\" is not start"},
        {"path", path(R"({"kind": "move", "anchor": 10, "x": 1, "y": 1}, )"), "node 1: field \"anchor\": is 10"},
        {"path", path(R"({"kind": "move", "x": 1e39, "y": 1}, )"), "node 1: field \"x\": is not a finite number"},
        {"path", path(R"({"kind": "move", "x": "NaN", "y": 1}, )"), "node 1: field \"x\": is not a number"},
        {"path", path(R"({"kind": "move", "x": 1, "y": 1, "speed": -2}, )"), "node 1: field \"speed\": is negative"},
        {"path", path(R"({"kind": "wait", "x": 1, "y": 1, "wait": -1}, )"), "node 1: field \"wait\": is negative"},
        {"path", path(R"({"kind": "move", "y": 1}, )"), "node 1: field \"x\": is required"},
        {"path", path(R"({"kind": "stop", "x": 1, "y": 1, "speed": 2}, )"), "field \"speed\": is not a known field"},
        {"path", "{\"nodes\": [" + node0 + "]}", "has 1 nodes; a path needs two"},
        {"path", R"({"loop": true})", "field \"nodes\": is required"},
        {"path", std::string(author::kMaxInputBytes + 1, ' '), "over the bound"},
        {"bullet",
         R"({"bullets": [{"prefab": "A", "points": [{"x": 0, "y": 0}]}, {"prefab": "B"},
                         {"prefab": "C", "points": [{"x": 0, "y": 0}]}]})",
         "bullet 1: field \"points\": the bullet has no path points"},
        {"bullet", R"({"bullets": [{"prefab": "A", "type": "Laser", "points": [{"x": 0, "y": 0}]}]})",
         "bullet 0: field \"type\": \"Laser\" is not normal"},
        {"bullet", R"({"bullets": [{"prefab": "A", "points": [{"x": 0, "y": 0, "speed": -1}]}]})",
         "bullet 0, point 0: field \"speed\": is negative"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Cut to 200 characters so that the oversized input does not flood a failure report.
        SCOPED_TRACE(std::to_string(i) + ": " + c.text.substr(0, 200));
        const fs::path in = Input("in.json", c.text);
        // Written anew for each row, so a row that damages the target cannot affect the next one.
        WriteAll(m_dir / "target.json", "OLD");
        // With --force given, the existing target is no reason to refuse, so status 2 has to come
        // from the input itself.
        EXPECT_EQ(Run({c.kind, "build", in.string(), "--out", "target.json", "--force"}), 2);
        EXPECT_NE(m_err.str().find(c.message), std::string::npos) << m_err.str();
        EXPECT_NE(m_err.str().find(in.string()), std::string::npos) << m_err.str();
        EXPECT_EQ(ReadAll(m_dir / "target.json"), "OLD");
    }
    // A game path file with a kind the game's reader would silently stop at.
    const fs::path bad = Input("bad_path.json", R"({"path": [{"type": 1}, {"type": 7}, {"type": 5}]})");
    // The check reads the game's own format here, where a node has a numeric type, and the bad one
    // sits between two valid types.
    EXPECT_EQ(Run({"path", "check", bad.string()}), 2);
    EXPECT_NE(m_err.str().find("node 1: field \"type\": is 7, outside 1 to 5"), std::string::npos) << m_err.str();
}

TEST_F(AuthorToolTest, OutputNamesStayInsideTheFolderAndExistingFilesNeedForce) {
    const fs::path in = Input("in.json", kTwoNodes);
    // The names climb out directly, are absolute, climb out from inside a subfolder, and hold a
    // NUL character. The last needs its length of 9 spelled out, since a string built from the
    // bare literal would end at the NUL.
    for (const std::string& name : {std::string("../escape.json"), std::string("/tmp/abs.json"),
                                    std::string("a/../../b.json"), std::string("nul\0.json", 9)}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Run({"path", "build", in.string(), "--out", name}), 2);
    }
    EXPECT_FALSE(fs::exists(m_dir.parent_path() / "escape.json"));
    WriteAll(m_dir / "kept.json", "OLD");
    // An existing file gives status 1, unlike the 2 of a refused name, and the message has to
    // mention the option that allows the overwrite.
    EXPECT_EQ(Run({"path", "build", in.string(), "--out", "kept.json"}), 1);
    EXPECT_NE(m_err.str().find("--force"), std::string::npos);
    EXPECT_EQ(ReadAll(m_dir / "kept.json"), "OLD");
    EXPECT_EQ(Run({"path", "build", in.string(), "--out", "kept.json", "--force"}), 0) << m_err.str();
    EXPECT_NE(ReadAll(m_dir / "kept.json"), "OLD");
}

// Checks that an interrupted write never shows in the target. The child process dies in the hook
// after part of the output has been written, and the parent then still finds the complete old
// text.
TEST_F(AuthorToolTest, ARunKilledMidWriteLeavesTheTargetAsItWas) {
    const fs::path in = Input("in.json", kTwoNodes);
    WriteAll(m_dir / "target.json", "OLD");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test framework, where it would run the teardown and
    // delete the folder the parent is about to inspect; it ends by the signal or by _exit.
    if (child == 0) {
        author::WriteOptions hook;
        // SIGKILL cannot be caught, so no destructor or cleanup runs in the child, much as in a
        // real crash.
        hook.afterPartialWrite = [] { ::raise(SIGKILL); };
        std::ostringstream out, err;
        author::RunAuthor({"path", "build", in.string(), "--out", "target.json", "--force", "--dir", m_dir.string()},
                          out, err, hook);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Proves that the hook was reached: a child that finished its write would have exited
    // normally, and the comparison below would mean nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadAll(m_dir / "target.json"), "OLD");
}
