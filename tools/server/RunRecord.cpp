/*
 * Keeps the rules of one run over a JSON record in the account's state. OpenRun writes the record,
 * the Check functions compare a report with it and throw on a broken rule, and the Record
 * functions then apply the report. Most Record functions test nothing themselves, so the matching
 * check has to come first. The zone in play is not stored but follows from "cleared" plus one,
 * while "failZone" and the revive counts decide whether a failed zone may be played again. An
 * ended run stays readable through RunOf until the next OpenRun replaces it.
 */
#include "tools/server/RunRecord.h"

#include <algorithm>
#include <string>

#include "tools/server/GameRequest.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerContent.h"
#include "tools/server/StageTimeline.h"

namespace server {

namespace {

constexpr const char* kModeStage = "stage";

int64_t Elapsed(const Json& run, int64_t nowMs) { return nowMs - RunInt(run, "enteredMs"); }

// Whether items needing `units[i]` item rewards each can be covered by
// `doubled` zones worth two and `single` zones worth one, one item per zone.
bool Covers(const std::vector<int64_t>& units, size_t i, int64_t doubled, int64_t single) {
    // Tries the most doubled zones for this item first and backs off when the later items no
    // longer fit. With units {3, 2}, two doubled zones and one single, giving both doubled zones
    // to the 3 leaves one single for the 2 and fails; giving it one doubled and one single leaves
    // a doubled zone for the 2.
    if (i == units.size()) return true;
    int64_t need = units[i];
    for (int64_t twice = std::min(doubled, (need + 1) / 2); twice >= 0; --twice) {
        int64_t once = std::max<int64_t>(0, need - 2 * twice);
        if (once <= single && Covers(units, i + 1, doubled - twice, single - once)) return true;
    }
    return false;
}

}  // namespace

Json& OpenRun(Player& player, const RunStart& start, int64_t nowMs) {
    Json& run = player.Run();
    int32_t zones = start.timeline ? start.timeline->zoneCount() : 0;
    // The upper bound is kept at 1 or more because std::clamp needs its low bound not above its
    // high one, and a run without a timeline has 0 zones.
    int32_t first = std::clamp(start.firstZone, 1, std::max(zones, 1));
    // "cleared" starts just before the first zone, so the order check works for a resumed run too:
    // starting at zone 4 stores 3, and zone 4 is the next one accepted.
    run = Json{{"mode", start.mode}, {"index", start.index},     {"maxZones", zones},      {"enteredMs", nowMs},
               {"firstZone", first}, {"cleared", first - 1},     {"zones", Json::array()}, {"failZone", 0},
               {"failRevives", 0},   {"unmatchedRevive", false}, {"revives", 0},           {"rebirthState", 0},
               {"shuffleState", 0},  {"shufflePayCount", 0},     {"shuffles", 0},          {"bonus", Json::array()},
               {"gold", 0},          {"ended", false},           {"resultGold", 0},        {"reward2x", false}};
    return run;
}

Json& RunOf(Player& player, const char* mode) {
    // The object test comes first because Run() gives null when no run is open.
    Json& run = player.Run();
    // A record without an entry time was opened before runs were recorded: no run to go on with.
    if (!run.is_object() || run.value("mode", "") != mode || !run.contains("enteredMs"))
        throw RequestError(code::kBadRequest, std::string("no ") + mode + " run");
    return run;
}

Json& OpenRunOf(Player& player, const char* mode) {
    Json& run = RunOf(player, mode);
    if (RunEnded(run)) throw RequestError(code::kBadRequest, std::string("no open ") + mode + " run");
    return run;
}

bool RunEnded(const Json& run) { return run.value("ended", false); }

void EndRun(Json& run) { run["ended"] = true; }

// A missing key throws here, so each key read this way has to be among those OpenRun sets.
int64_t RunInt(const Json& run, const char* key) { return run.at(key).get<int64_t>(); }

bool IsRepeatedClear(const Json& run, const ZoneReport& report) {
    // The last condition keeps a resumed run from taking the zone before its start as a repeat:
    // with first zone 4, "cleared" is 3 although this run never cleared zone 3.
    return report.clear && RunInt(run, "failZone") == 0 && report.zone == RunInt(run, "cleared") &&
           report.zone >= RunInt(run, "firstZone");
}

void CheckZoneReport(const Json& run, const StageTimeline& timeline, const ZoneReport& report, int64_t nowMs) {
    const int64_t failZone = RunInt(run, "failZone");
    // While a fail is pending only that zone is accepted, and only if the revive count has grown
    // since the fail was recorded.
    if (failZone != 0) {
        Require(report.zone == failZone, code::kRunRuleBroken, "a zone after a failed one");
        Require(RunInt(run, "revives") > RunInt(run, "failRevives"), code::kRunRuleBroken,
                "the failed zone again without a revive");
    } else {
        Require(report.zone == RunInt(run, "cleared") + 1, code::kRunRuleBroken, "a zone out of order");
    }
    // The time rules below hold for clears only; a fail can come at any moment.
    if (!report.clear) return;
    const int64_t elapsed = Elapsed(run, nowMs);
    const int32_t zone = static_cast<int32_t>(report.zone);
    Require(report.sptMs >= static_cast<double>(timeline.MinMs(zone)), code::kRunRuleBroken,
            "the zone was cleared faster than its spawns come");
    // The client's time gets the skew allowance: a run 60000 ms old accepts a zone time of up to
    // 62000 ms.
    Require(report.sptMs <= static_cast<double>(elapsed + kClockSkewMs), code::kRunRuleBroken,
            "the zone took longer than the run has lasted");
    // Uses the server clock alone, so it needs no allowance. It stops a row of clears sent quickly
    // one after another, each with a believable time of its own.
    Require(elapsed >= timeline.MinMs(static_cast<int32_t>(RunInt(run, "firstZone")), zone), code::kRunRuleBroken,
            "the run is younger than the zones it cleared");
}

void RecordZoneReport(Json& run, const StageTimeline& timeline, const ZoneReport& report, int64_t nowMs) {
    if (!report.clear) {
        run["failZone"] = report.zone;
        // A revive that came before its fail report counts for this fail.
        int64_t revives = RunInt(run, "revives");
        // With one revive already recorded ahead of this fail, 0 is stored, so the check finds 1 >
        // 0 and lets the zone be played again. Without the flag 1 is stored and a further revive
        // is needed.
        run["failRevives"] = run.value("unmatchedRevive", false) ? revives - 1 : revives;
        run["unmatchedRevive"] = false;
        return;
    }
    run["cleared"] = report.zone;
    run["failZone"] = 0;
    // A revive left without a fail is dropped at the clear, so it cannot count for a fail in a
    // later zone.
    run["unmatchedRevive"] = false;
    run["zones"].push_back(Json{{"zone", report.zone}, {"spt", report.sptMs}, {"atMs", Elapsed(run, nowMs)}});
    if (run.value("mode", "") == kModeStage && timeline.HasBonusAfter(static_cast<int32_t>(report.zone)))
        run["bonus"].push_back(Json{{"after", report.zone}, {"doubled", false}});
}

void CheckRevive(const Json& run, int64_t zone, int64_t pay, int32_t maxRevives) {
    Require(zone == RunInt(run, "cleared") + 1, code::kRunRuleBroken, "a revive outside the zone in play");
    // The revive popup offers an ad or rubies, nothing else.
    Require(pay == kPayAds || pay == kPayRuby, code::kRunRuleBroken, "a revive is paid by an ad or rubies");
    const int64_t used = RunInt(run, "rebirthState");
    if (pay == kPayRuby) Require((used & PayBit(kPayRuby)) == 0, code::kRebirthRubyUsed, "the ruby revive is used");
    if (pay == kPayAds) Require((used & PayBit(kPayAds)) == 0, code::kRebirthAdsUsed, "the ad revive is used");
    // Tested last, so a kind already used is reported by its own code even when the limit is
    // reached as well.
    Require(RunInt(run, "revives") < maxRevives, code::kRebirthUseOver, "no more revives in this run");
}

void RecordRevive(Json& run, int64_t pay) {
    run["rebirthState"] = RunInt(run, "rebirthState") | PayBit(pay);
    run["revives"] = RunInt(run, "revives") + 1;
    // No fail is pending yet, so the revive is remembered for the fail report still to come.
    if (RunInt(run, "failZone") == 0) run["unmatchedRevive"] = true;
}

int64_t CheckShuffle(const Json& run, int64_t pay, const std::vector<int64_t>& prices, int32_t maxShuffles,
                     bool league) {
    const int64_t used = RunInt(run, "shuffleState");
    Require(RunInt(run, "shuffles") < maxShuffles, code::kShuffleUseOver, "no more shuffles in this run");
    // Watching the ad and skipping it share one use: either bit blocks both.
    const int64_t adKinds = PayBit(kPayAds) | PayBit(kPayAdsSkip);
    switch (pay) {
        case kPayFree:
            Require((used & PayBit(kPayFree)) == 0, code::kShuffleFreeUsed, "the free shuffle is used");
            return 0;
        case kPayAds: Require((used & adKinds) == 0, code::kShuffleAdsUsed, "the ad shuffle is used"); return 0;
        case kPayAdsSkip:
            Require(!league, code::kRunRuleBroken, "the league has no ad-skip shuffle");
            Require((used & adKinds) == 0, code::kShuffleAdsSkipUsed, "the ad shuffle is used");
            return 0;
        default: {
            // The client shows the ruby button only while a price is left.
            const auto paid = static_cast<size_t>(RunInt(run, "shufflePayCount"));
            // With prices {30, 50} the first paid shuffle costs 30, the second 50, and a third is
            // refused.
            Require(paid < prices.size(), code::kShuffleUseOver, "every paid shuffle of the list is used");
            return prices[paid];
        }
    }
}

void RecordShuffle(Json& run, int64_t pay) {
    // Ruby shuffles can repeat, so they are counted to find the next price; the other kinds are
    // marked as used by their bit.
    if (pay == kPayRuby)
        run["shufflePayCount"] = RunInt(run, "shufflePayCount") + 1;
    else
        run["shuffleState"] = RunInt(run, "shuffleState") | PayBit(pay);
    run["shuffles"] = RunInt(run, "shuffles") + 1;
}

int64_t ResultZones(const Json& run, int64_t zone, bool clear) {
    const int64_t cleared = RunInt(run, "cleared"), zones = RunInt(run, "maxZones");
    if (clear) {
        Require(cleared == zones && zone == zones, code::kRunRuleBroken, "a clear needs every zone cleared");
        return zones;
    }
    if (zone == 0) return 0;
    // The failed zone itself is counted: with 6 zones cleared, a fail must name zone 7 and returns
    // 7.
    Require(zone == cleared + 1, code::kRunRuleBroken, "the result is not of the zone in play");
    return zone;
}

void CheckSurrender(const Json& run, int64_t zone, int64_t result) {
    constexpr int64_t kSurrender = 3;
    Require(!RunEnded(run), code::kBadRequest, "the run has ended");
    Require(result == kSurrender, code::kBadRequest, "a surrender reports the surrender result");
    // Capped at the last zone, since with 20 of 20 cleared there is no zone 21 in play.
    const int64_t inPlay = std::min(RunInt(run, "cleared") + 1, RunInt(run, "maxZones"));
    Require(zone >= 0 && zone <= inPlay, code::kRunRuleBroken, "the surrender is of a zone the run has not reached");
}

void RecordSurrender(Json& run) {
    EndRun(run);
    run["surrendered"] = true;
}

void DoubleBonus(Json& run) {
    Json& bonus = run["bonus"];
    // The chance lasts from the clear before the bonus zone until the next zone is reported, as a
    // clear moves "cleared" on and a fail sets "failZone".
    Require(!bonus.empty() && bonus.back()["after"] == run["cleared"] && RunInt(run, "failZone") == 0,
            code::kRunRuleBroken, "the run is in no bonus zone");
    Require(!bonus.back().value("doubled", false), code::kDoubleRewardUsed, "the bonus was doubled already");
    bonus.back()["doubled"] = true;
}

int64_t BonusGoldCap(const Json& run, const ServerContent& content) {
    int64_t cap = 0;
    // With a maximum of 100, one plain and one doubled zone allow 300.
    for (const Json& zone : run["bonus"]) cap += content.BonusGoldMax() * (zone.value("doubled", false) ? 2 : 1);
    return cap;
}

void CheckBonusItems(const Json& run, const ServerContent& content,
                     const std::vector<std::pair<int32_t, int64_t>>& items) {
    int64_t doubled = 0, single = 0;
    for (const Json& zone : run["bonus"]) (zone.value("doubled", false) ? doubled : single) += 1;
    std::vector<int64_t> units;
    for (auto [idx, count] : items) {
        int64_t largest = 0;
        for (const ServerContent::BonusItem& row : content.BonusItems())
            if (row.idx == idx) largest = std::max(largest, row.maxCount);
        // Also keeps the division below from dividing by zero.
        if (largest <= 0) throw RequestError(code::kRunRuleBroken, "the item is no bonus-zone reward");
        // Rounds up to whole rewards: 5 of an item that comes at most 2 at a time need 3.
        units.push_back((count + largest - 1) / largest);
    }
    // The largest needs go first, which lets an impossible set fail sooner; the answer does not
    // depend on the order.
    std::sort(units.rbegin(), units.rend());
    Require(Covers(units, 0, doubled, single), code::kRunRuleBroken, "more bonus items than the bonus zones reached");
}

}  // namespace server
