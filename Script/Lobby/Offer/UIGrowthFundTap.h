#pragma once
// A growth-fund page's tab: its off and on looks, and the page it shows.

#include "Script/Data/CommDefine.h"
#include "platform/Animation.h"
#include "platform/Object.h"

namespace eng {
class UIRect;
}

class UIGrowthFundTap : public eng::Component {
public:
    eng::Ref<eng::UIRect> m_rectTran;
    eng::Ref<eng::SceneObject> m_objWindow;
    eng::Ref<eng::SceneObject> m_objTapOff;
    eng::Ref<eng::SceneObject> m_objTapOn;
    eng::Ref<eng::Animation> m_aniTapOn;
    tamrelData::CommDefine::GrowthFundPageNumType m_eGrowthFundPageNumType{};
    bool m_bSelected = false;

    void Awake() override;
    void OnSelect(bool show, bool selected);
    // The end of the off clip: the on look goes once the tab is no longer selected.
    void OnTapOffDone();
};
