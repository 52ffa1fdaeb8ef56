/*
 * Runs the start-of-run skill pick on top of the stage skill selection. SetInfo fills the
 * candidates, a click applies the picked skill or passes it to the double level-up popup, and the
 * end of the close animation calls EventStartPlay. That callback is the shared state to watch:
 * whichever popup holds it last starts the run.
 */
#include "Script/Game/UI/UIGameBonusSkillSelect.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Game/UI/UIGameStageSkillDoubleLevelUp.h"
#include "framework/ui/IUITools.h"

const std::vector<int32_t>& UIGameBonusSkillSelect::GetShuffleRubyCount() const {
    return QLDataManager::m_GameSetting.m_arrShufflePayRubyCount;
}

void UIGameBonusSkillSelect::SetLocalize() {
    static const char* const kKeys[] = {"$strKey_UI_BONUS", "$strKey_UI_SKILL", "$strKey_UI_SKILL", "$strKey_UI_FREE"};
    for (size_t i = 0; i < m_textLocalize.size(); ++i)
        IUITools::SetLabelText(m_textLocalize[i],
                               TamrelDataManager::ToLocalize(i < std::size(kKeys) ? kKeys[i] : "$strKey_UI_SHUFFLE"));
}

void UIGameBonusSkillSelect::SetEvent(LevelUpEvent levelUp, std::function<void()> startPlay) {
    EventPlayerSkillLevelUp = std::move(levelUp);
    EventStartPlay = std::move(startPlay);
}

void UIGameBonusSkillSelect::SetInfo(GameModeType mode, int32_t zoneIndex, UnitPlayer* player, GamePlayInfo* record,
                                     const SkillRowList* usableSkills) {
    UIGameStageSkillSelect::SetInfo(mode, zoneIndex, player, record, usableSkills);
    // The back key would skip the pick and start the run without it.
    SetDisableAndroidBackKey(true);
    // The cards' opening starts below only if the open animation has already ended; otherwise
    // OpenAnimationComplete starts it.
    IUITools::SetActive(m_objShuffle, true);
    // No candidate closes the popup, and its close starts the run.
    if (OnNextSkillLevelUp() && IsOpenDone()) OnSkillSelectOpen();
}

void UIGameBonusSkillSelect::OnClickSkillSelectItem(UIGameSkillSelectItem* item) {
    if (!TakePick(item)) return;
    const qlData::rtDataSkillPlayer* picked = m_dataSkillPlayerSelect;
    SendAnalyticClientUpgradeSkill(false);
    if (CheckSkillDoubleLevelUpable(picked)) {
        if (UIGameStageSkillDoubleLevelUp* popup = UIGameStageSkillDoubleLevelUp::OpenPopup()) {
            eng::Ref<UIGameBonusSkillSelect> self(this);
            popup->SetEvent(EventPlayerSkillLevelUp, EventStartPlay, [self](const qlData::rtDataSkillPlayer* row) {
                if (UIGameBonusSkillSelect* p = self.Get()) p->SendAnalyticClientUpgradeDoubleSkill(row);
            });
            popup->SetInfo(picked, m_StageGamePlayInfo);
            // Cleared after it was passed on and before Close. If it stayed set,
            // CloseAnimationComplete would start the run while the double level-up popup is still
            // deciding.
            EventStartPlay = nullptr;
            Close();
            return;
        }
    }
    // Reached when no double level-up applies or its popup could not be opened, so the pick still
    // counts as a single level-up.
    if (EventPlayerSkillLevelUp) EventPlayerSkillLevelUp(picked);
    StartRoutine(coCloseSkillLevelUpItem());
}

void UIGameBonusSkillSelect::CloseAnimationComplete() {
    // Moved out and emptied before the call, so a second close can't start the run again, and a
    // callback set during the call isn't wiped afterwards.
    std::function<void()> startPlay = std::move(EventStartPlay);
    EventStartPlay = nullptr;
    if (startPlay) startPlay();
}
