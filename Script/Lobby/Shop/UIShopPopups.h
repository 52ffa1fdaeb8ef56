#pragma once
// The Shop tab's popups: the item offer 133 and the equipment offer 131 with
// their buy button, the event crate's featured equipment 132, and the odds
// list 134 of a crate.

#include <vector>

#include "Script/Common/UIFunction.h"
#include "Script/Lobby/Shop/UIShopCategory.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

namespace qlData {
class rtDataItemEquip;
class rtDataRandomBoxProbabilityInfo;
}  // namespace qlData
class UIShopProbabilityList;

class UIShopItemInfo : public UIPopup {
public:
    ShopRowRef m_dataShop;
    double m_dPayCount = 0;
    eng::Ref<eng::TextLabel> m_textTitle;
    eng::Ref<eng::TextLabel> m_textDescription;
    eng::Ref<eng::TextLabel> m_textCount;
    eng::Ref<eng::TextLabel> m_textPayCount;
    ShopBuyHandler EventBuyItem;
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_SHOP_ITEM_INFO); }
    void SetLocalize() override {}
    void OnUpdateUI() override {}
    void SetInfo(const ShopRowRef& row, int32_t nBuyCount, double dOffPayCount);
    // Buys, then closes.
    void OnClickBuyItem();
};

class UIShopEquipItemInfo : public UIShopItemInfo {
public:
    static constexpr float kFrameHeight = 850;
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_SHOP_EQUIP_ITEM_INFO); }
    void SetInfo(const ShopRowRef& row, double dOffPayCount);
};

// Also the equipment detail any item description opens for an equipment row.
class UIShopEventEquipItemInfo : public UIPopup, public IEquipInfoPopup {
public:
    static constexpr float kFrameHeight = 760;
    eng::Ref<eng::TextLabel> m_textTitle;
    eng::Ref<eng::TextLabel> m_textDescription;
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_SHOP_EVENT_EQUIP_ITEM_INFO); }
    void SetLocalize() override {}
    void OnUpdateUI() override {}
    void SetInfo(const qlData::rtDataItemEquip* equip) override;
};

class UIShopProbability : public UIPopup {
public:
    eng::Ref<eng::TextLabel> m_textTitle;
    eng::Ref<UIShopProbabilityList> m_UIShopProbabilityList;
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_SHOP_PROBABILITY); }
    void SetLocalize() override {}
    void OnUpdateUI() override {}
    void SetInfo(const std::string& strTitleName,
                 const QLDataManager::RecordList<qlData::rtDataRandomBoxProbabilityInfo>& list);
};

// The list's order: equipment by grade (high first), type, index; every other entry keeps its place.
void SortProbability(QLDataManager::RecordList<qlData::rtDataRandomBoxProbabilityInfo>& list);
