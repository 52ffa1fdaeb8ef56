#pragma once
// Popup 135, the energy purchase: the paid ladder and the free (ad) ladder,
// each offering its next pack of the day. A bought pack flies to the top
// bar's energy counter; the lobby and both ladders refresh when it lands.

#include <functional>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Info/GDItemInfo.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

namespace eng {
class SceneObject;
}
namespace qlData {
class rtDataItem;
class rtDataShop;
class rtDataShopEnergy;
}  // namespace qlData
class UIPurchaseEnergyItem;

class UIPurchaseEnergy : public UIPopup {
public:
    eng::Ref<UIPurchaseEnergyItem> m_UIEnergyPay;
    eng::Ref<UIPurchaseEnergyItem> m_UIEnergyFree;
    std::function<void()> EventUpdateUI;
    ShortCutCallback EventShortCut;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_PURCHASE_ENERGY); }
    void SetLocalize() override;
    void OnUpdateUI() override { SetInfo(); }
    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut);
    void SetInfo();
    void OnBuyShopItem(const QLDataManager::Record<qlData::rtDataShopEnergy>& row, const qlData::rtDataItem* payment,
                       float price);
    void OnBuyShopItemResult(const QLDataManager::Record<qlData::rtDataShop>& row,
                             const std::vector<ChangeItemInfo>& items);
    void OnUpdatePurchaseEnergy();
};

// The popup's template: the title, the two ladders side by side and a close button.
void BuildPurchaseEnergyTemplate(eng::SceneObject& root);
