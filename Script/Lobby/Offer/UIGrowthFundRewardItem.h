#pragma once
// A reward tile of a growth-fund row, on the free, premium or special track.
// It is locked until its level is reached and its track is open, then
// claimable (red dot, idle light), then claimed; a tap claims it, buys its
// track or explains the item.

#include <functional>

#include "Script/Common/UISimpleItem.h"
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
