#pragma once
// The per-frame poll of the system-bar keys (Home, back, Menu). The engine
// reports the back key as Escape.

#include <cstdint>
#include <span>
#include <string_view>

#include "framework/core/EnumNames.h"

enum class AndroidKeyReult : int32_t { AKR_None = 0, AKR_Home = 1, AKR_Back = 2, AKR_Menu = 3 };

inline std::span<const EnumName<AndroidKeyReult>> EnumNames(AndroidKeyReult) {
    static constexpr EnumName<AndroidKeyReult> kNames[] = {{AndroidKeyReult::AKR_None, "AKR_None"},
                                                           {AndroidKeyReult::AKR_Home, "AKR_Home"},
                                                           {AndroidKeyReult::AKR_Back, "AKR_Back"},
                                                           {AndroidKeyReult::AKR_Menu, "AKR_Menu"}};
    return kNames;
}

class AndroidKeyChecker {
public:
    // The platforms whose keys are watched (eng::DeviceInfo::platform).
    static constexpr std::string_view kPlatformAndroid = "Android";
    static constexpr std::string_view kPlatformEditorWindows = "EditorWindows";
    static constexpr std::string_view kPlatformEditorMac = "EditorMac";

    // Which watched key went down this frame (Home before back before Menu);
    // AKR_None on any other platform. The same answer all frame long.
    static AndroidKeyReult CheckKey();
};
