/*
 * Decodes a stage file into zones, spawns, bonus zones and speed blocks, and looks zones up by
 * number. StageInfo::JsonDecode drives it: it clears the old stage, reads the start and end
 * speeds, lets each zone decode its own speed block and spawns, cuts the zones to an unbroken run
 * from 1, then reads the bonus zones. The loaded flag is set last, so Levelnfo can tell a whole
 * read from one that stopped.
 */
#include "Script/Game/Level/StageInfo.h"

#include "platform/Log.h"

void StageSpeedBlock::ReadFrom(const JsonPtr& parent, const std::string& key) {
    // Reset is virtual, so the derived block's fade times go back to 0 too.
    Reset();
    JsonPtr block = GetJsonObjectValue(parent, key);
    if (!block || !block->is_object()) return;
    // An object without members still makes the block active.
    m_bActive = true;
    StartJsonDecode(block);
}

void StageStartSpeedInfo::JsonDecode() {
    GetJsonValue("speedMul", m_fSpeedMul);
    GetJsonValue("speedFadeOut", m_fSpeedFadeOut);
}

void StageEndSpeedInfo::JsonDecode() {
    GetJsonValue("speedMul", m_fSpeedMul);
    GetJsonValue("speedFadeIn", m_fSpeedFadeIn);
}

void StageSpeedInfo::JsonDecode() {
    GetJsonValue("speedMul", m_fSpeedMul);
    GetJsonValue("speedFadeIn", m_fSpeedFadeIn);
    GetJsonValue("speedFadeOut", m_fSpeedFadeOut);
}

void SpawnInfo::JsonDecode() {
    GetJsonValue("spawnTime", m_fSpawnTime);
    GetJsonValue("indexMonster", m_nMonsterIndex);
    GetJsonValue("monsterScale", m_fMonsterScale);
    GetJsonValue("rowCount", m_nRowCount);
    GetJsonValue("rowInterval", m_fRowInterval);
    GetJsonValue("monsterCount", m_nMonsterCount);
    GetJsonValue("moveInterval", m_fMoveInterval);
    GetJsonValue("looping", m_bLooping);
    GetJsonValue("loopingStartDelay", m_fLoopingStartDelay);
    GetJsonValue("ai", m_strAIFileName);
    GetJsonValue("pos_x", m_vPos.x);
    GetJsonValue("pos_y", m_vPos.y);
    GetJsonValue("caution", m_bCaution);
    GetJsonValue("redLine", m_bRedLine);
    // 0 or -2 becomes 1; the monster count has no such floor and may stay 0.
    if (m_nRowCount <= 0) m_nRowCount = 1;
}

void BonusZoneInfo::JsonDecode() { GetJsonValue("zoneIndexAfter", m_nIndexAfter); }

ZoneInfo::ZoneType ZoneInfo::ToZoneType(const std::string& text) {
    return text == "boss" ? ZoneType::ZT_Boss : ZoneType::ZT_Normal;
}

void ZoneInfo::JsonDecode() {
    std::string type;
    GetJsonValue("zoneType", type);
    m_eType = ToZoneType(type);
    GetJsonValue("zoneIndex", m_nIndex);
    m_StageSpeedInfo.ReadFrom(m_JsonObject, "stageSpeedInfo");
    m_listSpawnInfo.clear();
    JsonPtr spawns = GetJsonArrayValue("spawnInfo");
    if (!spawns || !spawns->is_array()) return;
    m_listSpawnInfo.reserve(spawns->size());
    for (const JsonValue& element : *spawns) {
        SpawnInfo& spawn = m_listSpawnInfo.emplace_back();
        // The size already counts this entry, so the first spawn gets 1.
        spawn.m_nIndex = static_cast<int32_t>(m_listSpawnInfo.size());
        spawn.StartJsonDecode(ShareJsonPart(spawns, element));
    }
}

const ZoneInfo* StageInfo::GetZoneInfo(int32_t zoneIndex) const {
    auto found = m_dicZoneInfo.find(zoneIndex);
    // Points into the map: valid until the next Clear or decode.
    return found == m_dicZoneInfo.end() ? nullptr : &found->second;
}

const BonusZoneInfo* StageInfo::GetBonusZoneInfo(int32_t zoneIndex) const {
    for (const BonusZoneInfo& bonus : m_listBonusZoneInfo)
        if (bonus.m_nIndexAfter == zoneIndex) return &bonus;
    return nullptr;
}

void StageInfo::Clear() {
    m_dicZoneInfo.clear();
    m_listBonusZoneInfo.clear();
    // Called for its reset alone: without a parent there is no block to read.
    m_StageSpeedInfoStart.ReadFrom(nullptr, "");
    m_StageSpeedInfoEnd.ReadFrom(nullptr, "");
    m_bLoaded = false;
}

void StageInfo::JsonDecode() {
    Clear();
    m_StageSpeedInfoStart.ReadFrom(m_JsonObject, "stageStartSpeedInfo");
    m_StageSpeedInfoEnd.ReadFrom(m_JsonObject, "stageEndSpeedInfo");

    if (JsonPtr zones = GetJsonArrayValue("zoneInfo"); zones && zones->is_array()) {
        for (const JsonValue& element : *zones) {
            ZoneInfo zone;
            zone.StartJsonDecode(ShareJsonPart(zones, element));
            const int32_t number = zone.m_nIndex;
            // The first zone in file order keeps a number; later ones are dropped and do not count
            // below.
            if (m_dicZoneInfo.count(number)) {
                eng::Log::Error("Zone Load Error : They have the same zone index. (" + std::to_string(number) + ")");
                continue;
            }
            m_dicZoneInfo.emplace(number, std::move(zone));
        }
    }
    // Zones 1, 2 and 4 give a run of 2 against a count of 3, so zone 4 goes. Zones 2 and 3 give a
    // run of 0 and none stays. An empty list gives 0 for both and passes without an error.
    int32_t run = 0;
    while (m_dicZoneInfo.count(run + 1)) ++run;
    if (run != GetMaxZoneCount()) {
        eng::Log::Error("Zone Load Error : the zones are not numbered 1 to " + std::to_string(GetMaxZoneCount()) +
                        " without gaps; the stage ends after zone " + std::to_string(run) + ".");
        std::erase_if(m_dicZoneInfo, [run](const auto& entry) { return entry.first < 1 || entry.first > run; });
    }

    if (JsonPtr bonuses = GetJsonArrayValue("bonusZoneInfo"); bonuses && bonuses->is_array()) {
        for (const JsonValue& element : *bonuses)
            m_listBonusZoneInfo.emplace_back().StartJsonDecode(ShareJsonPart(bonuses, element));
    }
    m_bLoaded = true;
}
