#pragma once
// The owned equipment's detail popup (127): its own level and ability, the
// cost of the next level, and the buttons to level up (one level or as far as
// the owned items pay), to equip or take off (run after the popup has
// closed), and to open the level-down popup.

#include <functional>
#include <memory>
#include <string>

#include "Script/Equip/UIEquipInfo.h"
#include "Script/Info/ItemEquipInfo.h"
#include "framework/core/SerializerJson.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Routine.h"

class PlayerGameInfo;
namespace eng {
class Animation;
class Button;
}  // namespace eng
namespace qlData {
class rtDataEquipLevelUpCost;
class rtDataEquipDownGrade;
}  // namespace qlData

class UIEquipItemInfo : public UIEquipInfo {
public:
    using EquipEvent = std::function<void(std::shared_ptr<ItemEquipInfo>)>;
    using CurrencyType = tamrelData::CommDefine::CurrencyType;

    std::shared_ptr<ItemEquipInfo> m_ItemEquipInfo;
    const qlData::rtDataEquipLevelUpCost* m_dataEquipLevelUpCost = nullptr;
    const qlData::rtDataEquipDownGrade* m_dataDownGrade = nullptr;
    eng::Ref<eng::Image> m_imgLevelUpAble;
    eng::Ref<eng::SceneObject> m_objLevelUpCostCurrency;
    eng::Ref<eng::SceneObject> m_objLevelUpCostChip;
    eng::Ref<eng::Image> m_imgCurrenyIcon;
    eng::Ref<eng::TextLabel> m_textUseCurrencyCount;
    eng::Ref<eng::Image> m_imgChipIcon;
    eng::Ref<eng::TextLabel> m_textUseChipCount;
    eng::Ref<eng::SceneObject> m_objMaxLevelReachedText;
    eng::Ref<eng::Button> m_btnEquip;
    eng::Ref<eng::Button> m_btnUnequip;
    eng::Ref<eng::Button> m_btnLevelUp;
    eng::Ref<eng::Button> m_btnMaxLevelUp;
    eng::Ref<eng::Button> m_btnEquipMaxLevel;
    eng::Ref<eng::Button> m_btnUnequipMaxLevel;
    eng::Ref<eng::Button> m_btnEquipLevelDown;
    eng::Ref<eng::Animation> m_aniLevelUp;
    std::function<void()> EventUpdateUI;
    EquipEvent EventEquipItem;
    EquipEvent EventUnEquipItem;
    EquipEvent EventEquipButtonFunction;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_EQUIP_ITEM_INFO); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void CloseAnimationComplete() override;
    float GetFrameHeight() override { return 900; }
    using UIEquipInfo::SetInfo;

    void SetEvent(std::function<void()> evtUpdateUI, EquipEvent evtEquipItem, EquipEvent evtUnEquipItem);
    void SetInfo(std::shared_ptr<ItemEquipInfo> item);
    void OnClickEquipItem();
    void OnClickUnEquipItem();
    void OnClickLevelUp() { SendLevelUp(false); }
    void OnClickLevelUpMax() { SendLevelUp(true); }
    void OnClickLevelDown();
    eng::UIRect* GetUIEquipButton() const;

    // Which buttons show.
    struct Buttons {
        bool levelDown, equip, unequip, equipMax, unequipMax, levelUp;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons ButtonsFor(int32_t level, bool maxLevel, bool hasEquip, bool hasUnequip, bool downgradeRule);
    // The owned count shown beside a price: rubies (free and paid merged) for a ruby price, else gold.
    static int64_t OwnedCurrencyFor(CurrencyType payCurrency, const PlayerGameInfo& player);
    // The toast key when one level cannot be paid (or the item is at its most), else empty.
    static std::string CheckEquipLevelUpAble(const ItemEquipInfo& item, const PlayerGameInfo& player);

private:
    void UpdateLevelUpCost();
    void UpdateButton();
    void SendLevelUp(bool all);
    eng::Routine coChooseAfterDelay(EquipEvent action);
    eng::Routine coStartLevelUpAnimation(JsonPtr data);
};
