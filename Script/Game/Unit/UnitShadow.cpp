/*
 * Mirrors the owner's position and direction each frame and fires through a bullet controller of
 * its own. InitInfo must run first, since it creates that controller and stores the owner that the
 * update and the stats lookup read.
 */
#include "Script/Game/Unit/UnitShadow.h"

#include "Script/Game/Bullet/PlayerBulletController.h"
#include "Script/Game/Unit/UnitActor.h"

// Defined here because destroying the unique_ptr needs the complete PlayerBulletController, which
// the header only declares.
UnitShadow::UnitShadow() = default;
UnitShadow::~UnitShadow() = default;

void UnitShadow::CreateInfo() {
    if (!m_PlayerBulletManager) m_PlayerBulletManager = std::make_unique<PlayerBulletController>();
}

void UnitShadow::InitInfo(Unit* owner, GameCameraControl* camera, const PlayerBulletController* ownerController,
                          GameModeType mode) {
    CreateInfo();
    m_UnitOwner = owner;
    m_PlayerBulletManager->Init(this, nullptr);
    m_PlayerBulletManager->SetInfo(ownerController ? ownerController->GetMainBulletPlayer() : nullptr);
    Unit::InitInfo(camera, mode);
}

void UnitShadow::OnUpdate() {
    Unit::OnUpdate();
    if (!m_UnitOwner) return;
    const eng::Vector3 at = m_UnitOwner->GetPosition();
    SetPosition({-at.x, at.y, at.z});
    SetDirection(m_UnitOwner->GetDirection());
}

void UnitShadow::OnFireAttack() {
    if (m_PlayerBulletManager) m_PlayerBulletManager->OnFireAttack();
}

const AbilityInfo* UnitShadow::GetTotalAbilityInfo() const {
    // A null owner, or one that is not a UnitActor, gives null stats.
    const auto* actor = dynamic_cast<const UnitActor*>(m_UnitOwner);
    return actor ? &actor->GetTotalAbilityInfo() : nullptr;
}
