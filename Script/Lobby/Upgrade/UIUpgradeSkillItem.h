#pragma once
// One node of the upgrade tree: a normal upgrade row, or (the derived class)
// the level's special row. It knows whether it is bought and whether the row
// before it in its own chain is, shows its red dot while it can be bought and
// paid for, and reports taps to the tab.

#include <functional>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/Routine.h"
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
    eng::Ref<eng::SceneObject> m_imgLineTop;
    eng::Ref<eng::Animation> m_ani;
    eng::Ref<eng::Animation> m_aniNoti;
    eng::Ref<eng::Animation> m_aniLineTop;
    std::string m_strLineTopAniName;
    eng::Ref<eng::Animation> m_aniLineBottom;
    std::string m_strLineBottomAniName;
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
    // The next node of the same chain while it is on screen (null otherwise).
    void SetNextUpgradeItem(UIUpgradeSkillItem* next) { m_UIUpgradeItemNext = next; }
    UIUpgradeSkillItem* GetNextUpgradeItem() const { return m_UIUpgradeItemNext.Get(); }
    // Lights the node and draws the line to the next node when that one is on screen.
    void OnPlayBuyAnimation();
    // The bottom line's clip of this node (the line from the node before), then done.
    void OnPlayAniLineBottom(std::function<void()> done);
    bool IsPlayingAni() const { return m_bPlayingAnimation; }
    // The node's box, the part a player taps (the node's own origin is lower, at its price); the upgrade
    // tutorial points at it.
    eng::Transform* GetTapTransform() const;

protected:
    virtual eng::Routine coPlayBuyAnimation();
    // Shows the top line and plays its clip, then the next node's bottom line.
    eng::Routine coPlayLineToNext();
    void FinishBuyAnimation();

    const qlData::rtDataUpgrade* m_dataUpgrade = nullptr;
    eng::Ref<UIUpgradeSkillItem> m_UIUpgradeItemNext;
    bool m_bActive = false;
    bool m_bBeforeActive = false;
    bool m_bPlayingAnimation = false;

private:
    eng::Routine coPlayAniLineBottom(std::function<void()> done);
};

class UIUpgradeSkillItemSpecial : public UIUpgradeSkillItem {
public:
    eng::Ref<eng::SceneObject> m_imgFrameOn;
    eng::Ref<eng::SceneObject> m_imgFrameOff;
    eng::Ref<eng::SceneObject> m_objDoubleGauge;
    std::vector<eng::Ref<eng::SceneObject>> m_imgArrLineDouble;
    eng::Ref<eng::Animation> m_aniLineDouble;
    std::string m_strLineDoubleAniName;

    void SetInfo(const qlData::rtDataUpgrade* row, bool beforeActive) override;
    bool IsUpgradeSpecial() const override { return true; }

protected:
    eng::Routine coPlayBuyAnimation() override;
};
