#pragma once
// A card of the league's start-skill popup: its name and description come
// from the league text row that describes its skill, and a tap asks the popup
// whether the card may flip between selected and not.

#include <functional>

#include "Script/Game/UI/UIGameSkillSelectItem.h"

namespace qlData {
class rtDataChampionLeagueSkillPlayer;
}

class UIGameChampionLeagueStartSkillItem : public UIGameSkillSelectItem {
public:
    // Asked with the card and the state wanted; true allows it.
    using SelectEvent = std::function<bool(UIGameChampionLeagueStartSkillItem*, bool)>;

    const qlData::rtDataChampionLeagueSkillPlayer* m_dataChampionLeagueSkillPlayer = nullptr;
    bool m_bSelected = false;
    SelectEvent EventClickChampionLeagueSkillSelectItem;

    void SetInfo(const qlData::rtDataSkillPlayer* row) override;
    void OnClickSelect() override;
    bool IsSelected() const { return m_bSelected; }
};
