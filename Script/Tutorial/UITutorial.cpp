/*
 * The overlay popup that shows a Tutorial's steps and passes the player's input back to it.
 * SetInfo hooks the tutorial's start, end and abort events; Update then drives it each frame, and
 * OnTutorialStart lays out each new step after undoing the one before. Lifted screen elements are
 * borrowed: m_listTranItems remembers where each belongs until PutBackItems returns it. A normal
 * end waits for the server record, an abort does not, and both close through Finish.
 */
#include "Script/Tutorial/UITutorial.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Tutorial/UITutorialFinger.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/UIRect.h"

int UITutorial::GetPopupID() { return PopupId(GAME_UI_ID::UI_TUTORIAL); }

void UITutorial::Awake() {
    UIPopup::Awake();
    SetDisableAndroidBackKey(true);
}

void UITutorial::Update() {
    UIPopup::Update();
    if (m_Tutorial) m_Tutorial->OnUpdate(eng::Time().deltaTime);
}

void UITutorial::SetInfo(std::shared_ptr<Tutorial> tutorial) {
    m_Tutorial = std::move(tutorial);
    if (!m_Tutorial) return;
    // The callbacks go through a Ref, so an event that fires after this popup is destroyed is
    // ignored.
    eng::Ref<UITutorial> self(this);
    m_Tutorial->SetEvent(
        [self](const TutorialStep& step) {
            if (UITutorial* p = self.Get()) p->OnTutorialStart(step);
        },
        [self] {
            if (UITutorial* p = self.Get()) p->OnTutorialEnd();
        });
    m_Tutorial->SetAbortEvent([self] {
        if (UITutorial* p = self.Get()) p->OnTutorialAbort();
    });
    HideStepFurniture();
}

// Hides the tap catcher, finger and click area. The backdrop and the lifted elements are left
// alone, as callers handle those themselves.
void UITutorial::HideStepFurniture() {
    IUITools::SetActive(m_objUserInteractNext, false);
    if (UITutorialFinger* finger = m_UIFinger.Get()) {
        finger->PlayStop();
        finger->sceneObject()->SetActive(false);
    }
    IUITools::SetActive(m_rectTranClickNext, false);
}

// Skips elements destroyed meanwhile and empties the list, so a second call does nothing.
void UITutorial::PutBackItems() {
    for (const TutorialTargetObject& item : m_listTranItems) {
        eng::Transform* object = item.m_tranObject.Get();
        if (!object) continue;
        object->SetParent(item.m_tranOrgParent.Get(), false);
        object->SetLocalPosition({item.m_vOrgLocalPosition.x, item.m_vOrgLocalPosition.y, 0});
    }
    m_listTranItems.clear();
}

void UITutorial::OnTutorialStart(const TutorialStep& step) {
    HideStepFurniture();
    // Must come before the lifting below: an element used by two steps in a row would otherwise be
    // recorded with the overlay as its own parent and never get home.
    PutBackItems();
    // The full-screen catcher is on for both kinds of tap. In a finger-click step it only swallows
    // taps that miss the click area, since OnClickNext ignores that kind.
    const bool tap = step.m_eInteractionType == UserInteractType::UIT_Click ||
                     step.m_eInteractionType == UserInteractType::UIT_FingerClick;
    IUITools::SetActive(m_objUserInteractNext, tap);
    for (const TutorialTargetObject& target : step.m_listTargetObject) {
        eng::Transform* object = target.m_tranObject.Get();
        if (!object) continue;
        // The place it has now, which may differ from when the step was built.
        TutorialTargetObject lifted = target;
        lifted.m_tranOrgParent = object->parent();
        lifted.m_vOrgLocalPosition = {object->localPosition().x, object->localPosition().y};
        object->SetParent(m_tranItems.Get(), false);
        object->SetLocalPosition({target.m_vLocalPosition.x, target.m_vLocalPosition.y, 0});
        m_listTranItems.push_back(lifted);
    }
    if (step.m_eFingerArrow != FingerArrowType::FAT_None)
        if (UITutorialFinger* finger = m_UIFinger.Get()) {
            finger->sceneObject()->SetActive(true);
            finger->PlayFinger(step.m_eFingerArrow, step.m_vPos + step.m_vFingerLocalPos);
        }
    // The rect's x and y are an offset from the step's position, its width and height the size.
    // Position (100, 200) with {0, 5, 260, 80} puts a 260 by 80 area at (100, 205).
    if (step.m_eInteractionType == UserInteractType::UIT_FingerClick)
        if (eng::SceneObject* click = m_rectTranClickNext.Get()) {
            click->SetActive(true);
            eng::UIRect* rect = eng::UIRect::Of(click);
            rect->SetAnchoredPosition(step.m_vPos + eng::Vector2{step.m_rtFingerClick.x, step.m_rtFingerClick.y});
            rect->SetSize({step.m_rtFingerClick.width, step.m_rtFingerClick.height});
        }
    // Needed by steps that follow the opening of another popup, which would otherwise cover the
    // overlay.
    if (step.m_bMoveToTop)
        if (GamePopupManager* popups = GamePopupManager::Instance()) popups->MoveToFront(GetPopupID());
    IUITools::SetActive(m_objBack, !step.m_bHideBlack);
}

void UITutorial::OnClickNext() {
    const TutorialStep* step = m_Tutorial ? m_Tutorial->GetCurTutorialStep() : nullptr;
    if (step && step->m_eInteractionType == UserInteractType::UIT_Click) m_Tutorial->OnClickTutorial();
}

void UITutorial::OnFingerClickNext() {
    const TutorialStep* step = m_Tutorial ? m_Tutorial->GetCurTutorialStep() : nullptr;
    if (step && step->m_eInteractionType == UserInteractType::UIT_FingerClick) m_Tutorial->OnClickTutorial();
}

void UITutorial::OnPointDown(eng::Vector2 position) {
    if (m_Tutorial && TouchCount() > 0) m_Tutorial->OnPointDown(position);
}
void UITutorial::OnPointMove(eng::Vector2 position) {
    if (m_Tutorial && TouchCount() > 0) m_Tutorial->OnPointMove(position);
}
void UITutorial::OnPointUp(eng::Vector2 position) {
    // Unlike down and move, a release is passed on without the touch count test, so it still
    // arrives when no touch is counted any more.
    if (m_Tutorial) m_Tutorial->OnPointUp(position);
}

void UITutorial::OnTutorialEnd() { StartRoutine(coTutorialEnd()); }

eng::Routine UITutorial::coTutorialEnd() {
    // The loading display covers the wait for the record. If the record is already complete, the
    // loop is skipped and the popup finishes without waiting a frame.
    GamePopupManager::ShowLoading(false);
    while (m_Tutorial && !m_Tutorial->IsSendTutorialComplete()) co_await eng::NextFrame{};
    GamePopupManager::HideLoading();
    Finish();
}

void UITutorial::OnTutorialAbort() {
    // An abort can come while a request's loading display is up, so it is cleared here; there is
    // no record to wait for.
    GamePopupManager::HideLoading();
    Finish();
}

void UITutorial::Finish() {
    // Borrowed elements go home before Close; left under the overlay, they would be missing from
    // their own screen.
    PutBackItems();
    HideStepFurniture();
    IUITools::SetActive(m_objBack, false);
    // Raised for a normal end and for an abort alike, so a listener cannot tell the two apart from
    // this call.
    if (EventTutorialEnd) EventTutorialEnd();
    Close();
}
