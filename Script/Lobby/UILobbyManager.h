#pragma once
// The lobby's screen set in its least form: the home screen with the
// selected stage and a play button, a top bar with the player's energy, gold
// and ruby, and the shortcut routing. The lobby's own screens (shop,
// equipment, trials, upgrades, tab bar) replace this as they are built; the
// four operations below are what the lobby root and its popups call.

#include <functional>
#include <string>

#include "Script/Common/UINotEnoughPopups.h"
#include "platform/Object.h"

namespace eng {
class Button;
class TextLabel;
}  // namespace eng

class UILobbyManager : public eng::Component {
public:
    // Wires the screens; the home screen's play button calls evtStageGameStart.
    void SetEvent(std::function<void()> evtStageGameStart);
    // Fills the screens from the player model.
    void SetInfo();
    // Refreshes the screens and the open game popups.
    void UpdateUI();
    // Goes to the tab when it is not UMT_None, else opens the popup of the id when it is not 0.
    void OnShortCut(UnderMenuType eUnderMenuType, tamrelData::CommDefine::ShopCategoryType eCategory,
                    tamrelData::CommDefine::UpgradeType eUpgradeType, int32_t nUIId);

    UnderMenuType GetCurrentTab() const { return m_eCurrentTab; }

    eng::TextLabel* m_textTopInfo = nullptr;
    eng::TextLabel* m_textStage = nullptr;
    eng::Button* m_btnPlay = nullptr;
    // Swallows every touch while shown; the back key then offers no quit.
    eng::Ref<eng::SceneObject> m_objLobbyManagerBlock;

protected:
    // Per frame: the energy recharge and the back key.
    void Update() override;

private:
    void RefreshTopInfo();
    void UpdateEnergyCharge();
    void UpdateAndroidBackKey();

    std::function<void()> m_evtStageGameStart;
    UnderMenuType m_eCurrentTab = UnderMenuType::UMT_Lobby;
    // The energy counter: a charge request is out, and seconds until a failed one is tried again.
    bool m_bSending = false;
    float m_fRefreshTime = 0;
};

// Popup 135: the energy purchase, in its least form (the offers come with the shop).
class UIPurchaseEnergy : public UIPopup {
public:
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_PURCHASE_ENERGY); }
    void SetLocalize() override {}
    void OnUpdateUI() override { SetInfo(); }
    // The countdown to the next charge runs while the popup is open.
    void Update() override {
        UIPopup::Update();
        SetInfo();
    }
    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut);
    void SetInfo();

    std::function<void()> EventUpdateUI;
    ShortCutCallback EventShortCut;
    eng::TextLabel* m_textInfo = nullptr;
    eng::TextLabel* m_textEnergy = nullptr;
    eng::TextLabel* m_textNextCharge = nullptr;
    eng::TextLabel* m_textOffers = nullptr;
};
