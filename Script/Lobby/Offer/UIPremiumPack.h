/*
 * Plugs the premium pack into UIBMContents by overriding its hooks; a click on buy goes straight
 * to the inherited BuyPack.
 */
#pragma once
// Popup 154, the premium pack.

#include "Script/Lobby/Offer/UIBMContents.h"
#include "framework/ui/UIPopupID.h"

class UIPremiumPack : public UIBMContents {
public:
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_PREMIUM_PACK); }
    void SetLocalize() override;
    void OnClickBuy() override { BuyPack(); }

protected:
    const qlData::rtDataShopPack* GetPackRow() const override;
    eng::DateTime GetLimitTime() const override;
};
