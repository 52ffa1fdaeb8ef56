#pragma once
// The Equip tab's top block: one tile per equipment slot with the worn item,
// and the player's total attack and HP. A tap on a worn tile opens the detail
// popup with the take-off action; taking off (and wearing over a taken slot)
// sends the tile flying down and fading before the lobby refreshes.

#include <array>
#include <functional>
#include <memory>

#include "Script/Common/UIItem.h"
#include "Script/Equip/UIEquipContent.h"
#include "Script/Info/AbilityInfo.h"
#include "Script/Info/ItemEquipInfo.h"
#include "framework/ui/Fader.h"
#include "platform/Routine.h"

class UIEquipStatus;
namespace eng {
class CanvasGroup;
class Image;
}  // namespace eng

class UIMyEquipInfoItem : public UIItemEquip {
public:
    eng::Ref<eng::UIRect> m_rectTran;
    eng::Ref<eng::CanvasGroup> m_canvasGroup;
    eng::Ref<eng::Image> m_imgLevelUpAble;
    FaderVector3 m_fader;
    std::function<void()> EventUpdateUI;
    std::function<void(std::shared_ptr<ItemEquipInfo>)> EventUnEquipItem;

    static constexpr float kLeaveSeconds = 0.25f;
    // The tile's transparency `elapsed` seconds into its leave routine.
    static float LeaveAlpha(float elapsed) { return 1.0f - 1.2f * elapsed / kLeaveSeconds; }

    void SetInfo(std::shared_ptr<ItemInfo> item) override;
    void OnClickOpenEquipItemInfo();
    eng::Routine coStartUnEquipItem(eng::Vector3 target, std::function<void()> done);

protected:
    void Awake() override { m_rectTran = eng::UIRect::Of(sceneObject()); }
};

class UIMyEquipInfo : public UIEquipContent {
public:
    using EquipType = tamrelData::CommDefine::EquipType;
    static constexpr int kSlotCount = 6;

    std::array<eng::Ref<UIMyEquipInfoItem>, kSlotCount> m_dicMyEquipInfoItem;
    // Makes a tile under a slot's parent (the template).
    std::function<UIMyEquipInfoItem*(eng::SceneObject& parent)> m_tileTemplate;
    std::array<eng::Ref<eng::UIRect>, kSlotCount> m_listParent;
    eng::Ref<UIEquipStatus> m_UITotalAtkCount;
    eng::Ref<UIEquipStatus> m_UITotalHpCount;
    AbilityInfo m_BaseAbilityInfo;
    AbilityInfo m_ActiveOptionAbilityInfo;
    std::function<void()> EventUpdateUI;
    // Set while a tile flies: the touch block stays until it lands.
    bool m_bLeaving = false;

    void SetEvent(std::function<void()> evtUpdateUI) { EventUpdateUI = std::move(evtUpdateUI); }
    void SetInfo() { Fill(false, false); }
    void OnUpdateUI(bool active) { Fill(true, active); }
    void OnUnEquipItem(const std::shared_ptr<ItemEquipInfo>& item);
    void OnUnEquipItem(EquipType type) { StartUnEquipItem(type); }
    void StartUnEquipItem(EquipType type);
    UIMyEquipInfoItem* GetTile(EquipType type) const;

    // The slot of a type (type - 1), or -1 for a type outside the six slots.
    static int SlotOf(EquipType type);

private:
    void Fill(bool refresh, bool active);
    UIMyEquipInfoItem* TileFor(EquipType type);
};
