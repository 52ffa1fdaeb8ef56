#pragma once
// Request records of the account, start-up and information requests.
// Keys beyond the base are written in the order below; values that come from
// the platform or the player model are read when the body is encoded.

#include <cstdint>
#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Network/ND_BaseInfo.h"

// "duid": the player model's device id.
class ND_TesterUserCheck final : public ND_Packet<NPDT::NPDT_TesterUserCheck, ND_BaseInfo, "auth/admin_user_check"> {
public:
    JsonPtr JsonEncode() override;
};

class ND_GetServerTime final : public ND_Packet<NPDT::NPDT_GetServerTime, ND_BaseInfo, "app/time"> {};
class ND_GetGameInfo final : public ND_Packet<NPDT::NPDT_GetGameInfo, ND_BaseInfo, "info/gameInfo"> {};

class ND_Login final : public ND_Packet<NPDT::NPDT_Login, ND_BaseInfo, "auth/login"> {
public:
    // "authProvider", "loginId", "firebaseIdToken", "duid", "deviceModel",
    // "deviceType", "osVersion", "country", "nickname".
    JsonPtr JsonEncode() override;

    int32_t m_nAuthProvider = 0;  // the identity service's provider bit set
    std::string m_strLoginId;
    std::string m_strFirebaseIdToken;
    std::string m_strDeviceUID;
    std::string m_strCountry;
    std::string m_strNickname;
};

// The account check: {"duid"} and nothing else, not even the token.
class ND_UserCheck final : public ND_Packet<NPDT::NPDT_UserCheck, ND_BaseInfo, "auth/user_check"> {
public:
    JsonPtr JsonEncode() override;
    std::string m_strDeviceUID;
};

class ND_UserAccountLevel final : public ND_Packet<NPDT::NPDT_UserAccountLevel, ND_LoginId, "auth/level_check"> {};
class ND_ItemEnergyCharge final : public ND_Packet<NPDT::NPDT_ItemEnergyCharge, ND_LoginId, "item/energyCharge"> {};

class ND_TutorialComplete final : public ND_Packet<NPDT::NPDT_TutorialComplete, ND_LoginId, "tutorial/complete"> {
public:
    JsonPtr JsonEncode() override;  // "tutorialType"
    tamrelData::CommDefine::TutorialType m_eTutorialType{};
};

class ND_TutorialUnlcokContents final
    : public ND_Packet<NPDT::NPDT_TutorialUnlockContents, ND_LoginId, "tutorial/unlock_contents"> {
public:
    JsonPtr JsonEncode() override;  // "unlockContentsType"
    tamrelData::CommDefine::UnlockContentsType m_eUnlockContentsType{};
};

class ND_TutorialGamePlay final : public ND_Packet<NPDT::NPDT_TutorialGamePlay, ND_LoginId, "tutorial/game_play"> {
public:
    JsonPtr JsonEncode() override;  // "atk", "hp"
    int32_t m_nAtk = 0;
    int32_t m_nHp = 0;
};

class ND_TutorialShopBuyItem final
    : public ND_Packet<NPDT::NPDT_TutorialShopBuyItem, ND_LoginId, "tutorial/shop_buy_item"> {
public:
    JsonPtr JsonEncode() override;  // "shopIndex", "shopMarketType"
    int32_t m_nShopIndex = 0;
    int32_t m_nShopMarketType = 0;
};

class ND_TutorialPatrolGet final : public ND_Packet<NPDT::NPDT_TutorialPatrolGet, ND_LoginId, "tutorial/patrol/get"> {};
class ND_TutorialPatrolComplete final
    : public ND_Packet<NPDT::NPDT_TutorialPatrolComplete, ND_LoginId, "tutorial/patrol/complete"> {};

class ND_RateUsOpen final : public ND_Packet<NPDT::NPDT_RateUsOpen, ND_LoginId, "rate_us/open"> {
public:
    JsonPtr JsonEncode() override;  // "rateUsOpen"
    tamrelData::CommDefine::RateUsOpenType m_eRateUsOpen{};
};

class ND_RateUsDone final : public ND_Packet<NPDT::NPDT_RateUsDone, ND_LoginId, "rate_us/done"> {};

class ND_ChangeUserNickname final
    : public ND_Packet<NPDT::NPDT_ChangeUserNickname, ND_LoginId, "auth/change/nickname"> {
public:
    JsonPtr JsonEncode() override;  // "changeNickname"
    std::string m_strChangeNickname;
};

class ND_ChangeUserProfile final : public ND_Packet<NPDT::NPDT_ChangeUserProfile, ND_LoginId, "auth/change/profile"> {
public:
    JsonPtr JsonEncode() override;  // "indexProfile"
    int32_t m_nIndexProfile = 0;
};

class ND_NoticeInfo final : public ND_Packet<NPDT::NPDT_GetNoticeInfo, ND_LoginId, "notice/list"> {};
