#pragma once
// A small skill tile (icon and level) the pause popups list. A missing
// skill leaves it blank.

#include "framework/ui/iUIObject.h"
#include "platform/UI.h"

class Skill;

class UISkillIconItem : public iUIObject {
public:
    eng::Ref<eng::Image> m_imgIcon;
    eng::Ref<eng::TextLabel> m_textLevel;

    // The UI object's init; icon hidden, level text empty.
    void Init() override;
    // The row's atlas icon and "$strKey_UI_Lv_Count" with the skill's level.
    void SetInfo(const Skill* skill);
};
