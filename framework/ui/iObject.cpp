/*
 * Passes placement calls on to the transform that Init stores in m_tran, so Init has to run before
 * any other method here. Nothing but that pointer is cached: each getter reads the transform
 * afresh, so changes made directly on the transform show up too. World and local variants differ
 * just in the space they address, while scale is handled in local form alone.
 */
#include "framework/ui/iObject.h"

#include "platform/UIRect.h"

void iObject::Init() {
    m_tran = transform();
    // Comes after the caching so that an InitInfo override can already use the setters and
    // getters.
    InitInfo();
}

void iObject::ChangeParent(eng::Transform* parent, bool bInit) {
    m_tran->SetParent(parent, true);
    if (!bInit) return;
    // Objects with a UI rectangle are zeroed through the anchored position, which is measured from
    // their anchors; the others through the local position.
    if (auto* rect = m_tran->sceneObject()->GetComponent<eng::UIRect>())
        rect->SetAnchoredPosition({0, 0});
    else
        m_tran->SetLocalPosition(eng::Vector3::zero());
    m_tran->SetLocalScale(eng::Vector3::one());
    m_tran->SetLocalRotation(eng::Quaternion::identity());
}

void iObject::SetPosition(const eng::Vector3& position) { m_tran->SetPosition(position); }
void iObject::SetLocalPosition(const eng::Vector3& position) { m_tran->SetLocalPosition(position); }
void iObject::SetRotation(const eng::Quaternion& rotation) { m_tran->SetRotation(rotation); }
void iObject::SetRotation(const eng::Vector3& direction) {
    m_tran->SetRotation(eng::Quaternion::LookRotation(direction));
}
void iObject::SetEulerAngles(const eng::Vector3& degrees) { m_tran->SetEulerAngles(degrees); }
void iObject::SetLocalRotation(const eng::Quaternion& rotation) { m_tran->SetLocalRotation(rotation); }
void iObject::SetLocalRotation(const eng::Vector3& direction) {
    m_tran->SetLocalRotation(eng::Quaternion::LookRotation(direction));
}
void iObject::SetLocalEulerAngles(const eng::Vector3& degrees) { m_tran->SetLocalEulerAngles(degrees); }
void iObject::SetScale(const eng::Vector3& scale) { m_tran->SetLocalScale(scale); }
// One factor for the three axes: 2 gives (2, 2, 2).
void iObject::SetScale(float factor) { m_tran->SetLocalScale({factor, factor, factor}); }

eng::Vector3 iObject::GetPosition() const { return m_tran->position(); }
eng::Vector3 iObject::GetLocalPosition() const { return m_tran->localPosition(); }
eng::Quaternion iObject::GetRotation() const { return m_tran->rotation(); }
eng::Vector3 iObject::GetEulerAngles() const { return m_tran->eulerAngles(); }
eng::Vector3 iObject::GetDirection() const { return m_tran->rotation() * eng::Vector3::forward(); }
eng::Quaternion iObject::GetLocalRotation() const { return m_tran->localRotation(); }
eng::Vector3 iObject::GetLocalEulerAngles() const { return m_tran->localEulerAngles(); }
eng::Vector3 iObject::GetLocalDirection() const { return m_tran->localRotation() * eng::Vector3::forward(); }
eng::Vector3 iObject::GetScale() const { return m_tran->localScale(); }
