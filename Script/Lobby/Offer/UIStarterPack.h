#pragma once
// Popup 153, the starter pack; while the player has never bought anything it
// also shows the first-purchase gift, in a taller frame.

#include "Script/Lobby/Offer/UIBMContents.h"
#include "framework/ui/UIPopupID.h"

namespace eng {
class UIRect;
}

class UIStarterPack : public UIBMContents {
public:
    std::vector<eng::Ref<UIResultListItem>> m_listUIFirstPurchaseRewardItem;
    eng::Ref<eng::UIRect> m_rectTranWindow;
    eng::Ref<eng::SceneObject> m_objFirstPurchase;
    eng::Ref<eng::Transform> m_tranFirstPurchaseGrid;
    std::function<void()> EventPremiumPack;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_STARTER_PACK); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    using UIBMContents::SetEvent;
    // The automatic opening's form: the premium pack is offered after a purchase.
    void SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtUpdateOpenContents,
                  std::function<void()> evtPremiumPack);
    void SetInfo(eng::Transform* tranParent, const eng::Vector3& vRewardStart) override;
    void OnClickBuy() override { BuyPack(); }
    void OnRewardEffectDone() override;

protected:
    const qlData::rtDataShopPack* GetPackRow() const override;
    eng::DateTime GetLimitTime() const override;
};
