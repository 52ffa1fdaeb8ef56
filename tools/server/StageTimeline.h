#pragma once
// What the server needs of a stage file to judge a run: the zones in play
// order with the shortest time each can take, and the zones a bonus zone
// follows. Read from the same enciphered file the client plays, through the
// client's own stage-file records, so both see the same zones.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace server {

// Monsters of the three kinds a result counts.
struct KillCounts {
    int64_t normal = 0, elite = 0, boss = 0;
};

// What the loader needs to bound a zone's kills: a monster row's kind (the
// MonsterType's number, -1 for no row) and whether the monsters of an AI file
// summon others (true also for a file that cannot be read). Without them no
// zone's kills are bounded.
struct MonsterKinds {
    std::function<int32_t(int32_t monsterIdx)> kind;
    std::function<bool(const std::string& ai)> summons;
};

struct StageTimeline {
    // Per zone (zone n at n - 1): the zone clock's time of its last spawn, in
    // milliseconds. A zone ends only once every spawn has fired and its
    // monsters are gone, so no honest zone is shorter.
    std::vector<int64_t> zoneMinMs;
    // Zone numbers after which a bonus zone comes (never the last zone: the
    // run leaves the stage there).
    std::vector<int32_t> bonusAfter;
    // Per zone: the most monsters of each kind its spawns bring; none for a
    // zone with a looping spawn or a monster that summons others.
    std::vector<std::optional<KillCounts>> zoneKills;

    int32_t zoneCount() const { return static_cast<int32_t>(zoneMinMs.size()); }
    // Shortest time of zone `zone` (1-based); 0 outside the stage.
    int64_t MinMs(int32_t zone) const;
    // Shortest time of zones first..last together.
    int64_t MinMs(int32_t first, int32_t last) const;
    bool HasBonusAfter(int32_t zone) const;
    // The most kills of each kind zones 1..last bring together; none when one
    // of them is unbounded.
    std::optional<KillCounts> MaxKills(int32_t last) const;
};

// Whether an enciphered AI file's monster summons others (true when the file
// is missing or does not read, so an honest run is never refused on it).
bool AISummons(const std::filesystem::path& file, const std::string& fileKey);

// Reads and deciphers the stage file under the file key; nullopt with the
// reason when it is missing, does not decipher or holds no zones.
std::optional<StageTimeline> LoadStageTimeline(const std::filesystem::path& file, const std::string& fileKey,
                                               std::string& error, const MonsterKinds& kinds = {});

}  // namespace server
