#pragma once
// One row of the upgrade tree: an account level with its normal nodes (at
// most four), its special node, the level label and the current-level line.

#include <array>
#include <functional>
#include <vector>

#include "Script/Lobby/Upgrade/UpgradeRules.h"
#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/UI.h"

namespace eng {
class UIRect;
}

class UIUpgradeSkillItem;
class UIUpgradeSkillItemSpecial;

class UIUpgradeListItem : public eng::Component {
public:
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextLevel;
    eng::Ref<eng::SceneObject> m_objLineOn;
    eng::Ref<eng::UIRect> m_rectTranLineOn;
    eng::Ref<eng::UIRect> m_rectTranLineOnLevel;
    eng::Ref<eng::Animation> m_aniLevelLine;
    std::array<eng::Ref<UIUpgradeSkillItem>, upgrade::kNormalSlots> m_arrUIUpgradeSkillItemNormal;
    eng::Ref<UIUpgradeSkillItemSpecial> m_UIUpgradeSkillItemSpecial;
    eng::Ref<eng::SceneObject> m_objOffGaugeTop;
    eng::Ref<eng::SceneObject> m_objOffGaugeBottom;

    void SetEvent(const std::function<void(const qlData::rtDataUpgrade*)>& evtOpen);
    // Fills the row `rows[rowAt]`; the neighbours give the predecessor flags.
    void SetInfo(const std::vector<upgrade::LevelRow>& rows, size_t rowAt);
    // The node of this row that shows that row, else null.
    UIUpgradeSkillItem* GetUIUpgradeSkillItem(const qlData::rtDataUpgrade* row) const;
    UIUpgradeSkillItem* GetUIUpgradeSkillItemNormal(size_t slot) const;
    UIUpgradeSkillItem* GetUpgradeFirstSkillItem() const { return GetUIUpgradeSkillItemNormal(0); }
    int32_t GetLevel() const { return m_nLevel; }
    // Links the last filled normal node and the special node to the next row's first ones.
    void SetNextRow(UIUpgradeListItem* next);
    // The current-level line's appear and disappear clips, then done.
    void OnAppearLevelLineAni(std::function<void()> done);
    void OnDisappearLevelLineAni(std::function<void()> done);

    // Where the line's parts go back to after its disappear clip.
    static constexpr eng::Vector2 kLineLevelRest{-302, 0};
    static constexpr float kLineWidth = 700;

private:
    eng::Routine coLevelLine(bool appear, std::function<void()> done);
    int32_t m_nLevel = 0;
};
