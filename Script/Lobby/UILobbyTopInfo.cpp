/*
 * Fills the bar from PlayerGameInfo and passes taps on to popups or to the shop shortcut. The
 * owner hands its callbacks to SetEvent before any button is used, because the click handlers pass
 * on whatever is stored at that moment. SetInfo and OnUpdateUI both refresh the portrait, the
 * experience and, through SetCounters, the currencies; they differ in whether gold, ruby and
 * mithril jump or count. Each linked part is checked before use, so a copy of the bar that lacks
 * some of them still works.
 */
#include "Script/Lobby/UILobbyTopInfo.h"

#include "Script/Lobby/Profile/UIProfile.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UICountEnergy.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UILobbyTopInfoCount.h"
#include "Script/Lobby/UILobbyTopInfoProfile.h"
#include "Script/Lobby/UIMenu.h"
#include "Script/Lobby/UIPurchaseEnergy.h"
#include "Script/Lobby/UIUserExpLevel.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ShopCategoryType;
using tamrelData::CommDefine::UpgradeType;

namespace {
// A missing player reads as 0, so the counters show zero instead of keeping an old value.
int64_t Count(CurrencyType type) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetItemCurrencyCount(type) : 0;
}
}  // namespace

// An empty callback is allowed: the shop buttons test EventShortCut before calling it, and the
// purchase popup tests its own copy of EventUpdateUI.
void UILobbyTopInfo::SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtChangeLanguage,
                              ShortCutCallback evtShortCut) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventChangeLanguage = std::move(evtChangeLanguage);
    EventShortCut = std::move(evtShortCut);
}

void UILobbyTopInfo::Start() {
    // Without the manager nothing is registered, and the bar still displays its values normally.
    UIGetItemManager* manager = UIGetItemManager::Instance();
    if (!manager) return;
    if (UIUserExpLevel* exp = m_UIUserExpLevel.Get())
        manager->OnRegisterGetItemTarget(GetItemTargetType::GITT_LobbyTopInfoExp, exp);
    if (UILobbyTopInfoCount* gold = m_UILobbyTopInfoCountGold.Get())
        manager->OnRegisterGetItemTarget(GetItemTargetType::GITT_LobbyTopInfoGold, gold);
    if (UILobbyTopInfoCount* ruby = m_UILobbyTopInfoCountRuby.Get())
        manager->OnRegisterGetItemTarget(GetItemTargetType::GITT_LobbyTopInfoRuby, ruby);
}

void UILobbyTopInfo::SetInfo() {
    SetLocalize();
    if (UILobbyTopInfoProfile* profile = m_UIProfile.Get()) profile->SetInfo();
    if (UIUserExpLevel* exp = m_UIUserExpLevel.Get()) exp->SetInfo();
    SetCounters(false);
}

// Unlike SetInfo this leaves SetLocalize out, so a value refresh does not raise m_nLocalizeCount.
void UILobbyTopInfo::OnUpdateUI() {
    if (UILobbyTopInfoProfile* profile = m_UIProfile.Get()) profile->SetInfo();
    if (UIUserExpLevel* exp = m_UIUserExpLevel.Get()) exp->SetInfo();
    SetCounters(true);
}

void UILobbyTopInfo::SetCounters(bool animate) {
    // The hidden energy counter skips its frame step but runs it here.
    if (UICountEnergy* energy = m_UICountEnergy.Get()) energy->SetInfo(Count(CurrencyType::CT_Energy));
    // Only the plain path passes the style and duration, so a counter needs one SetInfo(false)
    // pass before animated updates show in the intended style. MONEY sends gold and ruby through
    // the unit form in UILobbyTopInfoCount::UpdateAniCount; mithril uses NONE.
    auto set = [animate](UICountAnimation* counter, CurrencyType type, CreditType credit) {
        if (!counter) return;
        if (animate)
            counter->OnUpdateCount(static_cast<double>(Count(type)), nullptr);
        else
            counter->SetInfo(Count(type), CountAniType::CAT_Up, kCountSeconds, credit);
    };
    set(m_UILobbyTopInfoCountGold.Get(), CurrencyType::CT_Gold, CreditType::MONEY);
    set(m_UILobbyTopInfoCountRuby.Get(), CurrencyType::CT_Ruby, CreditType::MONEY);
    set(m_UICountMithril.Get(), CurrencyType::CT_Mithril, CreditType::NONE);
}

// The bar writes no translated text of its own; the call is only counted.
void UILobbyTopInfo::SetLocalize() { ++m_nLocalizeCount; }

// The flag is stored even when a counter is missing, so IsUpgradeTopInfo stays right on a bar
// without mithril. Such a bar still hides its energy on the upgrade tab.
void UILobbyTopInfo::OnChangeTopInfo(bool bConvertWindow) {
    m_bUpgradeTab = bConvertWindow;
    if (UICountAnimation* mithril = m_UICountMithril.Get()) mithril->sceneObject()->SetActive(bConvertWindow);
    if (UICountEnergy* energy = m_UICountEnergy.Get()) energy->sceneObject()->SetActive(!bConvertWindow);
}

void UILobbyTopInfo::SetMithrilCount(int64_t count) {
    if (UICountAnimation* mithril = m_UICountMithril.Get()) mithril->OnUpdateCount(static_cast<double>(count), nullptr);
}

// Reads the value being counted to rather than the number on screen, so the answer is already the
// new total while the animation runs.
int64_t UILobbyTopInfo::GetMithrilCount() const {
    const UICountAnimation* mithril = m_UICountMithril.Get();
    return mithril ? static_cast<int64_t>(mithril->GetTargetCount()) : 0;
}

// Falls back to the bar's own position when the portrait part or its image is missing, so the
// result is usable in every case.
eng::Vector3 UILobbyTopInfo::GetProfilePosition() const {
    const UILobbyTopInfoProfile* profile = m_UIProfile.Get();
    const eng::Image* image = profile ? profile->m_imgProfile.Get() : nullptr;
    return image ? image->transform()->position() : transform()->position();
}

// There is no fallback here, unlike GetProfilePosition: callers must expect null.
eng::UIRect* UILobbyTopInfo::GetProfileRectTransform() const {
    const UILobbyTopInfoProfile* profile = m_UIProfile.Get();
    const eng::Image* image = profile ? profile->m_imgProfile.Get() : nullptr;
    return image ? eng::UIRect::Of(image->sceneObject()) : nullptr;
}

void UILobbyTopInfo::OnClickProfile() {
    GamePopupManager* popups = GamePopupManager::Instance();
    // The cast gives null both when no popup came back and when it is of another class, so one
    // test covers both.
    auto* popup = popups ? dynamic_cast<UIProfile*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_PROFILE))) : nullptr;
    if (popup) {
        popup->SetEvent(EventUpdateUI, EventShortCut);
        popup->SetInfo();
    }
    // Runs even if the popup did not open.
    if (UILobbyTopInfoProfile* profile = m_UIProfile.Get()) profile->SetInfo();
}

void UILobbyTopInfo::OnClickBuyEnergy() {
    GamePopupManager* popups = GamePopupManager::Instance();
    auto* popup =
        popups ? dynamic_cast<UIPurchaseEnergy*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_PURCHASE_ENERGY))) : nullptr;
    if (!popup) return;
    // The popup receives copies, so a later SetEvent on the bar does not reach a popup that is
    // already open. The callbacks go in before SetInfo fills the ladders.
    popup->SetEvent(EventUpdateUI, EventShortCut);
    popup->SetInfo();
}

void UILobbyTopInfo::OnClickBuyGold() {
    // Opens the shop tab at its gold section; without a shortcut callback the tap does nothing.
    if (EventShortCut) EventShortCut(UnderMenuType::UMT_Shop, ShopCategoryType::SCT_Gold, UpgradeType::UT_Normal, 0);
}

void UILobbyTopInfo::OnClickBuyRuby() {
    if (EventShortCut) EventShortCut(UnderMenuType::UMT_Shop, ShopCategoryType::SCT_Ruby, UpgradeType::UT_Normal, 0);
}

void UILobbyTopInfo::OnClickMenu() {
    GamePopupManager* popups = GamePopupManager::Instance();
    auto* menu = popups ? dynamic_cast<UIMenu*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_MENU))) : nullptr;
    // The menu needs only the language callback, which it hands on to the settings popup.
    if (menu) menu->SetEvent(EventChangeLanguage);
}
