#pragma once
// The lobby's top bar: portrait and nickname, account level and experience,
// energy with its recharge (mithril in its place on the upgrade tab), gold and
// ruby, and the buttons to the profile, the energy purchase, the gold and ruby
// shop and the side menu. Its counters are where flying reward icons land;
// the first bar to start registers them, so a popup's own copy of the bar
// never takes them from the lobby's.

#include <cstdint>
#include <functional>

#include "Script/Common/UINotEnoughPopups.h"
#include "platform/Object.h"
#include "platform/UI.h"

class UICountAnimation;
class UICountEnergy;
class UILobbyTopInfoCount;
class UILobbyTopInfoProfile;
class UIUserExpLevel;

class UILobbyTopInfo : public eng::Component {
public:
    static constexpr float kCountSeconds = 0.7f;

    eng::Ref<UILobbyTopInfoProfile> m_UIProfile;
    eng::Ref<UIUserExpLevel> m_UIUserExpLevel;
    eng::Ref<UICountEnergy> m_UICountEnergy;
    eng::Ref<UILobbyTopInfoCount> m_UILobbyTopInfoCountGold;
    eng::Ref<UILobbyTopInfoCount> m_UILobbyTopInfoCountRuby;
    // Optional: only the lobby's bar has it.
    eng::Ref<UICountAnimation> m_UICountMithril;
    std::function<void()> EventUpdateUI;
    std::function<void()> EventChangeLanguage;
    ShortCutCallback EventShortCut;
    int m_nLocalizeCount = 0;

    void SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtChangeLanguage,
                  ShortCutCallback evtShortCut);
    // Everything at once, without animation.
    void SetInfo();
    // Everything again; gold, ruby and mithril count to their new values.
    void OnUpdateUI();
    void SetLocalize();
    // Registers the experience, gold and ruby targets (the energy counter registers itself).
    void Start() override;

    // The upgrade tab shows mithril in place of energy.
    void OnChangeTopInfo(bool bConvertWindow);
    void SetMithrilCount(int64_t count);
    int64_t GetMithrilCount() const;
    eng::Vector3 GetProfilePosition() const;
    eng::UIRect* GetProfileRectTransform() const;

    // Popup 156, then the portrait part again (its red dot).
    void OnClickProfile();
    // Popup 135.
    void OnClickBuyEnergy();
    void OnClickBuyGold();
    void OnClickBuyRuby();
    // Popup 108.
    void OnClickMenu();

    bool IsUpgradeTopInfo() const { return m_bUpgradeTab; }

private:
    void SetCounters(bool animate);
    bool m_bUpgradeTab = false;
};
