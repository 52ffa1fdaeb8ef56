/*
 * Opens the shared popups by id, fills them in and returns them, or null when there is no manager
 * or no popup of the expected type. The static calls reach the current manager through Instance or
 * Open, and its OpenPopup restacks the top layer after the base has opened. Failed requests enter
 * at OnNetworkErrorMessage, which picks a prompt by code and takes its text from GetErrorText. The
 * error observer, the shared text buffer and the shared server-error record outlive a single call.
 */
#include "Script/Common/GamePopupManager.h"

#include <algorithm>

#include "Script/Common/GlobalFunction.h"
#include "Script/Common/QLSystem.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Network/WebErrorCodeType.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServerError.h"
#include "framework/core/SerializerJson.h"
#include "framework/core/TextFormat.h"
#include "framework/core/iWebNetworkData.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

constexpr int kMessageBox = PopupId(UI_ID::UI_MESSAGEBOX);
constexpr int kLoading = PopupId(UI_ID::UI_LOADING);
constexpr int kToast = PopupId(GAME_UI_ID::UI_TOAST_MESSAGE);

std::string Text(const std::string& key) { return TamrelDataManager::ToLocalize(key); }

// dynamic_cast gives null both for a null popup and for one of another type, so callers need a
// single null check.
template <class T>
T* Open(int id) {
    GamePopupManager* manager = GamePopupManager::Instance();
    return manager ? dynamic_cast<T*>(manager->OpenPopup(id)) : nullptr;
}

}  // namespace

UIPopup* GamePopupManager::OpenPopup(int id) {
    UIPopup* popup = PopupManager<GamePopupManager>::OpenPopup(id);
    MoveTopUIPopupToFront();
    return popup;
}

void GamePopupManager::AddTopUIPopup(int id, UIPopup* popup) {
    // The duplicate check compares the id passed in with each listed popup's own GetPopupID, so
    // the two must agree.
    if (!popup || GetTopUIPopup(id)) return;
    m_listTopUIPopup.emplace_back(popup);
    // MoveTopUIPopupToFront stacks in list order, so a higher id ends up nearer the front. Empty
    // references sort as id 0.
    std::stable_sort(m_listTopUIPopup.begin(), m_listTopUIPopup.end(), [](const auto& a, const auto& b) {
        const int ia = a ? a->GetPopupID() : 0, ib = b ? b->GetPopupID() : 0;
        return ia < ib;
    });
    MoveTopUIPopupToFront();
}

UIPopup* GamePopupManager::GetTopUIPopup(int id) const {
    for (const auto& p : m_listTopUIPopup)
        if (p && p->GetPopupID() == id) return p.Get();
    return nullptr;
}

void GamePopupManager::MoveTopUIPopupToFront() {
    PopupControll* placement = PopupControll::Instance();
    UIPopup* last = placement ? placement->GetLastPopupUI() : nullptr;
    if (!last) return;
    eng::Vector3 position = last->GetNextUIPos();
    int depth = last->GetDepth() + PopupControll::kDepthStep;
    for (const auto& p : m_listTopUIPopup) {
        UIPopup* top = p.Get();
        // The last popup can itself be in the top list; it is the base of the stack, and placing
        // it above itself would raise it on every call.
        if (!top || top == last) continue;
        top->SetPosAndDepth(position, depth);
        // Read back after the popup has been placed, so each step starts from the one just moved:
        // with a base at depth 20, the first goes to 20 + kDepthStep and the second one more step
        // above that.
        position = top->GetNextUIPos();
        depth = top->GetDepth() + PopupControll::kDepthStep;
    }
}

std::vector<UIPopup*> GamePopupManager::GetOpenedPopup() const {
    std::vector<UIPopup*> open;
    for (const auto& p : m_PopupSystem->GetUIPopups())
        if (p && p->IsOpened()) open.push_back(p.Get());
    return open;
}

bool GamePopupManager::IsOpenedAllPopup() const {
    if (IsOpenedPopup()) return true;
    GlobalPopupManager* global = GlobalPopupManager::Instance();
    return global && global->IsOpenedPopup();
}

UIMessageBoxGame* GamePopupManager::OnMessageBox(const std::string& title, const std::string& message,
                                                 const std::string& okLabel, const std::string& cancelLabel,
                                                 BoxCallback ok, BoxCallback cancel, MessageBoxType type,
                                                 MessageBoxButtonType buttons) {
    auto* box = Open<UIMessageBoxGame>(kMessageBox);
    if (box) box->SetMessage(title, message, okLabel, cancelLabel, std::move(ok), std::move(cancel), type, buttons);
    return box;
}

UIMessageBoxGame* GamePopupManager::OnMessageBox(const std::string& title, const std::string& message,
                                                 const std::string& okLabel, BoxCallback ok, MessageBoxType type) {
    return OnMessageBox(title, message, okLabel, "", std::move(ok), nullptr, type, MessageBoxButtonType::MBBT_OK);
}

UIToastMessage* GamePopupManager::OnToastMessage(const std::string& message, ToastMessageType type) {
    GamePopupManager* manager = Instance();
    if (!manager) return nullptr;
    // GetPopup looks the toast up without opening it. A toast that is missing, closed or of
    // another type takes the OpenPopup path.
    auto* toast = dynamic_cast<UIToastMessage*>(manager->GetPopup(kToast));
    if (!toast || !toast->IsOpened()) toast = dynamic_cast<UIToastMessage*>(manager->OpenPopup(kToast));
    if (toast) toast->SetInfo(type, message);
    return toast;
}

UILoading* GamePopupManager::ShowLoading(bool showNow) {
    GamePopupManager* manager = Instance();
    return manager ? manager->OpenLoading(showNow) : nullptr;
}

void GamePopupManager::HideLoading() {
    GamePopupManager* manager = Instance();
    // CloseLoading is reached only while the loading popup is open, so an extra HideLoading has no
    // effect.
    if (manager && manager->IsOpenedPopup(kLoading)) manager->CloseLoading();
}

bool GamePopupManager::IsOpenedLoading() {
    GamePopupManager* manager = Instance();
    return manager && manager->IsOpenedPopup(kLoading);
}

void GamePopupManager::ShowComingSoon() {
    if (GamePopupManager* manager = Instance()) manager->OpenPopup(PopupId(GAME_UI_ID::UI_COMING_SOON));
}

UIRewardItem* GamePopupManager::OnRewardItem(const std::vector<ChangeItemInfo>& items, std::function<void()> close,
                                             bool skip) {
    auto* popup = Open<UIRewardItem>(PopupId(GAME_UI_ID::UI_REWARD_ITEM));
    if (!popup) return nullptr;
    popup->SetEvent(std::move(close));
    // The last argument asks for sorting; OnRewardItemShop passes false to keep the given order.
    popup->SetInfo(items, skip, true);
    return popup;
}

UIRewardItem* GamePopupManager::OnRewardItemShop(const std::vector<ChangeItemInfo>& items,
                                                 std::function<void()> close) {
    auto* popup = Open<UIRewardItem>(PopupId(GAME_UI_ID::UI_REWARD_ITEM));
    if (!popup) return nullptr;
    popup->SetEvent(std::move(close));
    popup->SetInfo(items, false, false);
    return popup;
}

UIRefundItem* GamePopupManager::OnRefundItem(const std::vector<ChangeItemInfo>& items, std::function<void()> close,
                                             bool skip) {
    auto* popup = Open<UIRefundItem>(PopupId(GAME_UI_ID::UI_REFUND_ITEM));
    if (!popup) return nullptr;
    popup->SetEvent(std::move(close));
    popup->SetInfo(items, skip);
    return popup;
}

UINotEnoughItem* GamePopupManager::OnItemNowEnoughError(int32_t itemIndex, int64_t count, ShortCutCallback shortCut) {
    auto* popup = Open<UINotEnoughItem>(PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ITEM));
    if (!popup) return nullptr;
    popup->EventShortCut = std::move(shortCut);
    popup->SetInfo(itemIndex, count);
    return popup;
}

UINotEnoughItem* GamePopupManager::OnItemNowEnoughError(const qlData::rtDataItem* item, int64_t count,
                                                        ShortCutCallback shortCut) {
    auto* popup = Open<UINotEnoughItem>(PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ITEM));
    if (!popup) return nullptr;
    popup->EventShortCut = std::move(shortCut);
    popup->SetInfo(item, count);
    return popup;
}

UINotEnoughItem* GamePopupManager::OnItemNowEnoughError(const std::shared_ptr<nlohmann::ordered_json>& serverError,
                                                        ShortCutCallback shortCut) {
    WebNetworkServerError& detail = WebNetworkGame::g_WebNetworkServerError();
    // Decoding writes into one record shared with the client, so the index and count hold until
    // the next error is decoded into it.
    detail.StartJsonDecode(serverError);
    return OnItemNowEnoughError(detail.m_nItemIndex, detail.m_nItemCount, std::move(shortCut));
}

UINotEnoughItem* GamePopupManager::OnItemNowEnoughError(const std::string& serverError, ShortCutCallback shortCut) {
    // The detail comes from the server: text that is not JSON decodes as nothing.
    JsonValue json = JsonValue::parse(serverError, nullptr, false);
    // The parse runs with exceptions off, so malformed text arrives as a discarded value; it is
    // logged and the call still goes on to the prompt.
    if (json.is_discarded()) eng::Log::Warning("[GamePopupManager] The not-enough-item detail is not JSON");
    return OnItemNowEnoughError(std::make_shared<JsonValue>(std::move(json)), std::move(shortCut));
}

UINotEnoughEnergy* GamePopupManager::OnEnergyNotEnough(int32_t count, std::function<void()> updateUI,
                                                       ShortCutCallback shortCut) {
    auto* popup = Open<UINotEnoughEnergy>(PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ENERGY));
    if (!popup) return nullptr;
    popup->SetEvent(std::move(updateUI), std::move(shortCut));
    popup->SetInfo(count);
    return popup;
}

void GamePopupManager::OnQuitPrompt() {
    GamePopupManager* manager = Instance();
    if (!manager) return;
    // The quit prompt uses the same id as the other boxes of OnMessageBox, so this one test covers
    // both a box that must be answered and a prompt from an earlier back press.
    UIPopup* box = manager->GetPopup(kMessageBox);
    // A box that must be answered stays, and no second prompt stacks on this one.
    if (box && box->IsOpened() && box->IsDisableAndroidBackKey()) return;
    UIMessageBoxGame* prompt =
        OnMessageBox(Text("$strKey_UI_NOTICE"), Text("$strKey_Message_Game_Quit"), "", "", ApplicationQuit, nullptr,
                     MessageBoxType::MBT_Normal, MessageBoxButtonType::MBBT_YesNo);
    // This mark is what the test above finds on the next back press.
    if (prompt) prompt->SetDisableAndroidBackKey(true);
}

void GamePopupManager::ApplicationQuit(UIMessageBox*) { GlobalFunction::ApplicationQuit(); }

void GamePopupManager::OnNetworkErrorMessage(const std::string& errorText) {
    // The code -1 selects the branch that shows errorText itself; 2001 parses it as JSON, and
    // other codes leave it unused.
    OnNetworkErrorMessage(-1, errorText, nullptr, nullptr);
}

UIMessageBoxGame* GamePopupManager::OnServerUnreachable(const std::string& address, BoxCallback retry) {
    const std::string message = textformat::Format(Text("$strKey_NetworkError_Msg_Unreachable"), address);
    UIMessageBoxGame* box =
        OnMessageBox("", message, Text("$strKey_UI_Retry"), std::move(retry), MessageBoxType::MBT_Error);
    // Only Retry leaves it: the start-up step behind it waits for the tap.
    if (box) {
        box->SetExitActive(false);
        box->SetDisableAndroidBackKey(true);
    }
    return box;
}

std::string GamePopupManager::GetErrorCodeName(int code) {
    // Codes below 100, negative ones included, are looked up in iWebErrorCodeType and the rest in
    // WebErrorCodeType: 99 goes to the first, 100 to the second. A code without a name becomes its
    // digits, so a key can still be built from it.
    if (code < 100) {
        std::string_view name = EnumToName(static_cast<iWebErrorCodeType>(code));
        return name.empty() ? std::to_string(code) : std::string(name);
    }
    std::string_view name = EnumToName(static_cast<WebErrorCodeType>(code));
    return name.empty() ? std::to_string(code) : std::string(name);
}

std::string GamePopupManager::GetErrorText(int code) {
    const std::string key = "$strKey_NetworkError_Msg_" + GetErrorCodeName(code);
    std::string message = Text(key);
    // A text equal to its key means that no translation was found. For a code 4321 without one,
    // the result is the unknown-error text followed by "(4321)".
    if (message == key) message = Text("$strKey_NetworkError_Msg_Unknown") + "(" + std::to_string(code) + ")";
    return message;
}

namespace {
// A function-local static is built on first use, so setting the observer does not depend on the
// order in which globals are initialised.
std::function<void(int)>& ErrorBoxObserver() {
    static std::function<void(int)> observer;
    return observer;
}
}  // namespace

void GamePopupManager::SetErrorBoxObserver(std::function<void(int code)> observer) {
    ErrorBoxObserver() = std::move(observer);
}

void GamePopupManager::OnNetworkErrorMessage(int code, const std::string& errorText, BoxCallback ok,
                                             const BoxCallback& /*cancel*/) {
    // Told before anything opens and for every code, -1 and 2001 included, so it hears of an error
    // even when no box can be shown.
    if (const auto& observer = ErrorBoxObserver()) observer(code);
    std::string& text = GlobalFunction::strLocal;
    text.clear();
    if (code == -1) {
        text += Text("$strKey_NetworkError_Msg_Error");
        text += "(";
        text += errorText;
        text += ")";
        // A copy, since the buffer is shared and calls made while opening the box may write to it.
        const std::string message = text;
        const bool inTitle = eng::Engine::Get().ActiveSceneName() == "Title";
        // QLSystem is looked up when the button is pressed, not when the box opens; if there is
        // none by then, the press does nothing here.
        BoxCallback action = inTitle ? BoxCallback(ApplicationQuit) : BoxCallback([](UIMessageBox* box) {
            if (QLSystem* system = QLSystem::Instance()) system->OnGotoTitle(box);
        });
        UIMessageBoxGame* box = OnMessageBox("", message, Text(inTitle ? "$strKey_UI_Exit_Game" : "$strKey_UI_Restart"),
                                             std::move(action), MessageBoxType::MBT_Error);
        if (box) box->SetExitActive(false);
        return;
    }
    // Handled before GetErrorText, as errorText carries the item detail here. The caller's ok is
    // not run for this code, nor for -1.
    if (code == 2001) {
        OnItemNowEnoughError(errorText, nullptr);
        return;
    }
    std::string message = GetErrorText(code);
    // The caller's ok is replaced, not chained: for these two codes the press leads to the title
    // alone.
    if (code == 90000 || code == 105)
        ok = [](UIMessageBox* box) {
            if (QLSystem* system = QLSystem::Instance()) system->OnGotoTitle(box);
        };
    OnMessageBox("", message, "", std::move(ok), MessageBoxType::MBT_Error);
}
