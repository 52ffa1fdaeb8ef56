#pragma once
// Engine options for a test on the sample content: the app's settings file,
// the built content folder, and a persistent folder of the test case's own
// (ctest runs the cases side by side, so they never share one).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Settings.h"
#include "platform/testing/TestEngine.h"

namespace tamrel_test {

// The case's persistent folder is emptied and written to `folder`.
inline eng::test::TestEngineOptions SampleContentOptions(const std::string& folderPrefix,
                                                         std::filesystem::path& folder) {
    eng::test::TestEngineOptions options;
    auto settings = eng::Settings::LoadFile(TAMREL_SETTINGS_FILE);
    EXPECT_TRUE(settings);
    if (settings) options.settings = std::move(*settings);
    options.settings.Set("/folders/content", std::string(TAMREL_CONTENT_DIR));
    folder = std::filesystem::temp_directory_path() /
             (folderPrefix + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    options.settings.Set("/folders/persistentData", folder.string());
    return options;
}

}  // namespace tamrel_test
