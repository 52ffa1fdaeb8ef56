#pragma once
// The start-skill popup: one extra skill at the start of a stage or trials
// run. A pick may hand over to the double level-up popup, which then starts
// the run; otherwise this popup starts it when its close ends. The run
// starts exactly once either way.

#include <functional>

#include "Script/Data/rtDataGameInfo.h"
#include "Script/Game/UI/UIGameStageSkillSelect.h"
#include "framework/ui/UIPopupID.h"

class UIGameBonusSkillSelect : public UIGameStageSkillSelect {
public:
    std::function<void()> EventStartPlay;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_BONUS_SKILL_SELECT); }
    ShuffleUseContent GetShuffleUseContent() const override { return ShuffleUseContent::SUC_BonusSkill; }
    const std::vector<int32_t>& GetShuffleRubyCount() const override;
    void SetSkillItemCount() override { m_nSkillItemCount = 3; }
    void SetLocalize() override;
    void OnUpdateUI() override {}

    using UIGameStageSkillSelect::SetEvent;
    void SetEvent(LevelUpEvent levelUp, std::function<void()> startPlay);
    void SetInfo(GameModeType mode, int32_t zoneIndex, UnitPlayer* player, GamePlayInfo* record,
                 const SkillRowList* usableSkills) override;
    void OnClickSkillSelectItem(UIGameSkillSelectItem* item) override;

protected:
    void OpenAnimationComplete() override { OnSkillSelectOpen(); }
    void CloseAnimationComplete() override;
};
