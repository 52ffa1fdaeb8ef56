#pragma once
// The bonus-zone popup: three rewards (gold, healing, an item) with amounts
// rolled when it is filled. The player selects one and claims it, or first
// doubles it with a rewarded ad that the game server confirms; the claim
// callback gets the row and the amount once the close clip has ended.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Routine.h"

class Unit;
class UIGameBonusZoneItem;
namespace qlData {
class rtDataBonusZone;
}

class UIGameBonusZone : public UIPopup {
public:
    using ClaimEvent = std::function<void(const qlData::rtDataBonusZone*, int32_t)>;

    // Set by the template: the cards in order gold, healing, item.
    std::vector<eng::Ref<UIGameBonusZoneItem>> m_listUIGameBonusZoneItem;
    eng::Ref<eng::Transform> m_tranBonusGrid;
    eng::Ref<eng::SceneObject> m_objAds, m_objAdsOff;
    std::vector<eng::Ref<eng::Image>> m_arrImgAdsIcon;
    eng::Ref<eng::SceneObject> m_objAdsIcon, m_objAdsIconOff;
    eng::Ref<eng::SceneObject> m_objClaim, m_objClaimOff;
    ClaimEvent EventBonusItemClaim;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_BONUS_ZONE); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void Awake() override;
    void SetEvent(ClaimEvent claim) { EventBonusItemClaim = std::move(claim); }
    void SetInfo(Unit* player, tamrelData::CommDefine::GameModeType mode, int32_t stageNumber);

    // The open clip's end starts the cards' appearance.
    void OpenAnimationComplete() override { OpenBonusItem(); }
    void OpenBonusItem();
    void OnBonusItemSelectOpen() { OpenBonusItem(); }
    void OnSelectedItem(UIGameBonusZoneItem* item);
    void OnClickAds();
    void OnClickAdsSkip() {}
    void OnClickClaim();
    // Sends the doubling; its confirmation doubles the reward and closes.
    void AdsBonus2X();
    void CloseAnimationComplete() override;

    UIGameBonusZoneItem* GetSelected() const { return m_UIBonusZoneItemSelected.Get(); }
    int32_t GetMultiplier() const { return m_n2X; }

private:
    void SetBonusZoneItem(tamrelData::CommDefine::BonusZoneGroupType group, UIGameBonusZoneItem* item);
    void ShowButtons(bool selected);
    eng::Routine coOpenBonusItem();
    eng::Routine coClose();
    bool Busy() const { return m_bDoing || m_bRequesting || m_bClosingRoutine; }

    Unit* m_unitPlayer = nullptr;
    eng::Ref<UIGameBonusZoneItem> m_UIBonusZoneItemSelected;
    tamrelData::CommDefine::GameModeType m_eGameModeType{};
    int32_t m_nStageNumber = 0;
    int32_t m_n2X = 1;
    bool m_bDoing = false;
    // The doubling request is out, or the closing routine runs: taps wait.
    bool m_bRequesting = false;
    bool m_bClosingRoutine = false;
};
