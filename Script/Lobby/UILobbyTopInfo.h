#pragma once
// The lobby's top bar in its least form: energy with its maximum and the
// time to the next charge (mithril on the upgrade tab), gold and ruby, an
// energy button that opens the energy purchase and a menu button that opens
// the side menu. When a charge is due it asks the server for it (1200); a
// refused charge waits 2 s before the next try, and 2002 (not due yet on the
// server) is quiet. The full bar replaces it later.

#include <cstdint>
#include <functional>
#include <string>

#include "Script/Common/UINotEnoughPopups.h"
#include "platform/DateTime.h"
#include "platform/Object.h"
#include "platform/UI.h"

class UILobbyTopInfo : public eng::Component {
public:
    eng::Ref<eng::TextLabel> m_textEnergy;
    eng::Ref<eng::TextLabel> m_textGold;
    eng::Ref<eng::TextLabel> m_textRuby;
    eng::Ref<eng::TextLabel> m_textEnergyName;
    eng::Ref<eng::TextLabel> m_textEnergyTime;
    eng::Ref<eng::TextLabel> m_textGoldName;
    eng::Ref<eng::TextLabel> m_textRubyName;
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
    void Update() override;

private:
    void UpdateEnergyCharge();
    // A charge request is out, and seconds until a refused one is tried again.
    bool m_bSending = false;
    float m_fRefreshTime = 0;
};

// The most energy the counter charges to: the game's, plus a membership's extra.
int32_t LobbyEnergyMax();
// "m:ss" to the time, 0:00 once it has passed.
std::string LobbyRemainText(const eng::DateTime& at);
