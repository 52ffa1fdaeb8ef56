#pragma once
// The level-down and downgrade popup (128), opened from the detail popup:
// one tab takes the item back to level 1 with its level costs returned, the
// other takes it down to the lower grade of its grade group. Each tab shows
// what would come back, or that the action is not possible. After the
// server's answer both popups close and the refund popup lists the change.

#include <functional>
#include <memory>
#include <vector>

#include <optional>
#include "Script/Data/QLDataManager.h"

#include "Script/Info/GDItemInfo.h"
#include "Script/Info/ItemEquipInfo.h"
#include "framework/core/SerializerJson.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

class UIItemCurrency;
class UIItemChip;
class UIItemEquip;
class UIItemMaterial;
namespace eng {
class Button;
class Image;
class TextLabel;
}  // namespace eng
namespace qlData {
class rtDataItem;
}

enum class LevelDownType : int32_t { LDT_LevelDown = 0, LDT_Downgrade = 1 };

class UIEquipLevelDownItem : public eng::Component {
public:
    eng::Ref<UIItemCurrency> m_UIItemCurrency;
    eng::Ref<UIItemChip> m_UIItemChip;
    eng::Ref<UIItemEquip> m_UIItemEquip;
    eng::Ref<UIItemMaterial> m_UIItemMaterial;

    void SetInfo(const qlData::rtDataItem* row, int64_t count);
};

class UIEquipLevelDownWindowBase : public eng::Component {
public:
    std::shared_ptr<ItemEquipInfo> m_ItemEquipInfo;
    std::vector<eng::Ref<UIEquipLevelDownItem>> m_listUIItem;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextLocalize;
    eng::Ref<eng::TextLabel> m_textDisable;
    eng::Ref<UIItemEquip> m_UIItemEquip;
    eng::Ref<eng::SceneObject> m_objActiveBtn;
    std::vector<eng::Ref<eng::SceneObject>> m_arrObjInactive;
    std::function<UIEquipLevelDownItem*(eng::SceneObject& parent)> m_itemTemplate;
    eng::Ref<eng::UIRect> m_rectTranGrid;

    static constexpr float kRefundGap = 150;

    virtual void SetLocalize() {}
    virtual void SetInfo(std::shared_ptr<ItemEquipInfo> item);

protected:
    // Hides the button and the not-possible objects and sets the not-possible text.
    void Reset(const char* disableKey);
    void ShowInactive();
    void LayoutRefund(const QLDataManager::RefundItemMap& refund);
    void Localize(const std::vector<const char*>& keys);
};

class UIEquipLevelDownWindow : public UIEquipLevelDownWindowBase {
public:
    void SetLocalize() override;
    void SetInfo(std::shared_ptr<ItemEquipInfo> item) override;
};

class UIEquipDowngradeWindow : public UIEquipLevelDownWindowBase {
public:
    void SetLocalize() override;
    void SetInfo(std::shared_ptr<ItemEquipInfo> item) override;
};

class UIEquipLevelDownTap : public eng::Component {
public:
    LevelDownType m_eLevelDownType = LevelDownType::LDT_LevelDown;
    eng::Ref<eng::Image> m_imgSelected;
    eng::Ref<UIEquipLevelDownWindowBase> m_window;

    void SetSelected(bool selected);
};

class UIEquipLevelDown : public UIPopup {
public:
    std::shared_ptr<ItemEquipInfo> m_ItemEquipInfo;
    std::optional<std::vector<ChangeItemInfo>> m_listChangeItemInfo;
    eng::Ref<eng::TextLabel> m_textTitle;
    std::vector<eng::Ref<UIEquipLevelDownWindowBase>> m_arrUIEquipLevelDownWindow;
    std::vector<eng::Ref<UIEquipLevelDownTap>> m_arrUIEquipLevelDownTap;
    std::function<void()> EventUpdateUI;
    std::function<void()> EventCloseItemInfo;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_EQUIP_LEVEL_DOWN); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void CloseAnimationComplete() override;

    void SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtCloseItemInfo);
    void SetInfo(std::shared_ptr<ItemEquipInfo> item);
    void OnClickTap(UIEquipLevelDownTap* tap);
    void OnClickLevelDown() { Send(false); }
    void OnClickDowngrade() { Send(true); }
    void LevelDownResult(const JsonPtr& data);

private:
    void Send(bool downgrade);
};
