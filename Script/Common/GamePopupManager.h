#pragma once
// The game's popup manager: every screen opens its popups through it by id,
// and it offers the popups many screens share: message boxes, the toast, the
// loading popup, the not-enough prompts, the back-key quit prompt and the
// error box of a failed game-server request. It belongs to its scene (made on
// first use on a root object "Popup"; a scene change destroys it with its
// popups).
//
// Top layer: popups registered with AddTopUIPopup (the flying get-item layer)
// are kept above the newest popup, five depth steps per top popup, after
// every open. With no popup open they stay where they are.
//
// Error box rules (OnNetworkErrorMessage): -1 (the server was not reached)
// offers only quitting in the scene "Title" and a restart at the title
// elsewhere, without the close control; 2001 opens the not-enough-item prompt
// for the item in the error; any other code shows the text of
// "$strKey_NetworkError_Msg_" + the code's name, or the unknown-error text
// with the code; 90000 and 105 always lead back to the title.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include "Script/Common/UIMessageBoxGame.h"
#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Common/UIResultItem.h"

#include "framework/ui/PopupSystem.h"

class GamePopupManager : public PopupManager<GamePopupManager> {
public:
    using BoxCallback = UIMessageBoxGame::Callback;

    std::vector<eng::Ref<UIPopup>> m_listTopUIPopup;

    // The base's open (reuse or build, place above, open), then the top layer moved.
    UIPopup* OpenPopup(int id) override;
    void AddTopUIPopup(int id, UIPopup* popup);
    void MoveTopUIPopupToFront();
    std::vector<UIPopup*> GetOpenedPopup() const;
    // Any popup of this manager or of the global popup manager.
    bool IsOpenedAllPopup() const;

    static UIMessageBoxGame* OnMessageBox(const std::string& title, const std::string& message,
                                          const std::string& okLabel, const std::string& cancelLabel, BoxCallback ok,
                                          BoxCallback cancel, MessageBoxType type, MessageBoxButtonType buttons);
    static UIMessageBoxGame* OnMessageBox(const std::string& title, const std::string& message,
                                          const std::string& okLabel, BoxCallback ok, MessageBoxType type);
    // An open toast is given the new type and text (its countdown restarts); else one opens.
    static UIToastMessage* OnToastMessage(const std::string& message, ToastMessageType type);
    static UILoading* ShowLoading(bool showNow);
    static void HideLoading();
    static bool IsOpenedLoading();
    static void ShowBlock() {}
    static void HideBlock() {}
    static void ShowComingSoon();
    // The reward popup sorted, the shop's reward popup in the order given, the refund popup.
    static UIRewardItem* OnRewardItem(const std::vector<ChangeItemInfo>& items, std::function<void()> close, bool skip);
    static UIRewardItem* OnRewardItemShop(const std::vector<ChangeItemInfo>& items, std::function<void()> close);
    static UIRefundItem* OnRefundItem(const std::vector<ChangeItemInfo>& items, std::function<void()> close, bool skip);
    static UINotEnoughItem* OnItemNowEnoughError(int32_t itemIndex, int64_t count, ShortCutCallback shortCut);
    static UINotEnoughItem* OnItemNowEnoughError(const qlData::rtDataItem* item, int64_t count,
                                                 ShortCutCallback shortCut);
    // The error detail of code 2001 ({"item_idx", "item_count"}), read into the client's shared record.
    static UINotEnoughItem* OnItemNowEnoughError(const std::shared_ptr<nlohmann::ordered_json>& serverError,
                                                 ShortCutCallback shortCut);
    // The same detail as JSON text.
    static UINotEnoughItem* OnItemNowEnoughError(const std::string& serverError, ShortCutCallback shortCut);
    static UINotEnoughEnergy* OnEnergyNotEnough(int32_t count, std::function<void()> updateUI,
                                                ShortCutCallback shortCut);
    static void OnQuitPrompt();
    static void ApplicationQuit(UIMessageBox* box);
    static void OnNetworkErrorMessage(const std::string& errorText);
    // The cancel callback is not used.
    static void OnNetworkErrorMessage(int code, const std::string& errorText, BoxCallback ok,
                                      const BoxCallback& cancel);
    // The box of a server that cannot be reached: "$strKey_NetworkError_Msg_Unreachable"
    // with the address, and one button, Retry, without the close control.
    static UIMessageBoxGame* OnServerUnreachable(const std::string& address, BoxCallback retry);
    // The name of a result code in the error texts' keys.
    static std::string GetErrorCodeName(int code);
    // The localised text of a game-server code ("Unknown(code)" without one).
    static std::string GetErrorText(int code);
    // Told the code of every error box shown (a replay compares them with its
    // recording's); empty to stop.
    static void SetErrorBoxObserver(std::function<void(int code)> observer);

private:
    UIPopup* GetTopUIPopup(int id) const;
};
