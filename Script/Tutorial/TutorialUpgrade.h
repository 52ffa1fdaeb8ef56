#pragma once
// The upgrade tutorial: tap the Upgrade tab, tap the tree's first node (the
// real screen stays visible), tap the buy button of the node's information
// panel; the tutorial buys the node through the tab's own buy flow and
// records itself with the game server.

#include "Script/Tutorial/Tutorial.h"
#include "platform/Object.h"

class UIUnderMenu;
class UIUpgrade;
class UIUpgradeSkillItem;
class UIUpgradeSkillItemInfo;

class TutorialUpgrade : public Tutorial {
public:
    enum Step {
        TS_ClickUpgrade = 0,
        TS_MoveUpgrade,
        TS_ClickUpgradeSkill,
        TS_OpenUpgradeSkillInfo,
        TS_ClickRewardItem,
        TS_BuyUpgradeSkillItem
    };
    static int GetTutorialStepMaxNumberForAE() { return 6; }

    TutorialType GetTutorialType() const override { return TutorialType::TT_Upgrade; }
    void SetInfo(eng::Camera* camera, UIUnderMenu* underMenu, UIUpgrade* upgrade);
    void StartStep() override;
    bool OnUpdate(float deltaTime) override;

private:
    void PlaceNodeStep();
    void AppendBuySteps();

    eng::Ref<eng::Camera> m_camera;
    eng::Ref<UIUnderMenu> m_UIUnderMenu;
    eng::Ref<UIUpgrade> m_UIUpgrade;
    eng::Ref<UIUpgradeSkillItem> m_UIUpgradeSkillItem;
    eng::Ref<UIUpgradeSkillItemInfo> m_UIUpgradeSkillItemInfo;
};
