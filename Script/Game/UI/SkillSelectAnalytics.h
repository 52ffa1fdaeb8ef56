#pragma once
// The analytics events of the skill offers: a skill upgrade (an offer's pick
// or a double level-up) and a shuffle, each with the run's figures and the
// player's skills.

#include <cstdint>
#include <vector>

#include "Script/Game/UI/UIGameSkillSelect.h"

namespace skillselect {

void SendUpgradeSkill(const UIGameSkillSelect& popup, const qlData::rtDataSkillPlayer* row, int32_t shuffleCount,
                      bool videoAd, bool doubleUp, const UIGameSkillSelect::SkillRowList& offered);
// `inRun`: the stage number and zone index of the run (the league sends 0 for both).
void SendShuffleSkill(const UIGameSkillSelect& popup, int32_t challengeId, bool inRun,
                      UIGameSkillSelect::IngamePayItemType pay, const std::vector<int32_t>& shownIndexes,
                      const UIGameSkillSelect::SkillRowList& shuffled);

}  // namespace skillselect
