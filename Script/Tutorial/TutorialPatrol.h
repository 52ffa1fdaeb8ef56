#pragma once
// The patrol tutorial: tap the home window's patrol icon, popup 140 opens
// with the tutorial's fixed earnings, tap its claim; the game server pays the
// tutorial rewards (1206), the reward popup shows them, and the lobby starts
// the account's own patrol.

#include <functional>

#include "Script/Tutorial/Tutorial.h"
#include "platform/Object.h"

class UILobby;
class UIUnderMenu;
class UIPatrolEarning;
class UIPopup;

class TutorialPatrol : public Tutorial {
public:
    enum Step {
        TS_ClickPatrol = 0,
        TS_OpenPatrol,
        TS_DoingOpenPatrol,
        TS_ClickPatrolClame,
        TS_RewardPatrol,
        TS_RewardPatrolDone,
        TS_Wait
    };
    static int GetTutorialStepMaxNumberForAE() { return 7; }

    TutorialType GetTutorialType() const override { return TutorialType::TT_Patrol; }
    using Tutorial::SetEvent;
    void SetEvent(std::function<void()> evtStartPatrolNormal, std::function<void()> evtUpdateUI);
    void SetInfo(eng::Camera* camera, UIUnderMenu* underMenu, UILobby* lobby);
    void StartStep() override;
    bool OnUpdate(float deltaTime) override;

private:
    void AppendPopupSteps();
    void SendPatrolComplete();

    eng::Ref<eng::Camera> m_camera;
    eng::Ref<UIUnderMenu> m_UIUnderMenu;
    eng::Ref<UILobby> m_UILobby;
    eng::Ref<UIPatrolEarning> m_UIPopupPatrol;
    eng::Ref<UIPopup> m_UIPopupRewareItem;
    std::function<void()> EventStartPatrolNormal;
    std::function<void()> EventUpdateUI;
    bool m_bPatrolOpening = false;
};
