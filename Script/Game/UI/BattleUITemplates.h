#pragma once
// The battle UI's templates, registered by name as the resource provider
// looks them up: the HUD items ("UI_HUD_Normal", "UI_HUD_Critical",
// "UI_HUD_APshot", "UI_HUD_Heal", "UI_HUD_EnemyHP", "UI_HUD_Miss"), the
// alerts ("UI_CautionIcon", "UI_RedLine"), the skill tile
// ("UI_SkillIconItem") and the battle canvas of each mode ("UI_GameStage",
// "UI_GameTrials", "UI_GameChampionLeague": UI camera, top bar, craft gauges,
// alert layer, HUD grids, the stick's touch area, the pause button and the
// boss alert). The battle scene instantiates its mode's canvas.

#include <string>

#include "Script/Data/CommDefine.h"

namespace eng {
class Resources;
}

void RegisterBattleUITemplates(eng::Resources& store);
// The canvas template of a mode.
const char* BattleCanvasPrefab(tamrelData::CommDefine::GameModeType mode);
