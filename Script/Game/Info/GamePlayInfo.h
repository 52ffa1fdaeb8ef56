#pragma once
// The record of one run: the mode row, the in-run skill level and its
// experience, the gold picked up, kills by monster type, the current zone and
// the time its play started. The battle's states feed it; the HUD, the skill
// offers, the zone-clear and result popups read it, and the result requests
// are built from it. Nothing of it is stored on the device.
//
// Experience gained in a zone waits as a pending amount until the zone clear
// applies it to the run total; the level walks the level table's rows.

#include <cstdint>
#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Util/rtDataOrderedMap.h"
#include "platform/DateTime.h"

class UnitPlayer;
namespace qlData {
class rtDataMode;
class rtDataSkillLevelGauge;
class rtDataStageSkillGroup;
}  // namespace qlData

class GamePlayInfo {
public:
    using MonsterType = tamrelData::CommDefine::MonsterType;
    using KillCountMap = tamrelData::rtDataOrderedMap<MonsterType, int32_t>;

    virtual ~GamePlayInfo() = default;

    // Keeps both; the skill level becomes the level table's row of level 1.
    virtual void Init(UnitPlayer* player, const qlData::rtDataMode* mode);
    // The kill of a monster of that type: its count + 1, the zone's kills + 1.
    virtual void AddMonsterKillCount(MonsterType type);
    // The gold of the run as shown and sent (in 64 bits: the stage adds its bonus gold).
    virtual int64_t GetGoldCount() const { return m_nGoldCount; }
    // The first-run skill group row for a player skill group; none here.
    virtual const qlData::rtDataStageSkillGroup* GetDataStageSkillGroup(int32_t skillGroupId) const { return nullptr; }
    virtual bool IsUseFTUESkillGroup() const { return false; }

    // The first row of the level table (in table order) of that level, or none.
    static const qlData::rtDataSkillLevelGauge* GetSkillLevelGaugeData(int32_t level);
    // The next level's row (level 1 without a current row); at the top row the level stays.
    void OnSkillLevelUp();
    int32_t GetLevel() const;
    // Experience needed within the current level.
    int32_t GetNeedExp() const;
    // Run experience at which the current level is complete.
    int32_t GetMaxExp() const;
    // Experience reached inside the current level: run total + need - accrued.
    int64_t GetLevelExp() const;

    void AddGetExp(int32_t exp) { m_nGetExp += exp; }
    // Moves the pending amount into the run total; the amount moved is kept for the reports.
    void SetExpApply();
    void AddGoldCount(int32_t gold) { m_nGoldCount += gold; }
    int32_t GetMonsterKillCount(MonsterType type) const;
    const KillCountMap& GetMonsterKillCountMap() const { return m_dicMonsterKillCount; }
    // Account experience earned by the kills: each count times the game setting's value for its type.
    int64_t GetAddUserExp() const;
    void OnChangeZone(int32_t zoneIndex);
    // The zone's play starts now, by the server clock (UTC).
    void StartZonePlayTime();
    const eng::DateTime& GetZonePlayTime() const { return m_dataPlayTime; }

    std::string GetStageBGM() const;
    int32_t GetStageNumber() const;
    UnitPlayer* GetUnitPlayer() const { return m_UnitPlayer; }
    const qlData::rtDataMode* GetModeData() const { return m_dataMode; }
    const qlData::rtDataSkillLevelGauge* GetSkillLevelData() const { return m_dataSkillLevel; }
    int32_t GetZoneIndex() const { return m_nZoneIndex; }
    int32_t GetGetExp() const { return m_nGetExp; }
    int32_t GetGetExpForAE() const { return m_nGetExpForAE; }
    int32_t GetExp() const { return m_nExp; }
    int32_t GetZoneMonsterKillCount() const { return m_nZoneMonsterKillCount; }

protected:
    UnitPlayer* m_UnitPlayer = nullptr;
    const qlData::rtDataMode* m_dataMode = nullptr;
    const qlData::rtDataSkillLevelGauge* m_dataSkillLevel = nullptr;
    int32_t m_nZoneIndex = 0;
    int32_t m_nGoldCount = 0;
    int32_t m_nExp = 0;
    int32_t m_nGetExp = 0;
    int32_t m_nGetExpForAE = 0;
    KillCountMap m_dicMonsterKillCount;
    int32_t m_nZoneMonsterKillCount = 0;
    eng::DateTime m_dataPlayTime;
};
