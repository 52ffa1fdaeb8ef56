/*
 * Puts two skills to work from the item value m_nValue1. One counts protection seconds down in
 * OnUpdate and answers killing hits through IsUsableInvincibilityDeath. The other saves the
 * engine's time scale in OnStart and gives it back in OnForceEnd.
 */
#include "Script/Game/Skill/SkillProtection.h"

#include "platform/Engine.h"

void SkillInvincibilityDeath::OnStart() {
    Skill::OnStart();
    m_nUsableInvincibilityDeath = 1;
    m_fInvincibilityTime = 0;
    m_bActive = false;
}

bool SkillInvincibilityDeath::OnUpdate() {
    if (!m_bActive) return m_bActive;
    m_fInvincibilityTime -= eng::Time().deltaTime;
    if (m_fInvincibilityTime <= 0) m_bActive = false;
    return m_bActive;
}

bool SkillInvincibilityDeath::IsUsableInvincibilityDeath() {
    // While protection runs, later hits skip this block and cost no further use.
    if (!m_bActive) {
        if (m_nUsableInvincibilityDeath <= 0) return false;
        m_bActive = true;
        if (const SkillItemValue* item = GetSkillItemValue())
            m_fInvincibilityTime = static_cast<float>(item->m_nValue1);
        --m_nUsableInvincibilityDeath;
    }
    return m_fInvincibilityTime > 0;
}

void SkillSpeedHack::OnStart() {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) return;
    m_fSaveTimeScale = engine->time().timeScale;
    if (const SkillItemValue* item = GetSkillItemValue()) {
        engine->SetTimeScale(static_cast<float>(item->m_nValue1));
        m_bChanged = true;
    }
}

void SkillSpeedHack::OnForceEnd() {
    // The flag lets the restore run once per change, so the destructor does nothing after a force
    // end.
    if (!m_bChanged) return;
    m_bChanged = false;
    if (eng::Engine* engine = eng::Engine::Current()) engine->SetTimeScale(m_fSaveTimeScale);
}

SkillSpeedHack::~SkillSpeedHack() { SkillSpeedHack::OnForceEnd(); }
