#pragma once
// The base of the time-limited pack offers (starter and premium pack): up to
// three reward tiles built once, a merge preview of the pack's equipment, the
// price, a countdown to the offer's limit and the purchase through the shop.
//
// After a purchase the popup closes with its animation but stays in the
// popup stack, invisible, while the reward popup and the gold flights run;
// the reward effect then refreshes the lobby and really closes it. At the
// limit time the popup refreshes the lobby once and closes.

#include <functional>
#include <memory>
#include <vector>

#include "Script/Info/GDItemInfo.h"
#include "framework/ui/UIPopup.h"
#include "platform/DateTime.h"
#include "platform/Routine.h"

namespace eng {
class Template;
}
namespace qlData {
class rtDataItem;
class rtDataItemEquip;
class rtDataShop;
class rtDataShopPack;
}  // namespace qlData
class UIBMContentsMergeItem;
class UIItemEquip;
class UIResultListItem;

class UIBMContents : public UIPopup {
public:
    eng::Ref<eng::Transform> m_tranParent;
    eng::Vector3 m_vRewardStart;
    std::vector<eng::Ref<UIResultListItem>> m_listUIRewardItem;
    std::vector<eng::Ref<UIBMContentsMergeItem>> m_arrUIMergeItem;
    eng::Ref<UIItemEquip> m_uiMergeItemResult;
    eng::Ref<eng::TextLabel> m_textRemainTime;
    eng::DateTime m_dateBuyLimitedTime;
    eng::Ref<eng::TextLabel> m_textPaymentCount;
    eng::Ref<eng::Transform> m_tranGrid;
    // The window's frame, hidden while a purchase result keeps the popup in the stack.
    eng::Ref<eng::SceneObject> m_objWindow;
    eng::Ref<const eng::Template> m_objItemTemplate;
    float m_fItemGap = 150;
    bool m_bReward = false;
    // Set once the limit was met in this opening, so the lobby refreshes once.
    bool m_bLimitHandled = false;
    std::function<void()> EventUpdateUI;
    std::function<void()> EventUpdateOpenContents;

    void OnUpdateUI() override {}
    void Update() override;
    void CloseWindow() override;
    void CloseAnimationComplete() override;
    virtual void OnClickBuy() = 0;
    virtual void SetEvent(std::function<void()> evtUpdateUI, std::function<void()> evtUpdateOpenContents);
    virtual void SetInfo(eng::Transform* tranParent, const eng::Vector3& vRewardStart);
    virtual void OnRewardEffectDone() {}

    void OnBuyShopItemResult(const std::shared_ptr<const qlData::rtDataShop>& row,
                             const std::vector<ChangeItemInfo>& changes);
    UIResultListItem* AddRewardItem(eng::Transform* grid, std::vector<eng::Ref<UIResultListItem>>& list,
                                    const qlData::rtDataItem* item, int64_t count);
    // A first item that is no equipment row leaves the preview empty.
    void SetMergeItem(const qlData::rtDataItemEquip* item, int64_t nExistCount);
    void SortUIItemPosition(std::vector<eng::Ref<UIResultListItem>>& list, float fOffSetY);

protected:
    // The pack's row (the starter or the premium row) and its limit time.
    virtual const qlData::rtDataShopPack* GetPackRow() const = 0;
    virtual eng::DateTime GetLimitTime() const = 0;
    void BuyPack();
    eng::Routine coRewardEffect();
};
