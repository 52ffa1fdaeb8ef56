#pragma once
// The lobby popups whose screens are not built yet (daily and welcome bonus,
// missions, patrol, membership, stage list and prizes, seven-day challenge,
// first purchase, starter and premium packs, growth fund, champion league,
// merge, settings, rate-us, notices). Each answers its own id with a titled
// window and a close button, keeps the callbacks the lobby hands it, and is
// replaced by its real screen later.

#include <functional>
#include <string>

#include "Script/Common/UINotEnoughPopups.h"
#include "framework/ui/UIPopup.h"

namespace eng {
class TextLabel;
}

class UILobbyStandInPopup : public UIPopup {
public:
    int m_nPopupId = 0;
    std::string m_strTitleKey;
    eng::Ref<eng::TextLabel> m_textTitle;
    eng::Ref<eng::TextLabel> m_textInfo;
    std::function<void()> EventUpdateUI;
    std::function<void()> EventChangeLanguage;
    ShortCutCallback EventShortCut;
    std::function<void()> EventGrowthFundUnlock;
    // Refreshes that reached it; a stand-in has nothing else to refresh.
    int m_nRefreshCount = 0;
    int m_nSetInfoCount = 0;

    int GetPopupID() override { return m_nPopupId; }
    void SetLocalize() override;
    void OnUpdateUI() override { ++m_nRefreshCount; }
    void SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtChangeLanguage = {},
                  ShortCutCallback evtShortCut = {});
    void SetInfo();
};

// The title key of a stand-in popup id ("" for an id that has none).
const char* LobbyStandInTitleKey(int popupId);
