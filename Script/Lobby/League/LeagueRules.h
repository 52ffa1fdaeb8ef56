#pragma once
// The league window's decisions, kept apart from its widgets: which
// attendance rows the three boxes show, how the entry button looks, whether
// the season takes entries, and how the rank-reward rows and the season
// result are drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Math.h"

namespace league {

inline constexpr size_t kAttendBoxes = 3;

// The league window's season state (its countdown clip changes with it).
enum class ChampionLeagueStateType { CLST_None = 0, CLST_Play = 1, CLST_Done = 2 };

// The tabs of the league's information popup.
enum class ChampionLeagueInfoTabType { CLITT_Reward = 0, CLITT_HOF = 1, CLITT_Info = 2 };

struct AttendBox {
    size_t row = 0;
    bool rewarded = false;
};

struct AttendBoxes {
    std::vector<AttendBox> boxes;
    bool showBefore = true;
    bool showAfter = true;
};

// The rows (by play count, ascending) the boxes show: the first unclaimed row
// and the two after it, or the last three rows; the marks hide at either end.
AttendBoxes PickAttendBoxes(const std::vector<int32_t>& playCounts, int32_t rewarded);

struct EntryLook {
    bool showRemain = false;
    std::string remainText;  // "free/max", no spaces
    bool pay = false;        // free entries spent, rubies enough
    bool payOff = false;     // free entries spent, rubies short
    bool offPayOff = false;  // free entries spent
};

EntryLook ComputeEntryLook(int32_t freeLeft, int32_t freeMax, int64_t rubies, int64_t price);

// Entries are taken from the season's start to its end, both included.
bool IsEntryOpen(const eng::DateTime& start, const eng::DateTime& end, const eng::DateTime& now);

struct Countdown {
    ChampionLeagueStateType state = ChampionLeagueStateType::CLST_None;
    bool preparing = false;  // before the start: the time to the start
    bool running = false;    // after the start, before the end: the time to the end
    double seconds = 0;      // the time the label shows
};

Countdown ComputeCountdown(const eng::DateTime& start, const eng::DateTime& end, const eng::DateTime& now);

// A rank reward row is on for the own rank when it lies in start..end (end 0: no upper bound).
bool IsRewardRowOn(int32_t startRank, int32_t endRank, int32_t ownRank);
// "start", "start ~ end", or the participants text for an open end.
std::string RewardRowRankText(int32_t startRank, int32_t endRank, const std::string& participants);
// "-" for no rank, else the rank.
std::string RankText(int32_t rank);
// A season's start as a toast shows it: "yyyy-MM-dd HH" of the given (local) time.
std::string LeagueStartText(const eng::DateTime& localStart);

// The season result's rank colour: gold, silver, bronze, else white.
eng::Color RankColor(int32_t rank);
// Result tile i: five a line, 120 apart.
eng::Vector2 ResultTilePosition(size_t i);

}  // namespace league
