#pragma once
// The pause popups of a run: 117 (stage) and 120 (trials). Opening pauses
// the run; the popup shows the stage, the zone reached, the player skills
// learned (six a row) and, in stage runs, the rewards so far; it offers
// resume, the sound toggle and going back to the lobby (the popup stays open
// while the root's surrender request runs).

#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/UIButton.h"
#include "framework/ui/UIPopup.h"

class Skill;
class UISkillIconItem;
class UIResultListItem;
class UIStageGamePlayInfo;

class UIGamePause : public UIPopup {
public:
    using PauseEvent = std::function<void(bool)>;
    using SkillList = std::vector<std::shared_ptr<Skill>>;
    static constexpr int kIconsPerRow = 6;
    static constexpr float kStepX = 104, kStepY = 105;

    std::vector<eng::Ref<UISkillIconItem>> m_listUISkillIconItem;
    eng::Ref<eng::Transform> m_tranSkillSelectedParent;
    eng::Vector2 m_rectTranSkillPosition;
    std::string m_strSkillIconPrefab = "UI_SkillIconItem";
    eng::Ref<UIButtonActive> m_btnMusic;

    PauseEvent EventPause;
    std::function<void()> EventGoToLobby;

    void SetEvent(PauseEvent pause, std::function<void()> goToLobby);
    void SetLocalize() override;
    void OnUpdateUI() override {}
    virtual void SetInfo(UIStageGamePlayInfo* playInfo, const SkillList& skills);
    void OnClickResume();
    void OnClickGoToLobby();
    void OnClickMusicButton();

protected:
    // Stage number and "zone current/last" for both popups.
    void SetStageTexts(UIStageGamePlayInfo* playInfo);
    void LocalizeButtons();
    UISkillIconItem* GetSkillIcon(size_t n);

public:
    eng::Ref<eng::TextLabel> m_textStageNum;
    eng::Ref<eng::TextLabel> m_textZoneCount;
    // The captions of the lobby and sound buttons.
    eng::Ref<eng::TextLabel> m_textGoToLobby;
    eng::Ref<eng::TextLabel> m_textMusic;
};

class UIGameStagePause : public UIGamePause {
public:
    std::vector<eng::Ref<UIResultListItem>> m_listUIRewardItem;
    eng::Ref<eng::Transform> m_tranReward;
    std::string m_strRewardPrefab = "UI_ResultListItem";

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_PAUSE); }
    void SetLocalize() override;
    void SetInfo(UIStageGamePlayInfo* playInfo, const SkillList& skills) override;

private:
    UIResultListItem* GetRewardSlot(size_t n);
};

class UIGameTrialsPause : public UIGamePause {
public:
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_TRIALS_PAUSE); }
    void SetLocalize() override;
    void SetInfo(UIStageGamePlayInfo* playInfo, const SkillList& skills) override {
        UIGamePause::SetInfo(playInfo, skills);
        SetStageTexts(playInfo);
    }
};
