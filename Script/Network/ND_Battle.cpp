/*
 * Builds the bodies of the requests sent during a run and fills the skill and status parts that
 * several of them share. A sender sets the fields, calls SetActiveSkills and SetMyStatus where the
 * record reports them, and the encoder later writes those stored values. Stages and trials share
 * the zone-clear, surrender and result encoders, and differ through the virtual StageKey and the
 * Write hooks.
 */
#include "Script/Network/ND_Battle.h"

#include "Script/Data/rtDataSkill.h"

using tamrelData::CommDefine::SkillCategory;

JsonPtr ND_GameResultActiveSkill::JsonEncode() {
    SetJsonValue("skill_index", m_nSkillIndex);
    SetJsonValue("upgrade_count", m_nUpgradeCount);
    return m_JsonObject;
}

// The skill's level is what goes out as "upgrade_count"; the player-skill row overload follows the
// same rule.
void ND_GameResultActiveSkill::SetInfo(const IActiveSkillInfo& skill) {
    m_nSkillIndex = skill.GetSkillIndex();
    m_nUpgradeCount = skill.GetSkillLevel();
}

void ND_GameResultActiveSkill::SetInfo(const qlData::rtDataSkillPlayer& row) {
    m_nSkillIndex = row.Index;
    m_nUpgradeCount = row.m_nLevel;
}

// Records are reused, so without the clear the skills of an earlier request would be sent again.
// An empty list leaves the record with no skills.
void ND_GameActiveSkillBase::SetActiveSkills(const ActiveSkillList& skills) {
    m_listActiveSkill.clear();
    for (const IActiveSkillInfo* skill : skills) {
        // The null test must come first, as the category is read through the pointer.
        if (!skill || skill->GetSkillCategory() != SkillCategory::SC_Player) continue;
        m_listActiveSkill.emplace_back().SetInfo(*skill);
    }
}

// Stores the figures as they are now. Later changes to the player do not reach the body unless
// this is called again before encoding.
void ND_GameActiveSkillBase::SetMyStatus() {
    auto [atk, hp] = WebNetworkServices::GetMyStatusInfo();
    m_nAtk = atk;
    m_nHp = hp;
}

void ND_GameActiveSkillBase::WriteStatus() {
    SetJsonValue("atk", m_nAtk);
    SetJsonValue("hp", m_nHp);
}

// Starts from an array so that a record without skills still sends an empty array. The loop is
// non-const because each entry encodes into its own JSON object.
void ND_GameActiveSkillBase::WriteActiveSkills() {
    JsonValue array = JsonValue::array();
    for (ND_GameResultActiveSkill& skill : m_listActiveSkill) array.push_back(*skill.StartJsonEncode());
    SetJsonValue("arrActiveSkill", array);
}

JsonPtr ND_StageZoneClear::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("stageNum", m_nStageNum);
    SetJsonValue("zoneNum", m_nZoneNum);
    SetJsonValue("zoneType", static_cast<int32_t>(m_eZoneType));
    SetJsonValue("zoneResultType", static_cast<int32_t>(m_eZoneResultType));
    SetJsonValue("zoneSpt", m_dZoneSpt);
    SetJsonValue("inGameLevel", m_nInGameLevel);
    // With a total of 500 and 40 earned in the zone, this writes "inGameExp" 500 and
    // "earnedInGameExp" 40.
    SetJsonValue("inGameExp", m_nTotalInGameExp);
    SetJsonValue("earnedInGameExp", m_nEarnedInGameExp);
    SetJsonValue("gold", m_nGold);
    SetJsonValue("remainHp", m_nRemainHp);
    SetJsonValue("ultimate", m_nUltimate);
    WriteStatus();
    WriteActiveSkills();
    return m_JsonObject;
}

JsonPtr ND_StageSurrender::JsonEncode() {
    ND_LoginId::JsonEncode();
    // The virtual call picks the key: "stageNum" for a stage, "trialsMainStageIdx" for trials. The
    // value comes from m_nStageNum in both cases.
    SetJsonValue(StageKey(), m_nStageNum);
    SetJsonValue("zoneNum", m_nZoneNum);
    SetJsonValue("gameResult", static_cast<int32_t>(m_eGameResult));
    SetJsonValue("inGameLevel", m_nInGameLevel);
    SetJsonValue("inGameExp", m_nInGameExp);
    // Here the total goes under "earnedInGameExp": with m_nInGameExp 40 and m_nTotalInGameExp 500,
    // the body has "inGameExp" 40 and "earnedInGameExp" 500.
    SetJsonValue("earnedInGameExp", m_nTotalInGameExp);
    SetJsonValue("remainHp", m_nRemainHp);
    WriteStatus();
    WriteActiveSkills();
    return m_JsonObject;
}

JsonPtr ND_GameShuffle::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("useContent", static_cast<int32_t>(m_eUseContent));
    SetJsonValue("pay", static_cast<int32_t>(m_ePay));
    return m_JsonObject;
}

JsonPtr ND_GameStageEnter::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("stageNum", m_nStageNum);
    WriteStatus();
    return m_JsonObject;
}

JsonPtr ND_GameStageRebirth::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("stageNum", m_nStageNum);
    SetJsonValue("zoneNum", m_nZoneNum);
    // The zone type is already a plain number in this record, so it needs no cast, unlike the enum
    // in the zone-clear body.
    SetJsonValue("zoneType", m_nZoneType);
    SetJsonValue("inGameLevel", m_nInGameLevel);
    SetJsonValue("inGameExp", m_nInGameExp);
    WriteStatus();
    SetJsonValue("pay", static_cast<int32_t>(m_ePay));
    SetJsonValue("contextId", m_strContextId);
    WriteActiveSkills();
    return m_JsonObject;
}

// Fixes the key order for both kinds of result. The three reward hooks do nothing in the base
// class, so a trials result passes through the same steps and simply lacks those keys. A new key
// placed here appears in both bodies; one meant for stages alone belongs in a hook.
JsonPtr ND_StageResult::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue(StageKey(), m_nStageNum);
    SetJsonValue("zoneNum", m_nZoneNum);
    SetJsonValue("gameResult", static_cast<int32_t>(m_eGameResult));
    WriteRewards();
    SetJsonValue("inGameLevel", m_nInGameLevel);
    SetJsonValue("inGameExp", m_nInGameExp);
    SetJsonValue("earnedInGameExp", m_nTotalInGameExp);
    SetJsonValue("remainHp", m_nRemainHp);
    WriteChipRewardRate();
    SetJsonValue("monsterKillCountNormal", m_nMonsterKillCountNormal);
    SetJsonValue("monsterKillCountElite", m_nMonsterKillCountElite);
    SetJsonValue("monsterKillCountBoss", m_nMonsterKillCountBoss);
    WriteStatus();
    SetJsonValue("isContinue", m_bIsContinue);
    WriteActiveSkills();
    WriteBonusItems();
    return m_JsonObject;
}

void ND_GameStageResult::WriteRewards() {
    SetJsonValue("goldCount", m_nGoldCount);
    SetJsonValue("addExpCount", m_nAddExpCount);
}

void ND_GameStageResult::WriteChipRewardRate() { SetJsonValue("addChipRewardRate", m_nAddChipRewardRate); }

// Bonus items are plain structs without an encoder, so their objects are built in this loop. With
// no items the key is still written, holding an empty array.
void ND_GameStageResult::WriteBonusItems() {
    JsonValue items = JsonValue::array();
    for (const ND_GameStageResultBonusItem& item : m_listBonusItem)
        items.push_back(JsonValue{{"itemIndex", item.m_nIndex}, {"itemCount", item.m_nCount}});
    SetJsonValue("arrBonusItem", items);
}

JsonPtr ND_GameStageRewardGold2X::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("goldCount", m_nGoldCount);
    return m_JsonObject;
}

// Sends the status but no skills, so filling m_listActiveSkill has no effect on this body.
JsonPtr ND_GameChampionLeagueEnter::JsonEncode() {
    ND_LoginId::JsonEncode();
    WriteStatus();
    return m_JsonObject;
}

// Unlike the stage result, this writes the status ahead of its own keys and has no stage, zone or
// experience values.
JsonPtr ND_GameChampionLeagueResult::JsonEncode() {
    ND_LoginId::JsonEncode();
    WriteStatus();
    SetJsonValue("bossIdx", m_nBossIdx);
    SetJsonValue("penaltyIdx", m_nPenaltyIdx);
    SetJsonValue("bonusIdx", m_nBonusIdx);
    SetJsonValue("monsterBossDamageDealt", m_nMonsterBossDamageDealt);
    SetJsonValue("monsterKillCountNormal", m_nMonsterKillCountNormal);
    SetJsonValue("monsterKillCountElite", m_nMonsterKillCountElite);
    SetJsonValue("monsterKillCountBoss", m_nMonsterKillCountBoss);
    SetJsonValue("survivedTime", m_fSurvivedTime);
    WriteActiveSkills();
    return m_JsonObject;
}

// Writes the trials key directly, since this record does not derive from the bodies that use
// StageKey.
JsonPtr ND_GameTrialsMainStageEnter::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("trialsMainStageIdx", m_nTrialsMainStageIdx);
    WriteStatus();
    return m_JsonObject;
}
