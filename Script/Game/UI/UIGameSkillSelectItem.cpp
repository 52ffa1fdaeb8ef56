/*
 * Fills one skill card from a player skill row and passes its click on. SetInfo writes the texts,
 * icon and level box, then turns both marker sets off, so a caller must mark the card as
 * recommended or selected after it, not before. The texts are built one after another in a single
 * string member, which ReserveTexts can size ahead. The open and close effects do nothing on a
 * card without an animation.
 */
#include "Script/Game/UI/UIGameSkillSelectItem.h"

#include <algorithm>
#include <string_view>

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataSkill.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"

namespace {
// Made at start-up: a key past the short-string room made at the call takes heap memory.
const std::string kLevelKey = "$strKey_UI_Lv_Count";
}  // namespace

void UIGameSkillSelectItem::SetInfo(const qlData::rtDataSkillPlayer* row) {
    // The row is stored even when null; the labels, icon and markers then stay as they were.
    m_dataSkillPlayer = row;
    if (!row) return;
    // The texts go through one kept builder into the labels' own room.
    TamrelDataManager::ToLocalize(row->m_strViewName, m_strText);
    IUITools::SetLabelText(m_textSkillName, &m_strText);
    TamrelDataManager::ToLocalize(row->m_strDescription, m_strText);
    IUITools::SetLabelText(m_textSkillDescription, &m_strText);
    IUITools::SetSprite(m_imgSkillIcon, row->m_strIconName);
    const bool playerSkill = row->m_eSkillCategory == tamrelData::CommDefine::SkillCategory::SC_Player;
    IUITools::SetActive(m_objSkillLevel, playerSkill);
    if (playerSkill) {
        TamrelDataManager::ToLocalize(kLevelKey, m_strText);
        // Copied in, so the builder keeps its room whatever the level text's length.
        m_strText.assign(std::string_view(TamrelFunction::Format(m_strText, row->m_nLevel)));
        IUITools::SetLabelText(m_textSkillLevel, &m_strText);
    }
    // A level 1 row turns the marker on; a card reused for level 2 or higher turns it off again.
    IUITools::SetActive(m_objNew, row->m_nLevel == 1);
    OnRecommend(false);
    OnSelected(false);
}

void UIGameSkillSelectItem::ReserveTexts(size_t nameLength, size_t descriptionLength) {
    // The builder holds one text at a time, so it needs the longer length and not the sum: 20 and
    // 120 reserve 120 here, while the labels reserve 20 and 120.
    m_strText.reserve(std::max(nameLength, descriptionLength));
    if (eng::TextLabel* name = m_textSkillName.Get()) name->ReserveText(nameLength);
    if (eng::TextLabel* description = m_textSkillDescription.Get()) description->ReserveText(descriptionLength);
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
    // A card without an animation counts as not playing, so a wait on it ends at once.
    return ani && ani->isPlaying();
}
