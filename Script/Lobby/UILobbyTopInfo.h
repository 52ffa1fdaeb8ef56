#pragma once
// The lobby's top bar in its least form: energy (mithril on the upgrade
// tab), gold and ruby, an energy button that opens the energy purchase and a
// menu button that opens the side menu. The full bar replaces it later.

#include <functional>

#include "Script/Common/UINotEnoughPopups.h"
#include "platform/Object.h"
#include "platform/UI.h"

class UILobbyTopInfo : public eng::Component {
public:
    eng::Ref<eng::TextLabel> m_textEnergy;
    eng::Ref<eng::TextLabel> m_textGold;
    eng::Ref<eng::TextLabel> m_textRuby;
    eng::Ref<eng::TextLabel> m_textEnergyName;
    std::function<void()> EventUpdateUI;
    std::function<void()> EventChangeLanguage;
    ShortCutCallback EventShortCut;
    bool m_bUpgradeTab = false;
    int m_nLocalizeCount = 0;

    void SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtChangeLanguage,
                  ShortCutCallback evtShortCut);
    void SetInfo();
    void OnUpdateUI();
    void SetLocalize();
    // The upgrade tab shows mithril in place of energy.
    void OnChangeTopInfo(bool bUpgrade);
    // Opens popup 135.
    void OnClickBuyEnergy();
    // Opens popup 108.
    void OnClickMenu();
};
