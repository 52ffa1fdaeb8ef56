/*
 * Takes a clone from the object pool in OnStart, links it with the owning craft, and passes each
 * OnUpdate on to it while the skill is active.
 */
#include "Script/Game/Skill/SkillShadow.h"

#include <string>

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Game/Unit/UnitShadow.h"
#include "framework/core/PoolManagers.h"
#include "platform/Log.h"

void SkillShadow::OnStart() {
    Skill::OnStart();
    auto* player = dynamic_cast<UnitPlayer*>(m_UnitOwner);
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    eng::SceneObject* object = m_data && pool ? pool->CreateObject(m_data->m_strValue1) : nullptr;
    UnitShadow* shadow = object ? object->GetComponent<UnitShadow>() : nullptr;
    // The clone needs both its component and a player owner; without either, nothing is linked and
    // OnUpdate has no clone to tick.
    if (!shadow || !player) {
        eng::Log::Error("Shadow skill " + std::to_string(GetSkillIndex()) + ": no clone template \"" +
                        (m_data ? m_data->m_strValue1 : std::string()) + "\" or no craft");
        return;
    }
    // The clone's allies and enemies are the craft's own; it reports no hits and no death.
    eng::Ref<UnitPlayer> craft(player);
    // The callbacks hold a Ref and test it on each call, so they return null once the craft is
    // gone.
    shadow->SetEvent(
        nullptr, nullptr, [craft] { return craft ? craft->GetAllyUnit() : nullptr; },
        [craft] { return craft ? craft->GetEnemyUnit() : nullptr; });
    shadow->SetActive(true);
    player->SetUnitShadow(shadow);
    m_UnitShadow = shadow;
    // The clone gets its first tick at once, after its callbacks are set.
    OnUpdate();
}

bool SkillShadow::OnUpdate() {
    if (m_bActive)
        if (UnitShadow* shadow = m_UnitShadow.Get()) shadow->OnUpdate();
    return m_bActive;
}
