#pragma once
// Device, display and application facts. The headless program fills them from
// the settings file; tests set them directly.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Network.h"
#include "platform/Vibrator.h"

namespace eng {

struct DeviceInfo {
    std::string uniqueIdentifier;
    std::string model = "Headless";
    // The operating system's description, as requests report it.
    std::string operatingSystem = "Headless";
    std::string systemLanguage = "English";
    std::string region = "US";
    std::string platform = "Android";
    std::string appVersion = "1.0.0";
    std::string appIdentifier = "com.example.game";
    // The name the app is shown under; stored preference keys of the framework carry it.
    std::string productName = "Game";
    // Number texts of the device's current locale.
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // Resolves the device's own host entry; the operating system's resolver when empty.
    HostResolver hostResolver;
};

// The screen and the display settings the game applies to it.
struct Display {
    // The device's physical screen in pixels.
    int screenWidth = 720;
    int screenHeight = 1280;
    // The resolution the game switched to (zero until it does).
    int resolutionWidth = 0;
    int resolutionHeight = 0;
    bool fullScreen = false;
    // -1 keeps the screen on, -2 leaves it to the device, positive is seconds.
    int sleepTimeout = -2;
    bool runInBackground = true;
    // -1: the platform's default rate.
    int targetFrameRate = -1;
    // Safe area in screen pixels; empty means the whole screen.
    Rect safeArea;
    // The pixels the screen is shown in (a desktop window, or the picture a
    // headless run draws), which pictures, widget lists and input scripts
    // count in; zero: the screen's own.
    int outputWidth = 0;
    int outputHeight = 0;

    int OutputWidth() const { return outputWidth > 0 ? outputWidth : screenWidth; }
    int OutputHeight() const { return outputHeight > 0 ? outputHeight : screenHeight; }
    // Output pixels to screen pixels and back, both from the lower left.
    Vector2 OutputToScreen(Vector2 p) const {
        return {p.x * static_cast<float>(screenWidth) / static_cast<float>(std::max(OutputWidth(), 1)),
                p.y * static_cast<float>(screenHeight) / static_cast<float>(std::max(OutputHeight(), 1))};
    }
    Vector2 ScreenToOutput(Vector2 p) const {
        return {p.x * static_cast<float>(OutputWidth()) / static_cast<float>(std::max(screenWidth, 1)),
                p.y * static_cast<float>(OutputHeight()) / static_cast<float>(std::max(screenHeight, 1))};
    }

    void SetResolution(int width, int height, bool full) {
        resolutionWidth = width;
        resolutionHeight = height;
        fullScreen = full;
    }
    Rect SafeArea() const {
        if (safeArea.width <= 0 || safeArea.height <= 0)
            return Rect(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
        return safeArea;
    }
};

// What the application asked of the device, kept so tests can read it back.
struct ApplicationRecord {
    std::vector<std::string> openedUrls;
    int vibrations = 0;
    // The vibrator service (its calls recorded).
    Vibrator vibrator;
    // The analytics SDK stand-in: whether it was initialised, and the design events recorded.
    bool analyticsInitialized = false;
    std::vector<std::pair<std::string, float>> designEvents;
};

}  // namespace eng
