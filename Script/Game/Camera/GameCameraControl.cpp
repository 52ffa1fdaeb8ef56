/*
 * Fits the battle camera's orthographic size to the screen's shape and derives the visible
 * rectangle from it.
 */
#include "Script/Game/Camera/GameCameraControl.h"

#include "Script/Common/GlobalFunction.h"
#include "framework/core/Tamrel.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Log.h"

void GameCameraControl::Awake() {
    if (!m_camera) m_camera = GetComponent<eng::Camera>();
    Init();
}

float GameCameraControl::CalcOrthographicSize(float screenWidth, float screenHeight) {
    // A screen of the design's ratio gets size 5, one of half that ratio 10. Size times screen
    // ratio stays design x 5, which keeps the visible width constant.
    const double design = static_cast<double>(GlobalFunction::RESOLUTION_SCREEN_WIDTH) /
                          static_cast<double>(GlobalFunction::RESOLUTION_SCREEN_HEIGHT);
    const double screen = static_cast<double>(screenWidth) / static_cast<double>(screenHeight);
    return static_cast<float>(design * 5.0 / screen);
}

void GameCameraControl::Init() {
    if (!m_camera) {
        eng::Log::Error("[GameCameraControl] no battle camera");
        return;
    }
    const eng::Vector2 screen = Tamrel::GetResolutionScreen();
    // An unset resolution leaves the camera's size alone and never reaches the division.
    if (screen.x > 0 && screen.y > 0) m_camera->SetOrthographicSize(CalcOrthographicSize(screen.x, screen.y));
    // Must follow the sizing, since both half extents are read from the camera.
    m_RectPoint.SetInfo(m_camera->transform()->position(), GetCameraHalfWidth(), GetCameraHalfHeight());
}

float GameCameraControl::GetCameraHalfWidth() const {
    return m_camera ? m_camera->orthographicSize() * m_camera->aspect() : 0.0f;
}

float GameCameraControl::GetCameraHalfHeight() const { return m_camera ? m_camera->orthographicSize() : 0.0f; }

void GameCameraControl::OnShake(const std::string& clipName) {
    if (!m_ani || clipName.empty()) return;
    m_ani->Play(clipName);
}
