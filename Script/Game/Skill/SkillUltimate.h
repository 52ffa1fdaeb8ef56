#pragma once
// The craft's ultimate: a full gauge fires it, the gauge drains linearly
// over the craft's ultimate time while it runs, its bullets deal the row's
// factor plus the ultimate attack bonus, and while it runs its beam stops
// enemy bullets. The laser kind fires its pattern through the craft's
// bullet controller, which keeps the main gun silent meanwhile.

#include <memory>

#include "Script/Game/Skill/PlayerSkillSeams.h"
#include "Script/Game/Skill/Skill.h"

class BulletAttackInfo;
class BulletController;

class SkillUltimate : public Skill, public IUltimateSkill {
public:
    SkillUltimate(Unit* owner, const qlData::rtDataSkill* data, BulletController* controller);

    // The use effect is made; the skill waits inactive for a full gauge.
    void OnStart() override;
    bool OnUpdate() override;
    void OnApplySkillPrivateToBullet(BulletHitInfo& hit) override;
    void OnGameZoneStart() override {}
    void OnGameZoneDone() override;
    bool OnColSkillTest(const std::vector<iColliderObject*>& colliders, float value,
                        eng::Vector3& hitPosition) override;
    bool SurelyMissesBound(const stColBound& bound) override;

    // The gauge is full: the run starts from the owner's maximum and ultimate time.
    void OnFireUltimate() override;
    virtual void OnShotUltimate();
    virtual void StopUltiamte();

    bool IsFire() const { return m_bFire; }
    float GetUseTime() const { return m_fUseTime; }
    const BulletAttackInfo* GetBulletAttackInfo() const { return m_BulletAttackInfo.get(); }

protected:
    BulletController* m_BulletController;
    std::shared_ptr<BulletAttackInfo> m_BulletAttackInfo;
    double m_fMaxUltimate = 0;
    float m_fUseTime = 0;
    bool m_bFire = false;
};

class SkillUltimateLaser : public SkillUltimate {
public:
    using SkillUltimate::SkillUltimate;
    void OnFireUltimate() override;
    void OnShotUltimate() override;
    void StopUltiamte() override;
};
