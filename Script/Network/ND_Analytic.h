#pragma once
// The analytics events. Each is a request record on ND_LoginId, so its body
// starts with "accessToken" (always "" for this client), "appVersion" and
// "loginId", followed by the event's own keys in the order written below.
// Records are pooled per type; the senders of WebNetworkAnalytic overwrite
// every field and empty the lists before filling them.

#include <cstdint>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Data/NamedEnum.h"
#include "Script/Data/UnderMenuType.h"
#include "Script/Network/ND_BaseInfo.h"
#include "Script/Network/ND_Battle.h"

TAMREL_DATA_ENUM(NetworkPacketDataAnalyticType, int32_t, NPDT_AE_ClientEnter = 90000, NPDT_AE_ClientTutorial = 90001,
                 NPDT_AE_ClientVideoAd = 90002, NPDT_AE_ClientUpgradeSkill = 90003,
                 NPDT_AE_ClientSelectBonusZone = 90004, NPDT_AE_ClientShuffleSkill = 90005)

// An event's type, its type's name and its path.
template <NetworkPacketDataAnalyticType Type, NetworkUrl Url>
class AE_Packet : public ND_LoginId {
public:
    static constexpr int kType = static_cast<int>(Type);
    int GetNetworkDataType() const override { return kType; }
    std::string GetNetworkDataTypeString() const override { return std::string(EnumToName(Type)); }
    std::string GetNetworkUrl() const override { return Url.text; }
};

// A lobby tab button was pressed: the tab shown and the button's tab.
class AE_ClientEnter final : public AE_Packet<NetworkPacketDataAnalyticType::NPDT_AE_ClientEnter, "ae/client_enter"> {
public:
    JsonPtr JsonEncode() override;
    UnderMenuType m_eLocation = UnderMenuType::UMT_Lobby;
    UnderMenuType m_eTargetLocation = UnderMenuType::UMT_Lobby;
};

// A tutorial step started: "TT_Shop_2" and its number over all tutorials.
class AE_ClientTutorial final
    : public AE_Packet<NetworkPacketDataAnalyticType::NPDT_AE_ClientTutorial, "ae/client_tutorial"> {
public:
    JsonPtr JsonEncode() override;
    std::string m_strTutorialId = "dlv5_tutorial_v1";
    std::string m_strTutorialName;
    int32_t m_nTutorialStep = 0;
};

class AE_ClientVideoAd final
    : public AE_Packet<NetworkPacketDataAnalyticType::NPDT_AE_ClientVideoAd, "ae/client_video_ad"> {
public:
    JsonPtr JsonEncode() override;
    std::string m_strType;
    std::string m_strProvider;
    std::string m_strPlacement;
    double m_dRevenue = 0;
    std::string m_strContextId;
};

// A skill chosen in a run (or a league start skill).
class AE_ClientUpgradeSkill final
    : public AE_Packet<NetworkPacketDataAnalyticType::NPDT_AE_ClientUpgradeSkill, "ae/client_upgrade_skill"> {
public:
    JsonPtr JsonEncode() override;
    int32_t m_nGameModeType = 0;
    int32_t m_nStageNumber = 0;
    int32_t m_nZoneNumber = 0;
    int32_t m_nLevel = 0;
    int32_t m_nSelectedSkillIndex = 0;
    int32_t m_nShuffleCount = 0;
    int32_t m_nChampionId = 0;
    bool m_bVideoAd = false;
    bool m_bDoubleUp = false;
    std::vector<int32_t> m_listSelectableSkill;
    std::vector<ND_GameResultActiveSkill> m_listActiveSkill;
    std::vector<int32_t> m_listRecommendSkillIndex;
    bool m_bRecommendSkill = false;
};

// One offered bonus of a bonus zone: {"bonus", "quantity"}.
class ND_SelectBonusList : public SerializerJson {
public:
    JsonPtr JsonEncode() override;
    void JsonDecode() override {}
    std::string m_strItemKind;
    int32_t m_nItemCount = 0;
};

class AE_ClientSelectBonusZone final
    : public AE_Packet<NetworkPacketDataAnalyticType::NPDT_AE_ClientSelectBonusZone, "ae/client_select_bonus_zone"> {
public:
    JsonPtr JsonEncode() override;
    int32_t m_nGameModeType = 0;
    int32_t m_nStageNumber = 0;
    std::string m_strItemKind;
    int32_t m_nItemCount = 0;
    int32_t m_nAdMultiplier = 0;
    std::vector<ND_SelectBonusList> m_listBonusList;
};

// A skill offer shuffled. Its keys are camel-case, unlike the other events.
class AE_ClientShuffleSkill final
    : public AE_Packet<NetworkPacketDataAnalyticType::NPDT_AE_ClientShuffleSkill, "ae/client_shuffle_skill"> {
public:
    JsonPtr JsonEncode() override;
    int32_t m_nGameModeType = 0;
    // Kept from the sender; the body has no key for it.
    int32_t m_nChampionId = 0;
    int32_t m_nStageNumber = 0;
    int32_t m_nZoneNumber = 0;
    int32_t m_nLevel = 0;
    int32_t m_nUseContent = 0;
    int32_t m_nPay = 0;
    std::vector<int32_t> m_listSelectableSkill;
    std::vector<ND_GameResultActiveSkill> m_listActiveSkill;
    std::vector<int32_t> m_listShuffledSkill;
    std::vector<int32_t> m_listRecommendSkillIndex;
};
