#pragma once
// The warnings that announce monsters entering from an edge: a caution icon
// (alert type 1) or a red line (type 2) placed over the entry point on the UI
// camera and turned from straight down to the entry direction. Each object
// shows for its show time (1.5 s unless its template says otherwise) and then
// goes back to its pool; objects are made on first need and reused for the
// scene's life. Other alert types show nothing.

#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Game/Stage/AlertControl.h"
#include "framework/ui/iUIObject.h"
#include "platform/Animation.h"
#include "platform/Camera.h"

class UIAlertObject : public iUIObject {
public:
    using DoneEvent = std::function<void(UIAlertObject*)>;

    // Set by the template.
    float m_fShowTime = 1.5f;

    void SetEvent(DoneEvent done) { EventDone = std::move(done); }
    // Shown at the UI position, turned to the direction, for the show time.
    virtual void SetInfo(const eng::Vector3& position, const eng::Vector3& direction);
    void Update() override;
    float GetTimeLeft() const { return m_fTime; }

protected:
    float m_fTime = 0;
    DoneEvent EventDone;
};

class UICautionIcon : public UIAlertObject {};

class UIRedLine : public UIAlertObject {
public:
    // Set by the template.
    eng::Ref<eng::Animation> m_ani;

    // The base show, then its animation.
    void SetInfo(const eng::Vector3& position, const eng::Vector3& direction) override;
};

class UIAlert : public eng::Component {
public:
    eng::Ref<eng::Camera> m_cameraGame;
    eng::Ref<eng::Camera> m_cameraUI;

    void SetInfo(eng::Camera* gameCamera, eng::Camera* uiCamera);
    void OnShowAlert(AlertType type, const eng::Vector3& worldPosition, const eng::Vector3& direction);

    // Makes icons of the kind up to this many, hidden, so no battle frame makes one.
    void Reserve(AlertType type, size_t count);
    size_t MadeCount(AlertType type) const;
    size_t IdleCount(AlertType type) const;

private:
    struct Pool {
        const char* prefab;
        std::vector<eng::Ref<UIAlertObject>> idle;
        std::vector<eng::Ref<UIAlertObject>> made;
        bool missingLogged = false;
    };
    UIAlertObject* Pop(Pool& pool);
    void KeepOnScreen(UIAlertObject& object) const;

    Pool m_poolCautionIcon{"UI_CautionIcon", {}, {}};
    Pool m_poolRedLine{"UI_RedLine", {}, {}};
};
