/*
 * Decodes the account, the account level-ups and the lobby notices from server replies. The
 * player's own record accepts its keys either nested under "user" or at the top level, then adds
 * its private fields to the shared ones. Level-up entries are built while the player model merges
 * the same elements, so that step also changes the player.
 */
#include "Script/Info/GDUserInfo.h"

#include "Script/Info/IGDPlayerModel.h"

void GDUserInfo::JsonDecode() {
    GetJsonValue("loginId", m_LoginId);
    GetJsonValue("puid", m_PUID);
    GetJsonValue("nickname", m_strNickname);
    GetJsonValue("country", m_strCountry);
    GetJsonValue("nicknameChangeCount", m_nNicknameChangeCount);
    GetJsonValue("noticeReadId", m_nNoticeReadId);
    int32_t level = 0;
    // Set only when the key is present, so a partial reply does not overwrite the level with the
    // local 0.
    if (GetJsonValue("level", level)) m_Level.SetOrgValue(level);
    uint32_t exp = 0;
    if (GetJsonValue("exp", exp)) m_Exp.SetOrgValue(exp);
}

// Both {"user":{"level":5}} and {"level":5} end with level 5, because the object itself is decoded
// when it has no "user".
bool GDMyInfo::StartJsonDecode(JsonPtr object) {
    if (JsonPtr user = GetJsonObjectValue(object, "user")) return GDUserInfo::StartJsonDecode(std::move(user));
    return GDUserInfo::StartJsonDecode(std::move(object));
}

void GDMyInfo::JsonDecode() {
    GDUserInfo::JsonDecode();
    GetJsonDate("energyNextChargeTime", m_dateEnergyChargeTime);
    GetJsonValue("tutorial", m_nTutorial);
    GetJsonValue("unlockContents", m_nUnlockContents);
    GetJsonValue("rateUs", m_nRateUs);
    GetJsonValue("newUser", m_bNewUser);
}

// Elements are merged in array order, so later levels build on the player state left by earlier
// ones. The returned reference is to the member list, which the next call empties.
const std::vector<GDUserAccountLevelUpInfo>& GDUserAccountLevelUpInfoManager::SetInfo(const JsonPtr& data,
                                                                                      IGDPlayerModel* player) {
    m_listAccountLevelUpInfo.clear();
    JsonPtr array = SerializerJson::GetJsonArrayValue(data, "arrUserLevelUpItem");
    if (!array) return m_listAccountLevelUpInfo;
    for (const auto& part : *array) {
        JsonPtr element = SerializerJson::ShareJsonPart(array, part);
        GDUserAccountLevelUpInfo entry;
        entry.Decode(element);
        // The merge's list is reused by the next element's merge: keep a copy.
        if (player && element->is_object()) entry.m_listChangeItemInfo = player->UpdateGameInfo(element);
        m_listAccountLevelUpInfo.push_back(std::move(entry));
    }
    return m_listAccountLevelUpInfo;
}

void GDNoticeInfo::JsonDecode() {
    m_eNoticeType = {};
    GetJsonValue("type", m_eNoticeType);
    GetJsonValue("noticeId", m_nNoticeId);
    GetJsonValue("version", m_strAppVersion);
    GetJsonValue("title", m_strTitle);
    GetJsonValue("contents", m_strContents);
    GetJsonValue("imageTitle", m_strTitleImage);
}

void GDNoticeInfoManager::JsonDecode() {
    GetJsonValue("userPopUp", m_bShowNotice);
    JsonPtr array = GetJsonArrayValue("arrNotice");
    // A missing array keeps the current notices, while an empty one clears them.
    if (!array) return;
    m_listNoticeInfo.clear();
    for (const auto& part : *array) {
        // Notices are made anew, so a title texture set on an old record is not carried over.
        auto notice = std::make_shared<GDNoticeInfo>();
        notice->Decode(ShareJsonPart(array, part));
        m_listNoticeInfo.push_back(std::move(notice));
    }
}
