#pragma once
// The background's speed changes over a run, as the stage file sets them:
// which multiplier and fade the flow's states hand the background at each
// moment of the run, and nothing where the file has no block for it.
//
// | moment            | when                                  | multiplier, fade          |
// | ready             | start block                           | start speedMul, 0         |
// | zone play starts  | zone block                            | zone speedMul, speedFadeIn |
// | zone play starts  | no zone block, start block            | 1, start speedFadeOut     |
// | zone done         | zone block                            | 1, zone speedFadeOut      |
// | game over         | zone block                            | 1, zone speedFadeOut      |
// | stage end         | end block                             | end speedMul, speedFadeIn |

#include <optional>

class StageBackground;
class StageEndSpeedInfo;
class StageManager;
class StageSpeedInfo;
class StageStartSpeedInfo;

enum class StageSpeedMoment { Ready, ZonePlayStart, ZoneDone, GameOver, StageEnd };

struct StageSpeedChange {
    float multiplier = 1;
    float fadeTime = 0;
};

// The change at that moment; none when the blocks it reads are missing or inactive.
std::optional<StageSpeedChange> FindStageSpeedChange(StageSpeedMoment moment, const StageStartSpeedInfo* start,
                                                     const StageSpeedInfo* zone, const StageEndSpeedInfo* end);
// The change for the stage manager's stage and current zone, handed to the
// background; false when there is none (or no background).
bool ApplyStageSpeedChange(StageBackground* background, StageSpeedMoment moment, const StageManager& stage);
