#pragma once
// A growth-fund row's piece of the gauge column: the level badge and the
// gauge halves above and below it, filled once the level is reached.

#include "framework/ui/iUIObject.h"
#include "platform/UI.h"

class UIGrowthFundListGaugeItem : public iUIObject {
public:
    eng::Ref<eng::TextLabel> m_textLevel;
    eng::Ref<eng::SceneObject> m_objGaugeUP;
    eng::Ref<eng::SceneObject> m_objGaugeDown;
    eng::Ref<eng::Image> m_imageGaugeUp;
    eng::Ref<eng::Image> m_imageGaugeDown;

    void SetInfo(int32_t level, bool reached, bool first, bool last);
};
