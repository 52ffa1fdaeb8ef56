/*
 * Spreads the stage rows over five reusable cards so that the selected stage lands in the centre
 * slot. SetInfo stores the player's record, counts the reachable stages for the snapper and then
 * centres a stage through OnChangeStage. While a drag runs, the snapper reports its movement and
 * two cards are blended; when it ends, the neighbour on that side goes out through
 * EventStageChange. The selection itself changes in OnChangeStage, so the receiver of that event
 * has to call back for the cards to be dealt again.
 */
#include "Script/Lobby/UIStageProfile.h"

#include <algorithm>
#include <cmath>

#include "Script/Common/UIDragSnapper.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Lobby/UIStageProfileItem.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"

// Gives an empty list when the data or its table is not there. Rows of another type are dropped by
// the cast, so the result holds no null.
std::vector<const qlData::rtDataStage*> LobbyStageRows() {
    std::vector<const qlData::rtDataStage*> rows;
    const auto* method = QLDataManager::GetMethod();
    const auto* table = method ? method->GetTable(tamrelData::rtDataEnum::TABLE::ModeStage) : nullptr;
    if (!table) return rows;
    for (const auto& [index, row] : *table)
        if (const auto* stage = dynamic_cast<const qlData::rtDataStage*>(row)) rows.push_back(stage);
    return rows;
}

// The table is read on the first call at most, and rows set before that call are kept. An empty
// result is not retried, because the flag is set either way.
const std::vector<const qlData::rtDataStage*>& UIStageProfile::GetStageRows() {
    if (!m_bRowsSet && m_listStageRow.empty()) m_listStageRow = LobbyStageRows();
    m_bRowsSet = true;
    return m_listStageRow;
}

void UIStageProfile::Awake() {
    MakeCards();
    if (UIDragSnapper* snapper = m_UIDragSnapper.Get()) {
        eng::Ref<UIStageProfile> self(this);
        snapper->SetEvent(
            [self](float f) {
                if (UIStageProfile* p = self.Get()) p->OnStageMoving(f);
            },
            [self](int index) {
                if (UIStageProfile* p = self.Get()) p->OnStageMoveDone(index);
            });
    }
}

// Awake and SetEvent both call this, so the cards exist whichever runs first. The check for
// existing cards stops a second set; after a missing template the list is still empty and the next
// call tries again.
void UIStageProfile::MakeCards() {
    if (!m_listUIStageProfileItem.empty()) return;
    GameResourceManager* resources = GameResourceManager::Instance();
    const eng::Template* card = resources ? resources->GetUIPrefab("UI_StageProfile") : nullptr;
    if (!card) {
        eng::Log::Error("[UIStageProfile] the card template UI_StageProfile is missing");
        return;
    }
    for (int i = 0; i < kCardCount; ++i) {
        eng::SceneObject* object = TamrelFunction::CreateObject(card, m_tranGrid.Get());
        auto* item = object ? object->GetComponent<UIStageProfileItem>() : nullptr;
        if (item) m_listUIStageProfileItem.emplace_back(item);
    }
}

UIStageProfileItem* UIStageProfile::GetCard(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_listUIStageProfileItem.size()) return nullptr;
    return m_listUIStageProfileItem[static_cast<size_t>(index)].Get();
}

// The click goes to the centre card alone. Its listener looks up EventClickStage at the time of
// the tap, so replacing the event later also works.
void UIStageProfile::SetEvent(std::function<void(const qlData::rtDataStage*)> evtClickStage,
                              std::function<void(const qlData::rtDataStage*, bool)> evtStageChange) {
    EventClickStage = std::move(evtClickStage);
    EventStageChange = std::move(evtStageChange);
    MakeCards();
    if (UIStageProfileItem* centre = GetCard(kCenterCard)) {
        eng::Ref<UIStageProfile> self(this);
        centre->SetEvent([self](const qlData::rtDataStage* stage) {
            if (UIStageProfile* p = self.Get(); p && p->EventClickStage) p->EventClickStage(stage);
        });
    }
}

int UIStageProfile::CurrentStageNum() const {
    const qlData::rtDataStage* current = m_UserGameStageInfo ? m_UserGameStageInfo->GetDataStage() : nullptr;
    return current ? current->m_nStageNum : 0;
}

// The record must be stored before CurrentStageNum reads it. Counting stops at the first row above
// the current stage, so rows have to be in ascending stage order: with rows 1 to 8 and current
// stage 4 the count is 4, and without a record it is 0. The snapper gets the count before
// OnChangeStage scrolls it.
void UIStageProfile::SetInfo(const qlData::rtDataStage* dataStage, const GDUserGameStageInfo* infoStage) {
    m_UserGameStageInfo = infoStage;
    const int current = CurrentStageNum();
    m_nStageCount = 0;
    for (const auto* row : GetStageRows()) {
        if (row->m_nStageNum > current) break;
        ++m_nStageCount;
    }
    if (UIDragSnapper* snapper = m_UIDragSnapper.Get()) snapper->SetInfo(m_nStageCount, m_nWidthSize);
    OnChangeStage(dataStage);
}

void UIStageProfile::OnChangeStage(const qlData::rtDataStage* dataStage) {
    if (!dataStage) {
        eng::Log::Warning("[UIStageProfile] no stage to centre");
        return;
    }
    m_dataStageSelected = dataStage;
    // Old stages are cleared first, because not every slot is refilled. A card left without a
    // stage makes OnStageMoveDone refuse that side.
    for (auto& card : m_listUIStageProfileItem)
        if (UIStageProfileItem* c = card.Get()) {
            c->m_dataStage = nullptr;
            c->sceneObject()->SetActive(false);
        }
    const int n = dataStage->m_nStageNum;
    const int current = CurrentStageNum();
    // The first filled slot is chosen so that the selected stage ends in slot 2. Stage 1 starts at
    // slot 2 and stage 2 at slot 1; from stage 3 on, filling starts at slot 0 with stage n - 2, so
    // stage 5 puts 3, 4, 5 in slots 0, 1, 2.
    int next = n < 3 ? 3 - n : 0;
    for (const auto* row : GetStageRows()) {
        if (next >= kCardCount) break;
        if (row->m_nStageNum < n - 2) continue;
        UIStageProfileItem* card = GetCard(next);
        if (card) {
            card->sceneObject()->SetActive(true);
            card->SetInfo(row, m_UserGameStageInfo, next == kCenterCard);
        }
        ++next;
        // The test comes after the card is filled, so one stage above the current one is still
        // shown. With stage 5 both selected and current, slot 3 gets stage 6 and slot 4 stays
        // hidden.
        if (row->m_nStageNum > current) break;
    }
    // A card's place depends on its stage number, not its slot: at width 400, stage 3 sits at 800.
    // This matches the snapper's item n - 1, so dealing the cards again does not shift a stage on
    // the strip.
    for (auto& ref : m_listUIStageProfileItem)
        if (UIStageProfileItem* card = ref.Get())
            card->SetLocalPosition({static_cast<float>(m_nWidthSize * (card->GetStageNum() - 1)), 0, 0});
    if (UIDragSnapper* snapper = m_UIDragSnapper.Get()) snapper->OnMoveScroll(n - 1);
}

void UIStageProfile::OnLanguageChange() {
    for (auto& ref : m_listUIStageProfileItem)
        if (UIStageProfileItem* card = ref.Get()) card->OnLanguageChange();
}

// Multiplying by the count less one turns a share of the whole strip into a share of one step:
// with 5 stages, 0.125 gives 0.5, halfway to the neighbour. The clamp holds longer drags at 1 and
// gives 0 when there are fewer than two stages.
void UIStageProfile::OnStageMoving(float fMoveNormal) {
    if (fMoveNormal == 0) return;
    const float t = std::clamp(std::fabs(fMoveNormal) * static_cast<float>(m_nStageCount - 1), 0.0f, 1.0f);
    const int side = fMoveNormal > 0 ? 3 : 1;
    for (int index : {kCenterCard, side})
        if (UIStageProfileItem* card = GetCard(index)) card->OnUpdateMoving(t);
}

// Snapper items count from 0, stages from 1. With stage 4 selected its item is 3; a snap to item 1
// still picks card 1, which holds stage 3, because just the direction counts.
void UIStageProfile::OnStageMoveDone(int nItemIndex) {
    if (!m_dataStageSelected) return;
    const int selectedSlot = m_dataStageSelected->m_nStageNum - 1;
    if (nItemIndex == selectedSlot) return;
    UIStageProfileItem* card = GetCard(nItemIndex < selectedSlot ? 1 : 3);
    const qlData::rtDataStage* stage = card ? card->GetDataStage() : nullptr;
    if (!stage) {
        eng::Log::Warning("[UIStageProfile] no stage beside the selected one on that side");
        return;
    }
    if (EventStageChange) EventStageChange(stage, true);
}
