/*
 * Declares the card and its reward tile, which report clicks through std::function members and
 * know nothing of the popup that owns them. The card shares ownership of its offer row and the
 * player's record, while a tile only borrows its item row. Time left and the info panel's timer
 * are plain state advanced by Update, so both stand still when Update is not called.
 */
#pragma once
// One membership card (silver or gold, set by the template): its daily and
// purchase rewards, three ability lines, the ad-free mark, the time left and
// the purchase, extend, claim and claimed-today buttons, which follow the
// server's record and turn back to purchase the moment the time runs out.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Lobby/Bonus/UIWelcomeBonusListItem.h"
#include "framework/ui/UIListItemBase.h"
#include "platform/Animation.h"
#include "platform/DateTime.h"

namespace qlData {
class rtDataItem;
class rtDataMembership;
class rtDataShop;
}  // namespace qlData
class GDMembershipInfo;

class UIMembershipItemReward : public UIListItemBase {
public:
    // Borrowed from the data tables, never deleted here; null until SetInfo, and a click then does
    // nothing.
    const qlData::rtDataItem* m_dataItem = nullptr;
    int32_t m_nItemCount = 0;
    eng::Ref<eng::Image> m_imgIcon;
    eng::Ref<eng::TextLabel> m_textCount;
    ItemDescriptionOpener EventOpenItemDescription;

    void SetInfo(const qlData::rtDataItem* item, int32_t count);
    void OnClickItem();
    eng::Vector3 GetItemIconPosition() const;
};

class UIMembershipItem : public UIListItemBase {
public:
    using CardEvent = std::function<void(UIMembershipItem*)>;
    // Seconds the info panel stays open before Update folds it.
    static constexpr float kInfoAutoCloseSeconds = 2.5f;

    std::shared_ptr<const qlData::rtDataMembership> m_dataMembership;
    // Null means the player has no record for this offer; the time left then counts as 0.
    std::shared_ptr<GDMembershipInfo> m_infoMembership;
    // Nothing in SetInfo changes this; the popup reads it to choose which offer the card receives.
    tamrelData::CommDefine::MembershipType m_eType{};
    eng::Ref<eng::TextLabel> m_textTitle;
    eng::Ref<eng::TextLabel> m_textTimeLeft;
    eng::Ref<UIMembershipItemReward> m_UIMembershipItemDailyReward;
    eng::Ref<UIMembershipItemReward> m_UIMembershipItemPurchaseReward;
    // Holds up to three lines in the order of the row's abilities; further labels are left
    // untouched.
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextAbility;
    eng::Ref<eng::SceneObject> m_objAdFree;
    eng::Ref<eng::SceneObject> m_objPurchase;
    eng::Ref<eng::SceneObject> m_objExtend;
    eng::Ref<eng::Image> m_imgExtendPayIcon;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextExtendPay;
    // This one and the next show the claim button and its already-claimed form; UpdateButton sets
    // both.
    eng::Ref<eng::SceneObject> m_objClameOn;
    eng::Ref<eng::SceneObject> m_objClameOff;
    eng::Ref<eng::Animation> m_aniInfo;
    eng::Ref<eng::SceneObject> m_objInfo;
    float m_fInfoAutoCloseTime = 0;
    bool m_bInfoOpen = false;
    // Seconds left at the last count. Above zero it keeps the countdown in Update running; zero or
    // less stops it until OnUpdateItem.
    double m_dRemainTime = 0;
    CardEvent EventClickPurchase;
    CardEvent EventClickExtend;
    CardEvent EventClickClaim;
    // Called when a reward flight reports back, or at once if there is no flight layer.
    std::function<void()> EventUpdateUI;

    void SetEvent(CardEvent purchase, CardEvent extend, CardEvent claim, const ItemDescriptionOpener& tooltip,
                  std::function<void()> evtUpdateUI);
    void SetLocalize() override;
    void SetInfo(std::shared_ptr<const qlData::rtDataMembership> data, std::shared_ptr<GDMembershipInfo> info);
    void OnUpdateItem() override;
    void UpdateButton();
    // Takes the moment to judge by; the version without arguments uses the server's present time.
    void UpdateButton(const eng::DateTime& now);
    void Update() override;
    void OnInfoDescriptionAniOpen();
    void OnInfoDescriptionAniClose();
    void OnClickPurchase();
    void OnClickExtend();
    void OnClickClaim();
    void OnClickClaimOff();
    void OnPurchaseRewardEffect();
    void OnDailyRewardEffect();

    const qlData::rtDataShop* GetDataShop() const;
    int32_t GetMembershipIndex() const;
    tamrelData::CommDefine::MembershipType GetMembershipType() const { return m_eType; }

private:
    void FlyRubies(const UIMembershipItemReward* from, int64_t count);
};
