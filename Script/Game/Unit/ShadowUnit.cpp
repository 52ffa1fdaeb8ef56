#include "Script/Game/Unit/ShadowUnit.h"

#include "Script/Game/Unit/Unit.h"
#include "framework/core/PoolManagers.h"
#include "platform/Log.h"

ShadowUnit* ShadowUnit::CreateShadowUnit(const std::string& templateName) {
    if (templateName.empty()) return nullptr;
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    eng::SceneObject* object = pool ? pool->CreateObject(templateName) : nullptr;
    if (!object) return nullptr;
    auto* shadow = object->GetComponent<ShadowUnit>();
    if (!shadow) {
        eng::Log::Error("[ShadowUnit] the template \"" + templateName + "\" has no drop shadow");
        pool->SubObjectResource(object, templateName);
        return nullptr;
    }
    shadow->m_strPoolName = templateName;
    return shadow;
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
    m_facing.FaceAs(*m_tran, unit->GetDirection(), unit->GetFacing(), *unit->GetTransform());
}

void ShadowUnit::OnRelease() {
    m_UnitTarget.Reset();
    m_bFollowing = false;
    if (m_strPoolName.empty()) return;
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->SubObjectResource(sceneObject(), m_strPoolName);
}
