#pragma once
// What the server needs of a stage file to judge a run: the zones in play
// order with the shortest time each can take, and the zones a bonus zone
// follows. Read from the same enciphered file the client plays, through the
// client's own stage-file records, so both see the same zones.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct StageTimeline {
    // Per zone (zone n at n - 1): the zone clock's time of its last spawn, in
    // milliseconds. A zone ends only once every spawn has fired and its
    // monsters are gone, so no honest zone is shorter.
    std::vector<int64_t> zoneMinMs;
    // Zone numbers after which a bonus zone comes (never the last zone: the
    // run leaves the stage there).
    std::vector<int32_t> bonusAfter;

    int32_t zoneCount() const { return static_cast<int32_t>(zoneMinMs.size()); }
    // Shortest time of zone `zone` (1-based); 0 outside the stage.
    int64_t MinMs(int32_t zone) const;
    // Shortest time of zones first..last together.
    int64_t MinMs(int32_t first, int32_t last) const;
    bool HasBonusAfter(int32_t zone) const;
};

// Reads and deciphers the stage file under the file key; nullopt with the
// reason when it is missing, does not decipher or holds no zones.
std::optional<StageTimeline> LoadStageTimeline(const std::filesystem::path& file, const std::string& fileKey,
                                               std::string& error);

}  // namespace server
