#pragma once
// The player's account as the server sends it ("user"), the levels gained at
// an account level check with the items of each, and the lobby's notices.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Script/Common/Changer.h"
#include "Script/Data/CommDefine.h"
#include "Script/Info/GDItemInfo.h"
#include "Script/Info/GDRecord.h"

namespace eng {
class Texture;
}
class IGDPlayerModel;

class GDUserInfo : public GDRecord {
public:
    std::string GetRootPropety() override { return "user"; }
    void JsonDecode() override;

    std::string m_LoginId;
    std::string m_PUID;
    std::string m_strNickname;
    std::string m_strCountry;
    int32_t m_nNicknameChangeCount = 0;
    int32_t m_nNoticeReadId = 0;
    // Shown and latest values; the first value received sets both.
    Changer<int32_t> m_Level;
    Changer<uint32_t> m_Exp;
};

// The player's own record: reads "user" when the object has one, else the
// object itself (an account level-up element sets the level that way).
class GDMyInfo : public GDUserInfo {
public:
    using TutorialType = tamrelData::CommDefine::TutorialType;
    using UnlockContentsType = tamrelData::CommDefine::UnlockContentsType;
    using RateUsOpenType = tamrelData::CommDefine::RateUsOpenType;

    std::string GetRootPropety() override { return ""; }
    bool StartJsonDecode(JsonPtr object) override;
    void JsonDecode() override;

    bool IsTutorialComplete(TutorialType type) const { return IsServerBitSet(m_nTutorial, static_cast<int32_t>(type)); }
    bool IsUnlockContents(UnlockContentsType type) const {
        return IsServerBitSet(m_nUnlockContents, static_cast<int32_t>(type));
    }
    bool IsRateUs(RateUsOpenType type) const { return IsServerBitSet(m_nRateUs, static_cast<int32_t>(type)); }

    eng::DateTime m_dateEnergyChargeTime;
    int32_t m_nTutorial = 0;
    int32_t m_nUnlockContents = 0;
    int32_t m_nRateUs = 0;
    bool m_bNewUser = false;
};

// One level gained at an account level check, with its own copy of the items it gave.
class GDUserAccountLevelUpInfo : public GDRecord {
public:
    void JsonDecode() override { GetJsonValue("level", m_nLevel); }

    int32_t m_nLevel = 0;
    std::vector<ChangeItemInfo> m_listChangeItemInfo;
};

class GDUserAccountLevelUpInfoManager {
public:
    // The level check reply: the list is emptied, then each element of
    // "arrUserLevelUpItem" becomes an entry; the player model merges the
    // element itself (its "items" and its top-level user keys) and the entry
    // keeps a copy of that merge's change list. Without a player model the
    // entries carry no items.
    const std::vector<GDUserAccountLevelUpInfo>& SetInfo(const JsonPtr& data, IGDPlayerModel* player);
    const std::vector<GDUserAccountLevelUpInfo>& GetList() const { return m_listAccountLevelUpInfo; }

private:
    std::vector<GDUserAccountLevelUpInfo> m_listAccountLevelUpInfo;
};

class GDNoticeInfo : public GDRecord {
public:
    void JsonDecode() override;
    void SetTextureTitle(std::shared_ptr<eng::Texture> texture) { m_texTitle = std::move(texture); }

    tamrelData::CommDefine::NoticeType m_eNoticeType{};
    int32_t m_nNoticeId = 0;
    // The app version the notice refers to.
    std::string m_strAppVersion;
    std::string m_strTitle;
    std::string m_strContents;
    // The title image's reference, which the notice screen downloads into m_texTitle.
    std::string m_strTitleImage;
    std::shared_ptr<eng::Texture> m_texTitle;
};

class GDNoticeInfoManager : public GDRecord {
public:
    // "userPopUp" when present; "arrNotice", when present, replaces the list.
    void JsonDecode() override;
    void SetShowNotice(bool show) { m_bShowNotice = show; }
    bool IsShowNotice() const { return m_bShowNotice; }
    const std::vector<std::shared_ptr<GDNoticeInfo>>& GetNoticeInfoList() const { return m_listNoticeInfo; }

    std::vector<std::shared_ptr<GDNoticeInfo>> m_listNoticeInfo;
    bool m_bShowNotice = true;
};
