/*
 * Runs the choice of start skills on top of the league skill offer. SetInfo deals the first offer
 * through the base class and then sets m_bSetFirstSkillDone, which switches the overridden draw,
 * filter and card-opening steps to their re-deal behaviour. Cards report taps to the popup, which
 * keeps the selected count and can refuse them. The select button gathers the selected rows,
 * passes them on and closes the popup.
 */
#include "Script/Game/UI/UIGameChampionLeagueStartSkill.h"

#include <algorithm>

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/UI/StagePopupSupport.h"
#include "Script/Game/UI/UIGameChampionLeagueStartSkillItem.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/UIRect.h"

using stagepopup::Text;

namespace {
// Pause after each unselected card in a re-deal; four open cards take 0.8 s in all.
constexpr float kCardAppearSeconds = 0.2f;
}  // namespace

const std::string& UIGameChampionLeagueStartSkill::GetShuffleAdsUnitId() const {
    return QLDataManager::m_GameSetting.m_strGameChampionLeagueStarShufflePlacement;
}

void UIGameChampionLeagueStartSkill::SetLocalize() {
    const char* keys[] = {"$strKey_UI_Ingame_Champion_League_StartSkill_Description", "$strKey_UI_SELECT"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], Text(keys[i]));
}

void UIGameChampionLeagueStartSkill::SetEvent(StartSkillEvent start, std::function<void()> close) {
    EventStartPlayerSkill = std::move(start);
    EventClose = std::move(close);
}

void UIGameChampionLeagueStartSkill::SetInfo(GameModeType mode, int32_t zoneIndex, UnitPlayer* player,
                                             GamePlayInfo* record, const SkillRowList* usableSkills,
                                             int32_t selectCount) {
    // Cleared before any dealing, because the overrides below read it to decide between the base
    // class's first offer and a re-deal.
    m_bSetFirstSkillDone = false;
    UIGameChampionLeagueSkillSelect::SetInfo(mode, zoneIndex, player, record, usableSkills);
    // The back key would start the run without its start skills.
    SetDisableAndroidBackKey(true);
    IUITools::SetActive(m_objShuffle, true);
    // The cards' callbacks go through this reference and refuse the tap when it no longer yields a
    // popup.
    eng::Ref<UIGameChampionLeagueStartSkill> self(this);
    for (UIGameSkillSelectItem* item : m_listUISkillSelectItem)
        if (auto* card = dynamic_cast<UIGameChampionLeagueStartSkillItem*>(item))
            card->EventClickChampionLeagueSkillSelectItem = [self](UIGameChampionLeagueStartSkillItem* c, bool select) {
                UIGameChampionLeagueStartSkill* popup = self.Get();
                return popup && popup->OnClickSelect(c, select);
            };
    if (eng::Transform* button = m_tranButtonSelect.Get()) {
        // The template position is stored once only. By a later opening the button may have been
        // centred by UpdateShuffleRubyButton, and storing it again would lose the original place.
        if (!m_bButtonSelectPosKept) {
            m_vButtonSelectPos = button->localPosition();
            m_bButtonSelectPosKept = true;
        }
        button->SetLocalPosition(m_vButtonSelectPos);
    }
    m_listStartPlayerSkill.clear();
    // A negative count is treated as 0, which lets the player confirm with no card selected.
    m_nTotalSelectableCount = std::max(0, selectCount);
    m_nSelectCount = 0;
    if (OnNextSkillLevelUp()) {
        // Never more than the first offer dealt: with fewer cards the popup could not be confirmed.
        m_nTotalSelectableCount =
            std::min(m_nTotalSelectableCount, static_cast<int32_t>(m_listUsableSkillLevel.size()));
        UpdateCountText();
        OnSkillSelectOpen();
    }
    // Also reached when no offer could be dealt, so the label does not keep the numbers of an
    // earlier opening.
    UpdateCountText();
    m_bSetFirstSkillDone = true;
}

void UIGameChampionLeagueStartSkill::UpdateCountText() {
    IUITools::SetLabelText(m_textSelectSkillCount,
                           TamrelFunction::Format(Text("$strKey_UI_Ingame_Champion_League_StartSkill_Select"),
                                                  m_nTotalSelectableCount, m_nSelectCount));
}

// A card of another type, or a null one, counts as not selected.
bool UIGameChampionLeagueStartSkill::IsSkillItemSelected(const UIGameSkillSelectItem* item) const {
    const auto* card = dynamic_cast<const UIGameChampionLeagueStartSkillItem*>(item);
    return card && card->IsSelected();
}

// Tells whether a row must be left out of the draw. For the first offer the base class decides; in
// a re-deal a row is left out when a selected card holds a skill of the same group, whatever the
// row itself is. A selected card of group 12 thus blocks all rows of group 12, while the groups of
// unselected cards may be drawn again.
bool UIGameChampionLeagueStartSkill::FindPreUsableSkillLevel(const qlData::rtDataSkillPlayer* row) const {
    if (!m_bSetFirstSkillDone) return UIGameChampionLeagueSkillSelect::FindPreUsableSkillLevel(row);
    return std::any_of(m_listUISkillSelectItem.begin(), m_listUISkillSelectItem.end(), [this, row](const auto* item) {
        const qlData::rtDataSkillPlayer* shown = item->GetDataPlayerSkill();
        return shown && row && IsSkillItemSelected(item) && shown->m_nGroupId == row->m_nGroupId;
    });
}

bool UIGameChampionLeagueStartSkill::MakeSkillLevelUpList() {
    if (!m_bSetFirstSkillDone) return UIGameChampionLeagueSkillSelect::MakeSkillLevelUpList();
    // A re-deal: fresh rows for the cards not selected, drawn uniformly from
    // the groups no selected card holds (no first-time-user rows, no weights).
    m_listTempUsableSkillLevel.clear();
    // The ratio list is emptied as well, so no weights from the first offer remain beside the new
    // candidates.
    m_listTempUsableSkillLevelRatio.clear();
    m_listTempUsableRandomSkillLevel.clear();
    if (m_listUsableSkillInStage)
        for (const qlData::rtDataSkillPlayer* usable : *m_listUsableSkillInStage) {
            // The candidate is the row that GetNextSkillLevel gives for the usable skill, not the
            // usable row itself; a null result is skipped.
            const qlData::rtDataSkillPlayer* candidate = GetNextSkillLevel(usable);
            if (candidate && !FindPreUsableSkillLevel(candidate)) m_listTempUsableSkillLevel.push_back(candidate);
        }
    // Returning here leaves m_listUsableSkillLevel as it was, so the current offer survives a
    // failed draw.
    if (m_listTempUsableSkillLevel.empty()) return false;
    // Only the open places are filled: with 2 of 6 cards selected up to 4 rows are drawn, and with
    // just 3 candidates the draw stops at 3.
    const int32_t count =
        std::min(static_cast<int32_t>(m_listTempUsableSkillLevel.size()), std::max(0, kCardCount - m_nSelectCount));
    m_listTempUsableRandomSkillLevel = TamrelFunction::RandomList(count, m_listTempUsableSkillLevel);
    // From here until the merge in OnShuffleSuccess the list holds only the drawn rows, so its
    // positions do not match the cards.
    m_listUsableSkillLevel = m_listTempUsableRandomSkillLevel;
    return true;
}

void UIGameChampionLeagueStartSkill::InactiveUISkillItem() {
    // After the first offer the cards stay as they are: a re-deal replaces only the unselected ones.
    if (!m_bSetFirstSkillDone) UIGameChampionLeagueSkillSelect::InactiveUISkillItem();
}

// Opens the cards one after the other behind a screen block. The base routine handles the first
// offer; a re-deal walks the cards and the offer side by side, by index.
eng::Routine UIGameChampionLeagueStartSkill::OpenSkillLevelUpItem() {
    if (!m_bSetFirstSkillDone) {
        co_await UIGameChampionLeagueSkillSelect::OpenSkillLevelUpItem();
        co_return;
    }
    ShowScreenBlock();
    // A copy, because the routine pauses between cards and the member list could be replaced
    // meanwhile.
    const SkillRowList offer = m_listUsableSkillLevel;
    for (size_t i = 0; i < m_listUISkillSelectItem.size() && i < offer.size(); ++i) {
        UIGameSkillSelectItem* item = m_listUISkillSelectItem[i];
        // Filling a selected card again would clear its selected flag while m_nSelectCount still
        // included it, so selected cards must be passed over.
        if (IsSkillItemSelected(item)) continue;
        // A card that kept its row, because the draw ran short, gets no effect or sound but still
        // takes its pause.
        if (item->GetDataPlayerSkill() != offer[i]) {
            item->SetInfo(offer[i]);
            item->OnOpenEffect();
            stagepopup::PlaySound("sfx_skillAppear");
        }
        co_await eng::WaitSeconds(kCardAppearSeconds);
    }
    HideScreenBlock();
}

// Here payCount is the number of ruby shuffles already paid. With three prices, 0 to 2 leave the
// ruby button to the base class and 3 removes it.
void UIGameChampionLeagueStartSkill::UpdateShuffleRubyButton(int32_t payCount) {
    const auto prices = static_cast<int32_t>(GetShuffleRubyCount().size());
    if (payCount < prices) {
        UIGameChampionLeagueSkillSelect::UpdateShuffleRubyButton(payCount);
        return;
    }
    // Every ruby price paid: no ruby button, and the select button stands alone in the middle.
    IUITools::SetActive(std::vector{m_objShuffleRuby, m_objShuffleRubyDisable}, false);
    if (eng::Transform* button = m_tranButtonSelect.Get()) {
        // Only x changes, so the button keeps its height; the next SetInfo puts it back.
        eng::Vector3 at = button->localPosition();
        at.x = 0;
        button->SetLocalPosition(at);
    }
}

void UIGameChampionLeagueStartSkill::OnClickSelect() {
    if (IsClosing()) return;
    // Rebuilt on each press, since an earlier refused press may have left a partial list. The rows
    // follow card order, not the order of the taps.
    m_listStartPlayerSkill.clear();
    for (UIGameSkillSelectItem* item : m_listUISkillSelectItem)
        if (IsSkillItemSelected(item) && item->GetDataPlayerSkill())
            m_listStartPlayerSkill.push_back(item->GetDataPlayerSkill());
    if (static_cast<int32_t>(m_listStartPlayerSkill.size()) < m_nTotalSelectableCount) {
        GamePopupManager::OnToastMessage(Text("$strKey_UI_Ingame_Champion_League_StartSkill_Not_All_Select"),
                                         ToastMessageType::TMT_Center);
        return;
    }
    // The callback receives this popup and the rows before Close, while both are still in use.
    if (EventStartPlayerSkill) EventStartPlayerSkill(this, m_listStartPlayerSkill);
    Close();
}

// Decides on a card's request and updates the count. Selecting is refused once the limit is
// reached, while deselecting stays possible, so the player can swap one card for another.
bool UIGameChampionLeagueStartSkill::OnClickSelect(UIGameChampionLeagueStartSkillItem* item, bool select) {
    if (!item || IsClosing()) return false;
    if (select && m_nSelectCount >= m_nTotalSelectableCount) {
        GamePopupManager::OnToastMessage(Text("$strKey_UI_Ingame_Champion_League_StartSkill_All_Selected"),
                                         ToastMessageType::TMT_Center);
        return false;
    }
    // The card flips its own flag only after true comes back, so the count must change on this
    // path alone to stay in step with the cards.
    m_nSelectCount += select ? 1 : -1;
    UpdateCountText();
    return true;
}

void UIGameChampionLeagueStartSkill::CloseAnimationComplete() {
    UIGameChampionLeagueSkillSelect::CloseAnimationComplete();
    // Runs after the base class has finished its own closing work.
    if (EventClose) EventClose();
}

// Gives null for an index past the last card and for a card of another type.
UIGameChampionLeagueStartSkillItem* UIGameChampionLeagueStartSkill::GetCard(size_t i) const {
    return i < m_listUISkillSelectItem.size()
               ? dynamic_cast<UIGameChampionLeagueStartSkillItem*>(m_listUISkillSelectItem[i])
               : nullptr;
}
