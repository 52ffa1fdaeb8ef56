#pragma once
// One ladder of the energy purchase: the pack on offer today, how many are
// left, its price (the free ladder says "Free"), and the buy button, or the
// disabled button once the ladder is used up for the day.

#include <cstdint>
#include <functional>
#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Info/GDItemInfo.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace qlData {
class rtDataShopEnergy;
class rtDataItem;
}  // namespace qlData

class UIPurchaseEnergyItem : public eng::Component {
public:
    using EnergyRow = QLDataManager::Record<qlData::rtDataShopEnergy>;
    using BuyItem = std::function<void(const EnergyRow&, const qlData::rtDataItem*, float)>;

    eng::Ref<eng::TextLabel> m_textTitle;
    eng::Ref<eng::TextLabel> m_textRemainBuyCount;
    eng::Ref<eng::TextLabel> m_textBuyCount;
    eng::Ref<eng::Transform> m_tranIconCenter;
    eng::Ref<eng::Image> m_imgAdsIcon;
    eng::Ref<eng::SceneObject> m_objPayIcon;
    eng::Ref<eng::TextLabel> m_textPaymentCount;
    eng::Ref<eng::TextLabel> m_textPaymentCountOff;
    eng::Ref<eng::SceneObject> m_objBuyButton;
    eng::Ref<eng::SceneObject> m_objBuyOffButton;
    BuyItem EventBuyItem;
    std::function<void()> EventUpdateUI;

    void SetEvent(BuyItem evtBuyItem, std::function<void()> evtUpdateUI);
    void SetInfo(tamrelData::CommDefine::ShopEnergyType eType, EnergyRow current, EnergyRow next, int32_t nRemainCount);
    void OnClickBuyItem();
    void OnClickBuyOff();
    // The bought row is this ladder's offer: its energy flies to the top bar,
    // and the ladder refreshes when the last icon lands.
    void OnShowBuyResult(const QLDataManager::Record<qlData::rtDataShop>& row,
                         const std::vector<ChangeItemInfo>& items);

    // The price text of the offer (of the last row when none is offered).
    std::string GetPriceText() const;
    const EnergyRow& GetOffer() const { return m_dataShopEnergyNext; }
    int32_t GetRemainCount() const { return m_nRemainCount; }
    // Icons the last result started flying.
    int32_t GetFlownIcons() const { return m_nFlownIcons; }

private:
    EnergyRow m_dataShopEnergy;
    EnergyRow m_dataShopEnergyNext;
    int32_t m_nRemainCount = 0;
    int32_t m_nFlownIcons = 0;
    tamrelData::CommDefine::ShopEnergyType m_eType{};
};
