/*
 * Shows one account level of the tree: its normal nodes in fixed slots, its special node, the
 * level labels and the line that marks the current level. SetInfo fills the nodes and links the
 * normal ones within the row; SetNextRow then has to link the row's last normal node and its
 * special node to the row above. The appear and disappear calls run one shared routine, which
 * reports its end through a callback.
 */
#include "Script/Lobby/Upgrade/UIUpgradeListItem.h"

#include <algorithm>
#include <string>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItem.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"
#include "platform/UIRect.h"

void UIUpgradeListItem::SetEvent(const std::function<void(const qlData::rtDataUpgrade*)>& evtOpen) {
    for (const auto& node : m_arrUIUpgradeSkillItemNormal)
        if (UIUpgradeSkillItem* n = node.Get()) n->SetEvent(evtOpen);
    if (UIUpgradeSkillItemSpecial* s = m_UIUpgradeSkillItemSpecial.Get()) s->SetEvent(evtOpen);
}

void UIUpgradeListItem::SetInfo(const std::vector<upgrade::LevelRow>& rows, size_t rowAt) {
    if (rowAt >= rows.size()) return;
    const upgrade::LevelRow& row = rows[rowAt];
    // A level without normal nodes or without a special one leaves the row's earlier content in
    // place.
    if (row.normals.empty() || !row.special) return;
    m_nLevel = row.special->m_nLevel;
    for (const auto& label : m_arrTextLevel) IUITools::SetLabelText(label, std::to_string(m_nLevel));
    // The line stays off while a level change is still to be played: with level 3 shown and 5 the
    // latest, neither row is lit here, and coLevelLine lights them in turn.
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const bool current =
        player && m_nLevel == player->GetOrgMyLevel() && player->GetMyLevel() == player->GetOrgMyLevel();
    if (eng::SceneObject* line = m_objLineOn.Get()) line->SetActive(current);
    if (row.normals.size() > upgrade::kNormalSlots)
        eng::Log::Warning("[Upgrade] level " + std::to_string(m_nLevel) + " has " + std::to_string(row.normals.size()) +
                          " normal upgrades; the row shows the first " + std::to_string(upgrade::kNormalSlots));
    // Slots past the row's normal nodes are hidden and not refilled: three nodes in five slots
    // leave slots 3 and 4 off with whatever data they had.
    for (size_t i = 0; i < m_arrUIUpgradeSkillItemNormal.size(); ++i) {
        UIUpgradeSkillItem* node = m_arrUIUpgradeSkillItemNormal[i].Get();
        if (!node) continue;
        const bool filled = i < row.normals.size();
        node->sceneObject()->SetActive(filled);
        if (filled) node->SetInfo(row.normals[i], upgrade::NormalBeforeBought(rows, rowAt, i));
    }
    // Each filled slot's line goes on to the following slot.
    const size_t filled = std::min(row.normals.size(), m_arrUIUpgradeSkillItemNormal.size());
    // Stops one short of the last filled slot, whose successor is in another row and is set by
    // SetNextRow. Writing the test as i + 1 also keeps it correct when nothing is filled, where
    // filled - 1 would wrap around.
    for (size_t i = 0; i + 1 < filled; ++i)
        if (UIUpgradeSkillItem* node = m_arrUIUpgradeSkillItemNormal[i].Get())
            node->SetNextUpgradeItem(m_arrUIUpgradeSkillItemNormal[i + 1].Get());
    if (UIUpgradeSkillItemSpecial* special = m_UIUpgradeSkillItemSpecial.Get())
        special->SetInfo(row.special, upgrade::SpecialBeforeBought(rows, rowAt));
    // The gauge pieces toward the neighbouring levels show only where such a level exists, so the
    // ends of the tree have none pointing outward.
    if (eng::SceneObject* top = m_objOffGaugeTop.Get())
        top->SetActive(GlobalFunction::IsExistUpgradeLevel(m_nLevel + 1));
    if (eng::SceneObject* bottom = m_objOffGaugeBottom.Get())
        bottom->SetActive(GlobalFunction::IsExistUpgradeLevel(m_nLevel - 1));
}

// Compares addresses, so the argument must be the same row object the node was filled with. Hidden
// normal slots are skipped because they can still hold a row from an earlier fill.
UIUpgradeSkillItem* UIUpgradeListItem::GetUIUpgradeSkillItem(const qlData::rtDataUpgrade* row) const {
    if (!row) return nullptr;
    for (const auto& node : m_arrUIUpgradeSkillItemNormal) {
        UIUpgradeSkillItem* n = node.Get();
        if (n && n->sceneObject()->activeSelf() && n->GetData() == row) return n;
    }
    UIUpgradeSkillItemSpecial* special = m_UIUpgradeSkillItemSpecial.Get();
    return special && special->GetData() == row ? special : nullptr;
}

UIUpgradeSkillItem* UIUpgradeListItem::GetUIUpgradeSkillItemNormal(size_t slot) const {
    return slot < m_arrUIUpgradeSkillItemNormal.size() ? m_arrUIUpgradeSkillItemNormal[slot].Get() : nullptr;
}

// Needs SetInfo to have run, as the last active slot is taken for the end of this row's chain. A
// null next row clears both links.
void UIUpgradeListItem::SetNextRow(UIUpgradeListItem* next) {
    UIUpgradeSkillItem* last = nullptr;
    for (const auto& node : m_arrUIUpgradeSkillItemNormal)
        if (UIUpgradeSkillItem* n = node.Get(); n && n->sceneObject()->activeSelf()) last = n;
    if (last) last->SetNextUpgradeItem(next ? next->GetUpgradeFirstSkillItem() : nullptr);
    if (UIUpgradeSkillItemSpecial* special = m_UIUpgradeSkillItemSpecial.Get())
        special->SetNextUpgradeItem(next ? next->m_UIUpgradeSkillItemSpecial.Get() : nullptr);
}

void UIUpgradeListItem::OnAppearLevelLineAni(std::function<void()> done) {
    StartRoutine(coLevelLine(true, std::move(done)));
}

void UIUpgradeListItem::OnDisappearLevelLineAni(std::function<void()> done) {
    StartRoutine(coLevelLine(false, std::move(done)));
}

eng::Routine UIUpgradeListItem::coLevelLine(bool appear, std::function<void()> done) {
    // Switched on for the disappear clip too: while the levels differ SetInfo has left the line
    // off, and the clip would play unseen.
    if (eng::SceneObject* line = m_objLineOn.Get()) line->SetActive(true);
    if (eng::Animation* ani = m_aniLevelLine.Get()) {
        // The reference is read again each frame, since the animation may be destroyed while the
        // clip runs.
        ani->Play(appear ? "Upgrade_LevelUp_On" : "Upgrade_LevelUp_Off");
        while (m_aniLevelLine.Get() && m_aniLevelLine->isPlaying()) co_await eng::NextFrame{};
    }
    // After appearing the line stays on; only a disappearance hides it and restores its parts.
    if (!appear) {
        if (eng::SceneObject* line = m_objLineOn.Get()) line->SetActive(false);
        // The clip moves the line's parts: they go back to where the next appear starts from.
        if (eng::UIRect* level = m_rectTranLineOnLevel.Get()) {
            level->sceneObject()->transform()->SetLocalScale({1, 1, 1});
            level->SetAnchoredPosition(kLineLevelRest);
        }
        // Only the width is put back; the height stays as it is.
        if (eng::UIRect* line = m_rectTranLineOn.Get()) line->SetSize({kLineWidth, line->size().y});
    }
    // Reached without an animation as well, so a caller waiting for the callback is not left
    // hanging.
    if (done) done();
}
