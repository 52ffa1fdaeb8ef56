#pragma once
// A run the server has seen. Entering a stage, trials stage or the league
// opens a record in the account's state (stored with the account, so it
// survives a restart): its entry time on the server clock, the zones cleared
// in order with their reported times, the zone of a pending fail, the bonus
// zones reached, and the one-time kinds used (revives, shuffles). Every later
// report of the run is checked against this record and the stage's content
// before anything is granted; a report that breaks a rule raises
// RequestError (code::kRunRuleBroken unless a more exact code exists), so
// nothing is applied and the run stays open for an honest report.

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/server/ServerConfig.h"

namespace server {

class Player;
class ServerContent;
struct StageTimeline;

// Pay kinds of revives and shuffles; each is also a bit of the one-time sets
// ("rebirthState", "shuffleState"): bit n is the kind n.
constexpr int64_t kPayFree = 0, kPayAds = 1, kPayAdsSkip = 2, kPayRuby = 3;
constexpr int64_t PayBit(int64_t pay) { return int64_t{1} << pay; }

// The client's zone time is measured on its copy of the server clock; it
// may run this far ahead of the server's own.
constexpr int64_t kClockSkewMs = 2000;

struct RunStart {
    const char* mode = "";
    int32_t index = 0;  // the stage, trials or league row
    const StageTimeline* timeline = nullptr;
    // The zone a resumed run plays first (the saved run's zone); 1 otherwise.
    int32_t firstZone = 1;
};

// Opens a run, replacing any earlier one.
Json& OpenRun(Player& player, const RunStart& start, int64_t nowMs);
// The account's latest run of the mode, open or ended; 8 when there is none.
Json& RunOf(Player& player, const char* mode);
// The run of the mode, which must still be open.
Json& OpenRunOf(Player& player, const char* mode);
bool RunEnded(const Json& run);
// Ends the run; reports that arrive later are answered and change nothing.
void EndRun(Json& run);
int64_t RunInt(const Json& run, const char* key);

struct ZoneReport {
    int64_t zone = 0;
    bool clear = false;
    double sptMs = 0;  // the zone's time as the client measured it
};
// Whether the report repeats the run's last clear (a retried request whose
// reply was lost): answered without change.
bool IsRepeatedClear(const Json& run, const ZoneReport& report);
// Zone reports come in order: the next zone, or the zone of a fail again
// once a revive followed it. A clear takes no less than the zone's spawns,
// no more than the run's own age, and the run is at least as old as the
// shortest times of every zone it cleared.
void CheckZoneReport(const Json& run, const StageTimeline& timeline, const ZoneReport& report, int64_t nowMs);
// Records a checked report; a clear reaches the bonus zone after it (stage mode).
void RecordZoneReport(Json& run, const StageTimeline& timeline, const ZoneReport& report, int64_t nowMs);

// A revive of the zone in play, paid by an ad (pay 1) or rubies (pay 3),
// each once a run.
void CheckRevive(const Json& run, int64_t zone, int64_t pay, int32_t maxRevives);
void RecordRevive(Json& run, int64_t pay);

// A shuffle: the free one once, the ad (or its skip) once, rubies at the
// price of the number paid so far, none past the list's end.
// Returns the rubies it costs.
int64_t CheckShuffle(const Json& run, int64_t pay, const std::vector<int64_t>& prices, int32_t maxShuffles,
                     bool league);
void RecordShuffle(Json& run, int64_t pay);

// The zones a result reporting `zone` pays for: every zone for a clear,
// which needs them all cleared; for a fail the zone in play (the next after
// the last cleared), or nothing at zone 0.
int64_t ResultZones(const Json& run, int64_t zone, bool clear);
// A surrender of the open run: its result kind is the surrender's and its
// zone one the run has reached (0 before the first zone, at most the zone in
// play). Recording it ends the run, so a later result, surrender or zone
// report of the run changes nothing.
void CheckSurrender(const Json& run, int64_t zone, int64_t result);
void RecordSurrender(Json& run);
// The ad doubling of the bonus zone the run is in (after its last clear).
void DoubleBonus(Json& run);
// Gold the run's bonus zones can have given.
int64_t BonusGoldCap(const Json& run, const ServerContent& content);
// Bonus items (index, count; each index once) must be what the run's bonus
// zones can give: one item reward per zone reached, at most the item's
// largest count, twice that in a doubled zone.
void CheckBonusItems(const Json& run, const ServerContent& content,
                     const std::vector<std::pair<int32_t, int64_t>>& items);

}  // namespace server
