/*
 * Builds the bodies of the analytics events. Each event encoder runs ND_LoginId's encoder for the
 * common keys, then adds its own fields, turning lists into JSON arrays through the helpers below
 * or a local loop. Nested entries are serializers of their own, each encoded into its own object
 * and without the common keys. Encoding only reads the lists, so the sender must have emptied and
 * refilled them beforehand.
 */
#include "Script/Network/ND_Analytic.h"

namespace {

// Starting from array() makes an empty list encode as an empty array and not as null. The values 3
// and 7 become [3, 7], in list order with duplicates kept.
JsonValue IntArray(const std::vector<int32_t>& values) {
    JsonValue array = JsonValue::array();
    for (int32_t v : values) array.push_back(static_cast<int64_t>(v));
    return array;
}

// Takes the list by non-const reference because encoding a skill writes to that skill's own JSON
// object.
JsonValue SkillArray(std::vector<ND_GameResultActiveSkill>& skills) {
    JsonValue array = JsonValue::array();
    for (ND_GameResultActiveSkill& skill : skills) array.push_back(*skill.StartJsonEncode());
    return array;
}

}  // namespace

JsonPtr AE_ClientEnter::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("location", m_eLocation);
    SetJsonValue("target_location", m_eTargetLocation);
    return m_JsonObject;
}

JsonPtr AE_ClientTutorial::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("tutorial_id", m_strTutorialId);
    // The key names differ from the fields: "tutorial_step" carries the step's name, such as
    // "TT_Shop_2", and the number goes under "nth_tutorial_step".
    SetJsonValue("tutorial_step", m_strTutorialName);
    SetJsonValue("nth_tutorial_step", m_nTutorialStep);
    return m_JsonObject;
}

JsonPtr AE_ClientVideoAd::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("type", m_strType);
    SetJsonValue("ad_provider", m_strProvider);
    SetJsonValue("ad_placement", m_strPlacement);
    SetJsonValue("ad_revenue", m_dRevenue);
    SetJsonValue("context_id", m_strContextId);
    return m_JsonObject;
}

JsonPtr AE_ClientUpgradeSkill::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("game_mode", m_nGameModeType);
    SetJsonValue("stage_num", m_nStageNumber);
    SetJsonValue("zone_num", m_nZoneNumber);
    SetJsonValue("in_game_level", m_nLevel);
    SetJsonValue("selected_skill_index", m_nSelectedSkillIndex);
    SetJsonValue("shuffle_count", m_nShuffleCount);
    SetJsonValue("champion_league_id", m_nChampionId);
    SetJsonValue("videoAd", m_bVideoAd);
    SetJsonValue("is_double_up_enabled", m_bDoubleUp);
    SetJsonValue("selectable_skill_list", IntArray(m_listSelectableSkill));
    SetJsonValue("active_skill", SkillArray(m_listActiveSkill));
    SetJsonValue("recommended_skill_list", IntArray(m_listRecommendSkillIndex));
    SetJsonValue("is_recommended", m_bRecommendSkill);
    return m_JsonObject;
}

// No base encoder is called, since this is an entry inside another body and not a request.
JsonPtr ND_SelectBonusList::JsonEncode() {
    SetJsonValue("bonus", m_strItemKind);
    SetJsonValue("quantity", m_nItemCount);
    return m_JsonObject;
}

JsonPtr AE_ClientSelectBonusZone::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("game_mode", m_nGameModeType);
    SetJsonValue("stage_num", m_nStageNumber);
    // The bonus taken is written here as "item_type" and "item_quantity"; the offered ones use
    // "bonus" and "quantity" inside "bonus_list".
    SetJsonValue("item_type", m_strItemKind);
    SetJsonValue("item_quantity", m_nItemCount);
    SetJsonValue("video_ad_multiplier", m_nAdMultiplier);
    JsonValue bonuses = JsonValue::array();
    for (ND_SelectBonusList& bonus : m_listBonusList) bonuses.push_back(*bonus.StartJsonEncode());
    SetJsonValue("bonus_list", bonuses);
    return m_JsonObject;
}

JsonPtr AE_ClientShuffleSkill::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("gameMode", m_nGameModeType);
    SetJsonValue("stageNum", m_nStageNumber);
    SetJsonValue("zoneNum", m_nZoneNumber);
    SetJsonValue("inGameLevel", m_nLevel);
    SetJsonValue("useContent", m_nUseContent);
    SetJsonValue("pay", m_nPay);
    SetJsonValue("arrSelectableSkill", IntArray(m_listSelectableSkill));
    // Only this event's own keys are camel-case: the entries of this array still use "skill_index"
    // and "upgrade_count", because SkillArray is shared with the upgrade event.
    SetJsonValue("arrActiveSkill", SkillArray(m_listActiveSkill));
    SetJsonValue("arrShuffledSkill", IntArray(m_listShuffledSkill));
    SetJsonValue("arrRecommendedSkill", IntArray(m_listRecommendSkillIndex));
    return m_JsonObject;
}
