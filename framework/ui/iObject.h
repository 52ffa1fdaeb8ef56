#pragma once
// Base component of the movable scene objects (popups, tween and UI animation
// objects, units, bullets, some list items): it caches its transform when it
// is created and offers placement and alpha as virtual setters and getters, so
// a subclass can add behaviour to any of them. The base leaves alpha alone.
//
// Every operation needs the cached transform: it is valid from the creation
// hook (Awake) on. An owner that must use the object earlier calls Init.

#include "platform/Engine.h"

class iObject : public eng::Component {
public:
    // The creation hook: runs Init. A subclass overriding it calls this first.
    void Awake() override { Init(); }

    // Caches the transform, then InitInfo.
    virtual void Init();
    // A subclass's own set-up.
    virtual void InitInfo() {}
    // Re-parents keeping the world placement; with bInit the local placement is
    // reset (local position or anchored position zero, scale one, no rotation).
    virtual void ChangeParent(eng::Transform* parent, bool bInit);

    virtual void SetPosition(const eng::Vector3& position);
    virtual void SetLocalPosition(const eng::Vector3& position);
    virtual void SetRotation(const eng::Quaternion& rotation);
    // Looks along the direction, world up kept up.
    virtual void SetRotation(const eng::Vector3& direction);
    virtual void SetEulerAngles(const eng::Vector3& degrees);
    virtual void SetLocalRotation(const eng::Quaternion& rotation);
    virtual void SetLocalRotation(const eng::Vector3& direction);
    virtual void SetLocalEulerAngles(const eng::Vector3& degrees);
    virtual void SetScale(const eng::Vector3& scale);
    virtual void SetScale(float factor);
    virtual void SetAlpha(float alpha) {}

    virtual eng::Vector3 GetPosition() const;
    virtual eng::Vector3 GetLocalPosition() const;
    virtual eng::Quaternion GetRotation() const;
    // Each angle in [0, 360).
    virtual eng::Vector3 GetEulerAngles() const;
    // The world rotation applied to the forward axis.
    virtual eng::Vector3 GetDirection() const;
    virtual eng::Quaternion GetLocalRotation() const;
    virtual eng::Vector3 GetLocalEulerAngles() const;
    virtual eng::Vector3 GetLocalDirection() const;
    virtual eng::Vector3 GetScale() const;
    virtual float GetAlpha() const { return 1.0f; }

    // In UI the last sibling is drawn on top.
    void SetAsFirstSibling() { m_tran->SetAsFirstSibling(); }
    void SetAsLastSibling() { m_tran->SetAsLastSibling(); }
    eng::Transform* GetTransform() const { return m_tran; }

protected:
    eng::Transform* m_tran = nullptr;
};
