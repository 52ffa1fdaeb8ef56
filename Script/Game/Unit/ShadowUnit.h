#pragma once
// A drop shadow: a pooled object that follows its unit every frame at the
// offset the stage's light direction gives, turned the way the unit faces.

#include <bit>
#include <cstdint>
#include <string>

#include "Script/Game/Unit/UnitFacing.h"
#include "Script/Game/Unit/UnitRef.h"
#include "framework/core/PoolGroupNote.h"
#include "framework/ui/iObject.h"

class ShadowUnit final : public iObject {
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
    // Told by its unit each time the unit has faced a direction (its transform as it then stands):
    // while the unit keeps that direction, the shadow takes that rotation instead of working out its
    // own, where that gives the same bits. Inline: a unit with a shadow tells it every frame. The
    // same direction leaves the note as it is: what it says (this rotation is what facing that
    // direction gave under that parent) holds whatever the unit did since.
    void NoteUnitFaced(const Unit* unit, const eng::Vector3& direction, const eng::Transform& transform) {
        UnitFaced& noted = m_unitFaced;
        const uint32_t x = std::bit_cast<uint32_t>(direction.x), y = std::bit_cast<uint32_t>(direction.y),
                       z = std::bit_cast<uint32_t>(direction.z);
        if (noted.unit == unit && noted.dir[0] == x && noted.dir[1] == y && noted.dir[2] == z) return;
        noted.unit = unit;
        noted.dir[0] = x;
        noted.dir[1] = y;
        noted.dir[2] = z;
        noted.rotation = transform.localRotation();
        const eng::Transform* parent = transform.parent();
        noted.hasParent = parent != nullptr;
        noted.parentRotation = parent ? parent->localRotation() : eng::Quaternion();
        noted.movers = transform.AncestorsOnlyMove();
    }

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
    // Faces as the unit's note says, where that is what working it out here gives; false otherwise.
    bool FaceAsNoted(const Unit& unit);
    // What the unit last told (NoteUnitFaced): who, the direction's bits, the rotation facing it
    // gave and its parent's (whether it has one), and whether every ancestor only moved. Cleared
    // when the shadow takes another unit.
    struct UnitFaced {
        const Unit* unit = nullptr;
        uint32_t dir[3] = {0, 0, 0};
        eng::Quaternion rotation;
        eng::Quaternion parentRotation;
        bool hasParent = false;
        bool movers = false;
    } m_unitFaced;
};
