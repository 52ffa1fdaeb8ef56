#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/InputRecording.h"
#include "platform/UI.h"
#include "platform/testing/TestEngine.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

// A screen canvas with one button; the frames on which it was clicked.
struct ButtonScene {
    explicit ButtonScene(TestEngine& t) {
        SceneObject* canvas = t->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        button = test::MakeUI(t.engine(), "Start", canvas->transform(), {200, 80});
        button->transform()->SetPosition({360, 640, 0});
        button->AddComponent<Image>();
        Engine* engine = &t.engine();
        button->AddComponent<Button>()->onClick().AddListener(
            [this, engine] { clicks.push_back(engine->time().frameCount); });
    }
    SceneObject* button;
    std::vector<int64_t> clicks;
};

std::filesystem::path TempFile(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}

TEST(InputRecordingTest, ARecordedTapReplaysToTheSameClickOnTheSameFrame) {
    auto file = TempFile("input-recording");
    std::vector<int64_t> recordedClicks;
    {
        TestEngine t;
        ButtonScene scene(t);
        InputRecorder recorder(t.engine(), file);
        ASSERT_TRUE(recorder.ok());
        t.Step(3);
        t->input().PointerDown({350, 630});
        t.Step();
        t->input().PointerMove({352, 632});
        t->input().TapKey(KeyCode::Escape);
        t.Step();
        t->input().PointerUp({352, 632});
        t.Step(3);
        recorder.RecordClose();
        recordedClicks = scene.clicks;
    }
    ASSERT_EQ(recordedClicks, std::vector<int64_t>{6});

    TestEngine t;
    ButtonScene scene(t);
    auto script = std::make_shared<InputScript>();
    ASSERT_TRUE(script->Load(file));
    int closedOn = 0;
    script->SetCloseHandler([&] { closedOn = static_cast<int>(t->time().frameCount); });
    t->AddInputSource(script);
    bool escapeSeen = false;
    for (int i = 0; i < 10; ++i) {
        t.Step();
        escapeSeen = escapeSeen || (t->time().frameCount == 5 && t->input().GetKeyDown(KeyCode::Escape));
        if (t->time().frameCount == 6) EXPECT_FALSE(t->input().GetKey(KeyCode::Escape));  // the tap let go
    }
    EXPECT_EQ(scene.clicks, recordedClicks);
    EXPECT_TRUE(escapeSeen);
    EXPECT_EQ(closedOn, 8);
    EXPECT_EQ(script->PendingFrames(), 0u);
    EXPECT_EQ(t->input().touchCount(), 0);
    std::filesystem::remove(file);
}

TEST(InputRecordingTest, LinesThatDoNotReadAreSkippedWithTheirNumber) {
    TestEngine t;
    InputScript script;
    ASSERT_TRUE(
        script.Parse("# a comment\n"
                     "2 down 0 10 20\r\n"
                     "0 down 0 1 1\n"      // frames count from 1
                     "3 down 0 nan 1\n"    // not a position
                     "3 up 0 1\n"          // too few fields
                     "3 up 0 1 2 3\n"      // too many
                     "3 key down power\n"  // no such key
                     "3 drag 0 1 2\n"      // no such event
                     "3 down 99999 1 2\n"  // no such finger
                     "3 scroll 0 1 2 0\n"  // a wheel without its turn
                     "3 scroll 0 1 2 0 -1\n"
                     "x\n"
                     "\n"
                     "4 up 0 10 20\n",
                     "script"));
    EXPECT_EQ(script.PendingFrames(), 3u);
    EXPECT_EQ(t.log().Count(LogLevel::Warning, "script:"), 9);
    EXPECT_FALSE(script.Load(TempFile("no-such-input-script")));
}

}  // namespace
