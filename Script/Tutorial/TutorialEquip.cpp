/*
 * Walks the player through equipping one item, building its list as the needed objects appear.
 * SetInfo queues the tab steps; StartStep switches the tab and appends the item steps if there is
 * an item; OnUpdate waits for the item popup and then appends the steps inside it. Steps are
 * appended before Next is called, since Next on the last step ends the tutorial.
 */
#include "Script/Tutorial/TutorialEquip.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Equip/UIEquip.h"
#include "Script/Equip/UIEquipItemInfo.h"
#include "Script/Equip/UIEquipListItem.h"
#include "Script/Lobby/UIUnderMenu.h"
#include "platform/Camera.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

// Must be called before the tutorial is started: with an empty list Start finds no step and
// returns.
void TutorialEquip::SetInfo(eng::Camera* camera, UIUnderMenu* underMenu, UIEquip* equip) {
    m_camera = camera;
    m_UIUnderMenu = underMenu;
    m_UIEquip = equip;
    AddTabIconStep(camera, underMenu, UnderMenuType::UMT_Equip, TS_ClickEquip);
    // Has no target or finger, because StartStep carries it out and moves on by itself.
    AddStep().StepType(TS_MoveEquip);
}

// Needs a live m_UIEquipItem, which StartStep has checked. The position is taken only now, after
// the tab was switched.
void TutorialEquip::AppendItemSteps() {
    UIEquipListItem* item = m_UIEquipItem.Get();
    const eng::Vector2 pos = OverlayPosition(m_camera.Get(), item->transform());
    AddStep()
        .StepType(TS_ClickEquipItem)
        .Position(pos)
        .TargetObejct(item->transform(), pos)
        .UserInteract(UserInteractType::UIT_FingerClick)
        .FingerArrow(FingerArrowType::FAT_Down)
        .FingerLocalPosition({0, 70})
        .FingerClick({0, 0, 120, 120});
    AddStep().StepType(TS_OpenEquipItemInfo).MoveToTop().HideBlack();
}

// The button's position is taken through the popup's own camera, not m_camera. Without a button
// the steps are still added, the first one with no target.
void TutorialEquip::AppendPopupSteps() {
    UIEquipItemInfo* popup = m_UIPopup.Get();
    eng::UIRect* button = popup ? popup->GetUIEquipButton() : nullptr;
    eng::Transform* target = button ? button->transform() : nullptr;
    const eng::Vector2 pos = OverlayPosition(popup ? popup->GetCamera() : nullptr, target);
    AddStep()
        .StepType(TS_ClickEquipItemEquip)
        .Position(pos)
        .TargetObejct(target, pos)
        .UserInteract(UserInteractType::UIT_FingerClick)
        .FingerArrow(FingerArrowType::FAT_Down)
        .FingerLocalPosition({0, 70})
        .FingerClick({0, -35, 160, 70})
        .MoveToTop();
    AddStep().StepType(TS_EquipedItem).HideBlack();
    // Closes itself after one second and, as the last step, ends the tutorial.
    AddStep().StepType(TS_EquipedEffect).HideBlack().AutoCloseTime(1.0f);
}

void TutorialEquip::StartStep() {
    // The base call comes first, so the step is reported and shown before its action runs, which
    // may itself move on to another step.
    Tutorial::StartStep();
    switch (CurrentStepType()) {
        case TS_MoveEquip: {
            if (UIUnderMenu* menu = m_UIUnderMenu.Get()) menu->OnChangeMenu(UnderMenuType::UMT_Equip);
            UIEquip* equip = m_UIEquip.Get();
            m_UIEquipItem = equip ? equip->GetUIEquipItemForTutorial() : nullptr;
            UIEquipListItem* item = m_UIEquipItem.Get();
            if (item && item->m_ItemInfo && item->sceneObject()->activeSelf())
                AppendItemSteps();
            else
                // Nothing in the grid to equip: the tab has been shown, and that is the tutorial done.
                SendTutorialComplete();
            // This is step 1 of 2. With an item the list has grown to 4 and step 2 follows;
            // without one, index 2 is past the end and the tutorial ends.
            Next();
            break;
        }
        // Does not call Next: OnUpdate polls the popup and decides how to go on.
        case TS_OpenEquipItemInfo:
            if (UIEquipListItem* item = m_UIEquipItem.Get()) item->OpenEquipItemInfo();
            if (GamePopupManager* popups = GamePopupManager::Instance())
                if (popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_EQUIP_ITEM_INFO)))
                    m_UIPopup =
                        dynamic_cast<UIEquipItemInfo*>(popups->GetPopup(PopupId(GAME_UI_ID::UI_EQUIP_ITEM_INFO)));
            break;
        case TS_EquipedItem:
            if (UIEquipItemInfo* popup = m_UIPopup.Get()) popup->OnClickEquipItem();
            // Sent before the closing effect step, so the request is already under way during that
            // step's second.
            SendTutorialComplete();
            Next();
            break;
        default: break;
    }
}

bool TutorialEquip::OnUpdate(float deltaTime) {
    // The base returns true once ended or aborted, hence the two extra tests.
    if (!Tutorial::OnUpdate(deltaTime) || IsAborted() || IsEnded()) return false;
    if (CurrentStepType() == TS_OpenEquipItemInfo) {
        UIEquipItemInfo* popup = m_UIPopup.Get();
        if (!popup) {
            // The popup did not open: nothing to equip through, the tutorial ends recorded.
            SendTutorialComplete();
            Next();
        } else if (popup->IsOpenDone()) {
            // The button is measured only when the popup has finished opening. The three new steps
            // take the list from 4 to 7, so Next goes on to step 4.
            AppendPopupSteps();
            Next();
        }
    }
    return true;
}
