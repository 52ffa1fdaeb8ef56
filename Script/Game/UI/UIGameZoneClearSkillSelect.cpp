/*
 * Runs the stage family's skill offer inside the zone-clear popup: a picked row goes up to the
 * popup, and the cards' closing routine reports back through Close, which runs the callback
 * CloseCards stored or, with none, closes the popup.
 */
#include "Script/Game/UI/UIGameZoneClearSkillSelect.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Game/UI/UIGameSkillSelectItem.h"
#include "Script/Game/UI/UIGameZoneClear.h"

const std::vector<int32_t>& UIGameZoneClearSkillSelect::GetShuffleRubyCount() const {
    return QLDataManager::m_GameSetting.m_arrShufflePayRubyCount;
}

void UIGameZoneClearSkillSelect::SetInfo(GameModeType mode, int32_t zoneIndex, UnitPlayer* player, GamePlayInfo* record,
                                         const SkillRowList* usableSkills) {
    // A callback left from an earlier opening would make the next Close run it instead of closing
    // the popup.
    m_closeDone = nullptr;
    OpenWindow();
    UIGameStageSkillSelect::SetInfo(mode, zoneIndex, player, record, usableSkills);
}

bool UIGameZoneClearSkillSelect::MakeOffer() {
    InactiveUISkillItem();
    UpdateShuffleButton();
    return MakeSkillLevelUpList();
}

void UIGameZoneClearSkillSelect::OnClickSkillSelectItem(UIGameSkillSelectItem* item) {
    const qlData::rtDataSkillPlayer* row = item ? item->GetDataPlayerSkill() : nullptr;
    UIGameZoneClear* popup = m_UIGameZoneClear.Get();
    if (!row || !popup) return;
    m_dataSkillPlayerSelect = row;
    popup->OnClickSkillSelectItem(row);
}

void UIGameZoneClearSkillSelect::CloseCards(std::function<void()> done) {
    m_closeDone = std::move(done);
    StartRoutine(coCloseSkillLevelUpItem());
}

void UIGameZoneClearSkillSelect::Close() {
    // Emptied before the call, so a CloseCards made inside `done` keeps its new callback.
    std::function<void()> done = std::move(m_closeDone);
    m_closeDone = nullptr;
    if (done)
        done();
    else if (UIGameZoneClear* popup = m_UIGameZoneClear.Get())
        popup->Close();
}
