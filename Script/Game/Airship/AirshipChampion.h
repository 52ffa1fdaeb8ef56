#pragma once
// The champion league's airship: while it carries the craft, the craft is
// held at the airship's carrying point (a child moved by the airship's own
// flight animation), keeping its direction.

#include "Script/Game/Unit/UnitRef.h"
#include "platform/Object.h"

class AirshipChampion : public eng::Component {
public:
    // The carrying point, set by the scene.
    eng::Transform* m_tranMove = nullptr;

    void OnAttachPlayer(Unit* craft);
    // The craft stays where it was last carried.
    void OnDetachPlayer() { m_bActAppear = false; }
    bool IsCarrying() const { return m_bActAppear; }

    void Update() override;

private:
    UnitRef m_UnitPlayer;
    bool m_bActAppear = false;
};
