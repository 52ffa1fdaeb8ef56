/*
 * Turns the engine's key-down state into one AKR_ code through a chain of early returns, so of two
 * keys pressed in one frame only the first tested is reported; no state is kept between calls.
 */
#include "framework/core/AndroidKeyChecker.h"

#include "platform/Engine.h"

AndroidKeyReult AndroidKeyChecker::CheckKey() {
    eng::Engine& engine = eng::Engine::Get();
    const std::string& platform = engine.device().platform;
    if (platform != kPlatformAndroid && platform != kPlatformEditorWindows && platform != kPlatformEditorMac)
        return AndroidKeyReult::AKR_None;
    const eng::Input& input = engine.input();
    if (input.GetKeyDown(eng::KeyCode::Home)) return AndroidKeyReult::AKR_Home;
    if (input.GetKeyDown(eng::KeyCode::Escape)) return AndroidKeyReult::AKR_Back;
    if (input.GetKeyDown(eng::KeyCode::Menu)) return AndroidKeyReult::AKR_Menu;
    return AndroidKeyReult::AKR_None;
}
