#include "Script/Game/Unit/ShadowUnit.h"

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
    if (!m_tran->PlaceAmongMovers(at, placed)) SetPosition(at);
    m_facing.Face(*m_tran, unit->GetDirection());
}

void ShadowUnit::OnRelease() {
    m_UnitTarget.Reset();
    m_bFollowing = false;
    if (m_strPoolName.empty()) return;
    if (PoolGroup* group = ObjectPoolManager::GroupOf(m_strPoolName, m_poolNote, false))
        group->PopUseResource(sceneObject());
}
