#pragma once
// One level of a growth-fund page: its background, its gauge piece in the
// gauge column, and up to three reward tiles (free, premium, special track).
// A tile is locked until its level is reached and its track is open, then
// claimable (red dot, idle light), then claimed.

#include <functional>
#include <vector>

#include "Script/Common/UISimpleItem.h"
#include "framework/ui/UIListItemBase.h"
#include "platform/Animation.h"
#include "platform/Math.h"

namespace qlData {
class rtDataGrowthFundReward;
class rtDataItem;
}  // namespace qlData

using FundRowEvent = std::function<void(const qlData::rtDataGrowthFundReward*)>;
using FundTooltipEvent = std::function<void(const qlData::rtDataItem*, int32_t, const eng::Vector3&)>;

class UIGrowthFundRewardItem : public UISimpleItem {
public:
    const qlData::rtDataGrowthFundReward* m_dataReward = nullptr;
    eng::Ref<eng::SceneObject> m_objLock;
    eng::Ref<eng::SceneObject> m_objLockIcon;
    eng::Ref<eng::Image> m_imgLockBlock;
    eng::Ref<eng::SceneObject> m_objNoti;
    eng::Ref<eng::SceneObject> m_objCalimed;
    eng::Ref<eng::Image> m_imgClaimeBack;
    eng::Ref<eng::TextLabel> m_textClaim;
    eng::Ref<eng::SceneObject> m_objIdelLightEffect;
    eng::Ref<eng::Animation> m_aniLock;
    eng::Ref<eng::Animation> m_aniClaim;
    bool m_bOpen = false;
    bool m_bPurchase = false;
    bool m_bRewarded = false;
    FundTooltipEvent EventOpenItemDescription;
    FundRowEvent EventClaimReward;
    FundRowEvent EventBuyGrowthFund;

    using UISimpleItem::SetInfo;
    void SetInfo(const qlData::rtDataGrowthFundReward* row, bool open, bool purchase, bool rewarded);
    void OnClick();
    void OnPlayAniClaim();
    void OnPlayAniUnlock();
};

class UIGrowthFundListGaugeItem : public iUIObject {
public:
    eng::Ref<eng::TextLabel> m_textLevel;
    eng::Ref<eng::SceneObject> m_objGaugeUP;
    eng::Ref<eng::SceneObject> m_objGaugeDown;
    eng::Ref<eng::Image> m_imageGaugeUp;
    eng::Ref<eng::Image> m_imageGaugeDown;

    void SetInfo(int32_t level, bool reached, bool first, bool last);
};

class UIGrowthFundListItem : public UIListItemBase {
public:
    std::vector<eng::Ref<eng::Image>> m_arrImageBG;
    eng::Ref<UIGrowthFundRewardItem> m_UIRewardFree;
    eng::Ref<UIGrowthFundRewardItem> m_UIRewardPremium;
    eng::Ref<UIGrowthFundRewardItem> m_UIRewardSpecial;

    void SetEvent(const FundTooltipEvent& tooltip, const FundRowEvent& claim, const FundRowEvent& buy);
    void UpdateUIRewardItem(const std::vector<const qlData::rtDataGrowthFundReward*>& rows, bool reached, bool free,
                            bool premium, bool special);
    UIGrowthFundRewardItem* GetRewardItem(int32_t grade) const;
    void OnClaimEffect(int32_t grade, int32_t index);
    void OnRewardUnlockEffect(int32_t grade);
};
