/*
 * Keeps what a page needs to refresh itself without being given its data again: grades and shop
 * rows from SetInfo, and purchase flags that OnUpdateUI rereads. SetInfo therefore comes before
 * OnUpdateUI, and SetEvent before a tap on a buy button can have an effect.
 */
#pragma once
// One growth-fund page (its page type set by the template) with its level
// ladder and the buy buttons of its premium and special tracks.

#include <functional>
#include <memory>

#include "Script/Data/CommDefine.h"
#include "Script/Lobby/Offer/UIGrowthFundList.h"
#include "platform/Animation.h"
#include "platform/Object.h"

namespace qlData {
class rtDataShopGrowthFund;
}

class UIGrowthFundPage : public eng::Component {
public:
    using BuyEvent = std::function<void(const std::shared_ptr<const qlData::rtDataShopGrowthFund>&)>;
    using Grade = tamrelData::CommDefine::GrowthFundGradeType;

    // Null when the track has no shop row, which keeps its buy button hidden.
    std::shared_ptr<const qlData::rtDataShopGrowthFund> m_dataShopPremium;
    std::shared_ptr<const qlData::rtDataShopGrowthFund> m_dataShopSpecial;
    eng::Ref<eng::SceneObject> m_objBtnBuyPremium;
    eng::Ref<eng::TextLabel> m_textPayPremium;
    eng::Ref<eng::Animation> m_aniBtnBuyPremium;
    eng::Ref<eng::SceneObject> m_objBtnBuySpecial;
    eng::Ref<eng::TextLabel> m_textPaySpecial;
    eng::Ref<eng::Animation> m_aniBtnBuySpecial;
    eng::Ref<UIGrowthFundList> m_UIGrowthFundList;
    tamrelData::CommDefine::GrowthFundPageNumType m_eGrowthFundPageNumType{};
    bool m_bOpenFree = false;
    bool m_bBuyPremium = false;
    bool m_bBuySpecial = false;
    // Set from the rows of the lowest level; a track missing there keeps its earlier value, at
    // first the enum's zero value.
    Grade m_eFreeGrade{};
    Grade m_ePremiumGrade{};
    Grade m_eSpecialGrade{};
    BuyEvent EventBuyShopItem;

    void SetEvent(FundTooltipEvent tooltip, FundRowEvent claim, BuyEvent buy);
    void SetInfo(const FundLevels* levels);
    void OnUpdateUI();
    void OnBuyPremiumGrowthFund();
    void OnBuySpecialGrowthFuhd();
    void OnBuyGrowthFund(const qlData::rtDataGrowthFundReward* row);
    void OnRewardUnlockEffect(int32_t grade);

private:
    // Has to run before ShowButtons, which reads the flags set here.
    void ReadFlags();
    void ShowButtons();
};
