#pragma once
// One offer widget of the Shop tab: the row it offers with its payment item
// and price, its texts by slot and its buy button. Each widget kind fills
// itself from its row and the player's shop record; a tap on the button buys
// through the window's handler unless the kind does something else first.

#include <string>
#include <vector>

#include "Script/Lobby/Shop/UIShopCategory.h"
#include "platform/Object.h"

namespace eng {
class SceneObject;
class TextLabel;
}  // namespace eng

class UIShopItem : public eng::Component {
public:
    ShopRowRef m_dataShopItem;
    const qlData::rtDataItem* m_dataPayItem = nullptr;
    double m_dPayCount = 0;
    // The texts by slot; the last one sits on the button.
    std::vector<eng::Ref<eng::TextLabel>> m_arrText;
    eng::Ref<eng::SceneObject> m_objButton;
    ShopBuyHandler EventBuyItem;

    virtual void SetEvent(ShopBuyHandler evtBuyItem) { EventBuyItem = std::move(evtBuyItem); }
    // The row, its payment item and its price; nothing offered without a row.
    virtual void SetInfo(const ShopRowRef& row);
    // Bound to the button: buys the row when there is one.
    virtual void OnClickBuyItem();
    virtual bool IsNotiNormal() const { return false; }
    const ShopRowRef& GetDataShop() const { return m_dataShopItem; }

    // A text slot, shown as plain text (colour tags left out).
    void SetText(size_t slot, const std::string& text) const;
    void SetShow(bool show) const;
    // The row and its payment item at `price`.
    void SetRowPrice(const ShopRowRef& row, double price);

protected:
    // The row with another payment item or price than the row's own.
    void SetPayInfo(const ShopRowRef& row, const qlData::rtDataItem* payItem, double price);
};
