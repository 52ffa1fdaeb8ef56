#pragma once
// The templates of the skill popups of a run: the start-skill offer
// ("UI/Popup/UIGameBonusSkillSelect"), the double level-up offer
// ("UI/Popup/UIGameStageSkillDoubleLevelUp") and the skill card they show.

namespace eng {
class Resources;
}

void RegisterSkillPopupTemplates(eng::Resources& store);
