#pragma once
// One line of the trials condition popup (and of the lobby's trial-enter
// popup): a trial skill's icon, its name and its description.

#include "framework/ui/iUIObject.h"
#include "platform/UI.h"

namespace qlData {
class rtDataSkill;
}

class UIGameTrialsMainStageConditionItem : public iUIObject {
public:
    // Set by the template.
    eng::Ref<eng::Image> m_imgIcon;
    eng::Ref<eng::TextLabel> m_textName, m_textDescription;

    void SetInfo(const qlData::rtDataSkill* row);
};
