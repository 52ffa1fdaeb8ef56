/*
 * Pure rules for the league windows: which attendance boxes to show, how an entry is paid for, the
 * league's open time and countdown, and rank texts, colours and tile places. Everything comes in
 * as arguments, the current time included, so the results depend on no shared state.
 */
#include "Script/Lobby/League/LeagueRules.h"

#include <cstdio>

namespace league {

// With counts 1, 3, 5, 10, 20 and rewarded at 3, the first two rows are claimed and skipped,
// leaving 5, 10 and 20; showAfter is cleared because the last row is among them.
AttendBoxes PickAttendBoxes(const std::vector<int32_t>& playCounts, int32_t rewarded) {
    AttendBoxes out;
    const size_t n = playCounts.size();
    for (size_t i = 0; i < n && out.boxes.size() < kAttendBoxes; ++i) {
        const bool claimed = rewarded >= playCounts[i];
        // The last three rows are always taken; an earlier claimed row is skipped.
        if (i + kAttendBoxes < n && claimed) continue;
        out.boxes.push_back({i, claimed});
        if (i == 0) out.showBefore = false;
        if (i + 1 == n && i != 0) out.showAfter = false;
    }
    return out;
}

EntryLook ComputeEntryLook(int32_t freeLeft, int32_t freeMax, int64_t rubies, int64_t price) {
    EntryLook look;
    look.showRemain = freeLeft > 0;
    look.remainText = std::to_string(freeLeft) + "/" + std::to_string(freeMax);
    // With no free entry left and a price of 50, 50 rubies give pay and 49 give payOff. While free
    // entries remain, both are off.
    const bool spent = freeLeft <= 0;
    look.pay = spent && rubies >= price;
    look.payOff = spent && rubies < price;
    look.offPayOff = spent;
    return look;
}

// Both ends count as open: the exact start and the exact end second still let the player in.
bool IsEntryOpen(const eng::DateTime& start, const eng::DateTime& end, const eng::DateTime& now) {
    return !((start - now).TotalSeconds() > 0 || (end - now).TotalSeconds() < 0);
}

Countdown ComputeCountdown(const eng::DateTime& start, const eng::DateTime& end, const eng::DateTime& now) {
    Countdown c;
    const double toStart = (start - now).TotalSeconds();
    if (toStart > 0) {
        c.state = ChampionLeagueStateType::CLST_Done;
        c.preparing = true;
        c.seconds = toStart;
        return c;
    }
    // The state stays CLST_Play after the end too; only running tells a live league from a
    // finished one.
    c.state = ChampionLeagueStateType::CLST_Play;
    const double toEnd = (end - now).TotalSeconds();
    if (toEnd > 0) {
        c.running = true;
        c.seconds = toEnd;
    }
    return c;
}

// An endRank of 0 means no lower limit: a row from 101 to 0 is on for rank 5000.
bool IsRewardRowOn(int32_t startRank, int32_t endRank, int32_t ownRank) {
    return ownRank >= startRank && (endRank >= ownRank || endRank == 0);
}

// Ranks 4 and 10 give "4 ~ 10", equal ranks give a single number, and the open-ended row shows the
// participants text instead.
std::string RewardRowRankText(int32_t startRank, int32_t endRank, const std::string& participants) {
    if (endRank == 0) return participants;
    std::string text = std::to_string(startRank);
    if (endRank != startRank) text += " ~ " + std::to_string(endRank);
    return text;
}

std::string RankText(int32_t rank) { return rank <= 0 ? "-" : std::to_string(rank); }

// Fields are zero-padded and the time stops at the hour, so nine o'clock ends in "09".
std::string LeagueStartText(const eng::DateTime& localStart) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d", localStart.Year(), localStart.Month(), localStart.Day(),
                  localStart.Hour());
    return text;
}

eng::Color RankColor(int32_t rank) {
    switch (rank) {
        case 1: return eng::Color(255 / 255.0f, 222 / 255.0f, 0, 1);
        case 2: return eng::Color(214 / 255.0f, 225 / 255.0f, 255 / 255.0f, 1);
        case 3: return eng::Color(229 / 255.0f, 159 / 255.0f, 112 / 255.0f, 1);
        default: return eng::Color(1, 1, 1, 1);
    }
}

eng::Vector2 ResultTilePosition(size_t i) {
    constexpr size_t kPerLine = 5;
    constexpr float kGap = 120;
    const size_t line = i / kPerLine;
    return {kGap * static_cast<float>(i % kPerLine), -kGap * static_cast<float>(line)};
}

}  // namespace league
