#pragma once
// A drop shadow: a pooled object that follows its unit every frame at the
// offset the stage's light direction gives, turned the way the unit faces.

#include <string>

#include "Script/Game/Unit/ComponentMemo.h"
#include "Script/Game/Unit/UnitFacing.h"
#include "Script/Game/Unit/UnitRef.h"
#include "framework/ui/iObject.h"

class ShadowUnit : public iObject {
public:
    // An instance of the template from the object pool; none for an empty name or a template without a shadow.
    // A memo, when given, finds the shadow of an object it has met before without a search.
    static ShadowUnit* CreateShadowUnit(const std::string& templateName, ComponentMemo<ShadowUnit>* memo = nullptr);

    // Follows the unit (which takes this shadow) at the light offset.
    void SetInfo(Unit* unit, const eng::Vector3& lightDirection);
    // Follows; a unit that went away without handing the shadow back (its
    // object destroyed, as a scene change does to the craft) sends it back to
    // the pool, so it never reads a freed unit.
    void Update() override;
    // Back to the object pool.
    virtual void OnRelease();

    Unit* GetUnitTarget() const { return m_UnitTarget.Get(); }
    const eng::Vector3& GetLightDirection() const { return m_vLightDirection; }
    // The pool it goes back to; set on a parked shadow ahead of its first use.
    void SetPoolName(const std::string& name) { m_strPoolName = name; }

private:
    UnitRef m_UnitTarget;
    bool m_bFollowing = false;
    eng::Vector3 m_vLightDirection;
    std::string m_strPoolName;
    UnitFacing m_facing;
};
