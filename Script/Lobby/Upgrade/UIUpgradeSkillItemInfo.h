#pragma once
// The node information panel of the upgrade tab: the row's name, its
// description, its price and the buy button in its "buy" or "not enough"
// look. Its frame is 260 high for a node that can be bought, else 157.

#include <functional>
#include <vector>

#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace eng {
class UIRect;
}
namespace qlData {
class rtDataUpgrade;
}
class UIUpgradeSkillItem;

class UIUpgradeSkillItemInfo : public eng::Component {
public:
    static constexpr float kFrameBuyable = 260;
    static constexpr float kFrameOther = 157;
    static constexpr float kPanelAbove = 200;

    eng::Ref<eng::UIRect> m_rectTranFrame;
    eng::Ref<eng::SceneObject> m_objBackground;
    eng::Ref<eng::TextLabel> m_textTitle;
    eng::Ref<eng::TextLabel> m_textDescription;
    eng::Ref<eng::TextLabel> m_textPrice;
    eng::Ref<eng::SceneObject> m_objBuyButtonOn;
    eng::Ref<eng::SceneObject> m_objBuyButtonOff;
    // Each buy look's pay item icon and count: the price is read on the button itself.
    std::vector<eng::Ref<eng::Image>> m_arrImgPayItemIcon;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextPayItemCount;
    eng::Ref<eng::Animation> m_ani;
    std::function<void(const qlData::rtDataUpgrade*)> EventBuyUpgradeItem;

    // Fills the panel for the node that shows the row (nothing without one) and keeps it hidden.
    void SetInfo(const qlData::rtDataUpgrade* row, UIUpgradeSkillItem* node);
    void Open();
    // Hides the panel, then calls the callback (at once when already hidden).
    void OnClose(const std::function<void()>& evtDone = {});
    void OnBuyUpgradeItem();
    bool IsShown() const;
    const qlData::rtDataUpgrade* GetData() const { return m_data; }
    eng::UIRect* GetRectTransformFrame() const { return m_rectTranFrame.Get(); }
    eng::SceneObject* GetBuyButtonObject() const { return m_objBuyButtonOn.Get(); }

private:
    const qlData::rtDataUpgrade* m_data = nullptr;
};
