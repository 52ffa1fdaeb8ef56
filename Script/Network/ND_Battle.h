#pragma once
// Request records of a run. Every one derives ND_LoginId and is pooled per
// type; keys beyond the base are written in the order below. "atk" and "hp"
// are the player's figures when the sender ran. The active-skill and
// bonus-item arrays are rebuilt from the record's lists at every encode;
// the senders empty and refill the lists.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Network/ND_BaseInfo.h"
#include "Script/Network/WebNetworkServices.h"

namespace qlData {
class rtDataSkillPlayer;
}

// One active skill of a result: {"skill_index", "upgrade_count"}, no base keys.
class ND_GameResultActiveSkill : public SerializerJson {
public:
    JsonPtr JsonEncode() override;
    void JsonDecode() override {}
    void SetInfo(const IActiveSkillInfo& skill);
    // From a player-skill row: its index and level.
    void SetInfo(const qlData::rtDataSkillPlayer& row);

    int32_t m_nSkillIndex = 0;
    int32_t m_nUpgradeCount = 0;
};

// One bonus item of a stage result: {"itemIndex", "itemCount"}.
class ND_GameStageResultBonusItem {
public:
    int32_t m_nIndex = 0;
    int32_t m_nCount = 0;
};

// A record that reports the player's active skills and figures.
class ND_GameActiveSkillBase : public ND_LoginId {
public:
    // Empties the list, then adds one entry per player skill (category
    // SC_Player) in list order; other skills are left out.
    void SetActiveSkills(const ActiveSkillList& skills);
    // Attack and hit points from the player's current figures.
    void SetMyStatus();

    int32_t m_nAtk = 0;
    int32_t m_nHp = 0;
    std::vector<ND_GameResultActiveSkill> m_listActiveSkill;

protected:
    void WriteStatus();
    void WriteActiveSkills();
};

// The zone-clear body of stages and trials. "inGameExp" carries the total
// experience and "earnedInGameExp" what the zone added: the other way round
// from surrender and result.
class ND_StageZoneClear : public ND_GameActiveSkillBase {
public:
    JsonPtr JsonEncode() override;

    int32_t m_nStageNum = 0;
    int32_t m_nZoneNum = 0;
    tamrelData::CommDefine::ZoneType m_eZoneType{};
    tamrelData::CommDefine::GameResultType m_eZoneResultType{};
    double m_dZoneSpt = 0;  // milliseconds, fraction kept
    int32_t m_nInGameLevel = 0;
    int32_t m_nTotalInGameExp = 0;
    int32_t m_nEarnedInGameExp = 0;
    int32_t m_nGold = 0;
    int32_t m_nRemainHp = 0;
    int32_t m_nUltimate = 0;
};

// The surrender body; the trials one names its stage "trialsMainStageIdx".
class ND_StageSurrender : public ND_GameActiveSkillBase {
public:
    JsonPtr JsonEncode() override;

    int32_t m_nStageNum = 0;
    int32_t m_nZoneNum = 0;
    tamrelData::CommDefine::GameResultType m_eGameResult{};
    int32_t m_nInGameLevel = 0;
    int32_t m_nInGameExp = 0;       // the experience argument
    int32_t m_nTotalInGameExp = 0;  // written as "earnedInGameExp"
    int32_t m_nRemainHp = 0;

protected:
    virtual const char* StageKey() const { return "stageNum"; }
};

// The result body of stages and trials; the stage's result adds its rewards
// between the shared keys through the Write hooks.
class ND_StageResult : public ND_GameActiveSkillBase {
public:
    JsonPtr JsonEncode() override;

    int32_t m_nStageNum = 0;  // the stage number, or the trials difficulty row index
    int32_t m_nZoneNum = 0;
    tamrelData::CommDefine::GameResultType m_eGameResult{};
    int32_t m_nInGameLevel = 0;
    int32_t m_nInGameExp = 0;       // the experience argument
    int32_t m_nTotalInGameExp = 0;  // written as "earnedInGameExp"
    int32_t m_nRemainHp = 0;
    int32_t m_nMonsterKillCountNormal = 0;
    int32_t m_nMonsterKillCountElite = 0;
    int32_t m_nMonsterKillCountBoss = 0;
    bool m_bIsContinue = false;

protected:
    virtual const char* StageKey() const { return "stageNum"; }
    virtual void WriteRewards() {}         // after "gameResult"
    virtual void WriteChipRewardRate() {}  // after "remainHp"
    virtual void WriteBonusItems() {}      // last
};

class ND_GameShuffle final : public ND_Packet<NPDT::NPDT_GameShuffle, ND_LoginId, "game/shuffle"> {
public:
    JsonPtr JsonEncode() override;  // "useContent", "pay"
    tamrelData::CommDefine::ShuffleUseContent m_eUseContent{};
    tamrelData::CommDefine::IngamePayItemType m_ePay{};
};

class ND_GameStageEnter final
    : public ND_Packet<NPDT::NPDT_GameStageEnter, ND_GameActiveSkillBase, "game/stage/enter"> {
public:
    JsonPtr JsonEncode() override;  // "stageNum", "atk", "hp"
    int32_t m_nStageNum = 0;
};

class ND_GameStageZoneClear final
    : public ND_Packet<NPDT::NPDT_GameStageZoneClear, ND_StageZoneClear, "game/stage/zone_clear"> {};

class ND_GameStageBonus2X final : public ND_Packet<NPDT::NPDT_GameStageBonus2X, ND_LoginId, "game/stage/bonus_2x"> {};

// "stageNum", "zoneNum", "zoneType", "inGameLevel", "inGameExp", "atk", "hp",
// "pay", "contextId", "arrActiveSkill".
class ND_GameStageRebirth final
    : public ND_Packet<NPDT::NPDT_GameStageRebirth, ND_GameActiveSkillBase, "game/stage/rebirth"> {
public:
    JsonPtr JsonEncode() override;
    int32_t m_nStageNum = 0;
    int32_t m_nZoneNum = 0;
    int32_t m_nZoneType = 0;
    int32_t m_nInGameLevel = 0;
    int32_t m_nInGameExp = 0;
    tamrelData::CommDefine::IngamePayItemType m_ePay{};
    std::string m_strContextId;
};

class ND_GameStageSurrender final
    : public ND_Packet<NPDT::NPDT_GameStageSurrender, ND_StageSurrender, "game/stage/surrender"> {};

// "stageNum", "zoneNum", "gameResult", "goldCount", "addExpCount",
// "inGameLevel", "inGameExp", "earnedInGameExp", "remainHp",
// "addChipRewardRate", the three kill counts, "atk", "hp", "isContinue",
// "arrActiveSkill", "arrBonusItem".
class ND_GameStageResult final : public ND_Packet<NPDT::NPDT_GameStageResult, ND_StageResult, "game/stage/result"> {
public:
    int32_t m_nGoldCount = 0;
    int32_t m_nAddExpCount = 0;
    int32_t m_nAddChipRewardRate = 0;
    std::vector<ND_GameStageResultBonusItem> m_listBonusItem;

protected:
    void WriteRewards() override;
    void WriteChipRewardRate() override;
    void WriteBonusItems() override;
};

class ND_GameStageRewardGold2X final
    : public ND_Packet<NPDT::NPDT_GameStageRewardGold2X, ND_LoginId, "game/stage/reward_2x"> {
public:
    JsonPtr JsonEncode() override;  // "goldCount"
    int32_t m_nGoldCount = 0;
};

class ND_GameStageGetSave final : public ND_Packet<NPDT::NPDT_GameStageGetSave, ND_LoginId, "game/stage/get_save"> {};
class ND_GameStageDelSave final : public ND_Packet<NPDT::NPDT_GameStageDelSave, ND_LoginId, "game/stage/del_save"> {};

class ND_GameChampionLeagueEnter final
    : public ND_Packet<NPDT::NPDT_GameChampionLeagueEnter, ND_GameActiveSkillBase, "game/champion_league/enter"> {
public:
    JsonPtr JsonEncode() override;  // "atk", "hp"
};

// "atk", "hp", "bossIdx", "penaltyIdx", "bonusIdx", "monsterBossDamageDealt"
// (unsigned 64-bit), the three kill counts, "survivedTime" (float seconds),
// "arrActiveSkill".
class ND_GameChampionLeagueResult final
    : public ND_Packet<NPDT::NPDT_GameChampionLeagueResult, ND_GameActiveSkillBase, "game/champion_league/result"> {
public:
    JsonPtr JsonEncode() override;
    int32_t m_nBossIdx = 0;
    int32_t m_nPenaltyIdx = 0;
    int32_t m_nBonusIdx = 0;
    uint64_t m_nMonsterBossDamageDealt = 0;
    int32_t m_nMonsterKillCountNormal = 0;
    int32_t m_nMonsterKillCountElite = 0;
    int32_t m_nMonsterKillCountBoss = 0;
    float m_fSurvivedTime = 0;
};

class ND_GameTrialsMainStageEnter final
    : public ND_Packet<NPDT::NPDT_GameTrialsMainStageEnter, ND_GameActiveSkillBase, "game/trials_main_stage/enter"> {
public:
    JsonPtr JsonEncode() override;  // "trialsMainStageIdx", "atk", "hp"
    int32_t m_nTrialsMainStageIdx = 0;
};

class ND_GameTrialsMainStageZoneClear final : public ND_Packet<NPDT::NPDT_GameTrialsMainStageZoneClear,
                                                               ND_StageZoneClear, "game/trials_main_stage/zone_clear"> {
};

class ND_GameTrialsMainStageSurrender final
    : public ND_Packet<NPDT::NPDT_GameTrialsMainStageSurrender, ND_StageSurrender, "game/trials_main_stage/surrender"> {
protected:
    const char* StageKey() const override { return "trialsMainStageIdx"; }
};

// "trialsMainStageIdx", "zoneNum", "gameResult", "inGameLevel", "inGameExp",
// "earnedInGameExp", "remainHp", the three kill counts, "atk", "hp",
// "isContinue", "arrActiveSkill": no gold, account experience, chip rate or
// bonus items.
class ND_GameTrialsMainStageResult final
    : public ND_Packet<NPDT::NPDT_GameTrialsMainStageResult, ND_StageResult, "game/trials_main_stage/result"> {
protected:
    const char* StageKey() const override { return "trialsMainStageIdx"; }
};

class ND_GameTrialsMainStageGetSave final
    : public ND_Packet<NPDT::NPDT_GameTrialsMainStageGetSave, ND_LoginId, "game/trials_main_stage/get_save"> {};
class ND_GameTrialsMainStageDelSave final
    : public ND_Packet<NPDT::NPDT_GameTrialsMainStageDelSave, ND_LoginId, "game/trials_main_stage/del_save"> {};
