#include "tools/server/StageTimeline.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "Script/Game/Level/StageInfo.h"
#include "framework/core/Security.h"
#include "framework/core/SerializerLib.h"

namespace server {

int64_t StageTimeline::MinMs(int32_t zone) const {
    if (zone < 1 || zone > zoneCount()) return 0;
    return zoneMinMs[static_cast<size_t>(zone - 1)];
}

int64_t StageTimeline::MinMs(int32_t first, int32_t last) const {
    int64_t total = 0;
    for (int32_t zone = std::max(first, 1); zone <= last; ++zone) total += MinMs(zone);
    return total;
}

bool StageTimeline::HasBonusAfter(int32_t zone) const {
    return std::find(bonusAfter.begin(), bonusAfter.end(), zone) != bonusAfter.end();
}

std::optional<StageTimeline> LoadStageTimeline(const std::filesystem::path& file, const std::string& fileKey,
                                               std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "the stage file " + file.string() + " is missing";
        return std::nullopt;
    }
    Security::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Security::Bytes plain;
    try {
        plain = Security::Decrypt3DEString(bytes, Security::MakeMD5Hash(fileKey));
    } catch (const std::exception&) {
        error = "the stage file " + file.string() + " does not decipher";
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
        double last = 0;
        if (const ZoneInfo* info = stage.GetZoneInfo(zone))
            for (const SpawnInfo& spawn : info->m_listSpawnInfo)
                if (std::isfinite(spawn.m_fSpawnTime)) last = std::max(last, double{spawn.m_fSpawnTime});
        timeline.zoneMinMs.push_back(static_cast<int64_t>(std::floor(last * 1000)));
        if (zone < stage.GetMaxZoneCount() && stage.GetBonusZoneInfo(zone)) timeline.bonusAfter.push_back(zone);
    }
    return timeline;
}

}  // namespace server
