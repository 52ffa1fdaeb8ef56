#pragma once
// The base of the lobby's five tab windows (shop, equipment, home, trials,
// upgrades): one is shown at a time, switched by the tab bar, which reads the
// window's red-dot answers for its button.

#include <vector>

#include "Script/Data/UnderMenuType.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace eng {
class UIRect;
}
class UIUnderMenuItem;

class UIMenuWindow : public eng::Component {
public:
    eng::Ref<eng::UIRect> m_rectTran;
    std::vector<eng::Ref<eng::TextLabel>> m_textLocalize;
    UnderMenuType m_eUnderMenuType = UnderMenuType::UMT_None;
    eng::Ref<UIUnderMenuItem> m_UIUnderMenuItem;
    bool m_bActive = false;

    virtual void SetLocalize() = 0;
    virtual bool IsNotiNormal() = 0;
    virtual bool IsNotiLevelup() = 0;
    virtual bool IsNotiEquip() { return false; }
    virtual void OnLanguageChange() { SetLocalize(); }
    // Per frame; the lobby calls it for the home window only.
    virtual void OnUpdate() {}
    // Stores the flag and shows or hides the window; overrides call this first.
    virtual void SetActive(bool bActive);

    // Pushes the normal and level-up answers into the linked tab button.
    void UpdateNoti();
    void SetLocalPosition(const eng::Vector3& position);
    void SetUIUnderMenuItem(UIUnderMenuItem* item);
    bool GetActive() const { return m_bActive; }
    UnderMenuType GetUnderMenuType() const { return m_eUnderMenuType; }

protected:
    void Awake() override;
};
