#include "Script/Game/UI/UIGameSkillSelectItem.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataSkill.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"

void UIGameSkillSelectItem::SetInfo(const qlData::rtDataSkillPlayer* row) {
    m_dataSkillPlayer = row;
    if (!row) return;
    IUITools::SetLabelText(m_textSkillName, TamrelDataManager::ToLocalize(row->m_strViewName));
    IUITools::SetLabelText(m_textSkillDescription, TamrelDataManager::ToLocalize(row->m_strDescription));
    IUITools::SetSprite(m_imgSkillIcon, row->m_strIconName);
    const bool playerSkill = row->m_eSkillCategory == tamrelData::CommDefine::SkillCategory::SC_Player;
    IUITools::SetActive(m_objSkillLevel, playerSkill);
    if (playerSkill)
        IUITools::SetLabelText(
            m_textSkillLevel,
            TamrelFunction::Format(TamrelDataManager::ToLocalize("$strKey_UI_Lv_Count"), row->m_nLevel));
    IUITools::SetActive(m_objNew, row->m_nLevel == 1);
    OnRecommend(false);
    OnSelected(false);
}

void UIGameSkillSelectItem::OnClickSelect() {
    if (!EventClickSkillSelectItem) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_skillSelect");
    EventClickSkillSelectItem(this);
}

void UIGameSkillSelectItem::OnSelected(bool selected) {
    for (const auto& marker : m_arrObjSkillSelect) IUITools::SetActive(marker, selected);
}

void UIGameSkillSelectItem::OnRecommend(bool recommend) {
    for (const auto& marker : m_arrObjRecommend) IUITools::SetActive(marker, recommend);
}

void UIGameSkillSelectItem::OnOpenEffect() {
    if (eng::Animation* ani = m_ani.Get()) ani->Play();
}

void UIGameSkillSelectItem::OnCloseEffect() {
    if (eng::Animation* ani = m_ani.Get()) ani->Play(kCloseClip);
}

bool UIGameSkillSelectItem::IsAniPlaying() const {
    const eng::Animation* ani = m_ani.Get();
    return ani && ani->isPlaying();
}
