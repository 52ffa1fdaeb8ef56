/*
 * Fills a simple popup with its own title and an info text common to all such popups.
 * LobbyStandInTitleKey() finds the title's text key for a popup id, but SetLocalize() reads
 * m_strTitleKey, so the key must be stored there before SetInfo() runs.
 */
#include "Script/Lobby/UILobbyStandInPopup.h"

#include "Script/Data/TamrelDataManager.h"
#include "framework/ui/IUITools.h"
#include "framework/ui/UIPopupID.h"

void UILobbyStandInPopup::SetLocalize() {
    IUITools::SetLabelText(m_textTitle, TamrelDataManager::ToLocalize(m_strTitleKey));
    IUITools::SetLabelText(m_textInfo, TamrelDataManager::ToLocalize("$strKey_Lobby_StandIn_Info"));
}

void UILobbyStandInPopup::SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtChangeLanguage,
                                   ShortCutCallback evtShortCut) {
    // A second call replaces all three callbacks, and an empty function passed in clears the
    // earlier one.
    EventUpdateUI = std::move(evtUpdateUI);
    EventChangeLanguage = std::move(evtChangeLanguage);
    EventShortCut = std::move(evtShortCut);
}

void UILobbyStandInPopup::SetInfo() {
    // Counts fills, so a call to SetLocalize() alone leaves it unchanged.
    ++m_nSetInfoCount;
    SetLocalize();
}

// The result is a string literal: it stays valid for the whole run and must not be freed. An id
// not listed gives an empty string, not null, so the result can go straight into a std::string.
const char* LobbyStandInTitleKey(int popupId) {
    switch (static_cast<GAME_UI_ID>(popupId)) {
        case GAME_UI_ID::UI_SETTING: return "$strKey_Menu_Setting";
        case GAME_UI_ID::UI_RATE_US: return "$strKey_Lobby_Popup_RateUs";
        case GAME_UI_ID::UI_EQUIP_MERGE: return "$strKey_Lobby_Popup_Merge";
        case GAME_UI_ID::UI_DAILY_BONUS: return "$strKey_Lobby_Icon_DailyBonus";
        case GAME_UI_ID::UI_WELCOME_BONUS: return "$strKey_Lobby_Icon_WelcomeBonus";
        case GAME_UI_ID::UI_PATROL_EARNING: return "$strKey_Lobby_Icon_Patrol";
        case GAME_UI_ID::UI_MISSION: return "$strKey_Lobby_Icon_Mission";
        case GAME_UI_ID::UI_SEVEN_DAY_CHALLENGE: return "$strKey_Lobby_Icon_SevenDay";
        case GAME_UI_ID::UI_STAGE_LIST: return "$strKey_Lobby_Popup_StageList";
        case GAME_UI_ID::UI_STAGE_PRIZE: return "$strKey_Lobby_Icon_StagePrize";
        case GAME_UI_ID::UI_MEMBERSHIP: return "$strKey_Lobby_Icon_Membership";
        case GAME_UI_ID::UI_FIRST_PURCHASE: return "$strKey_Lobby_Icon_FirstPurchase";
        case GAME_UI_ID::UI_STARTER_PACK: return "$strKey_Lobby_Icon_StarterPack";
        case GAME_UI_ID::UI_PREMIUM_PACK: return "$strKey_Lobby_Icon_PremiumPack";
        case GAME_UI_ID::UI_GROWTH_FUND: return "$strKey_Lobby_Icon_GrowthFund";
        case GAME_UI_ID::UI_NOTICE: return "$strKey_UI_NOTICE";
        default: return "";
    }
}
