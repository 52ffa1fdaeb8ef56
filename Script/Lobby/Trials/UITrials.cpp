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
#include "Script/Lobby/Trials/UITrialsMainStageListItem.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

void UITrials::SetLocalize() {
    IUITools::SetLabelText(m_textNext,
                           TamrelDataManager::ToLocalize("$strKey_Trials_Main_Stage_Clear_Next_Stage_Unlock"));
}

bool UITrials::IsNotiNormal() {
    // The groups may not be built yet: the records are asked directly.
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const auto* records = player ? player->GetTrialsMainStageInfo() : nullptr;
    if (!records) return false;
    for (const auto& [index, record] : *records)
        if (record && record->m_eState == tamrelData::CommDefine::TrialsMainState::TMS_Success) return true;
    return false;
}

void UITrials::SetInfo() {
    // Built once per lobby visit, when the list has none yet.
    if (m_listTrialsMainStage.empty()) m_listTrialsMainStage = TrialsMainStageGroupInfo::CreateStageList();
    Redraw();
    OpenMoveScrollView(nullptr);
}

void UITrials::Redraw() {
    eng::ScrollView* scroll = m_scrollRect.Get();
    eng::UIRect* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    eng::Ref<UITrials> self(this);
    while (m_rows.size() < m_listTrialsMainStage.size() && m_makeRow) {
        UITrialsMainStageListItem* row = m_makeRow(*content->sceneObject());
        if (!row) break;
        for (const auto& button : row->m_arrDiffiicultyItem) {
            UITrialsMainStageDifficultyItem* b = button.Get();
            if (!b) continue;
            b->EventClickDifficultyItem = [self](UITrialsMainStageDifficultyItem* item) {
                if (UITrials* t = self.Get()) t->OnOpenTrialsMainStageInfo(item);
            };
            b->EventRewardTrialsMainStage = [self](UITrialsMainStageDifficultyItem* item) {
                if (UITrials* t = self.Get()) t->OnRewardTrialsMainStage(item);
            };
        }
        m_rows.emplace_back(row);
    }
    // One slot past the groups for the closing line.
    const float slots = static_cast<float>(m_listTrialsMainStage.size() + 1);
    content->SetSize({content->size().x, slots * m_fItemHeight});
    for (size_t i = 0; i < m_rows.size(); ++i) {
        UITrialsMainStageListItem* row = m_rows[i].Get();
        if (!row) continue;
        const bool used = i < m_listTrialsMainStage.size();
        row->sceneObject()->SetActive(used);
        if (!used) continue;
        eng::UIRect::Of(row->sceneObject())->SetAnchoredPosition({0, -(static_cast<float>(i) + 0.5f) * m_fItemHeight});
        row->SetInfo(&m_listTrialsMainStage[i]);
    }
    if (eng::TextLabel* next = m_textNext.Get())
        eng::UIRect::Of(next->sceneObject())
            ->SetAnchoredPosition({0, -(static_cast<float>(m_listTrialsMainStage.size()) + 0.5f) * m_fItemHeight});
}

void UITrials::OnUpdateUI() {
    ++m_nRefreshCount;
    Redraw();
}

void UITrials::SetActive(bool bActive) {
    UIMenuWindow::SetActive(bActive);
    if (bActive) {
        Redraw();
        OpenMoveScrollView(nullptr);
    }
}

void UITrials::OnOpenEvent(const qlData::rtDataTrialsMainStage* row) { OpenMoveScrollView(row); }

float UITrials::ScrollOffset() const {
    const eng::ScrollView* scroll = m_scrollRect.Get();
    const eng::UIRect* content = scroll ? scroll->content() : nullptr;
    return content ? content->anchoredPosition().y : 0;
}

void UITrials::OpenMoveScrollView(const qlData::rtDataTrialsMainStage* row) {
    eng::ScrollView* scroll = m_scrollRect.Get();
    eng::UIRect* content = scroll ? scroll->content() : nullptr;
    if (!content || m_listTrialsMainStage.empty()) return;
    size_t target = m_listTrialsMainStage.size();
    for (size_t i = 0; i < m_listTrialsMainStage.size() && target == m_listTrialsMainStage.size(); ++i) {
        const auto& group = m_listTrialsMainStage[i];
        if (row ? row->linkStage.m_linkData == group.GetDataStage() : !group.IsAllDifficultyDone()) target = i;
    }
    if (target == m_listTrialsMainStage.size()) {
        if (row) return;
        target = m_listTrialsMainStage.size() - 1;
    }
    const float H = m_fItemHeight, C = content->size().y;
    const eng::UIRect* view = scroll->viewport();
    const float V = view ? view->size().y : 0;
    float y = static_cast<float>(target) * H;
    if (V + y > C - 40) y = C - V;
    content->SetAnchoredPosition({0, std::max(0.0f, y)});
}

void UITrials::OnOpenTrialsMainStageInfo(UITrialsMainStageDifficultyItem* button) {
    if (!button || !button->GetInfo()) return;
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
    if (popup) popup->SetInfo(button->GetInfo()->m_dataTrialsMainStage, button->GetInfo()->m_infoTrialsMainStage.get());
}

void UITrials::OnRewardTrialsMainStage(UITrialsMainStageDifficultyItem* button) {
    if (!button || !button->GetInfo()) return;
    StartRoutine(coStartRewardEffect(button->GetInfo()->m_dataTrialsMainStage));
}

eng::Routine UITrials::coStartRewardEffect(const qlData::rtDataTrialsMainStage* row) {
    UIScreenBlock* block = UIScreenBlock::Instance();
    if (block) block->Show();
    // The box's opening clip.
    co_await eng::WaitSeconds(2.0f);
    auto finished = std::make_shared<bool>(false);
    auto paid = std::make_shared<bool>(false);
    WebNetworkGame* client = WebNetworkGame::Instance();
    eng::Ref<UITrials> self(this);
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
                player->UpdateTrialsMainStageInfo(data);
                const auto items = player->UpdateGameInfo(data);
                auto* popup = GamePopupManager::OnRewardItemShop(items, [finished, self] {
                    if (UITrials* t = self.Get(); t && t->EventUpdateUI) t->EventUpdateUI();
                    *finished = true;
                });
                if (!popup) *finished = true;
            },
            [finished](int code, const JsonPtr& error) {
                *finished = true;
                if (code != -1)
                    GamePopupManager::OnNetworkErrorMessage(code, error ? error->dump() : "{}", nullptr, nullptr);
            },
            [finished, paid] {
                GamePopupManager::HideLoading();
                // Without a payment there is no reward popup to wait for.
                if (!*paid) *finished = true;
            });
    if (sent) {
        GamePopupManager::ShowLoading(false);
        while (!*finished) co_await eng::NextFrame{};
    }
    Redraw();
    if (block) block->Hide();
}
