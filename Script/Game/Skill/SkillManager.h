#pragma once
// The skills of one unit actor, in the order they were added: the factory by
// skill type, level-ups by skill group, the hit chain (the first true stops)
// and the damage chain (folded in list order), the flag word, and the unit's
// events handed on to every skill.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Game/Bullet/IBulletHitChain.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Skill/SkillBlockReach.h"
#include "framework/core/iCollider.h"
#include "platform/Math.h"

class BulletController;
class BulletHitInfo;
class iColliderObject;
class Unit;
struct SkillItemValue;
namespace qlData {
class rtDataSkill;
class rtDataSkillPlayer;
}  // namespace qlData

enum class SkillFlagType : int32_t { SFT_UltimateLock = 1, SFT_Admin_Mujuk = 2 };

class SkillManager : public IBulletHitChain {
public:
    using SkillType = tamrelData::CommDefine::SkillType;
    using MonsterType = tamrelData::CommDefine::MonsterType;
    // Makes the skill class of a row; the later skill kinds add theirs.
    using Factory = std::shared_ptr<Skill> (*)(SkillManager& manager, Unit* owner, const qlData::rtDataSkill* row);

    SkillManager();
    ~SkillManager() override;

    void Init(Unit* owner, BulletController* bulletController);

    // The class of the row's type; none for a type without one (also the hunter and firebug drones).
    std::shared_ptr<Skill> CreateSkill(const qlData::rtDataSkill* row);
    // Made, given the item value, started and appended; none when no class fits.
    Skill* AddSkill(const qlData::rtDataSkill* row, const SkillItemValue* itemValue);
    // Nothing while a buff holds the owner; else every skill's update, over the count taken first.
    void OnUpdate();
    // Both shield tests are always made.
    bool OnColSkillTest(const std::vector<iColliderObject*>& colliders, float value, eng::Vector3& hitPosition);
    // False only where OnColSkillTest for a bullet of these bounds (one per shape it has) would
    // stop nothing; then the shield's shape is left as that test leaves it.
    bool MayBlock(std::span<const stColBound> bullet) { return Reach().MayBlock(bullet); }
    // Where the skills can stop a bullet. Every enemy bullet asks, so the reach is kept and taken
    // again only after a change of it or of a counted shape (the shown shield moves once a frame).
    const SkillBlockReach& Reach() {
        if (!m_reach.Holds()) TakeReach();
        return m_reach;
    }
    // The shield was launched, hit or taken away: every reach taken before is stale.
    static void NoteBlockChange() { SkillBlockReach::NoteChange(); }
    void OnApplySkillToBullet(BulletHitInfo& hit) override;
    float OnApplySkillToDamage(MonsterType attacker, float value);
    // Levels the first skill of the row's group (same object), else adds the
    // skill and leaves it inactive until the next zone starts.
    Skill* OnLevelUpSkill(const qlData::rtDataSkillPlayer* row);
    void OnLevelUpSkillEffectStart();
    // A monster's list is emptied after its skills heard of the death.
    void OnUnitDead();
    void OnUnitRebirth();
    void SetUnitOwnerWarp(const eng::Vector3& position, const eng::Vector3& direction);
    void OnPause(bool pause);
    void OnGameZoneStart();
    void OnGameZoneDone();

    Skill* GetSkill(SkillType type) const;
    Skill* GetSkillByIndex(int32_t rowIndex) const;
    bool IsSkillFlag(SkillType type) const;
    const std::vector<std::shared_ptr<Skill>>& GetSkillList() const { return m_listSkill; }
    int32_t GetSkillFlag() const { return m_nSkillFlag; }
    void SetFlag(SkillFlagType flag) { m_nSkillFlag |= 1 << static_cast<int32_t>(flag); }
    BulletController* GetBulletController() const { return m_BulletController; }

    // The factory of a skill type; the skill kinds of later parts register here. Null takes it away.
    static void RegisterFactory(SkillType type, Factory factory);

    // Set by the drone and ultimate factories.
    Skill* m_SkillGuardianDrone = nullptr;
    Skill* m_SkillUltimate = nullptr;

private:
    Unit* m_UnitOwner = nullptr;
    BulletController* m_BulletController = nullptr;
    std::vector<std::shared_ptr<Skill>> m_listSkill;
    int32_t m_nSkillFlag = 0;
    SkillBlockReach m_reach;

    void TakeReach();
};
