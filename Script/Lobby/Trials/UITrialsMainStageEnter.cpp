/*
 * Fills the enter popup from a trials row and its record, then asks the server to start the
 * battle. SetInfo keeps the row that OnGamePlayStart later sends, and gives each reward cell the
 * item and claimed flag that the tooltip handler reads back. A start runs through two callbacks:
 * the reply updates the player's data, and the closing step takes down the loading cover and
 * changes scene only if that reply was handled.
 */
#include "Script/Lobby/Trials/UITrialsMainStageEnter.h"

#include <memory>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Trials/UITrialsMainStageRewardItem.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TamrelMath.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/UIRect.h"

void UITrialsMainStageEnter::SetLocalize() {
    const char* keys[] = {"$strKey_UI_Ingame_Trials_Main_Stage_Condition", "$strKey_UI_REWARD", "$strKey_UI_Start"};
    // Labels pair with keys by position, so the order of the labels matters; labels past the third
    // are left alone.
    for (size_t i = 0; i < m_textLocalize.size() && i < 3; ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UITrialsMainStageEnter::SetInfo(const qlData::rtDataTrialsMainStage* row, const GDTrialsMainStageInfo* record) {
    m_data = row;
    // Cleared for each new row, so IsEntered can't report a start made for the previous one.
    m_bEntered = false;
    SetLocalize();
    if (!row) return;
    const qlData::rtDataStage* stage = row->linkStage.m_linkData;
    IUITools::SetLabelText(m_textStageName, stage ? TamrelDataManager::ToLocalize(stage->m_strViewName) : "");
    // Conditions: one line per trials skill, the lines left over hidden.
    const auto& skills = row->linkSkill.m_listLinks;
    for (size_t i = 0; i < m_listConditionItem.size(); ++i) {
        eng::TextLabel* line = m_listConditionItem[i].Get();
        if (!line) continue;
        // A null skill link hides its line without moving the later ones up.
        const bool used = i < skills.size() && skills[i];
        line->sceneObject()->SetActive(used);
        if (used)
            line->SetText(TamrelDataManager::ToLocalize(skills[i]->m_strViewName) + "\n" +
                          TamrelDataManager::ToLocalize(skills[i]->m_strDescription));
    }
    // Height grows with the number of skill links: three give 525 + 3 * 105 = 840. The width is
    // kept.
    if (!skills.empty())
        if (eng::UIRect* frame = m_rectTranFrameSize.Get())
            frame->SetSize({frame->size().x, kFrameBase + kFramePerCondition * static_cast<float>(skills.size())});
    // Rewards: the items with a count take the next cells, centred.
    const bool rewarded = record && record->m_eState == tamrelData::CommDefine::TrialsMainState::TMS_Rewarded;
    // Packed before display so an unused reward leaves no gap: if the first has count 0, the
    // second takes cell 0.
    std::vector<std::pair<const qlData::rtDataItem*, int32_t>> rewards;
    for (auto [item, count] : {std::pair{row->linkRewardItem_1.m_linkData, row->m_nRewardItemCount_1},
                               std::pair{row->linkRewardItem_2.m_linkData, row->m_nRewardItemCount_2}})
        if (item && count != 0) rewards.emplace_back(item, count);
    // Capped at the number of cells, which keeps the index into rewards valid and centres the row
    // on the cells really shown.
    const int used = static_cast<int>(std::min(rewards.size(), m_listRewardItem.size()));
    for (size_t i = 0; i < m_listRewardItem.size(); ++i) {
        UITrialsMainStageRewardItem* cell = m_listRewardItem[i].Get();
        if (!cell) continue;
        const bool shown = static_cast<int>(i) < used;
        cell->sceneObject()->SetActive(shown);
        if (!shown) continue;
        cell->SetInfo(rewards[i].first, rewards[i].second, rewarded);
        if (eng::UIRect* rect = eng::UIRect::Of(cell->sceneObject()))
            rect->SetAnchoredPosition(
                {TamrelMath::GetPosForCenterSort(used, static_cast<int>(i), kRewardGap), rect->anchoredPosition().y});
    }
}

void UITrialsMainStageEnter::Awake() {
    UIPopup::Awake();
    // The callback holds a Ref and asks it again on each tap, so it does nothing if the popup can
    // no longer be reached.
    eng::Ref<UITrialsMainStageEnter> self(this);
    for (auto& ref : m_listRewardItem)
        if (UITrialsMainStageRewardItem* cell = ref.Get())
            cell->EventClickItem = [self](UITrialsMainStageRewardItem* c) {
                if (UITrialsMainStageEnter* p = self.Get()) p->OnShowItemDescription(c);
            };
}

void UITrialsMainStageEnter::OnShowItemDescription(UITrialsMainStageRewardItem* cell) {
    if (!cell || cell->IsRewarded() || !cell->m_dataItem) return;
    eng::Vector3 at = cell->sceneObject()->transform()->position();
    at.y += 0.2f;
    UIFunction::OnOpenItemDescription(cell->m_dataItem, cell->m_nCount, sceneObject()->transform(), at, false);
}

void UITrialsMainStageEnter::OnGamePlayStart() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || !m_data) return;
    // The transport adds the craft's attack and HP ("atk", "hp") to the body.
    auto entered = std::make_shared<bool>(false);
    // Copied out of the member because the reply may come after the popup is gone or shows another
    // row; the player's data must get the row that was sent.
    const qlData::rtDataTrialsMainStage* row = m_data;
    eng::Ref<UITrialsMainStageEnter> self(this);
    const bool sent = client->sendTrialsMainStageEnter(
        row->Index,
        [entered, row, self](const JsonPtr& data) {
            // Without a player the shared flag stays false, so the closing step stays in the
            // lobby.
            PlayerGameInfo* player = PlayerGameInfo::Instance();
            if (!player) return;
            player->UpdateGameInfo(data);
            player->SetTrialsMainStageData(row);
            player->UpdateMissionInfo(data);
            *entered = true;
            // The popup's own flag is optional here; the scene change relies on the shared one,
            // which outlives the popup.
            if (UITrialsMainStageEnter* p = self.Get()) p->m_bEntered = true;
        },
        {},
        [entered] {
            // Hidden before the check, so a start without a handled reply also gives the screen
            // back.
            GamePopupManager::HideLoading();
            if (!*entered) return;
            // Set before the load so the next scene can find where it was entered from.
            if (PlayerGameInfo* p = PlayerGameInfo::Instance())
                p->SetSceneFromScene(SceneFromSceneType::SFST_ToTrialsMainGame);
            eng::Engine::Get().LoadScene("Loading");
        });
    // Shown only when the request was sent, as the matching hide sits in that request's closing
    // callback.
    if (sent) GamePopupManager::ShowLoading(false);
}
