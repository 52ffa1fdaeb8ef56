#pragma once
// Popup 111, the rate-us prompt: five stars; five send the player to the
// store page, fewer to the support mail. Either way the server records that
// the player rated, and closing without rating records that this kind of
// prompt was shown. The popup closes when the request has ended, so a second
// tap meanwhile sends nothing more.

#include <string>
#include <vector>

#include "Script/Lobby/Setting/UIRateUsToggle.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

namespace qlData {
class rtDataRateUs;
}

class UIRateUs : public UIPopup {
public:
    static constexpr int kStars = 5;

    const qlData::rtDataRateUs* m_data = nullptr;
    int m_nSelectedCount = 0;
    std::vector<eng::Ref<UIRateUsToggle>> m_arrUIRateUsToggle;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_RATE_US); }
    void Awake() override;
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetInfo(const qlData::rtDataRateUs* data);
    void OnSelectStart(int nNum);
    void OnClickConfirm();
    void OnClickExit();
    // Where a confirm with that many stars sends the player: the store page
    // for five, the support mail otherwise (empty when no address is usable).
    static std::string ConfirmTarget(int stars);

private:
    // One of the two requests, `send(merge, done)`; false when it did not go out.
    template <class Send>
    void Request(Send send);
    void OnRequestDone();
    bool m_bRequesting = false;
};
