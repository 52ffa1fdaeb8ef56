#pragma once
// A drop shadow: a pooled object that follows its unit every frame at the
// offset the stage's light direction gives, turned the way the unit faces.

#include <string>

#include "Script/Game/Unit/UnitFacing.h"
#include "Script/Game/Unit/UnitRef.h"
#include "framework/core/PoolGroupNote.h"
#include "framework/ui/iObject.h"

class ShadowUnit : public iObject {
public:
    // An instance of the template from the object pool; none for an empty name or a template without a shadow.
    // With the caller's note of the template's group, the take skips the look-up by name.
    static ShadowUnit* CreateShadowUnit(const std::string& templateName, PoolGroupNote* note = nullptr);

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
    void SetPoolName(const std::string& name) {
        if (name == m_strPoolName) return;
        m_strPoolName = name;
        m_poolNote = {};
    }

private:
    UnitRef m_UnitTarget;
    bool m_bFollowing = false;
    eng::Vector3 m_vLightDirection;
    std::string m_strPoolName;
    // The group m_strPoolName led to at the last hand-back.
    PoolGroupNote m_poolNote;
    UnitFacing m_facing;
};
