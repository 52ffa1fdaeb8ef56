#pragma once
// The shop tutorial: tap the Shop tab, which scrolls to the supply crates,
// tap the normal crate's key button; the game server opens the tutorial's one
// free crate (1204), the crate popup shows what it gave, and the tutorial ends
// a second after the player closes it. A refused crate shows the error box
// and ends the overlay with nothing recorded, so the tutorial comes again.

#include <functional>

#include "Script/Tutorial/Tutorial.h"
#include "platform/Object.h"

class UIUnderMenu;
class UIShop;
class UIShopCategorySupplyCrate;
class UIPopup;

class TutorialShop : public Tutorial {
public:
    enum Step {
        TS_ClickShop = 0,
        TS_MoveShop,
        TS_ClickSupplyCrate,
        TS_BuySupplyCrateItem,
        TS_BuySupplyCrateItemDone,
        TS_BuySupplyCrateEffect,
        TS_BuyShopDone
    };
    static int GetTutorialStepMaxNumberForAE() { return 7; }

    TutorialType GetTutorialType() const override { return TutorialType::TT_Shop; }
    using Tutorial::SetEvent;
    void SetEvent(std::function<void()> evtUpdateUI) { EventUpdateUI = std::move(evtUpdateUI); }
    void SetInfo(eng::Camera* camera, UIUnderMenu* underMenu, UIShop* shop);
    void StartStep() override;
    bool OnUpdate(float deltaTime) override;

private:
    void AppendCrateSteps();
    void SendBuyCrate();

    eng::Ref<eng::Camera> m_camera;
    eng::Ref<UIUnderMenu> m_UIUnderMenu;
    eng::Ref<UIShop> m_UIShop;
    eng::Ref<UIShopCategorySupplyCrate> m_UISupplyCrateItem;
    eng::Ref<UIPopup> m_UIResultItemChest;
    std::function<void()> EventUpdateUI;
};
