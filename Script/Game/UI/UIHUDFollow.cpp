/*
 * Places HUD items through camera views cached per frame and camera pair. Place and Generation
 * both go through Read, so the first call of a frame refreshes the views and later ones reuse
 * them.
 */
#include "Script/Game/UI/UIHUDFollow.h"

#include "platform/Engine.h"

void UIHUDFollow::Read(const eng::Camera* gameCamera, const eng::Camera* uiCamera) {
    const int64_t frame = eng::Engine::Get().time().frameCount;
    if (frame != m_frame || gameCamera != m_game || uiCamera != m_ui) {
        const eng::CameraView game = gameCamera ? eng::CameraView::Of(*gameCamera) : m_gameView;
        const eng::CameraView ui = uiCamera ? eng::CameraView::Of(*uiCamera) : m_uiView;
        // The first read counts to 1, so an item's initial 0 never matches; a new frame with
        // unchanged views keeps the count.
        if (m_frame < 0 || gameCamera != m_game || uiCamera != m_ui || !game.SameAs(m_gameView) || !ui.SameAs(m_uiView))
            ++m_generation;
        m_frame = frame;
        m_game = gameCamera;
        m_ui = uiCamera;
        m_gameView = game;
        m_uiView = ui;
    }
}

uint64_t UIHUDFollow::Generation(const eng::Camera* gameCamera, const eng::Camera* uiCamera) {
    Read(gameCamera, uiCamera);
    return m_generation;
}

eng::Vector3 UIHUDFollow::Place(const eng::Camera* gameCamera, const eng::Camera* uiCamera, const eng::Vector3& target,
                                eng::Vector3& viewport) {
    Read(gameCamera, uiCamera);
    // Filled even without a UI camera, for the caller's view test.
    viewport = gameCamera ? m_gameView.WorldToViewportPoint(target) : eng::Vector3::zero();
    if (!gameCamera || !uiCamera) return eng::Vector3::zero();
    eng::Vector3 p = m_uiView.ViewportToWorldPoint(viewport);
    p.z = 0;
    return p;
}
