#pragma once
// One block of the Equip tab's scroll content (the equipped slots and each
// grid): the tab stacks its blocks top to bottom, each one placed where the
// block above it ends.

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/UIRect.h"

class UIEquipContent : public eng::Component {
public:
    eng::Ref<eng::UIRect> m_rectTran;
    // The point directly below the block.
    eng::Vector3 m_vLastPos;

    void SetLocalPosition(const eng::Vector3& position) {
        if (eng::UIRect* rect = m_rectTran.Get()) {
            rect->SetAnchoredPosition({position.x, position.y});
            m_vLastPos = {position.x, position.y - rect->size().y, position.z};
        }
    }
    const eng::Vector3& GetLastPosition() const { return m_vLastPos; }

protected:
    void Awake() override { m_rectTran = eng::UIRect::Of(sceneObject()); }
};
