/*
 * Passes resource look-ups to the registered provider and applies display settings to the engine.
 * SetResolution stores both the device size and the chosen size, and ToUIScreenPosition converts
 * with them, so the resolution must be set before positions are converted. All state is static and
 * has no lock.
 */
#include "framework/core/Tamrel.h"

#include "platform/Engine.h"
#include "platform/Log.h"

IResourceManager* Tamrel::g_res = nullptr;
int Tamrel::g_timeOut = -2;
eng::Vector2 Tamrel::g_vOrgScreen;
eng::Vector2 Tamrel::g_vResolutionScreen;
Tamrel::ResolutionStandardType Tamrel::g_eResolutionStandardType = Tamrel::ResolutionStandardType::RST_Width;

// Guards each look-up: without a provider the call is logged under the given name and the caller
// returns null.
bool Tamrel::HasProvider(const char* what) {
    if (g_res) return true;
    eng::Log::Error(std::string("Tamrel.") + what + " called before a resource provider was registered");
    return false;
}

const eng::Sprite* Tamrel::GetUISprite(const std::string& name) {
    return HasProvider("GetUISprite") ? g_res->GetUISprite(name) : nullptr;
}
const eng::Sprite* Tamrel::GetUISpriteAtlas(const std::string& name) {
    return HasProvider("GetUISpriteAtlas") ? g_res->GetUISpriteAtlas(name) : nullptr;
}
const eng::Template* Tamrel::GetUIPopupPrefab(int popupId) {
    return HasProvider("GetUIPopupPrefab") ? g_res->GetUIPopupPrefab(popupId) : nullptr;
}
const eng::Template* Tamrel::GetEffectPrefab(const std::string& name) {
    return HasProvider("GetEffectPrefab") ? g_res->GetEffectPrefab(name) : nullptr;
}
const eng::AudioClip* Tamrel::GetAudioClip(const std::string& name) {
    return HasProvider("GetAudioClip") ? g_res->GetAudioClip(name) : nullptr;
}

// Keeps one requested side and derives the other from the device's aspect ratio, so the picture is
// not stretched.
void Tamrel::SetResolution(int width, int height, ResolutionStandardType standard) {
    eng::Display& display = eng::Engine::Get().display();
    const int deviceWidth = display.screenWidth;
    const int deviceHeight = display.screenHeight;
    g_vOrgScreen = eng::Vector2(static_cast<float>(deviceWidth), static_cast<float>(deviceHeight));
    eng::Log::Info("Org Resolution " + std::to_string(deviceWidth) + "*" + std::to_string(deviceHeight));

    // Only a portrait screen with the base or width standard keeps the width: a 1080*1920 device
    // asked for width 720 gets height 1280. A square or landscape screen, or the height standard,
    // keeps the height instead.
    if ((standard == ResolutionStandardType::RST_Base || standard == ResolutionStandardType::RST_Width) &&
        deviceHeight > deviceWidth) {
        height = static_cast<int>(static_cast<float>(deviceHeight) / static_cast<float>(deviceWidth) *
                                  static_cast<float>(width));
        standard = ResolutionStandardType::RST_Width;
    } else {
        width = static_cast<int>(static_cast<float>(deviceWidth) / static_cast<float>(deviceHeight) *
                                 static_cast<float>(height));
        standard = ResolutionStandardType::RST_Height;
    }
    // Holds the side actually kept, so it is never RST_Base after this call and may differ from
    // the standard requested.
    g_eResolutionStandardType = standard;
    g_vResolutionScreen = eng::Vector2(static_cast<float>(width), static_cast<float>(height));
    display.SetResolution(width, height, true);
    eng::Log::Info("Set Resolution " + std::to_string(width) + "*" + std::to_string(height));
}

// Scales to the chosen resolution, then subtracts half of it to move the origin to the middle.
// With a 1080*1920 device and a 720*1280 resolution, (1080, 960) becomes (360, 0).
eng::Vector2 Tamrel::ToUIScreenPosition(eng::Vector2 p) {
    return {p.x / g_vOrgScreen.x * g_vResolutionScreen.x - g_vResolutionScreen.x / 2,
            p.y / g_vOrgScreen.y * g_vResolutionScreen.y - g_vResolutionScreen.y / 2};
}

void Tamrel::SetSleepTimeOut(int timeOut) {
    // Remembered so that ResetSleepTimeOut can apply the same value later; before the first call
    // here, a reset applies the initial -2.
    g_timeOut = timeOut;
    eng::Engine::Get().display().sleepTimeout = timeOut;
}

void Tamrel::ResetSleepTimeOut() { eng::Engine::Get().display().sleepTimeout = g_timeOut; }

void Tamrel::SetRunInBackground(bool run) { eng::Engine::Get().display().runInBackground = run; }

void Tamrel::SetFrameRate(int frameRate) { eng::Engine::Get().display().targetFrameRate = frameRate; }
