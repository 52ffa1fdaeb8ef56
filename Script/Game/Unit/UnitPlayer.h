#pragma once
// The player's craft: stats from the flight row, the equipped items and the
// upgrades; steered by dragging; firing on its own through its AI; gaining
// ultimate points from hits and kills; carrying the skills of its equipment,
// upgrades and level-ups; invincible for a while after a revival; handing
// out anchor points to drones; owning the optional shadow clone.

#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Game/Skill/PlayerSkillSeams.h"
#include "Script/Game/Unit/UnitActor.h"

class AIUnitPlayer;
class MoveUnitPlayer;
class PlayerBulletController;
class UnitInfoPlayer;
class UnitShadow;
namespace eng {
class SceneObject;
class Transform;
}  // namespace eng
namespace qlData {
class rtDataSkillPlayer;
}

class UnitPlayer : public UnitActor {
public:
    using UltimateEvent = std::function<void(Unit*, bool)>;
    using UpdateUltimateEvent = std::function<void()>;

    static constexpr float kRebirthInvincibilityTime = 3.0f;
    static constexpr double kUltimatePerBoss = 50;
    static constexpr double kUltimatePerElite = 10;
    static constexpr double kUltimatePerOther = 1;
    // Anchor sets are 32-bit masks.
    static constexpr size_t kMaxAnchors = 32;

    UnitType GetUnitType() const override { return UnitType::UT_Player; }
    void CreateInfo() override;

    void SetEvent(UltimateEvent evtUseUltimate, UpdateUltimateEvent evtUpdateUltimate, HitEvent evtHit,
                  DeadEvent evtDead, UnitListEvent evtGetAllyUnit, UnitListEvent evtGetEnemyUnit);
    using Unit::SetEvent;
    // The actor's set-up, the main gun's row, the ultimate skill, the body radius from the shapes.
    void InitInfo(const qlData::rtDataUnit* row, GameCameraControl* camera, GameModeType mode) override;
    using UnitActor::InitInfo;
    // One skill per item-granted skill value, then the armour-piercing skill for the main gun.
    void StartSkillItem();

    void OnUpdate() override;
    bool OnHit(UnitType attackerType, MonsterType attackerRank, float value, bool critical, bool armorPiercing,
               bool showHud) override;
    using Unit::OnHit;
    bool CheckSkillInvincibility(float damage) override;
    void OnHeal(float value) override;
    void OnDead() override;
    bool OnAnimationDead() override;
    void OnRebirthEffect() override;
    void OnAddUltimate() override;
    void OnAddUltimate(MonsterType killed) override;
    void OnAddUltimate(double points) override;
    void OnOffUltimateEffect();
    bool OnColSkillTest(const std::vector<iColliderObject*>& enemy, float value, eng::Vector3& hitPosition) override;
    const SkillBlockReach* SkillReach() override;
    void OnGameZoneStart() override;
    void OnGameZoneDone() override;
    void SetWarp(const eng::Vector3& position, const eng::Vector3& direction) override;
    using UnitActor::SetWarp;
    bool IsAttackable() const override { return true; }
    double GetUltimate() const override;
    double GetMaxUltimate() const override;
    double GetUltimateRate() const override;

    // Steering by the virtual stick's per-frame drag; refused outside the play state.
    void OnMove(eng::Vector2 drag);
    void OnAniPlayStop();
    void OnAniPlayChampionClose() { OnAnimatorPlay("Close"); }
    void OnFireAttack();
    void OnSkillLevelUp(const qlData::rtDataSkillPlayer* row);
    void OnOpenSkillEffectStart();
    void OnShowSkillLevelUpEffect();
    float OnApplySkillToDamage(MonsterType attacker, float value);
    void SetHP(double value);
    int32_t GetAddStageChipRewardRate() const;

    // Drone anchors: the first free one (taken), else the craft's own transform.
    eng::Transform* GetDroneTransform();
    eng::Transform* GetSpawnTransform();
    // A launch point is free again.
    void SetSpawnTransform(eng::Transform* transform);
    void AddUnitDrone(Unit* drone) { m_listUnitDrone.push_back(drone); }
    void SetUnitShadow(UnitShadow* shadow);
    UnitShadow* GetUnitShadow() const { return m_UnitShadow; }

    UnitInfoPlayer& GetUnitInfoPlayer() const;
    MoveUnitPlayer& GetMoveUnitPlayer() const;
    PlayerBulletController& GetPlayerBulletController() const;
    AIUnitPlayer& GetAIUnitPlayer() const;
    Skill* GetSkillUltimate() const { return m_SkillUltimate; }
    float GetInvincibilityTime() const { return m_fInvincibilityTime; }
    eng::SceneObject* GetRebirthEffect() const { return m_objRebirthEffect; }
    // The battle flow's current state id.
    void SetGameState(int state) { m_nState = state; }
    void OnChangeGameState(int state) { m_nState = state; }
    int GetGameState() const { return m_nState; }
    std::pair<GameModeType, int> GetGameModeAndState() const { return {m_eGameModeType, m_nState}; }

    UltimateEvent EventUseUltimate;
    UpdateUltimateEvent EventUpdateUltimate;

    // Template values.
    std::vector<eng::Transform*> m_arrBotTran;
    std::vector<eng::Transform*> m_arrSpawnTran;
    eng::SceneObject* m_objUltimateEffect = nullptr;
    eng::SceneObject* m_objSkillLevelUp = nullptr;

private:
    static eng::Transform* TakeAnchor(const std::vector<eng::Transform*>& anchors, uint32_t& used,
                                      eng::Transform* fallback);
    void ReleaseRebirthEffect();

    Skill* m_SkillUltimate = nullptr;
    UnitShadow* m_UnitShadow = nullptr;
    std::vector<Unit*> m_listUnitDrone;
    uint32_t m_nBotTran = 0;
    uint32_t m_nSpawnTran = 0;
    eng::SceneObject* m_objRebirthEffect = nullptr;
    float m_fInvincibilityTime = 0;
    int m_nState = -1;
};
