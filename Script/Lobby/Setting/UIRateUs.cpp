/*
 * Runs the rate-us prompt: a star tap sets the count, and confirm or exit turns into a server
 * request. Confirm first opens the store or the mail and then reports the rating, while exit
 * reports the kind of prompt. Both go through Request, which sets m_bRequesting, and OnRequestDone
 * clears it and closes the popup.
 */
#include "Script/Lobby/Setting/UIRateUs.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataUnlockContents.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Setting/SupportMail.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"

void UIRateUs::Awake() {
    UIPopup::Awake();
    eng::Ref<UIRateUs> self(this);
    for (size_t i = 0; i < m_arrUIRateUsToggle.size(); ++i) {
        UIRateUsToggle* star = m_arrUIRateUsToggle[i].Get();
        if (!star) continue;
        star->SetEvent([self](int n) {
            if (UIRateUs* p = self.Get()) p->OnSelectStart(n);
        });
        // The number comes from the place in the array, so a missing star does not shift the
        // numbers of the others.
        star->SetInfo(static_cast<int>(i) + 1);
    }
}

void UIRateUs::SetLocalize() {
    const char* keys[] = {"$strKey_RateUs_Title", "$strKey_RateUs_Description", "$strKey_UI_Confirm"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIRateUs::SetInfo(const qlData::rtDataRateUs* data) {
    SetLocalize();
    // Kept as a bare pointer and read again in OnClickExit, so the data must outlive its use by
    // the prompt.
    m_data = data;
    OnSelectStart(0);
}

void UIRateUs::OnSelectStart(int nNum) {
    m_nSelectedCount = nNum;
    // A count of 3 lights the indexes 0, 1 and 2; a count of 0 clears the whole row.
    for (size_t i = 0; i < m_arrUIRateUsToggle.size(); ++i)
        if (UIRateUsToggle* star = m_arrUIRateUsToggle[i].Get()) star->OnSelect(static_cast<int>(i) < nNum);
}

std::string UIRateUs::ConfirmTarget(int stars) {
    if (stars >= kStars) {
        eng::Engine* engine = eng::Engine::Current();
        return "market://details?id=" + (engine ? engine->device().appIdentifier : std::string());
    }
    return SupportMailUrl(QLDataManager::m_GameSetting.m_strCustomServiceContactUsEmail, kSupportMailSubject,
                          SupportMailBody());
}

// Sends with the two handlers: the reply merges into the player, and the popup closes once the request has ended.
template <class Send>
void UIRateUs::Request(Send send) {
    eng::Ref<UIRateUs> self(this);
    const bool sent = send(
        [](const JsonPtr& data) {
            if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->UpdateGameInfo(data);
        },
        [self] {
            // The loading cover comes down even when the popup is already gone; only the closing
            // needs the popup.
            GamePopupManager::HideLoading();
            if (UIRateUs* p = self.Get()) p->OnRequestDone();
        });
    // A request that did not go out leaves the popup open and the flag clear, so another tap can
    // try again.
    if (!sent) return;
    m_bRequesting = true;
    GamePopupManager::ShowLoading(false);
}

void UIRateUs::OnClickConfirm() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    // A tap while a request runs sends nothing and opens nothing.
    if (!client || m_bRequesting) return;
    if (m_nSelectedCount >= kStars) {
        if (eng::Engine* engine = eng::Engine::Current()) engine->OpenURL(ConfirmTarget(m_nSelectedCount));
    } else {
        ContactUs(QLDataManager::m_GameSetting.m_strCustomServiceContactUsEmail, kSupportMailSubject,
                  SupportMailBody());
    }
    Request([client](auto merge, auto done) { return client->sendRateUsDone(merge, nullptr, done); });
}

void UIRateUs::OnClickExit() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (m_bRequesting) return;
    // Without a client or data there is nothing to report, so the popup closes at once.
    if (!client || !m_data) {
        Close();
        return;
    }
    const auto type = m_data->m_eOpenType;
    Request([client, type](auto merge, auto done) { return client->sendRateUsOpen(type, merge, nullptr, done); });
}

void UIRateUs::OnRequestDone() {
    m_bRequesting = false;
    Close();
}
