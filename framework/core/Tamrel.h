#pragma once
// The library's static registry: the one resource provider and the display
// settings of the application (resolution, sleep time-out, running in the
// background, frame rate).

#include <string>

#include "framework/core/IResourceManager.h"
#include "platform/Math.h"

class Tamrel {
public:
    enum class ResolutionStandardType { RST_Base = 0, RST_Width = 1, RST_Height = 2 };

    static IResourceManager* g_res;
    static int g_timeOut;
    static eng::Vector2 g_vOrgScreen;
    static eng::Vector2 g_vResolutionScreen;
    static ResolutionStandardType g_eResolutionStandardType;

    // Provider.
    static void Init(IResourceManager* res) { g_res = res; }
    static const eng::Sprite* GetUISprite(const std::string& name);
    static const eng::Sprite* GetUISpriteAtlas(const std::string& name);
    static const eng::Template* GetUIPopupPrefab(int popupId);
    static const eng::Template* GetEffectPrefab(const std::string& name);
    static const eng::AudioClip* GetAudioClip(const std::string& name);

    // Display settings.
    static void SetResolution(int width, int height, ResolutionStandardType standard);
    static eng::Vector2 GetOrgScreen() { return g_vOrgScreen; }
    static float GetOrgScreenWidth() { return g_vOrgScreen.x; }
    static float GetOrgScreenHeight() { return g_vOrgScreen.y; }
    static eng::Vector2 GetOrgScreenHalf() { return g_vOrgScreen * 0.5f; }
    static float GetOrgScreenHalfWidth() { return g_vOrgScreen.x * 0.5f; }
    static float GetOrgScreenHalfHeight() { return g_vOrgScreen.y * 0.5f; }
    static eng::Vector2 GetResolutionScreen() { return g_vResolutionScreen; }
    static float GetResolutionScreenWidth() { return g_vResolutionScreen.x; }
    static float GetResolutionScreenHeight() { return g_vResolutionScreen.y; }
    static eng::Vector2 GetResolutionScreenHalf() { return g_vResolutionScreen * 0.5f; }
    static float GetResolutionScreenHalfWidth() { return g_vResolutionScreen.x * 0.5f; }
    static float GetResolutionScreenHalfHeight() { return g_vResolutionScreen.y * 0.5f; }
    static ResolutionStandardType GetResolutionStandardType() { return g_eResolutionStandardType; }
    // A device-pixel position in resolution units, centred on the screen's middle.
    static eng::Vector2 ToUIScreenPosition(eng::Vector2 screenPosition);

    static void SetSleepTimeOut(int timeOut);
    // Applies the stored sleep time-out again (the platform may reset it in the background).
    static void ResetSleepTimeOut();
    static void SetRunInBackground(bool run);
    static void SetFrameRate(int frameRate);

private:
    static bool HasProvider(const char* what);
};
