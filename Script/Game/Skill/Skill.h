#pragma once
// One skill row at work on one unit actor. The base starts active, is active
// between a zone's start and its end, and swaps its row on a level-up; the
// skill classes change what they need.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Info/SkillItemValue.h"
#include "platform/Math.h"
#include "platform/Object.h"

class Unit;
class BulletAttackInfo;
class BulletHitInfo;
class ManagedParticleRes;
class iColliderObject;
struct stColBound;
namespace qlData {
class rtDataSkill;
}

class Skill {
public:
    using SkillType = tamrelData::CommDefine::SkillType;
    using SkillCategory = tamrelData::CommDefine::SkillCategory;
    using MonsterType = tamrelData::CommDefine::MonsterType;

    Skill(Unit* owner, const qlData::rtDataSkill* data) : m_UnitOwner(owner), m_data(data) {}
    virtual ~Skill() = default;
    Skill(const Skill&) = delete;
    Skill& operator=(const Skill&) = delete;

    // Active, and the use effect made.
    virtual void OnStart();
    virtual bool OnUpdate() { return m_bActive; }
    // True stops the chain of the owner's skills for this hit.
    virtual bool OnApplySkillToBullet(BulletHitInfo& hit) { return false; }
    virtual void OnApplySkillPrivateToBullet(BulletHitInfo& hit) {}
    virtual float OnApplySkillToDamage(MonsterType attacker, float value) { return value; }
    virtual void OnLevelUpSkill(const qlData::rtDataSkill* data) { m_data = data; }
    virtual void OnLevelUpSkillEffectStart() {}
    virtual void OnUnitDead() {}
    virtual void OnUnitRebirth() {}
    virtual void OnForceEnd() {}
    virtual void OnPause(bool pause) {}
    virtual void OnGameZoneStart() { m_bActive = true; }
    virtual void OnGameZoneDone() { m_bActive = false; }
    virtual void SetUnitOwnerWarp(const eng::Vector3& position, const eng::Vector3& direction) {}
    // The shield tests of the guardian drone and the running ultimate: whether
    // the skill stops an enemy bullet with those shapes. Other skills stop none.
    virtual bool OnColSkillTest(const std::vector<iColliderObject*>& colliders, float value,
                                eng::Vector3& hitPosition) {
        return false;
    }
    // Whether OnColSkillTest of a bullet whose one shape this bound holds surely stops nothing,
    // having left the shapes' last results as it leaves them; false where it cannot tell. The
    // ultimate's tells its beams (the guardian's shield has its own record in the craft's reach).
    virtual bool SurelyMissesBound(const stColBound& bound) { return false; }

    // The row's use effect on the owner, when it names one.
    void CreateEffect();
    // The skill keeps its own copy: the maps the values come from are rebuilt.
    void SetSkillItemValue(const SkillItemValue* value);
    const SkillItemValue* GetSkillItemValue() const { return m_ItemValue ? &*m_ItemValue : nullptr; }
    const qlData::rtDataSkill* GetDataSkill() const { return m_data; }
    int32_t GetSkillIndex() const;
    SkillCategory GetSkillCategory() const;
    SkillType GetSkillType() const;
    // The player-skill row's level and group; 0 for other rows.
    int32_t GetSkillLevel() const;
    int32_t GetSkillGroupId() const;
    // No player-skill row, or no row of the same group one level up.
    bool IsMaxLevel() const;
    bool IsActive() const { return m_bActive; }
    // The flag itself, for a reader that keeps it across many asks (it lives as long as the skill).
    const bool* ActiveFlag() const { return &m_bActive; }
    Unit* GetUnitOwner() const { return m_UnitOwner; }

protected:
    // A bullet pattern by file name from the resource provider's cache; none without a provider or a name.
    static std::shared_ptr<BulletAttackInfo> LoadBulletPattern(const std::string& fileName);

    Unit* m_UnitOwner;
    const qlData::rtDataSkill* m_data;
    // Equipment and upgrade bonus for this skill; null for level-up, ultimate, mode and enemy skills.
    std::optional<SkillItemValue> m_ItemValue;
    // Pooled: it may be handed back by its pool while the skill lives.
    eng::Ref<ManagedParticleRes> m_effect;
    bool m_bActive = false;
    bool m_bDoSkillLevelUpEffect = false;
};
