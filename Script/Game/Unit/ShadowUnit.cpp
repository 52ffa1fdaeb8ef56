#include "Script/Game/Unit/ShadowUnit.h"

#include <bit>

#include "Script/Game/Unit/PooledTake.h"
#include "Script/Game/Unit/Unit.h"
#include "framework/core/PoolManagers.h"
#include "platform/Log.h"

ShadowUnit* ShadowUnit::CreateShadowUnit(const std::string& templateName, PoolGroupNote* note) {
    if (templateName.empty()) return nullptr;
    PoolGroupNote own;
    const PooledTake<ShadowUnit> taken = TakePooled<ShadowUnit>(templateName, note ? *note : own);
    if (!taken.object) return nullptr;
    if (!taken.component) {
        eng::Log::Error("[ShadowUnit] the template \"" + templateName + "\" has no drop shadow");
        taken.group->PopUseResource(taken.object);
        return nullptr;
    }
    taken.component->SetPoolName(templateName);
    return taken.component;
}

void ShadowUnit::SetInfo(Unit* unit, const eng::Vector3& lightDirection) {
    m_UnitTarget = unit;
    m_bFollowing = unit != nullptr;
    m_unitFaced = {};
    m_vLightDirection = lightDirection;
    if (unit) unit->SetShadow(this);
    Update();
}

void ShadowUnit::Update() {
    Unit* unit = m_UnitTarget.Get();
    if (!unit) {
        if (m_bFollowing) OnRelease();
        return;
    }
    // Under parents that only move (the pool roots) the placement needs no walk through the chain.
    const eng::Vector3 at = unit->GetPosition() + m_vLightDirection;
    eng::Vector3 placed;
    if (!m_tran->PlaceUnderTwoMovers(at, placed) && !m_tran->PlaceAmongMovers(at, placed)) SetPosition(at);
    if (!FaceAsNoted(*unit)) m_facing.Face(*m_tran, unit->GetDirection());
}

namespace {
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }
}  // namespace

bool ShadowUnit::FaceAsNoted(const Unit& unit) {
    // Facing a direction under parents that only move sets the rotation from the parent's own and
    // the direction's Euler rotation alone (UnitFacing): the rotation a unit had just after facing
    // this direction so is what the shadow's working out would give under a parent of the same
    // rotation bits (whatever turned the unit since).
    const UnitFaced& noted = m_unitFaced;
    const eng::Vector3 direction = unit.GetDirection();
    if (noted.unit != &unit || !noted.movers || Bits(direction.x) != noted.dir[0] ||
        Bits(direction.y) != noted.dir[1] || Bits(direction.z) != noted.dir[2])
        return false;
    const eng::Transform* parent = m_tran->parent();
    if ((parent != nullptr) != noted.hasParent ||
        (parent && !eng::SameBits(parent->localRotation(), noted.parentRotation)) || !m_tran->AncestorsOnlyMove())
        return false;
    // The unit's rotation is what the working out gives here, so it is taken as it stands.
    if (!eng::SameBits(m_tran->localRotation(), noted.rotation)) m_tran->TakeLocalRotation(noted.rotation);
    return true;
}

void ShadowUnit::OnRelease() {
    m_UnitTarget.Reset();
    m_bFollowing = false;
    if (m_strPoolName.empty()) return;
    if (PoolGroup* group = ObjectPoolManager::GroupOf(m_strPoolName, m_poolNote, false))
        group->PopUseResource(sceneObject());
}
