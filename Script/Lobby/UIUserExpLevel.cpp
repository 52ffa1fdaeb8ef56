/*
 * Draws the account level label and the experience gauge, either at once from the player's data or
 * as a count that runs to a new total. SetInfo picks the level's row and draws; SetCount starts
 * the fader, and Update feeds its value to Draw frame by frame. Draw moves m_dataLevel upward
 * only, so going back to a lower level takes a new SetInfo.
 */
#include "Script/Lobby/UIUserExpLevel.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"

using tamrelData::rtDataEnum::TABLE;

// Falls back to the last row visited, so a caller that needs the exact level must compare m_nLevel
// itself.
const qlData::rtDataAccountLevel* UIUserExpLevel::FindLevelRow(int32_t level) {
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* rows = method ? method->GetTable(TABLE::AccountLevel) : nullptr;
    if (!rows) return nullptr;
    const qlData::rtDataAccountLevel* last = nullptr;
    for (const auto& entry : *rows) {
        const auto* row = dynamic_cast<const qlData::rtDataAccountLevel*>(entry.second);
        if (!row) continue;
        last = row;
        if (row->m_nLevel == level) return row;
    }
    return last;
}

void UIUserExpLevel::SetInfo() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    m_fader.ForceEnd();
    m_nLevel = player->GetOrgMyLevel();
    m_nCurExp = m_nTargetExp = player->GetOrgMyExp();
    m_dataLevel = FindLevelRow(m_nLevel);
    Draw(m_nCurExp);
}

void UIUserExpLevel::Draw(int64_t exp) {
    // A full gauge moves on to the next level's row while that level exists and is within the maximum.
    for (;;) {
        if (!m_dataLevel) return;
        const double need = m_dataLevel->m_nExp;
        // m_nAccrueExp is the total at which the level is full: with m_nExp 100, m_nAccrueExp 300
        // and exp 250 the fill is (250 + 100 - 300) / 100 = 0.5. A row that needs nothing counts
        // as full.
        m_fFill = need > 0 ? static_cast<float>((exp + need - m_dataLevel->m_nAccrueExp) / need) : 1.0f;
        m_nLevel = m_dataLevel->m_nLevel;
        IUITools::SetFillAmount(m_imgExpGauge, std::clamp(m_fFill, 0.0f, 1.0f));
        IUITools::SetLabelText(m_textLevel, "Lv. " + std::to_string(m_nLevel));
        if (m_fFill < 1.0f) return;
        const int32_t next = m_dataLevel->m_nLevel + 1;
        if (next > QLDataManager::m_nUserMaxAccountLevel) return;
        const qlData::rtDataAccountLevel* row = FindLevelRow(next);
        // FindLevelRow may hand back the last row for a missing level; without this test the loop
        // would stay on that full row forever.
        if (!row || row->m_nLevel != next) return;
        m_dataLevel = row;
    }
}

// The target changes at once, so GetCount is ahead of the gauge while it runs; a call during a run
// goes on from the value now drawn.
void UIUserExpLevel::SetCount(int64_t count) {
    m_nTargetExp = count;
    m_fader.Start(static_cast<float>(m_nCurExp), static_cast<float>(count), kFlySeconds, nullptr);
}

void UIUserExpLevel::Update() {
    if (!m_fader.IsDoing()) return;
    m_fader.Update(eng::Time().deltaTime);
    m_nCurExp = static_cast<int64_t>(m_fader.GetCurValue());
    Draw(m_nCurExp);
}

eng::Vector3 UIUserExpLevel::GetTargetPos() {
    if (eng::Transform* t = m_tranExpIconTarget.Get()) return t->position();
    return transform()->position();
}
