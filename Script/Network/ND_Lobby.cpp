/*
 * Builds the JSON bodies of the lobby requests that carry keys of their own. Each JsonEncode runs
 * the ND_LoginId part first, then adds its own fields to the same m_JsonObject and returns that
 * pointer, so base and derived keys end up in one object. A caller fills the public fields before
 * encoding. Numbers go out as they stand, with no range check here, while the shop purchase also
 * parses a text field and the merge turns its id list into a JSON array.
 */
#include "Script/Network/ND_Lobby.h"

JsonPtr ND_GameStagePrizeReward::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("stagePrizeIndex", m_nStagePrizeIndex);
    return m_JsonObject;
}

JsonPtr ND_ShopInfo::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("shopMarketType", m_nShopMarketType);
    return m_JsonObject;
}

JsonPtr ND_ShopSimpleInfo::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("shopMarketType", m_nShopMarketType);
    return m_JsonObject;
}

JsonPtr ND_ShopBuyItem::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("shopIndex", m_nShopIndex);
    SetJsonValue("shopMarketType", static_cast<int32_t>(tamrelData::CommDefine::ShopMarketType::SMT_AOS));
    SetJsonValue("buyCount", m_nBuyCount);
    if (!m_strReceipt.empty()) {
        // With exceptions switched off, malformed text gives a discarded value instead of a throw,
        // and is_object() is then false. The purchase is therefore still encoded, but without
        // "receipt", when the text is malformed or is valid JSON of another kind, such as [1].
        JsonValue receipt = JsonValue::parse(m_strReceipt, nullptr, false);
        if (receipt.is_object()) (*m_JsonObject)["receipt"] = std::move(receipt);
    }
    return m_JsonObject;
}

JsonPtr ND_EquipItemEquip::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("itemId", m_nItemId);
    return m_JsonObject;
}

JsonPtr ND_EquipItemUnequip::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("itemId", m_nItemId);
    return m_JsonObject;
}

JsonPtr ND_EquipItemLevelUp::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("itemId", m_nItemId);
    return m_JsonObject;
}

JsonPtr ND_EquipItemLevelUpAll::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("itemId", m_nItemId);
    return m_JsonObject;
}

JsonPtr ND_EquipItemLevelDown::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("itemId", m_nItemId);
    return m_JsonObject;
}

JsonPtr ND_EquipItemDowngrade::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("itemId", m_nItemId);
    return m_JsonObject;
}

JsonPtr ND_EquipMerge::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("mainItemId", m_nMainItemId);
    // Starting from array() makes an empty list go out as [], where a default JsonValue would go
    // out as null. Ids 7 and 9 give [7,9].
    JsonValue ids = JsonValue::array();
    for (uint64_t id : m_listSubEquipId) ids.push_back(id);
    SetJsonValue("arrSubEquipId", ids);
    SetJsonValue("subMaterialIndex", m_nSubMaterialIndex);
    SetJsonValue("subMaterialCount", m_nSubMaterialCount);
    return m_JsonObject;
}

JsonPtr ND_UpgradeNormal::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("upgradeNormalIndex", m_nUpgradeNormalIndex);
    return m_JsonObject;
}

JsonPtr ND_UpgradeSpecial::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("upgradeSpecialtIndex", m_nUpgradeSpecialIndex);
    return m_JsonObject;
}

JsonPtr ND_WelcomeBonusReward::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("pickRewardDay", m_nPickRewardDay);
    return m_JsonObject;
}

JsonPtr ND_PatrolQuickReward::JsonEncode() {
    ND_LoginId::JsonEncode();
    // The cast sends the enumerator's number, so renumbering the enum changes what the server
    // receives.
    SetJsonValue("rewardType", static_cast<int32_t>(m_eRewardType));
    return m_JsonObject;
}

JsonPtr ND_TrialsMainStageReward::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("trialsMainStageIdx", m_nTrialsMainStageIdx);
    return m_JsonObject;
}

JsonPtr ND_MissionReward::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("missionType", static_cast<int32_t>(m_eMissionType));
    SetJsonValue("rewardDay", m_nRewardDay);
    return m_JsonObject;
}

JsonPtr ND_MissionPointReward::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("missionType", static_cast<int32_t>(m_eMissionType));
    SetJsonValue("missionPointRewardIndex", m_nMissionPointRewardIndex);
    return m_JsonObject;
}

JsonPtr ND_MembershipDailyReawrd::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("membershipIdx", m_nMembershipIdx);
    return m_JsonObject;
}

JsonPtr ND_GrowthFundReward::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("indexReward", m_nIndexReward);
    return m_JsonObject;
}
