#pragma once
// Popup 151, the membership: a silver and a gold card and the lobby's top bar
// (its shop shortcuts lead to the shop tab, closing the popup). Purchase and
// extension buy the card's shop row through the shop; the daily reward is
// 2001. Both rewards fly to the ruby counter.

#include <functional>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Info/GDItemInfo.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

namespace qlData {
class rtDataShop;
}
class UILobbyTopInfo;
class UIMembershipItem;

class UIMembership : public UIPopup {
public:
    eng::Ref<UILobbyTopInfo> m_UILobbyTopInfo;
    eng::Ref<UIMembershipItem> m_UIMembershipItemSilver;
    eng::Ref<UIMembershipItem> m_UIMembershipItemGold;
    std::function<void()> EventUpdateUI;
    ShortCutCallback EventShortCut;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_MEMBERSHIP); }
    void SetLocalize() override;
    void OnLanguageChange() override;
    void OnUpdateUI() override;
    void SetEvent(const std::function<void()>& evtUpdateUI, std::function<void()> evtChangeLanguage,
                  ShortCutCallback evtShortCut);
    void SetInfo();
    void SetMembershipInfo(UIMembershipItem* card);
    void OnShortCut(UnderMenuType menu, tamrelData::CommDefine::ShopCategoryType category,
                    tamrelData::CommDefine::UpgradeType upgrade, int32_t popupId);
    void OnOpenItemDescription(int32_t itemIndex, int32_t count, const eng::Vector3& position, bool imageAndText);
    void OnPurchase(UIMembershipItem* card);
    void OnExtend(UIMembershipItem* card) { OnPurchase(card); }
    void OnBuyShopItemResult(const std::shared_ptr<const qlData::rtDataShop>& row, std::vector<ChangeItemInfo> changes);
    void OnClaim(UIMembershipItem* card);

    // The purchase reward without energy entries (a membership's maximum-energy rise is no reward).
    static void RemoveEnergyEntries(std::vector<ChangeItemInfo>& changes);

private:
    std::vector<UIMembershipItem*> Cards() const;
};
