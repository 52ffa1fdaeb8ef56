#pragma once
// An AI file: the phases of one kind of monster during one spawn, each
// entered on a condition and holding acts that run one after another (an
// animation, an optional path, an optional boss script, timed bullet
// patterns). Read-only at run time and shared by every monster that uses it.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Script/Game/Level/StageInfo.h"
#include "framework/core/SerializerJson.h"
#include "platform/Math.h"

enum class PhaseConditionType : int32_t { PCT_None = 0, PCT_Spawn = 1, PCT_TimeAttack = 2, PCT_Dead = 3 };
enum class AIActType : int32_t {
    AIAT_Wait = 0,
    AIAT_Spawn = 1,
    AIAT_Normal = 2,
    AIAT_Repeat = 3,
    AIAT_Summon = 4,
    AIAT_Dead = 5,
};
enum class AIBossScriptType : int32_t {
    ABST_None = 0,
    ABST_BattleStartMove = 1,
    ABST_IdleMoving = 2,
    ABST_LeftRightMove = 3,
    ABST_LeftRightMoveTarget = 4,
    ABST_CenterMove = 5,
    ABST_FreeMove = 6,
    ABST_Summon = 7,
};

class BulletAttackInfo;

// Records of the file are read, never written back: encoding yields the object read.
class AIRecord : public SerializerJson {
public:
    JsonPtr JsonEncode() override { return m_JsonObject; }
};

class AIBulletInfo : public AIRecord {
public:
    // Seconds after the act's attack starts (before the act-speed bonus).
    float m_fFireTime = 0;
    eng::Vector2 m_vOffsetPos;
    std::string m_strBulletInfoFileName;
    // Aimed at the player unit.
    bool m_bTarget = false;
    // The pattern the entry names, looked up at its first fire and kept while the record lives
    // (a record is read once and then only read; every act of every monster that holds it fires
    // the same pattern). Null until then, and again after a decode.
    mutable std::shared_ptr<BulletAttackInfo> m_pattern;

    void JsonDecode() override;
};

class AIBossScriptInfo : public AIRecord {
public:
    float m_fMoveTimeMin = 0.5f;
    float m_fMoveTimeMax = 0.7f;
    // Every move is linear; not read from the file.
    int32_t m_eEasyType = 0;

    virtual AIBossScriptType GetAIBossScriptType() const = 0;
    void JsonDecode() override;

    // The kind named by the object's "script"; none for anything else.
    static AIBossScriptType GetJsonAIBossScriptType(const JsonValue* script);
};

class AIBossScriptInfoBattleStartMove : public AIBossScriptInfo {
public:
    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_BattleStartMove; }
};

class AIBossScriptInfoIdleMoving : public AIBossScriptInfo {
public:
    float m_fRadius = 0.1f;
    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_IdleMoving; }
    void JsonDecode() override;
};

class AIBossScriptInfoLeftRightMove : public AIBossScriptInfo {
public:
    float m_fLeftDistance = -2;
    float m_fRightDistance = 2;
    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_LeftRightMove; }
    void JsonDecode() override;
};

class AIBossScriptInfoLeftRightMoveTarget : public AIBossScriptInfo {
public:
    float m_fMoveSpeed = 0;
    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_LeftRightMoveTarget; }
    void JsonDecode() override;
};

class AIBossScriptInfoCenterMove : public AIBossScriptInfo {
public:
    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_CenterMove; }
};

class AIBossScriptInfoFreeMove : public AIBossScriptInfo {
public:
    float m_fMoveHeight = 0.1f;
    bool m_bTargetTracking = false;
    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_FreeMove; }
    void JsonDecode() override;
};

class AIBossScriptInfoSummon : public AIBossScriptInfo {
public:
    bool m_bSummonEndDone = false;
    // Numbered from 1 in array order.
    std::vector<SpawnInfo> m_listSpawnInfo;
    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_Summon; }
    void JsonDecode() override;
};

class AIActInfo : public AIRecord {
public:
    std::string m_strAniParam;
    int32_t m_nAniValue = 0;
    float m_fAniValue = 0;
    bool m_bAniValue = false;
    // Null when the act has none (or names an unknown script).
    std::shared_ptr<AIBossScriptInfo> m_AIBossScriptInfo;
    // "" for none.
    std::string m_strPathFileName;
    float m_fBulletLoopWaitTime = 0;
    bool m_bBulletLoop = false;
    bool m_bBulletAttackEventUse = false;
    std::vector<AIBulletInfo> m_listBulletInfo;

    virtual AIActType GetAIActType() const = 0;
    void JsonDecode() override;

    // The kind the "actType" text names; normal for anything else.
    static AIActType GetJsonActType(const JsonValue* actType);
    static std::shared_ptr<AIActInfo> CreateAIActInfo(AIActType type);
    static std::shared_ptr<AIBossScriptInfo> CreateAIBossScriptInfo(AIBossScriptType type);
};

class AIActWaitInfo : public AIActInfo {
public:
    float m_fWaitTime = 0;
    AIActType GetAIActType() const override { return AIActType::AIAT_Wait; }
    void JsonDecode() override;
};

class AIActSpawnInfo : public AIActInfo {
public:
    AIActType GetAIActType() const override { return AIActType::AIAT_Spawn; }
};

class AIActNormalInfo : public AIActInfo {
public:
    AIActType GetAIActType() const override { return AIActType::AIAT_Normal; }
};

class AIActRepeatInfo : public AIActInfo {
public:
    std::string m_strAniAgainParam;
    AIActType GetAIActType() const override { return AIActType::AIAT_Repeat; }
    void JsonDecode() override;
};

class AIActSummonInfo : public AIActInfo {
public:
    AIActType GetAIActType() const override { return AIActType::AIAT_Summon; }
};

class AIActDeadInfo : public AIActInfo {
public:
    AIActType GetAIActType() const override { return AIActType::AIAT_Dead; }
};

class AIPhaseInfo : public AIRecord {
public:
    PhaseConditionType m_eConditionType = PhaseConditionType::PCT_None;
    int32_t m_nConditionValue = 0;
    std::string m_strPhaseUnitAnimation;
    std::string m_strPhaseUnitEffect;
    // Read only for a "time_attack" phase.
    float m_fMinRandomTime = 0;
    float m_fMaxRandomTime = 0;
    bool m_bHitable = true;
    bool m_bBodyAttackable = false;
    std::vector<std::shared_ptr<AIActInfo>> m_listAIActInfo;

    static PhaseConditionType ToConditionType(const std::string& text);
    void JsonDecode() override;
};

class AIInfo : public AIRecord {
public:
    static constexpr const char* kFolder = "Info/AI/";

    std::vector<std::shared_ptr<AIPhaseInfo>> m_listAIPhaseInfo;

    void JsonDecode() override;

    // Adds every path name the file's acts use (empty names too) and, per
    // bullet pattern, the largest number of entries one act gives it.
    void GetPreLoadingData(std::set<std::string>& pathNames, std::map<std::string, int>& bulletUses) const;
};
