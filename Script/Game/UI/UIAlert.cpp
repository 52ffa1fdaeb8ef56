/*
 * Shows short-lived edge warnings from two object pools, one for caution icons and one for red
 * lines. OnShowAlert picks the pool by type, maps the world position onto the UI camera and takes
 * an object with Pop. The object then runs its own timer in Update, hides itself and reports back
 * through its done event, which puts it in the idle list again. Reserve fills a pool beforehand
 * through the same Pop, so both routes share one creation path.
 */
#include "Script/Game/UI/UIAlert.h"

#include <algorithm>
#include <string>

#include "Script/Common/GlobalFunction.h"
#include "framework/core/Tamrel.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/TamrelMath.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/UIRect.h"

void UIAlertObject::SetInfo(const eng::Vector3& position, const eng::Vector3& direction) {
    sceneObject()->SetActive(true);
    m_fTime = m_fShowTime;
    SetPosition(position);
    SetLocalEulerAngles(GlobalFunction::ConvertDirection2D(direction));
}

void UIAlertObject::Update() {
    // Zero means not showing. Without this return a finished object would raise its done event
    // again on the next update and enter the idle list twice.
    if (m_fTime <= 0) return;
    m_fTime -= eng::Time().deltaTime;
    if (m_fTime > 0) return;
    m_fTime = 0;
    // Hidden before the event, so the object is already inactive when the pool can hand it out
    // again.
    sceneObject()->SetActive(false);
    if (EventDone) EventDone(this);
}

void UIRedLine::SetInfo(const eng::Vector3& position, const eng::Vector3& direction) {
    UIAlertObject::SetInfo(position, direction);
    if (eng::Animation* ani = m_ani.Get()) ani->Play();
}

void UIAlert::SetInfo(eng::Camera* gameCamera, eng::Camera* uiCamera) {
    m_cameraGame = gameCamera;
    m_cameraUI = uiCamera;
}

UIAlertObject* UIAlert::Pop(Pool& pool) {
    while (!pool.idle.empty()) {
        UIAlertObject* object = pool.idle.back().Get();
        // The entry is dropped even when its object no longer exists, so dead references are
        // weeded out here and the loop goes on to the next one.
        pool.idle.pop_back();
        if (object) return object;
    }
    const eng::Template* prefab = Tamrel::g_res ? Tamrel::g_res->GetUIPrefab(pool.prefab) : nullptr;
    eng::SceneObject* made = prefab ? TamrelFunction::CreateObject(prefab, transform()) : nullptr;
    UIAlertObject* object = made ? made->GetComponent<UIAlertObject>() : nullptr;
    if (!object) {
        // An instance without the alert component can't be pooled, so it is destroyed rather than
        // left in the scene.
        if (made) eng::Engine::Get().Destroy(made);
        if (!pool.missingLogged) eng::Log::Error(std::string("Alert template missing: ") + pool.prefab);
        pool.missingLogged = true;
        return nullptr;
    }
    TamrelFunction::ChangeLayers(made, sceneObject()->layer());
    // The pool is a member of this component, so its raw pointer is used only while the reference
    // still resolves.
    eng::Ref<UIAlert> self(this);
    Pool* owner = &pool;
    object->SetEvent([self, owner](UIAlertObject* done) {
        if (self.Get()) owner->idle.emplace_back(done);
    });
    pool.made.emplace_back(object);
    return object;
}

void UIAlert::OnShowAlert(AlertType type, const eng::Vector3& worldPosition, const eng::Vector3& direction) {
    Pool* pool = type == AlertType::AT_RedLine   ? &m_poolRedLine
                 : type == AlertType::AT_Caution ? &m_poolCautionIcon
                                                 : nullptr;
    if (!pool) return;
    const eng::Vector3 at = TamrelMath::CalcFollowPosition(m_cameraGame.Get(), m_cameraUI.Get(), worldPosition);
    UIAlertObject* object = Pop(*pool);
    if (!object) return;
    object->SetInfo(at, direction);
    // Must follow SetInfo, because the corners depend on the position and rotation set there.
    if (type == AlertType::AT_Caution) KeepOnScreen(*object);
}

// A spawn coming in over an edge is marked where it crosses it, which would
// leave half the icon off the screen: the icon moves inwards until all of it shows.
void UIAlert::KeepOnScreen(UIAlertObject& object) const {
    const eng::Camera* camera = m_cameraUI.Get();
    const eng::UIRect* rect = object.sceneObject()->GetComponent<eng::UIRect>();
    if (!camera || !rect) return;
    eng::Vector3 low{1e30f, 1e30f, 0}, high{-1e30f, -1e30f, 0};
    for (const eng::Vector3& corner : rect->WorldCorners()) {
        const eng::Vector3 v = camera->WorldToViewportPoint(corner);
        low = {std::min(low.x, v.x), std::min(low.y, v.y), 0};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), 0};
    }
    // Viewport coordinates run from 0 to 1. A low edge of -0.03 gives a shift of 0.03, and a high
    // edge of 1.02 gives -0.02. If both sides stick out, the low side wins.
    auto inwards = [](float lo, float hi) { return lo < 0 ? -lo : hi > 1 ? 1 - hi : 0.0f; };
    const float dx = inwards(low.x, high.x), dy = inwards(low.y, high.y);
    if (dx == 0 && dy == 0) return;
    const eng::Vector3 now = camera->WorldToViewportPoint(object.transform()->position());
    object.transform()->SetPosition(camera->ViewportToWorldPoint({now.x + dx, now.y + dy, now.z}));
}

void UIAlert::Reserve(AlertType type, size_t count) {
    Pool& pool = type == AlertType::AT_RedLine ? m_poolRedLine : m_poolCautionIcon;
    pool.idle.reserve(count);
    pool.made.reserve(count);
    std::vector<UIAlertObject*> taken;
    // Objects are held back in the list until the loop ends. Put back at once, the next Pop would
    // return the same one and the made count would never reach the target.
    while (pool.made.size() < count) {
        UIAlertObject* object = Pop(pool);
        if (!object) break;
        object->sceneObject()->SetActive(false);
        taken.push_back(object);
    }
    for (UIAlertObject* object : taken) pool.idle.emplace_back(object);
}

size_t UIAlert::MadeCount(AlertType type) const {
    return (type == AlertType::AT_RedLine ? m_poolRedLine : m_poolCautionIcon).made.size();
}
size_t UIAlert::IdleCount(AlertType type) const {
    return (type == AlertType::AT_RedLine ? m_poolRedLine : m_poolCautionIcon).idle.size();
}
