/*
 * Leads the player through buying the first upgrade node on the real screen, without lifting the
 * node or the buy button into the overlay. SetInfo adds the steps known in advance, but the node's
 * place is filled in only after the tab is shown, and the buy steps are added only after the node
 * has been clicked. StartStep does this work on entry and calls Next itself where nothing has to
 * be waited for.
 */
#include "Script/Tutorial/TutorialUpgrade.h"

#include "Script/Lobby/UIUnderMenu.h"
#include "Script/Lobby/Upgrade/UIUpgrade.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItem.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItemInfo.h"
#include "platform/Camera.h"
#include "platform/UI.h"

void TutorialUpgrade::SetInfo(eng::Camera* camera, UIUnderMenu* underMenu, UIUpgrade* upgrade) {
    m_camera = camera;
    m_UIUnderMenu = underMenu;
    m_UIUpgrade = upgrade;
    AddTabIconStep(camera, underMenu, UnderMenuType::UMT_Upgrade, TS_ClickUpgrade);
    AddStep().StepType(TS_MoveUpgrade);
    // Its place is taken once the tab shows (PlaceNodeStep).
    AddStep()
        .StepType(TS_ClickUpgradeSkill)
        .UserInteract(UserInteractType::UIT_FingerClick)
        .FingerArrow(FingerArrowType::FAT_Down)
        .FingerLocalPosition({0, 70})
        .FingerClick({0, 0, 150, 150})
        .HideBlack();
    AddStep().StepType(TS_OpenUpgradeSkillInfo);
}

// Writes the node's position into the step SetInfo already added, so it must run before that step
// starts and its position is read.
void TutorialUpgrade::PlaceNodeStep() {
    UIUpgrade* upgrade = m_UIUpgrade.Get();
    m_UIUpgradeSkillItem = upgrade ? upgrade->GetUpgradeFirstSkillItem() : nullptr;
    UIUpgradeSkillItem* node = m_UIUpgradeSkillItem.Get();
    const eng::Vector2 pos = OverlayPosition(m_camera.Get(), node ? node->GetTapTransform() : nullptr);
    for (TutorialStep& step : m_listTutorialStep)
        if (step.m_nStepType == TS_ClickUpgradeSkill) step.Position(pos);
}

void TutorialUpgrade::AppendBuySteps() {
    UIUpgrade* upgrade = m_UIUpgrade.Get();
    m_UIUpgradeSkillItemInfo = upgrade ? upgrade->GetUIUpgradeSkillItemInfo() : nullptr;
    UIUpgradeSkillItemInfo* info = m_UIUpgradeSkillItemInfo.Get();
    eng::SceneObject* buy = info ? info->GetBuyButtonObject() : nullptr;
    // The anchor is shifted by (90, 30) to put the finger beside the button's centre, and the
    // click area's offset takes the shift back: -90 + 90 = 0 across and -23 + 30 = 7 in y, so the
    // area stays over the button.
    const eng::Vector2 pos = OverlayPosition(m_camera.Get(), buy ? buy->transform() : nullptr) + eng::Vector2{90, 30};
    AddStep()
        .StepType(TS_ClickRewardItem)
        .Position(pos)
        .UserInteract(UserInteractType::UIT_FingerClick)
        .FingerArrow(FingerArrowType::FAT_Down)
        .FingerLocalPosition({0, 0})
        .FingerClick({-90, -23, 220, 80})
        .HideBlack();
    AddStep().StepType(TS_BuyUpgradeSkillItem).HideBlack();
}

void TutorialUpgrade::StartStep() {
    Tutorial::StartStep();
    switch (CurrentStepType()) {
        case TS_MoveUpgrade:
            if (UIUnderMenu* menu = m_UIUnderMenu.Get()) menu->OnChangeMenu(UnderMenuType::UMT_Upgrade);
            PlaceNodeStep();
            Next();
            break;
        case TS_OpenUpgradeSkillInfo:
            // The click comes first, as on a real tap, because AppendBuySteps then reads the
            // information panel and its buy button's place.
            if (UIUpgradeSkillItem* node = m_UIUpgradeSkillItem.Get()) node->OnClick();
            AppendBuySteps();
            Next();
            break;
        case TS_BuyUpgradeSkillItem: {
            UIUpgradeSkillItemInfo* info = m_UIUpgradeSkillItemInfo.Get();
            if (info) info->OnBuyUpgradeItem();
            // Sent whether or not the buy went through. It has to precede Next, because the
            // overlay's closing waits for this record to be complete.
            SendTutorialComplete();
            // A buy the tab's own price check stopped (its not-enough popup shows) starts no purchase to
            // wait for: the tutorial ends here, so the overlay does not stay up over that popup.
            if (UIUpgrade* upgrade = m_UIUpgrade.Get(); !info || !upgrade || !upgrade->IsBuyProcess()) Next();
            break;
        }
        default: break;
    }
}

bool TutorialUpgrade::OnUpdate(float deltaTime) {
    // The base update may end or abort the tutorial, so both are tested before the step is looked
    // at.
    if (!Tutorial::OnUpdate(deltaTime) || IsAborted() || IsEnded()) return false;
    if (CurrentStepType() == TS_BuyUpgradeSkillItem)
        if (UIUpgrade* upgrade = m_UIUpgrade.Get(); !upgrade || upgrade->IsBuyProcess()) Next();
    return true;
}
