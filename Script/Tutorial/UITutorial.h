#pragma once
// The tutorial overlay (popup 106): a black backdrop, the real screen
// elements of the current step lifted above it (and put back at their parent
// and local position when the step ends), the finger, a full-screen tap
// catcher and the click area above it. The catcher moves on only UIT_Click
// steps, the click area only UIT_FingerClick steps; the back key does nothing.
// After the last step the overlay waits behind the loading popup until the
// tutorial's completion request has ended, then closes; a tutorial that
// aborts closes it at once.

#include <functional>
#include <memory>
#include <vector>

#include "Script/Tutorial/Tutorial.h"
#include "framework/ui/UIPopup.h"
#include "platform/Routine.h"

class UITutorialFinger;

class UITutorial : public UIPopup {
public:
    eng::Ref<eng::SceneObject> m_objBack;
    eng::Ref<eng::Transform> m_tranItems;
    std::vector<TutorialTargetObject> m_listTranItems;
    eng::Ref<UITutorialFinger> m_UIFinger;
    eng::Ref<eng::SceneObject> m_objUserInteractNext;
    eng::Ref<eng::SceneObject> m_rectTranClickNext;
    std::function<void()> EventTutorialEnd;

    int GetPopupID() override;
    void Awake() override;
    void SetLocalize() override {}
    void OnUpdateUI() override {}
    void Update() override;

    void SetEvent(std::function<void()> evtTutorialEnd) { EventTutorialEnd = std::move(evtTutorialEnd); }
    void SetInfo(std::shared_ptr<Tutorial> tutorial);
    Tutorial* GetTutorial() const { return m_Tutorial.get(); }
    void OnClickNext();
    void OnFingerClickNext();
    void OnPointDown(eng::Vector2 position);
    void OnPointMove(eng::Vector2 position);
    void OnPointUp(eng::Vector2 position);
    void OnTutorialStart(const TutorialStep& step);
    void OnTutorialEnd();
    void OnTutorialAbort();

private:
    void HideStepFurniture();
    void PutBackItems();
    void Finish();
    eng::Routine coTutorialEnd();
    std::shared_ptr<Tutorial> m_Tutorial;
};
