/*
 * Picks the speed change for a moment of the run and hands it to the background.
 * FindStageSpeedChange decides from its arguments alone and keeps no state; ApplyStageSpeedChange
 * feeds it the stage manager's blocks and forwards the result.
 */
#include "Script/Game/Background/StageSpeedChange.h"

#include "Script/Game/Background/StageBackground.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Stage/StageManager.h"

std::optional<StageSpeedChange> FindStageSpeedChange(StageSpeedMoment moment, const StageStartSpeedInfo* start,
                                                     const StageSpeedInfo* zone, const StageEndSpeedInfo* end) {
    // An inactive block counts the same as a missing one.
    const bool hasStart = start && start->m_bActive;
    const bool hasZone = zone && zone->m_bActive;
    switch (moment) {
        case StageSpeedMoment::Ready:
            if (hasStart) return StageSpeedChange{start->m_fSpeedMul, 0};
            break;
        case StageSpeedMoment::ZonePlayStart:
            // The zone block wins over the start block: zone values 2 and 1.5 give a fade to x 2
            // over 1.5, whatever the start block says. Without a zone block, the start block's own
            // speed-up from Ready is taken back to 1.
            if (hasZone) return StageSpeedChange{zone->m_fSpeedMul, zone->m_fSpeedFadeIn};
            if (hasStart) return StageSpeedChange{1, start->m_fSpeedFadeOut};
            break;
        case StageSpeedMoment::ZoneDone:
        case StageSpeedMoment::GameOver:
            if (hasZone) return StageSpeedChange{1, zone->m_fSpeedFadeOut};
            break;
        case StageSpeedMoment::StageEnd:
            if (end && end->m_bActive) return StageSpeedChange{end->m_fSpeedMul, end->m_fSpeedFadeIn};
            break;
    }
    // No change means that the running speed stays as it is, unlike a multiplier of 1, which
    // brings back the normal speed.
    return std::nullopt;
}

bool ApplyStageSpeedChange(StageBackground* background, StageSpeedMoment moment, const StageManager& stage) {
    if (!background) return false;
    const std::optional<StageSpeedChange> change = FindStageSpeedChange(
        moment, stage.GetStageStartSpeedInfo(), stage.GetCurZoneSpeedInfo(), stage.GetStageEndSpeedInfo());
    if (!change) return false;
    background->OnStageSpeed(change->multiplier, change->fadeTime);
    return true;
}
