/*
 * Runs the trials tab: it passes refreshes to the list and handles the two taps a difficulty
 * button can report. An open button leads to the enter popup with its row and record. A reward tap
 * starts coStartRewardEffect, which claims the reward, merges the reply into the player model and
 * waits for the reward popup. Until SetEvent has run, the list has no handlers from this window.
 */
#include "Script/Lobby/Trials/UITrials.h"

#include <memory>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIMessageBoxGame.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Trials/UITrialsMainStageDifficultyItem.h"
#include "Script/Lobby/Trials/UITrialsMainStageEnter.h"
#include "Script/Lobby/Trials/UITrialsMainStageList.h"
#include "Script/Lobby/Trials/UITrialsMainStageListItem.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

void UITrials::SetLocalize() {
    if (UITrialsMainStageList* list = m_UITrialsMainStageList.Get()) list->SetLocalize();
}

void UITrials::SetEvent(std::function<void()> evtUpdateUI) {
    EventUpdateUI = std::move(evtUpdateUI);
    eng::Ref<UITrials> self(this);
    // The order matters, as both handlers have the same type: the first opens the stage's popup,
    // the second claims its reward.
    if (UITrialsMainStageList* list = m_UITrialsMainStageList.Get())
        list->SetEvent(
            [self](UITrialsMainStageDifficultyItem* item) {
                if (UITrials* t = self.Get()) t->OnOpenTrialsMainStageInfo(item);
            },
            [self](UITrialsMainStageDifficultyItem* item) {
                if (UITrials* t = self.Get()) t->OnRewardTrialsMainStage(item);
            });
}

bool UITrials::IsNotiNormal() {
    // The groups may not be built yet: the records are asked directly.
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const auto* records = player ? player->GetTrialsMainStageInfo() : nullptr;
    // No player or no records means no notice; otherwise one record with a waiting reward is
    // enough.
    if (!records) return false;
    for (const auto& [index, record] : *records)
        if (record && record->m_eState == tamrelData::CommDefine::TrialsMainState::TMS_Success) return true;
    return false;
}

// The list is filled before it is scrolled, since the scroll needs the rows in place. Null asks
// for no particular row.
void UITrials::SetInfo() {
    if (UITrialsMainStageList* list = m_UITrialsMainStageList.Get()) {
        list->SetInfo();
        list->OpenMoveScrollView(nullptr);
    }
}

void UITrials::OnUpdateUI() {
    ++m_nRefreshCount;
    if (UITrialsMainStageList* list = m_UITrialsMainStageList.Get()) list->UpdateDragList();
}

void UITrials::SetActive(bool bActive) {
    UIMenuWindow::SetActive(bActive);
    // Hiding needs no more than the base call; showing refreshes the list, as records may have
    // changed meanwhile, and then scrolls it.
    if (!bActive) return;
    if (UITrialsMainStageList* list = m_UITrialsMainStageList.Get()) {
        list->UpdateDragList();
        list->OpenMoveScrollView(nullptr);
    }
}

void UITrials::OnOpenEvent(const qlData::rtDataTrialsMainStage* row) {
    if (UITrialsMainStageList* list = m_UITrialsMainStageList.Get()) list->OpenMoveScrollView(row);
}

void UITrials::OnOpenTrialsMainStageInfo(UITrialsMainStageDifficultyItem* button) {
    if (!button || !button->GetInfo()) return;
    // A locked button answers with a message and opens nothing.
    if (!button->IsActive()) {
        GamePopupManager::OnToastMessage(TamrelDataManager::ToLocalize("$strKey_Trials_Main_Stage_Lock2"),
                                         ToastMessageType::TMT_Center);
        return;
    }
    GamePopupManager* popups = GamePopupManager::Instance();
    auto* popup =
        popups
            ? dynamic_cast<UITrialsMainStageEnter*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_TRIALS_MAIN_STAGE_ENTER)))
            : nullptr;
    // The popup gets a bare pointer to the record, null for a row never played; the button's info
    // keeps its own share of it.
    if (popup) popup->SetInfo(button->GetInfo()->m_dataTrialsMainStage, button->GetInfo()->m_infoTrialsMainStage.get());
}

void UITrials::OnRewardTrialsMainStage(UITrialsMainStageDifficultyItem* button) {
    if (!button || !button->GetInfo()) return;
    // The row is passed, not the button, because the list may reuse the button for another stage
    // while the routine waits.
    StartRoutine(coStartRewardEffect(button->GetInfo()->m_dataTrialsMainStage));
}

eng::Routine UITrials::coStartRewardEffect(const qlData::rtDataTrialsMainStage* row) {
    UIScreenBlock* block = UIScreenBlock::Instance();
    if (block) block->Show();
    // The box's opening clip.
    co_await eng::WaitSeconds(2.0f);
    // Two flags, shared with the callbacks: finished ends the wait below, and paid tells the last
    // callback whether a reply arrived.
    auto finished = std::make_shared<bool>(false);
    auto paid = std::make_shared<bool>(false);
    WebNetworkGame* client = WebNetworkGame::Instance();
    eng::Ref<UITrials> self(this);
    // Without a client or a row nothing is sent, the wait is skipped and the routine goes on to
    // refresh the list and lift the block.
    const bool sent =
        client && row &&
        client->sendTrialsMainStageReward(
            row->Index,
            [finished, paid, self](const JsonPtr& data) {
                *paid = true;
                PlayerGameInfo* player = PlayerGameInfo::Instance();
                if (!player) {
                    *finished = true;
                    return;
                }
                // The records are merged before the reward popup opens, so the update fired when
                // it closes already finds the row as claimed.
                player->UpdateTrialsMainStageInfo(data);
                const auto items = player->UpdateGameInfo(data);
                auto* popup = GamePopupManager::OnRewardItemShop(items, [finished, self] {
                    if (UITrials* t = self.Get(); t && t->EventUpdateUI) t->EventUpdateUI();
                    *finished = true;
                });
                // If no popup opened, its closing callback would never come, so the wait is ended
                // here.
                if (!popup) *finished = true;
            },
            [finished](int code, const JsonPtr& error) {
                *finished = true;
                // Code -1 ends the wait without an error message; a missing error body is shown as
                // {}.
                if (code != -1)
                    GamePopupManager::OnNetworkErrorMessage(code, error ? error->dump() : "{}", nullptr, nullptr);
            },
            [finished, paid] {
                // The loading display goes in either case. After a payment, finished is left to
                // the reward popup, so the block stays until the player closes it.
                GamePopupManager::HideLoading();
                // Without a payment there is no reward popup to wait for.
                if (!*paid) *finished = true;
            });
    if (sent) {
        GamePopupManager::ShowLoading(false);
        while (!*finished) co_await eng::NextFrame{};
    }
    // Runs after success and failure alike, and before the block lifts, so the player does not
    // meet an outdated button.
    if (UITrialsMainStageList* list = m_UITrialsMainStageList.Get()) list->UpdateDragList();
    if (block) block->Hide();
}
