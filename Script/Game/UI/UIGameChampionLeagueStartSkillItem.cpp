/*
 * Adds league texts and a selected state to the shared skill card. SetInfo fills the card, looks
 * up the league text row linked to the skill and starts the card unselected. A tap asks the
 * popup's callback first, and the card changes state only if that returns true.
 */
#include "Script/Game/UI/UIGameChampionLeagueStartSkillItem.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataSkill.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"

using tamrelData::rtDataEnum::TABLE;

namespace {

// The first league text row whose skill is the row.
const qlData::rtDataChampionLeagueSkillPlayer* LeagueText(const qlData::rtDataSkillPlayer* row) {
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* rows = method ? method->GetTable(TABLE::ChampionLeagueSkillPlayer) : nullptr;
    if (!rows || !row) return nullptr;
    // A plain scan over the table, ending at the first match; rows of another type are skipped.
    for (const auto& entry : *rows)
        if (const auto* text = dynamic_cast<const qlData::rtDataChampionLeagueSkillPlayer*>(entry.second);
            text && text->linkSkillPlayer.GetDataIndex() == row->Index)
            return text;
    return nullptr;
}

}  // namespace

void UIGameChampionLeagueStartSkillItem::SetInfo(const qlData::rtDataSkillPlayer* row) {
    // The base fill comes first so that the league texts overwrite its labels; a skill without a
    // league row keeps what the base class set.
    UIGameSkillSelectItem::SetInfo(row);
    // A card given a new row by a re-deal starts unselected, whatever its state was before.
    m_bSelected = false;
    m_dataChampionLeagueSkillPlayer = LeagueText(row);
    if (const auto* text = m_dataChampionLeagueSkillPlayer) {
        IUITools::SetLabelText(m_textSkillName, TamrelDataManager::ToLocalize(text->m_strViewName));
        IUITools::SetLabelText(m_textSkillDescription, TamrelDataManager::ToLocalize(text->m_strDescription));
    }
    OnSelected(false);
}

void UIGameChampionLeagueStartSkillItem::OnClickSelect() {
    // An empty card, or one not yet connected to the popup, ignores taps.
    if (!m_dataSkillPlayer || !EventClickChampionLeagueSkillSelectItem) return;
    // The popup is asked for the opposite of the current state while m_bSelected still holds the
    // old one; a refusal leaves flag, sound and look unchanged.
    if (!EventClickChampionLeagueSkillSelectItem(this, !m_bSelected)) return;
    m_bSelected = !m_bSelected;
    if (m_bSelected)
        if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_skillSelect");
    OnSelected(m_bSelected);
}
