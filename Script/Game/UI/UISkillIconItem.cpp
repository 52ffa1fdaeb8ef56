/*
 * Fills one skill tile: Init blanks it, and each later SetInfo shows the icon and rewrites the
 * level text for the skill it is given.
 */
#include "Script/Game/UI/UISkillIconItem.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Skill/Skill.h"
#include "framework/core/Tamrel.h"
#include "framework/core/TextFormat.h"

void UISkillIconItem::Init() {
    iUIObject::Init();
    if (eng::Image* icon = m_imgIcon.Get()) icon->sceneObject()->SetActive(false);
    if (eng::TextLabel* level = m_textLevel.Get()) level->SetText("");
}

void UISkillIconItem::SetInfo(const Skill* skill) {
    // A null skill or one without its data row returns before either widget is touched, so the
    // tile stays as Init or the last SetInfo left it.
    if (!skill || !skill->GetDataSkill()) return;
    if (eng::Image* icon = m_imgIcon.Get()) {
        icon->sceneObject()->SetActive(true);
        icon->SetSprite(Tamrel::GetUISpriteAtlas(skill->GetDataSkill()->m_strIconName));
    }
    if (eng::TextLabel* level = m_textLevel.Get())
        level->SetText(
            textformat::Format(TamrelDataManager::ToLocalize("$strKey_UI_Lv_Count"), skill->GetSkillLevel()));
}
