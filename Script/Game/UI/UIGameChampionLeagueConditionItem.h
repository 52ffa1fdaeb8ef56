#pragma once
// One line of the league condition popup: a league skill's icon, its name as
// the title and its description.

#include "framework/ui/iUIObject.h"
#include "platform/UI.h"

namespace qlData {
class rtDataSkill;
}

class UIGameChampionLeagueConditionItem : public iUIObject {
public:
    // Set by the template.
    eng::Ref<eng::Image> m_imgIcon;
    eng::Ref<eng::TextLabel> m_textTitle, m_textDescription;

    void SetInfo(const qlData::rtDataSkill* row);
};
