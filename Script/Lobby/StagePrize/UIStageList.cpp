#include "Script/Lobby/StagePrize/UIStageList.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/StagePrize/UIStageListListItem.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "Script/Lobby/UIStageProfile.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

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
    eng::Ref<UIStageList> self(this);
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get())
        top->SetEvent(std::move(evtUpdateUI), std::move(evtChangeLanguage),
                      [self](UnderMenuType menu, tamrelData::CommDefine::ShopCategoryType category,
                             tamrelData::CommDefine::UpgradeType upgrade, int32_t popupId) {
                          if (UIStageList* p = self.Get()) p->OnShortCut(menu, category, upgrade, popupId);
                      });
}

void UIStageList::SetInfo() {
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->SetInfo();
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const GDUserGameStageInfo* progress = player ? player->GetUserGameStageInfo() : nullptr;
    const qlData::rtDataStage* selected = player ? player->GetSelectedStageData() : nullptr;
    if (!selected && progress) selected = progress->GetDataStage();
    // The stage ladder only; the trials stages share the table.
    std::vector<const qlData::rtDataStage*> rows;
    for (const auto* row : LobbyStageRows())
        if (row->m_eGameMode == tamrelData::CommDefine::GameModeType::GM_Stage) rows.push_back(row);
    eng::SceneObject* content = m_objListContent.Get();
    while (content && m_makeRow && m_listRow.size() < rows.size()) {
        UIStageListListItem* row = m_makeRow(*content);
        if (!row) break;
        eng::Ref<UIStageList> self(this);
        row->SetEvent([self](const qlData::rtDataStage* stage) {
            if (UIStageList* p = self.Get()) p->OnSelectStage(stage);
        });
        m_listRow.emplace_back(row);
    }
    for (size_t i = 0; i < m_listRow.size(); ++i) {
        UIStageListListItem* row = m_listRow[i].Get();
        if (!row) continue;
        row->sceneObject()->SetActive(i < rows.size());
        if (i >= rows.size()) continue;
        eng::UIRect::Of(row->sceneObject())->SetAnchoredPosition({0, -kRowHeight * static_cast<float>(i)});
        row->SetInfo(rows[i], progress);
        row->SetSelected(rows[i] == selected);
    }
}

void UIStageList::OnUpdateUI() {
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->OnUpdateUI();
}

void UIStageList::OnLanguageChange() {
    UIPopup::OnLanguageChange();
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->SetLocalize();
    for (auto& row : m_listRow)
        if (UIStageListListItem* r = row.Get()) r->OnLanguageChange();
}

void UIStageList::OnSelectStage(const qlData::rtDataStage* row) {
    if (EventClickStage) EventClickStage(row, false);
    Close();
}

void UIStageList::OnShortCut(UnderMenuType menu, tamrelData::CommDefine::ShopCategoryType category,
                             tamrelData::CommDefine::UpgradeType upgrade, int32_t popupId) {
    if (EventShortCut) EventShortCut(menu, category, upgrade, popupId);
    Close();
}
