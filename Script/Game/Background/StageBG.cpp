/*
 * Drives one background as a unit. Init sets up the generators, Update then runs them and a single
 * fader whose value goes to the collected sprites as alpha, and player moves, pauses and speed
 * changes are passed on to the layers and the active props. The same fader serves fading in and
 * fading out, so OnHide takes over from a fade-in still under way.
 */
#include "Script/Game/Background/StageBG.h"

#include "Script/Game/Background/BGLooping.h"
#include "Script/Game/Background/BGRandomProp.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/UI.h"

void StageBG::Awake() { m_arrSpriteRenderer = sceneObject()->GetComponentsInChildren<eng::SpriteRenderer>(true); }

BGRandomPropInfo& StageBG::AddRandomPropInfo() {
    // Held by pointer so that a generator keeps its address when the vector grows: props call back
    // into it, and callers hold the returned reference.
    m_arrBGRandomPropInfo.push_back(std::make_unique<BGRandomPropInfo>());
    return *m_arrBGRandomPropInfo.back();
}

void StageBG::Init(const eng::Camera* camera, bool fade) {
    const float size = camera ? camera->orthographicSize() : 0.0f;
    m_fCameraHeight = 2 * size;
    eng::Transform* parent = m_tranRandomProp ? m_tranRandomProp : transform();
    for (auto& info : m_arrBGRandomPropInfo) info->Init(size, parent);
    if (fade) {
        m_fader.Start(0, 1, kFadeTime, EaseType::linear, nullptr);
        // Hidden from the first drawn frame, not only from the first step.
        SetAlpha(0);
    }
}

void StageBG::OnHide(FadeDoneEvent done) {
    EventFadeHidDone = std::move(done);
    // Hidden 0.2 s into its fade-in, the background starts from alpha 0.4 instead of jumping to 1;
    // the fade still takes the full 0.5 s.
    m_fader.Start(GetAlpha(), 0, kFadeTime, EaseType::linear, nullptr);
}

void StageBG::Update() {
    // A pause holds the fade too, so the OnHide callback waits until the background is resumed.
    if (m_bPause) return;
    const float deltaTime = eng::Time().deltaTime;
    for (auto& info : m_arrBGRandomPropInfo) info->OnUpdate(deltaTime);
    if (!m_fader.IsDoing()) return;
    m_fader.Update(deltaTime);
    // Written before the check for the end, so the last value of the fade reaches the sprites as
    // well.
    SetAlpha(m_fader.GetCurValue());
    if (m_fader.IsDoing()) return;
    // Only a background fading out has a callback; it runs once.
    FadeDoneEvent done = std::move(EventFadeHidDone);
    // A moved-from std::function may still hold its target, so it is emptied explicitly. The
    // callback runs from the local copy as the last step, so it may retire this background or set
    // a new callback.
    EventFadeHidDone = nullptr;
    if (done) done();
}

void StageBG::OnPlayerMove(const eng::Vector3& move, const eng::Vector3& position) {
    if (!m_GameCameraControl || m_bPause) return;
    for (BGLooping* layer : m_arrBGLooping)
        if (layer) layer->OnPlayerMove(position, m_GameCameraControl);
    for (auto& info : m_arrBGRandomPropInfo) info->OnPlayerMove(move, position);
}

void StageBG::OnPause(bool pause) {
    m_bPause = pause;
    for (BGLooping* layer : m_arrBGLooping)
        if (layer) layer->OnPause(pause);
    // While paused no prop starts and no paused prop finishes, so the props resumed are the same
    // ones that were paused.
    for (auto& info : m_arrBGRandomPropInfo)
        for (BGRandomProp* prop : info->GetActiveProps()) prop->OnPause(pause);
}

void StageBG::OnStageSpeed(float multiplier, float fadeTime) {
    for (BGLooping* layer : m_arrBGLooping)
        if (layer) layer->OnStageSpeed(multiplier, fadeTime);
    for (auto& info : m_arrBGRandomPropInfo)
        for (BGRandomProp* prop : info->GetActiveProps()) prop->OnStageSpeed(multiplier, fadeTime);
}

float StageBG::GetAlpha() const {
    // SetAlpha gives the same value to the collected sprites, so the first one answers for them.
    // Without sprites the background counts as opaque.
    return m_arrSpriteRenderer.empty() || !m_arrSpriteRenderer.front() ? 1.0f : m_arrSpriteRenderer.front()->color().a;
}

void StageBG::SetAlpha(float alpha) {
    for (eng::SpriteRenderer* renderer : m_arrSpriteRenderer) {
        if (!renderer) continue;
        eng::Color color = renderer->color();
        color.a = alpha;
        renderer->SetColor(color);
    }
}
