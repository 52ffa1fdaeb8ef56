#pragma once
// One category panel of the Shop tab. A panel lays itself out from the position the window gives it,
// decides whether it shows, and when it shows lowers the position by its
// height and the 40 between panels, so a hidden panel takes no room.

#include <functional>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Info/GDItemInfo.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {
class Button;
class SceneObject;
class TextLabel;
class UIRect;
}  // namespace eng
namespace qlData {
class rtDataItem;
class rtDataShop;
}  // namespace qlData

using ShopRowRef = QLDataManager::Record<qlData::rtDataShop>;
using ShopBuyHandler = std::function<void(const ShopRowRef&, const qlData::rtDataItem*, double)>;

class UIShopItem;

class UIShopCategory : public eng::Component {
public:
    eng::Ref<eng::UIRect> m_rect;
    eng::Ref<eng::TextLabel> m_textTitle;
    eng::Vector3 m_vLastPos;
    bool m_bShow = true;
    bool m_bRefreshInfo = false;
    // The widget parent's local y (the cards are placed from it) and the height of one crate card.
    float m_fListY = 0;
    float m_fItemHeight = 0;
    // The panel's offer widgets; each takes the buy handler.
    std::vector<eng::Ref<UIShopItem>> m_listUIShopItem;
    std::function<void()> EventShopInfoRefresh;
    ShopBuyHandler EventBuyItem;
    std::function<void()> EventUpdateUI;

    virtual tamrelData::CommDefine::ShopCategoryType GetShopCategoryType() const = 0;
    virtual void SetLocalize() {}
    virtual void SetChangeLocalize() {
        SetLocalize();
        SetInfo();
    }
    virtual void SetInfo() = 0;
    // The panel's own height below its top.
    virtual float PanelHeight() const = 0;
    virtual bool IsNotiNormal() const { return false; }
    virtual void OnUpdate() {}
    virtual void OnShowBuyResult(const ShopRowRef&, const std::vector<ChangeItemInfo>&) {}
    void SetEvent(std::function<void()> refresh, ShopBuyHandler buy, std::function<void()> update);
    const eng::Vector3& GetLastPosition() const { return m_vLastPos; }

    // Moves the panel to vLastPos, fills it and, when shown, lowers the position by its height and the gap.
    void SetInfo(const eng::Vector3& vLastPos);
    // Asks the window for a shop refresh, once in the panel's life.
    void ShopInfoRefresh();

protected:
    // Whether one of the panel's widgets offers the row.
    bool OffersRow(const ShopRowRef& row) const;
    // Icons of a bought amount fly to a top-bar counter, amount / 10 units per icon; the lobby
    // refreshes everything when they have landed (at once when none can fly).
    void FlyToTopBar(int currencyType, const std::string& iconName, int64_t amount) const;
};
