#pragma once
// The upgrade tree's scroll list: one row per account level, level 1 at the
// bottom, and the node information panel. A drag on the list closes an open
// panel. It positions itself on the current position of the normal chain.

#include <functional>
#include <vector>

#include "Script/Lobby/Upgrade/UpgradeRules.h"
#include "platform/Routine.h"
#include "platform/UI.h"

class UIUpgradeListItem;
class UIUpgradeSkillItem;
class UIUpgradeSkillItemInfo;

class UIUpgradeList : public eng::ScrollView {
public:
    // Scroll rectangle beyond the rows.
    static constexpr float kExtraHeight = 230;

    float m_fItemHeight = 240;
    eng::Ref<UIUpgradeSkillItemInfo> m_UIUpgradeSkillItemInfo;
    // Makes a row object under the content (the scene's row template).
    std::function<UIUpgradeListItem*(eng::SceneObject& content)> m_makeRow;
    std::function<void(const qlData::rtDataUpgrade*)> EventBuyUpgradeItem;

    void SetInfo();
    void OnRefreshList();
    void OnLanguageChange();
    void OnOpenConvertItemInfo(const qlData::rtDataUpgrade* row);
    void OnBeginDrag(eng::PointerEventData& e) override;
    // The first row's node that shows the row, else null.
    UIUpgradeSkillItem* GetUIUpgradeSkillItem(const qlData::rtDataUpgrade* row) const;
    UIUpgradeListItem* GetRow(size_t slot) const;
    UIUpgradeListItem* GetRowOfLevel(int32_t level) const;
    size_t RowCount() const { return m_rows.size(); }

    // The current position (bought normal nodes) as a scroll offset from the bottom.
    float CurrentPositionOffset() const;
    // The content's offset from the bottom, and setting it (clamped to the content).
    float ScrollOffset() const;
    void SetScrollOffset(float offset);
    // Offset that puts row `slot`'s bottom at the viewport's bottom.
    float SlotOffset(size_t slot) const;
    // A linear move of the offset in `seconds`.
    eng::Routine coScrollTo(float offset, float seconds);
    float ContentHeight() const;
    float ViewHeight() const;

private:
    std::vector<upgrade::LevelRow> m_data;
    std::vector<eng::Ref<UIUpgradeListItem>> m_rows;
};
