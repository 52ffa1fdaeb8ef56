#pragma once
// The templates of the skill popups of a run: the start-skill offer
// ("UI/Popup/UIGameBonusSkillSelect"), the double level-up offer
// ("UI/Popup/UIGameStageSkillDoubleLevelUp") and the skill card they show;
// and the offer's part (cards and shuffle buttons) other popups carry.

#include <vector>

#include "platform/Object.h"

namespace eng {
class Resources;
class TextLabel;
}  // namespace eng
class UIGameSkillSelect;

void RegisterSkillPopupTemplates(eng::Resources& store);

// Lays a skill offer's cards out under `cards` and its shuffle buttons under
// `shuffle`; the buttons' captions are appended to `captions` (free, its
// shuffle label, ad, ruby, ruby out of reach).
void BuildSkillOfferPart(eng::SceneObject& cards, eng::SceneObject& shuffle, UIGameSkillSelect& offer,
                         std::vector<eng::Ref<eng::TextLabel>>& captions);
