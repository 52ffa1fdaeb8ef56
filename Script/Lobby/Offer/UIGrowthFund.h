#pragma once
// Popup 155, the growth fund: up to three pages of account-level rewards on
// a free, a premium and a special track, its own top bar, and the page tabs
// (shown once more than the first page is open, lined up from the right).
// Tracks are bought through the shop (no reward popup: the button and the
// rows play their unlock clips); rewards are claimed with 2006.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Info/GDItemInfo.h"
#include "Script/Lobby/Offer/UIGrowthFundPage.h"
#include "Script/Lobby/Offer/UIGrowthFundTap.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Routine.h"

class UILobbyTopInfo;

class UIGrowthFund : public UIPopup {
public:
    using Page = tamrelData::CommDefine::GrowthFundPageNumType;

    std::map<int32_t, FundLevels> m_dicGrowthFundReward;
    eng::Ref<UILobbyTopInfo> m_UILobbyTopInfo;
    std::vector<eng::Ref<UIGrowthFundPage>> m_arrUIGrowthFundPage;
    std::vector<eng::Ref<UIGrowthFundTap>> m_arrUIGrowthFundTapOff;
    std::vector<eng::Ref<eng::UIRect>> m_arrRectTranTapOn;
    int32_t m_eCurMaxOpenPage = 0;
    int32_t m_eCurShowPage = 0;
    bool m_bShowTap = false;
    std::function<void()> EventUpdateUI;
    std::function<void()> EventChangeLanguage;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GROWTH_FUND); }
    void SetLocalize() override;
    void OnUpdateUI() override;
    void SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtChangeLanguage,
                  ShortCutCallback evtShortCut);
    void SetInfo();
    void OnClickTap(UIGrowthFundTap* tap);
    void ClickTap(int32_t page);
    void OnOpenItemDescription(const qlData::rtDataItem* item, int32_t count, const eng::Vector3& position);
    void OnBuyShopItem(const std::shared_ptr<const qlData::rtDataShopGrowthFund>& row);
    void OnClaimReward(const qlData::rtDataGrowthFundReward* row);

    // The table grouped by page and level, built once.
    void InitData();
    // A page opens with its unlock content: 14, 15 and 16 for pages 1 to 3.
    static bool IsPageOpen(int32_t page);

private:
    void UpdateMaxOpenPage();
    void UpdateTapPosition();
    UIGrowthFundPage* ShownPage() const;
    eng::Routine coUnlockEffect(int32_t grade);
    eng::Routine coClaimEffect(int32_t grade, int32_t index, std::vector<ChangeItemInfo> changes);
};
