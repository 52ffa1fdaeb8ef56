#pragma once
// A fighting unit's stats: its template row, the base, total and current
// ability records, and its live hit points and ultimate points. One class per
// kind: monsters keep their drop lists, bosses of the champion league lose no
// hit points, and the craft builds its base from its flight row, main bullet,
// equipment and upgrades and carries the league's life counter.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Info/AbilityInfo.h"
#include "Script/Info/SkillItemValue.h"

class ItemEquipInfo;
class Unit;
namespace qlData {
class rtDataUnit;
class rtDataUnitMonster;
class rtDataUnitPlayer;
class rtDataBulletPlayer;
class rtDataMonsterDropGameItem;
class rtDataSkill;
}  // namespace qlData

class UnitInfo {
public:
    explicit UnitInfo(Unit* owner) : m_UnitOwner(owner) {}
    virtual ~UnitInfo() = default;

    // With a row: stores it and builds everything; none changes nothing.
    virtual void InitInfo(const qlData::rtDataUnit* row);
    virtual void InitAbility();
    // Current HP to the maximum; ultimate points stay.
    virtual void InitGage();
    // The frame's refresh of the ability records (OnUpdateAbility), skipped while it would give what they hold.
    virtual void OnUpdate();
    virtual void InitBaseAbility();
    // Total = base + the owner's buffs, percentages folded; the record every query reads = total.
    virtual void OnUpdateAbility();
    // Clamped to 0 .. maximum.
    virtual void AddHp(double delta);
    virtual void SetHP(double value);
    virtual void AddUltimate(double delta);
    virtual void SetUltimate(double value);
    virtual double GetHp() const { return m_dHp; }
    virtual double GetMaxHp() const { return m_AbilityInfo.Hp(); }
    virtual double GetUltimate() const { return m_dUltimate; }
    virtual double GetMaxUltimate() const { return m_AbilityInfo.Ultimate(); }
    virtual float GetUltimateTime() const { return m_AbilityInfo.UltimateTime(); }
    virtual float GetAtkSpeed() const { return m_AbilityInfo.AtkSpeed(); }
    virtual float GetBaseAttackHitValue();
    // A draw in [0, 100000) of the engine's random source below the critical
    // chance multiplies the value by the critical damage factor.
    virtual bool GetCriticalAttackHitValue(float& value);
    virtual std::pair<float, bool> GetAttackHitValue();

    const qlData::rtDataUnit* GetDataUnit() const { return m_dataUnit; }
    const AbilityInfo& GetBaseAbilityInfo() const { return m_BaseAbilityInfo; }
    const AbilityInfo& GetTotalAbilityInfo() const { return m_TotalAbilityInfo; }
    const AbilityInfo& GetAbilityInfo() const { return m_AbilityInfo; }
    // The row's own texts (a unit's death reads them without copying).
    const std::string& GetExplotionEffect() const;
    // A uniformly drawn name of the row's list; "" when there is none.
    const std::string& GetRandomExplotionSound() const;

protected:
    Unit* m_UnitOwner;
    const qlData::rtDataUnit* m_dataUnit = nullptr;
    AbilityInfo m_BaseAbilityInfo;
    AbilityInfo m_TotalAbilityInfo;
    AbilityInfo m_AddSkillAbiliyInfo;
    AbilityInfo m_AbilityInfo;
    double m_dHp = 0;
    double m_dUltimate = 0;
    // The records were last worked out with no buff adding to them, and the base stands as it was:
    // until a buff comes they are the base with its percentages folded in, as they are now.
    bool m_bAbilityBuffFree = false;
};

class UnitInfoMonster : public UnitInfo {
public:
    using UnitInfo::UnitInfo;
    using MonsterType = tamrelData::CommDefine::MonsterType;

    // Drop rows of the monster's group only in the stage mode; none elsewhere.
    void InitInfo(const qlData::rtDataUnit* row) override;
    // Room for this many drop rows, so a spawn grows no list.
    void ReserveDrops(size_t count) {
        m_listDropGameItem.reserve(count);
        m_listDropGameItemWeight.reserve(count);
    }

    MonsterType GetMonsterType() const;
    int32_t GetExp() const;
    int32_t GetFuel() const;
    int32_t GetFuelCount() const;
    const std::string& GetCameraShakeDeadAniName() const;
    float GetBossBattleTime() const;
    // The attack value with its critical roll times the row's body factor.
    float GetAttackHitBodyValue();
    std::pair<const std::vector<const qlData::rtDataMonsterDropGameItem*>&, const std::vector<int32_t>&>
    GetMonsterDropItem() const {
        return {m_listDropGameItem, m_listDropGameItemWeight};
    }

protected:
    const qlData::rtDataUnitMonster* m_dataUnitMonster = nullptr;
    std::vector<const qlData::rtDataMonsterDropGameItem*> m_listDropGameItem;
    std::vector<int32_t> m_listDropGameItemWeight;
};

class UnitInfoBoss : public UnitInfoMonster {
public:
    using UnitInfoMonster::UnitInfoMonster;
    // In the champion league damage is scored, not taken.
    void AddHp(double delta) override;
};

class UnitInfoPlayer : public UnitInfo {
public:
    using GameModeType = tamrelData::CommDefine::GameModeType;
    // The equipped items in slot order (the player model's; shared, not copied).
    using ItemList = std::vector<std::shared_ptr<ItemEquipInfo>>;
    // The skill every craft gets in the stage and trials modes, and its value.
    static constexpr int32_t kDefaultSkillItem = 300014;
    static constexpr int32_t kDefaultSkillItemValue = 50000;

    using UnitInfo::UnitInfo;

    // The main bullet: the equipped weapon's bullet, else the default bullet row.
    void InitInfo(const qlData::rtDataUnit* row) override;
    void InitAbility() override;
    // HP to the maximum; the league's life counter to its key value.
    void InitGage() override;
    void InitBaseAbility() override;
    // In the league one life per hit or heal, not clamped.
    void AddHp(double delta) override;
    double GetHp() const override;
    double GetMaxHp() const override;

    void SetSkillItemValue(const SkillItemValueMap& values);
    // The player model's equipped items in slot order.
    void SetItemEquipInfo(ItemList items);
    void SetUpgradeAbilityInfo(const AbilityInfo* upgrade, const SkillItemValueMap* upgradeSkills);
    // A speed-boost level-up changes the main bullet to that level's row, when it exists.
    void OnLevelUpSkill(const qlData::rtDataSkill* row);
    void SetGameModeType(GameModeType mode) { m_eGameModeType = mode; }
    GameModeType GetGameModeType() const { return m_eGameModeType; }
    const qlData::rtDataUnitPlayer* GetDataUnitPlayer() const { return m_dataUnitPlayer; }
    const qlData::rtDataBulletPlayer* GetDataBulletMain() const { return m_dataMainBulletPlayer; }
    const SkillItemValueMap& GetSkillItemValue() const { return m_dicSkillItem; }
    int32_t GetAddStageChipRewardRate() const { return m_nAddStageChipRewardRate; }
    int32_t GetChampionLeagueHP() const { return m_nChampionLeagueHP; }

private:
    static int32_t LeagueStartHp();
    // The equipped weapon's bullet row, else the default bullet row of the game setting.
    void PickMainBullet();

    const qlData::rtDataUnitPlayer* m_dataUnitPlayer = nullptr;
    const qlData::rtDataBulletPlayer* m_dataMainBulletPlayer = nullptr;
    ItemList m_listItemEquipInfo;
    bool m_bItemsSet = false;
    SkillItemValueMap m_dicSkillItem;
    const AbilityInfo* m_UpgradeAbilityInfo = nullptr;
    const SkillItemValueMap* m_dicUpgradeSkillItem = nullptr;
    AbilityInfo m_ActiveOptionAbilityInfo;
    int32_t m_nAddStageChipRewardRate = 0;
    int32_t m_nChampionLeagueHP = 0;
    GameModeType m_eGameModeType = GameModeType::GM_Stage;
};
