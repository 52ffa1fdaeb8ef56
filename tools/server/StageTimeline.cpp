/*
 * Turns an enciphered stage file into per-zone limits that a reported run can be held against.
 * LoadStageTimeline deciphers the file, loads it into the client's StageInfo and walks zones 1 to
 * the last, adding one entry per zone to both zoneMinMs and zoneKills, so the two stay equally
 * long and zone n sits at n - 1 in each. MinMs and MaxKills then sum those entries over a range of
 * zones. AISummons shares the deciphering step and answers the question MonsterKinds::summons
 * asks. Where a kill count can't be bounded, the result is "no bound" rather than a low figure.
 */
#include "tools/server/StageTimeline.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "Script/Data/CommDefine.h"
#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "framework/core/Security.h"
#include "framework/core/SerializerLib.h"

namespace server {

int64_t StageTimeline::MinMs(int32_t zone) const {
    if (zone < 1 || zone > zoneCount()) return 0;
    return zoneMinMs[static_cast<size_t>(zone - 1)];
}

// Zones outside the stage add 0, so the range may overrun. With zone times 4000, 6000 and 5000,
// both MinMs(2, 3) and MinMs(2, 9) give 11000; a first above last gives 0.
int64_t StageTimeline::MinMs(int32_t first, int32_t last) const {
    int64_t total = 0;
    for (int32_t zone = std::max(first, 1); zone <= last; ++zone) total += MinMs(zone);
    return total;
}

bool StageTimeline::HasBonusAfter(int32_t zone) const {
    return std::find(bonusAfter.begin(), bonusAfter.end(), zone) != bonusAfter.end();
}

// Unlike MinMs, a zone past the end makes the whole answer nullopt, because counting it as 0 would
// set a bound too low. A last below 1 gives zero kills of each kind.
std::optional<KillCounts> StageTimeline::MaxKills(int32_t last) const {
    KillCounts most;
    for (int32_t zone = 1; zone <= last; ++zone) {
        if (zone > static_cast<int32_t>(zoneKills.size())) return std::nullopt;
        const auto& kills = zoneKills[static_cast<size_t>(zone - 1)];
        if (!kills) return std::nullopt;
        most.normal += kills->normal;
        most.elite += kills->elite;
        most.boss += kills->boss;
    }
    return most;
}

namespace {

// The deciphered bytes of an info file; false with the reason when it is missing or does not decipher.
bool Decipher(const std::filesystem::path& file, const std::string& fileKey, Security::Bytes& plain,
              std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + " is missing";
        return false;
    }
    Security::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        // The cipher key is the MD5 hash of fileKey, not the text itself. A throw from either call
        // becomes a plain false with a reason, so callers need no handler of their own.
        plain = Security::Decrypt3DEString(bytes, Security::MakeMD5Hash(fileKey));
    } catch (const std::exception&) {
        error = file.string() + " does not decipher";
        return false;
    }
    return true;
}

// The most monsters of each kind a zone's spawns bring (a row count of 0 or less reads as 1, as
// in the battle), or none when they are not bounded.
std::optional<KillCounts> ZoneKills(const ZoneInfo* zone, const MonsterKinds& kinds) {
    using tamrelData::CommDefine::MonsterType;
    // Both callbacks are tested first because calling an empty std::function throws.
    if (!zone || !kinds.kind || !kinds.summons) return std::nullopt;
    KillCounts most;
    for (const SpawnInfo& spawn : zone->m_listSpawnInfo) {
        // One looping spawn or one summoning monster leaves the whole zone unbounded, whatever its
        // other spawns are.
        if (spawn.m_bLooping || kinds.summons(spawn.m_strAIFileName)) return std::nullopt;
        // Widened to 64 bits before multiplying, so large counts can't overflow. 2 rows of 3
        // monsters give 6, 0 rows of 3 give 3, and a negative monster count gives 0.
        const int64_t count = int64_t{std::max(spawn.m_nRowCount, 1)} * int64_t{std::max(spawn.m_nMonsterCount, 0)};
        switch (static_cast<MonsterType>(kinds.kind(spawn.m_nMonsterIndex))) {
            case MonsterType::MT_Normal: most.normal += count; break;
            case MonsterType::MT_Elite: most.elite += count; break;
            case MonsterType::MT_Boss: most.boss += count; break;
            // Other kinds, and the -1 of a monster without a row, count towards none of the three
            // totals.
            default: break;
        }
    }
    return most;
}

}  // namespace

bool AISummons(const std::filesystem::path& file, const std::string& fileKey) {
    Security::Bytes plain;
    std::string error;
    if (!Decipher(file, fileKey, plain, error)) return true;
    AIInfo ai;
    SerializerLib::LoadToBinaryJson(ai, plain, false);
    // A file that deciphers but yields no phases counts as unreadable, hence true.
    if (ai.m_listAIPhaseInfo.empty()) return true;
    for (const auto& phase : ai.m_listAIPhaseInfo) {
        if (!phase) continue;
        for (const auto& act : phase->m_listAIActInfo) {
            if (!act) continue;
            if (act->GetAIActType() == AIActType::AIAT_Summon) return true;
            // A boss script is a second way to summon, so an act of another type still has to be
            // looked into.
            if (act->m_AIBossScriptInfo &&
                act->m_AIBossScriptInfo->GetAIBossScriptType() == AIBossScriptType::ABST_Summon)
                return true;
        }
    }
    return false;
}

std::optional<StageTimeline> LoadStageTimeline(const std::filesystem::path& file, const std::string& fileKey,
                                               std::string& error, const MonsterKinds& kinds) {
    Security::Bytes plain;
    if (!Decipher(file, fileKey, plain, error)) {
        error = "the stage file " + error;
        return std::nullopt;
    }
    StageInfo stage;
    SerializerLib::LoadToBinaryJson(stage, plain, false);
    if (!stage.IsLoaded() || stage.GetMaxZoneCount() == 0) {
        error = "the stage file " + file.string() + " holds no zones";
        return std::nullopt;
    }
    StageTimeline timeline;
    for (int32_t zone = 1; zone <= stage.GetMaxZoneCount(); ++zone) {
        // Stays 0 for a zone without info or spawns, which then sets no minimum time. Non-finite
        // spawn times are skipped, as converting them to an integer below would be undefined.
        double last = 0;
        if (const ZoneInfo* info = stage.GetZoneInfo(zone))
            for (const SpawnInfo& spawn : info->m_listSpawnInfo)
                if (std::isfinite(spawn.m_fSpawnTime)) last = std::max(last, double{spawn.m_fSpawnTime});
        // Rounded down so the limit never exceeds the real spawn time: 1.2345 s becomes 1234 ms.
        timeline.zoneMinMs.push_back(static_cast<int64_t>(std::floor(last * 1000)));
        timeline.zoneKills.push_back(ZoneKills(stage.GetZoneInfo(zone), kinds));
        if (zone < stage.GetMaxZoneCount() && stage.GetBonusZoneInfo(zone)) timeline.bonusAfter.push_back(zone);
    }
    return timeline;
}

}  // namespace server
