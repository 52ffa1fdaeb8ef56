#pragma once
// One node of the upgrade tree: a normal upgrade row, or (the derived class)
// the level's special row. It knows whether it is bought and whether the row
// before it in its own chain is, shows its red dot while it can be bought and
// paid for, and reports taps to the tab.

#include <functional>

#include "platform/Object.h"
#include "platform/UI.h"

namespace qlData {
class rtDataUpgrade;
}

class UIUpgradeSkillItem : public eng::Component {
public:
    eng::Ref<eng::SceneObject> m_objOn;
    eng::Ref<eng::SceneObject> m_objOff;
    eng::Ref<eng::TextLabel> m_textPrice;
    eng::Ref<eng::SceneObject> m_imgNoti;
    eng::Ref<eng::SceneObject> m_imgLineBottom;
    std::function<void(const qlData::rtDataUpgrade*)> EventOpenUpgradeItemInfo;

    void SetEvent(std::function<void(const qlData::rtDataUpgrade*)> evtOpen) {
        EventOpenUpgradeItemInfo = std::move(evtOpen);
    }
    // Row, whether its predecessor in the chain is bought (true for the chain's first).
    virtual void SetInfo(const qlData::rtDataUpgrade* row, bool beforeActive);
    virtual bool IsUpgradeSpecial() const { return false; }
    void UpdateNoti();
    bool IsBuyable() const;
    void OnClick();
    const qlData::rtDataUpgrade* GetData() const { return m_dataUpgrade; }
    bool IsActive() const { return m_bActive; }
    bool IsNotiShown() const;

protected:
    const qlData::rtDataUpgrade* m_dataUpgrade = nullptr;
    bool m_bActive = false;
    bool m_bBeforeActive = false;
};

class UIUpgradeSkillItemSpecial : public UIUpgradeSkillItem {
public:
    eng::Ref<eng::SceneObject> m_imgFrameOn;
    eng::Ref<eng::SceneObject> m_imgFrameOff;
    eng::Ref<eng::SceneObject> m_objDoubleGauge;

    void SetInfo(const qlData::rtDataUpgrade* row, bool beforeActive) override;
    bool IsUpgradeSpecial() const override { return true; }
};
