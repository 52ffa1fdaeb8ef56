#include "Script/Game/UI/UIHUD.h"

#include <charconv>
#include <cstdint>

#include "framework/core/TamrelMath.h"
#include "platform/Engine.h"

// ---- UIHUD ---------------------------------------------------------------------------------

void UIHUD::SetInfo(eng::Camera* gameCamera, eng::Camera* uiCamera, std::shared_ptr<UIHUDFollow> follow) {
    m_cameraGame = gameCamera;
    m_cameraUI = uiCamera;
    m_follow = std::move(follow);
}

void UIHUD::OnShow(const eng::Vector3& worldPoint) {
    m_vTargetPos = worldPoint;
    m_bActive = true;
    sceneObject()->SetActive(true);
}

eng::Vector3 UIHUD::Place() {
    eng::Vector3 viewport;
    if (!m_follow) {
        SetPosition(TamrelMath::CalcFollowPosition(m_cameraGame.Get(), m_cameraUI.Get(), m_vTargetPos, &viewport));
        return viewport;
    }
    SetPosition(m_follow->Place(m_cameraGame.Get(), m_cameraUI.Get(), m_vTargetPos, viewport));
    m_nPlacedGeneration = m_follow->Generation(m_cameraGame.Get(), m_cameraUI.Get());
    m_pPlacedTransform = transform();
    m_vPlacedLocal = m_pPlacedTransform->localPosition();
    return viewport;
}

void UIHUD::Update() {
    if (!m_bActive) return;
    UpdateTargetPosition();
    // The target's update may have ended the item (a drift done, its unit gone).
    if (!m_bActive) return;
    // Every item follows its target each frame: the target's viewport point,
    // worked out once, both places the item and tells whether it left the view.
    const eng::Vector3 v = Place();
    if (!m_cameraGame.Get()) return;
    // Every camera is orthographic, so a point behind the camera counts too.
    if (!(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1)) OutCameraArea();
}

void UIHUD::Inactive() {
    // Once per show: a second end (a clip event after the view test) does nothing.
    if (!m_bActive) return;
    m_bActive = false;
    if (EventInactive) EventInactive(this);
}

// ---- UIHUDDamage ---------------------------------------------------------------------------

UIHUDDamage::UIHUDDamage() {
    static const bool registered = [] {
        eng::AnimationMethods::Register<UIHUDDamage>("OnShowDone", &UIHUDDamage::OnShowDone);
        return true;
    }();
    (void)registered;
}

bool UIHUDDamage::OnShow(Unit& unit, int32_t number, const char* prefix) {
    UIHUD::OnShow(eng::Vector3::zero());
    m_unit = UnitRef(&unit);
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), number).ptr;
    m_strText.assign(prefix);
    m_strText.append(digits, end);
    // Numbers are short texts, copied without allocating.
    if (eng::TextLabel* label = m_textDamage.Get()) label->AssignText(m_strText);
    m_vUnitPosition = unit.GetPosition();
    m_vTargetPos = m_vUnitPosition;
    // Its view test comes with its first frame: on this placement's point while a placement then
    // would land where this one did (the test reads that same point).
    m_vShownViewport = Place();
    m_bViewTestPending = true;
    eng::Animation* ani = m_ani.Get();
    if (!ani || !ani->Play(m_strAniName)) {
        // Without its clip the number would never end: it is not shown.
        Inactive();
        return false;
    }
    return true;
}

void UIHUDDamage::OnShowDone() { Inactive(); }

void UIHUDDamage::Update() {
    // A number stays at the point where it was shown. While the cameras map
    // as they did at its last placement and nothing has moved it since,
    // placing it again would write the position it holds and its view test
    // would pass as it did then (its grid does not move in a battle).
    if (m_bActive && m_pPlacedTransform && m_follow &&
        m_follow->Generation(m_cameraGame.Get(), m_cameraUI.Get()) == m_nPlacedGeneration) {
        if (eng::SameBits(m_pPlacedTransform->localPosition(), m_vPlacedLocal)) {
            // The first frame's view test, as UIHUD::Update makes it, on the point the show's
            // placement found (a burst's numbers would each be placed twice in its frame).
            if (!m_bViewTestPending) return;
            m_bViewTestPending = false;
            if (!m_cameraGame.Get()) return;
            const eng::Vector3& v = m_vShownViewport;
            if (!(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1)) OutCameraArea();
            return;
        }
    }
    m_bViewTestPending = false;
    UIHUD::Update();
}

// ---- UIHUDMiss -----------------------------------------------------------------------------

void UIHUDMiss::OnShow(Unit& unit) {
    UIHUD::OnShow(eng::Vector3::zero());
    m_unit = UnitRef(&unit);
    m_vUnitPosition = unit.GetPosition();
    m_faderMove.ForceEnd();
    UpdateTargetPosition();
    m_faderMove.Start(eng::Vector3::zero(), eng::Vector3::up() * kDriftHeight, kDriftTime, EaseType::easeOutQuad,
                      [this] { Inactive(); });
    Place();
}

void UIHUDMiss::UpdateTargetPosition() {
    Unit* unit = m_unit.Get();
    // A unit gone back to its pool may be another monster by now: the marker ends with it.
    if (!unit) {
        Inactive();
        return;
    }
    if (unit->IsActive()) m_vUnitPosition = unit->GetPosition();
    m_faderMove.Update(eng::Time().deltaTime);
    m_vTargetPos = m_vUnitPosition + m_faderMove.GetCurValue();
}

// ---- UIHUDEnemyHpGauge ---------------------------------------------------------------------

void UIHUDEnemyHpGauge::OnShow(Unit& unit) {
    UIHUD::OnShow(unit.GetHpGaugePosition());
    m_unit = UnitRef(&unit);
    unit.SetUIHUDEnemyHpGauge(this);
    UpdateFill();
    Update();
}

void UIHUDEnemyHpGauge::Update() {
    UIHUD::Update();
    if (!m_bActive) return;
    const Unit* unit = m_unit.Get();
    if (!unit || unit->IsDead()) {
        Inactive();
        return;
    }
    UpdateFill();
}

void UIHUDEnemyHpGauge::UpdateTargetPosition() {
    const Unit* unit = m_unit.Get();
    if (unit && unit->IsActive()) m_vTargetPos = unit->GetHpGaugePosition();
}

void UIHUDEnemyHpGauge::UpdateFill() {
    const Unit* unit = m_unit.Get();
    if (eng::Image* image = m_imgHpGauge.Get(); image && unit)
        image->SetFillAmount(static_cast<float>(unit->GetHpRate()));
}

void UIHUDEnemyHpGauge::Inactive() {
    if (!m_bActive) return;
    UIHUD::Inactive();
    // Only the same monster still holds this gauge; a reused one was cleared when it left.
    if (Unit* unit = m_unit.Get()) unit->SetUIHUDEnemyHpGauge(nullptr);
    m_unit = UnitRef();
}
