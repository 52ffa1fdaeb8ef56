/*
 * Connects the stage list popup's two parts, the top bar and the column of cards, with the
 * handlers its owner passes in. Clicks from either part come back through the popup first, so that
 * it can forward them and then close itself. Refreshes and language changes go the other way, from
 * the popup down to the parts.
 */
#include "Script/Lobby/StagePrize/UIStageList.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Lobby/StagePrize/UIStageListList.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "framework/ui/IUITools.h"

int UIStageList::GetPopupID() { return PopupId(GAME_UI_ID::UI_STAGE_LIST); }

void UIStageList::SetLocalize() {
    if (!m_textLocalize.empty())
        IUITools::SetLabelText(m_textLocalize[0], TamrelDataManager::ToLocalize("$strKey_Lobby_Popup_StageList"));
}

void UIStageList::SetEvent(std::function<void(const qlData::rtDataStage*, bool)> evtClickStage,
                           std::function<void()> evtUpdateUI, std::function<void()> evtChangeLanguage,
                           ShortCutCallback evtShortCut) {
    EventClickStage = std::move(evtClickStage);
    EventShortCut = std::move(evtShortCut);
    // The handlers given to the parts look the popup up through a Ref, so a late call after it is
    // gone is dropped.
    eng::Ref<UIStageList> self(this);
    if (UIStageListList* list = m_UIStageListList.Get())
        list->SetEvent([self](const qlData::rtDataStage* stage) {
            if (UIStageList* p = self.Get()) p->OnSelectStage(stage);
        });
    // The update and language handlers go straight to the top bar; only the shortcut is routed
    // through OnShortCut, because it must also close the list.
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get())
        top->SetEvent(std::move(evtUpdateUI), std::move(evtChangeLanguage),
                      [self](UnderMenuType menu, tamrelData::CommDefine::ShopCategoryType category,
                             tamrelData::CommDefine::UpgradeType upgrade, int32_t popupId) {
                          if (UIStageList* p = self.Get()) p->OnShortCut(menu, category, upgrade, popupId);
                      });
}

void UIStageList::SetInfo() {
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->SetInfo();
    if (UIStageListList* list = m_UIStageListList.Get()) list->SetInfo();
}

void UIStageList::OnUpdateUI() {
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->OnUpdateUI();
}

void UIStageList::OnLanguageChange() {
    // The base handles the popup's own change; the bar and the cards are told separately here.
    UIPopup::OnLanguageChange();
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->SetLocalize();
    if (UIStageListList* list = m_UIStageListList.Get()) list->OnLanguageChange();
}

void UIStageList::OnSelectStage(const qlData::rtDataStage* row) {
    // The choice is handed over before the popup closes, and it closes even when no handler was
    // set.
    if (EventClickStage) EventClickStage(row, false);
    Close();
}

void UIStageList::OnShortCut(UnderMenuType menu, tamrelData::CommDefine::ShopCategoryType category,
                             tamrelData::CommDefine::UpgradeType upgrade, int32_t popupId) {
    if (EventShortCut) EventShortCut(menu, category, upgrade, popupId);
    Close();
}
