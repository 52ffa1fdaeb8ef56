/*
 * Decodes the tree of AI records from JSON and gathers what it needs loaded. Decoding runs from
 * the file to its phases, from each phase to its acts, and from each act to its boss script and
 * bullets, every parent handing its child the matching JSON part through StartJsonDecode. For acts
 * and boss scripts the text naming the kind is read first, because it decides which class is built
 * to receive the fields. Lists are cleared before they are filled, so decoding again replaces
 * their entries. GetPreLoadingData walks the finished tree.
 */
#include "Script/Game/AI/AIInfo.h"

#include "platform/Log.h"

namespace {

// Fills a vector from a JSON array, leaving it empty when the list is missing or not an array.
// Each element is added before fill runs, so fill can use the vector's size as a number counted
// from 1.
template <class T, class Fill>
void ReadList(const JsonPtr& list, std::vector<T>& out, Fill fill) {
    out.clear();
    if (!list || !list->is_array()) return;
    out.reserve(list->size());
    for (const JsonValue& element : *list) fill(out.emplace_back(), SerializerJson::ShareJsonPart(list, element));
}

}  // namespace

void AIBulletInfo::JsonDecode() {
    GetJsonValue("fireTime", m_fFireTime);
    GetJsonValue("pos_x", m_vOffsetPos.x);
    GetJsonValue("pos_y", m_vOffsetPos.y);
    GetJsonValue("bullet", m_strBulletInfoFileName);
    GetJsonValue("target", m_bTarget);
    // The cached pattern belongs to the name read earlier, so it is dropped and the next lookup
    // uses the current name.
    m_pattern.reset();
}

// ---- boss scripts ---------------------------------------------------------------------

AIBossScriptType AIBossScriptInfo::GetJsonAIBossScriptType(const JsonValue* script) {
    std::string name;
    GetJsonValue(script, "script", name);
    static const std::pair<const char*, AIBossScriptType> kNames[] = {
        {"battle_start_move", AIBossScriptType::ABST_BattleStartMove},
        {"idle_moving", AIBossScriptType::ABST_IdleMoving},
        {"left_right_move", AIBossScriptType::ABST_LeftRightMove},
        {"left_right_move_target", AIBossScriptType::ABST_LeftRightMoveTarget},
        {"center_move", AIBossScriptType::ABST_CenterMove},
        {"free_move", AIBossScriptType::ABST_FreeMove},
        {"summon", AIBossScriptType::ABST_Summon},
    };
    // The whole text must match, case included: "summon" gives ABST_Summon, "Summon" gives none.
    // None makes CreateAIBossScriptInfo return null, and the act then has no script.
    for (const auto& [text, type] : kNames)
        if (name == text) return type;
    return AIBossScriptType::ABST_None;
}

// The derived decodes call this first so that every script reads its move times. The battle start
// and center moves add no fields and use it as it is.
void AIBossScriptInfo::JsonDecode() {
    GetJsonValue("move_time_min", m_fMoveTimeMin);
    GetJsonValue("move_time_max", m_fMoveTimeMax);
}

void AIBossScriptInfoIdleMoving::JsonDecode() {
    AIBossScriptInfo::JsonDecode();
    GetJsonValue("radius", m_fRadius);
}

void AIBossScriptInfoLeftRightMove::JsonDecode() {
    AIBossScriptInfo::JsonDecode();
    GetJsonValue("left_dist", m_fLeftDistance);
    GetJsonValue("right_dist", m_fRightDistance);
}

void AIBossScriptInfoLeftRightMoveTarget::JsonDecode() {
    AIBossScriptInfo::JsonDecode();
    GetJsonValue("move_speed", m_fMoveSpeed);
}

void AIBossScriptInfoFreeMove::JsonDecode() {
    AIBossScriptInfo::JsonDecode();
    GetJsonValue("move_height", m_fMoveHeight);
    GetJsonValue("target_tracking", m_bTargetTracking);
}

void AIBossScriptInfoSummon::JsonDecode() {
    AIBossScriptInfo::JsonDecode();
    GetJsonValue("summonEndDone", m_bSummonEndDone);
    ReadList(GetJsonArrayValue("spawnInfo"), m_listSpawnInfo, [this](SpawnInfo& spawn, const JsonPtr& element) {
        // The new entry is already counted in the size, so three entries get 1, 2 and 3.
        spawn.m_nIndex = static_cast<int32_t>(m_listSpawnInfo.size());
        spawn.StartJsonDecode(element);
    });
}

// ---- acts -----------------------------------------------------------------------------

AIActType AIActInfo::GetJsonActType(const JsonValue* actType) {
    std::string name;
    // A missing or non-string value leaves the name empty, which falls through to normal.
    if (actType) name = actType->is_string() ? actType->get<std::string>() : "";
    if (name == "wait") return AIActType::AIAT_Wait;
    if (name == "spawn") return AIActType::AIAT_Spawn;
    if (name == "repeat") return AIActType::AIAT_Repeat;
    if (name == "summon") return AIActType::AIAT_Summon;
    if (name == "dead") return AIActType::AIAT_Dead;
    return AIActType::AIAT_Normal;
}

// Never returns null, and AIPhaseInfo::JsonDecode relies on that by using the result unchecked. A
// new act kind needs a case here and in GetJsonActType, or it is built as a normal act.
std::shared_ptr<AIActInfo> AIActInfo::CreateAIActInfo(AIActType type) {
    switch (type) {
        case AIActType::AIAT_Wait: return std::make_shared<AIActWaitInfo>();
        case AIActType::AIAT_Spawn: return std::make_shared<AIActSpawnInfo>();
        case AIActType::AIAT_Repeat: return std::make_shared<AIActRepeatInfo>();
        case AIActType::AIAT_Summon: return std::make_shared<AIActSummonInfo>();
        case AIActType::AIAT_Dead: return std::make_shared<AIActDeadInfo>();
        default: return std::make_shared<AIActNormalInfo>();
    }
}

// Unlike the act factory this can return null, so the caller tests the result before decoding.
std::shared_ptr<AIBossScriptInfo> AIActInfo::CreateAIBossScriptInfo(AIBossScriptType type) {
    switch (type) {
        case AIBossScriptType::ABST_BattleStartMove: return std::make_shared<AIBossScriptInfoBattleStartMove>();
        case AIBossScriptType::ABST_IdleMoving: return std::make_shared<AIBossScriptInfoIdleMoving>();
        case AIBossScriptType::ABST_LeftRightMove: return std::make_shared<AIBossScriptInfoLeftRightMove>();
        case AIBossScriptType::ABST_LeftRightMoveTarget: return std::make_shared<AIBossScriptInfoLeftRightMoveTarget>();
        case AIBossScriptType::ABST_CenterMove: return std::make_shared<AIBossScriptInfoCenterMove>();
        case AIBossScriptType::ABST_FreeMove: return std::make_shared<AIBossScriptInfoFreeMove>();
        case AIBossScriptType::ABST_Summon: return std::make_shared<AIBossScriptInfoSummon>();
        default: return nullptr;
    }
}

void AIActInfo::JsonDecode() {
    GetJsonValue("aniParam", m_strAniParam);
    GetJsonValue("aniIntValue", m_nAniValue);
    GetJsonValue("aniFloatValue", m_fAniValue);
    GetJsonValue("aniBoolValue", m_bAniValue);
    // Reset first, so decoding again without a usable script does not keep the old one.
    m_AIBossScriptInfo.reset();
    if (JsonPtr script = GetJsonObjectValue("bossScript"); script && script->is_object()) {
        m_AIBossScriptInfo = CreateAIBossScriptInfo(AIBossScriptInfo::GetJsonAIBossScriptType(script.get()));
        if (m_AIBossScriptInfo) m_AIBossScriptInfo->StartJsonDecode(script);
    }
    GetJsonValue("path", m_strPathFileName);
    GetJsonValue("bulletLoopWaitTime", m_fBulletLoopWaitTime);
    GetJsonValue("bulletLoop", m_bBulletLoop);
    GetJsonValue("bulletAttackEventUse", m_bBulletAttackEventUse);
    ReadList(GetJsonArrayValue("bullets"), m_listBulletInfo,
             [](AIBulletInfo& bullet, const JsonPtr& element) { bullet.StartJsonDecode(element); });
}

// The base decode reads the fields shared by all acts; without that call a wait act would lose its
// animation, path and bullets.
void AIActWaitInfo::JsonDecode() {
    AIActInfo::JsonDecode();
    GetJsonValue("waitTime", m_fWaitTime);
}

void AIActRepeatInfo::JsonDecode() {
    AIActInfo::JsonDecode();
    GetJsonValue("aniAgainParam", m_strAniAgainParam);
}

// ---- phases and the file --------------------------------------------------------------

PhaseConditionType AIPhaseInfo::ToConditionType(const std::string& text) {
    if (text == "spawn") return PhaseConditionType::PCT_Spawn;
    if (text == "time_attack") return PhaseConditionType::PCT_TimeAttack;
    if (text == "dead") return PhaseConditionType::PCT_Dead;
    return PhaseConditionType::PCT_None;
}

void AIPhaseInfo::JsonDecode() {
    std::string condition;
    GetJsonValue("condition", condition);
    m_eConditionType = ToConditionType(condition);
    GetJsonValue("conditionValue", m_nConditionValue);
    GetJsonValue("phaseUnitAnimation", m_strPhaseUnitAnimation);
    GetJsonValue("phaseUnitEffect", m_strPhaseUnitEffect);
    // Depends on the condition decoded above, so this test must stay after it.
    if (m_eConditionType == PhaseConditionType::PCT_TimeAttack) {
        GetJsonValue("minRadomTime", m_fMinRandomTime);
        GetJsonValue("maxRadomTime", m_fMaxRandomTime);
    }
    GetJsonValue("hitable", m_bHitable);
    GetJsonValue("bodyAttackable", m_bBodyAttackable);
    // Cleared before the early return, so a phase without acts ends up with an empty list. For a
    // dead phase that matters: AIControl::OnUnitDead then returns false.
    m_listAIActInfo.clear();
    JsonPtr acts = GetJsonArrayValue("acts");
    if (!acts || !acts->is_array()) return;
    for (const JsonValue& element : *acts) {
        // The key is checked before it is read because operator[] on a const JSON object must not
        // be given a missing key. An element that is not an object still becomes a normal act.
        const JsonValue* type = element.is_object() && element.contains("actType") ? &element["actType"] : nullptr;
        std::shared_ptr<AIActInfo> act = AIActInfo::CreateAIActInfo(AIActInfo::GetJsonActType(type));
        act->StartJsonDecode(ShareJsonPart(acts, element));
        m_listAIActInfo.push_back(std::move(act));
    }
}

void AIInfo::JsonDecode() {
    m_listAIPhaseInfo.clear();
    JsonPtr phases = GetJsonArrayValue("phase");
    if (!phases || !phases->is_array()) return;
    // Array order is kept and matters: AIControl takes the first phase that fits when it searches
    // by kind or tests conditions.
    for (const JsonValue& element : *phases) {
        auto phase = std::make_shared<AIPhaseInfo>();
        phase->StartJsonDecode(ShareJsonPart(phases, element));
        m_listAIPhaseInfo.push_back(std::move(phase));
    }
}

// Merges into the caller's containers, so results from several files can build up in them. If one
// act lists a pattern three times and another twice, a stored 1 becomes 3 and a stored 5 stays 5.
void AIInfo::GetPreLoadingData(std::set<std::string>& pathNames, std::map<std::string, int>& bulletUses) const {
    for (const auto& phase : m_listAIPhaseInfo) {
        for (const auto& act : phase->m_listAIActInfo) {
            pathNames.insert(act->m_strPathFileName);
            // Counted afresh for each act, so that uses in different acts are compared and not
            // added together.
            std::map<std::string, int> mine;
            for (const AIBulletInfo& bullet : act->m_listBulletInfo) {
                // An entry without a name is logged and left out, and the act's other bullets are
                // still counted.
                if (bullet.m_strBulletInfoFileName.empty()) {
                    eng::Log::Error("Bullet Info File Name NULL Error");
                    continue;
                }
                ++mine[bullet.m_strBulletInfoFileName];
            }
            for (const auto& [name, count] : mine) {
                // A name not seen before starts at 0 here, and since each count is at least 1 it
                // is always stored.
                int& shared = bulletUses[name];
                if (count > shared) shared = count;
            }
        }
    }
}
