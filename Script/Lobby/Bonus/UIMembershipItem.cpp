/*
 * Fills one membership card and keeps it current while it is shown. SetInfo stores the offer row
 * and the player's record, writes the labels and calls OnUpdateItem, which sets the remaining time
 * and the buttons; Update then recounts that time from the server clock and switches the buttons
 * once when it runs out. Button clicks fold the info panel and go out through the callbacks from
 * SetEvent, and the owner later calls one of the reward effects to send icons to the ruby counter.
 */
#include "Script/Lobby/Bonus/UIMembershipItem.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/ItemArt.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDBMInfo.h"
#include "Script/Info/GDRecord.h"
#include "Script/Lobby/Bonus/BonusRules.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/UI.h"

using tamrelData::CommDefine::MembershipAbilityType;

// ---- reward tile ----

void UIMembershipItemReward::SetInfo(const qlData::rtDataItem* item, int32_t count) {
    // Item and count are kept for the tooltip; a tile with a null item ignores clicks.
    m_dataItem = item;
    m_nItemCount = count;
    if (item) ItemArt::ShowIcon(m_imgIcon.Get(), *item);
    IUITools::SetLabelText(m_textCount, "x" + UIFunction::GetNumberUnitString(count));
}

void UIMembershipItemReward::OnClickItem() {
    if (!m_dataItem || !EventOpenItemDescription) return;
    eng::Vector3 at = GetItemIconPosition();
    // The tooltip is anchored 0.3 above the icon's position on y, so an icon at y 1.0 opens it at
    // 1.3.
    at.y += 0.3f;
    EventOpenItemDescription(m_dataItem->Index, m_nItemCount, at, false);
}

// Falls back to the tile's own position when no icon is set, so the tooltip still has an anchor.
eng::Vector3 UIMembershipItemReward::GetItemIconPosition() const {
    const eng::Image* icon = m_imgIcon.Get();
    return icon ? icon->transform()->position() : transform()->position();
}

// ---- card ----

void UIMembershipItem::SetEvent(CardEvent purchase, CardEvent extend, CardEvent claim,
                                const ItemDescriptionOpener& tooltip, std::function<void()> evtUpdateUI) {
    EventClickPurchase = std::move(purchase);
    EventClickExtend = std::move(extend);
    EventClickClaim = std::move(claim);
    EventUpdateUI = std::move(evtUpdateUI);
    for (auto* reward : {m_UIMembershipItemDailyReward.Get(), m_UIMembershipItemPurchaseReward.Get()})
        if (reward) reward->EventOpenItemDescription = tooltip;
}

void UIMembershipItem::SetLocalize() {
    // Keys pair with m_textLocalize by position, so the label order in the template has to follow
    // this list. The claim text stands twice because two labels use it. Surplus labels or keys are
    // ignored.
    const char* keys[] = {"$strKey_Membership_Daily_Reward",
                          "$strKey_Membership_Purchase_Reward",
                          "$strKey_UI_Purchase",
                          "$strKey_Membership_Time_Extend",
                          "$strKey_UI_Claim",
                          "$strKey_UI_Claim",
                          "$strKey_Membership_Ad_Free"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIMembershipItem::SetInfo(std::shared_ptr<const qlData::rtDataMembership> data,
                               std::shared_ptr<GDMembershipInfo> info) {
    // Both are stored before the null check, and GetDataShop below reads the stored row, so this
    // has to come first. With a null row the labels keep their text, while GetMembershipIndex
    // gives 0 and GetDataShop null.
    m_dataMembership = std::move(data);
    m_infoMembership = std::move(info);
    const qlData::rtDataMembership* row = m_dataMembership.get();
    if (!row) return;
    IUITools::SetLabelText(m_textTitle, TamrelDataManager::ToLocalize(row->m_strViewName));
    if (UIMembershipItemReward* daily = m_UIMembershipItemDailyReward.Get())
        daily->SetInfo(row->linkDailyItem, row->m_nDailyItemCount);
    const qlData::rtDataShop* shop = GetDataShop();
    if (UIMembershipItemReward* bought = m_UIMembershipItemPurchaseReward.Get(); bought && shop)
        bought->SetInfo(shop->linkBuyItem, shop->m_nBuyItemCount);
    // Only the first three abilities have text lines; the fourth is shown as the ad-free mark and
    // nothing else.
    const std::pair<MembershipAbilityType, int32_t> abilities[] = {{row->m_eAbilityType_1, row->m_nAbilityValue_1},
                                                                   {row->m_eAbilityType_2, row->m_nAbilityValue_2},
                                                                   {row->m_eAbilityType_3, row->m_nAbilityValue_3}};
    for (size_t i = 0; i < m_arrTextAbility.size() && i < std::size(abilities); ++i)
        IUITools::SetLabelText(m_arrTextAbility[i],
                               UIFunction::GetBMAbilityDescrition(abilities[i].first, abilities[i].second));
    IUITools::SetActive(m_objAdFree, row->m_eAbilityType_4 == MembershipAbilityType::MAT_AdFree);
    if (shop) UIFunction::SetShopPayInfo(m_imgExtendPayIcon.Get(), m_arrTextExtendPay, shop, 0);
    OnUpdateItem();
    // Each refill leaves the panel folded, with flag and timer reset together, so Update cannot
    // later try to close a panel that is no longer open.
    if (eng::SceneObject* panel = m_objInfo.Get()) panel->transform()->SetLocalScale({0, 0, 0});
    m_bInfoOpen = false;
    m_fInfoAutoCloseTime = 0;
}

void UIMembershipItem::OnUpdateItem() {
    const GDMembershipInfo* record = m_infoMembership.get();
    // The remaining time has to be set before Update runs: Update returns at once when it is zero
    // or less, so a renewed card would never start counting again. A card without a record gets 0
    // and keeps the blank label set below.
    m_dRemainTime = record ? (record->m_dateEnd - ServerUtcNow()).TotalSeconds() : 0;
    IUITools::SetLabelText(m_textTimeLeft, "");
    UpdateButton();
    Update();
}

void UIMembershipItem::UpdateButton() { UpdateButton(ServerUtcNow()); }

// Button states come from MembershipButtonsOf; without a record the dates passed are mere defaults
// and the first argument says there is no membership. The time is a parameter so that Update can
// ask for a moment just past the end.
void UIMembershipItem::UpdateButton(const eng::DateTime& now) {
    const GDMembershipInfo* record = m_infoMembership.get();
    const bonus::MembershipButtons b =
        bonus::MembershipButtonsOf(record != nullptr, record ? record->m_dateEnd : eng::DateTime{},
                                   record ? record->m_dateRewardNext : eng::DateTime{}, now);
    IUITools::SetActive(m_objPurchase, b.purchase);
    IUITools::SetActive(m_objExtend, b.extend);
    IUITools::SetActive(m_objClameOn, b.claim);
    IUITools::SetActive(m_objClameOff, b.claimedToday);
}

void UIMembershipItem::Update() {
    if (m_bInfoOpen && m_fInfoAutoCloseTime > 0) {
        // Runs ahead of the membership checks, so the panel folds by itself on a card without a
        // membership too.
        m_fInfoAutoCloseTime -= eng::Time().deltaTime;
        if (m_fInfoAutoCloseTime <= 0) OnInfoDescriptionAniClose();
    }
    const GDMembershipInfo* record = m_infoMembership.get();
    // This also makes the expiry below happen once: the frame that finds the time run out stores
    // zero or less, and later frames stop here until OnUpdateItem sets a new value.
    if (!record || m_dRemainTime <= 0) return;
    // Taken afresh from the end date each frame instead of subtracting frame time, so pauses and
    // uneven frames add no error.
    m_dRemainTime = (record->m_dateEnd - ServerUtcNow()).TotalSeconds();
    if (m_dRemainTime > 0) {
        IUITools::SetLabelText(m_textTimeLeft,
                               textformat::Format(TamrelDataManager::ToLocalize("$strKey_Membership_Time_Left"),
                                                  UIFunction::FormatRemainTimeDefault(m_dRemainTime)));
        return;
    }
    // The time ran out while shown: the card offers the purchase again, also
    // on the frame that lands exactly on the end (where the table still says extend).
    IUITools::SetLabelText(m_textTimeLeft, "");
    const eng::DateTime now = ServerUtcNow();
    // If the end is 12:00:00 and this frame falls exactly on it, the buttons are worked out for
    // one TimeSpan unit later; a frame already beyond that keeps its own time.
    const eng::DateTime pastEnd = record->m_dateEnd.Add(eng::TimeSpan(1));
    UpdateButton(now < pastEnd ? pastEnd : now);
}

void UIMembershipItem::OnInfoDescriptionAniOpen() {
    eng::Animation* ani = m_aniInfo.Get();
    // An open panel ignores further calls, so repeated taps neither restart the animation nor
    // extend the timer. Without an animation the panel does not open.
    if (m_bInfoOpen || !ani) return;
    if (eng::SceneObject* panel = m_objInfo.Get()) panel->transform()->SetLocalScale({1, 1, 1});
    ani->Play("Membership_Description_Open");
    m_fInfoAutoCloseTime = kInfoAutoCloseSeconds;
    m_bInfoOpen = true;
}

void UIMembershipItem::OnInfoDescriptionAniClose() {
    eng::Animation* ani = m_aniInfo.Get();
    // Does nothing while the panel is closed, which lets the timer and the three button handlers
    // call it without checking first.
    if (!m_bInfoOpen || !ani) return;
    ani->Play("Membership_Description_Close");
    if (eng::SceneObject* panel = m_objInfo.Get()) panel->transform()->SetLocalScale({0, 0, 0});
    m_fInfoAutoCloseTime = 0;
    m_bInfoOpen = false;
}

void UIMembershipItem::OnClickPurchase() {
    OnInfoDescriptionAniClose();
    if (EventClickPurchase) EventClickPurchase(this);
}

void UIMembershipItem::OnClickExtend() {
    OnInfoDescriptionAniClose();
    if (EventClickExtend) EventClickExtend(this);
}

void UIMembershipItem::OnClickClaim() {
    OnInfoDescriptionAniClose();
    if (EventClickClaim) EventClickClaim(this);
}

// A claim already made today only brings up a message; no request is sent.
void UIMembershipItem::OnClickClaimOff() {
    GamePopupManager::OnToastMessage(TamrelDataManager::ToLocalize("$strKey_Membership_Claimed_Already"),
                                     ToastMessageType::TMT_Center);
}

void UIMembershipItem::FlyRubies(const UIMembershipItemReward* from, int64_t count) {
    UIGetItemManager* layer = UIGetItemManager::Instance();
    const std::string icon = from && from->m_dataItem ? from->m_dataItem->m_strIconName : std::string();
    if (!layer) {
        // With no layer to fly the icons, the update callback is called directly; otherwise it is
        // handed to the flight. Either way the owner gets its refresh.
        if (EventUpdateUI) EventUpdateUI();
        return;
    }
    // Whatever the item, the flight lands on the ruby counter; a small reward still flies one icon.
    layer->OnShowGetItems(GetItemType::GIT_Ruby, GetItemTargetType::GITT_LobbyTopInfoRuby, icon, count, EventUpdateUI,
                          eng::Vector3::zero(), bonus::FlightSplit(count), 100, 0.1f, 0.8f, 1.1f, 1.0f, 0.4f);
}

void UIMembershipItem::OnPurchaseRewardEffect() {
    // The amount flown comes from the shop row, not from the server's list of changes, and is 0
    // without a row.
    const qlData::rtDataShop* shop = GetDataShop();
    FlyRubies(m_UIMembershipItemPurchaseReward.Get(), shop ? shop->m_nBuyItemCount : 0);
}

void UIMembershipItem::OnDailyRewardEffect() {
    FlyRubies(m_UIMembershipItemDailyReward.Get(), m_dataMembership ? m_dataMembership->m_nDailyItemCount : 0);
}

// The pointer is borrowed from the stored membership row, so fetch it again after SetInfo instead
// of keeping it.
const qlData::rtDataShop* UIMembershipItem::GetDataShop() const {
    return m_dataMembership ? m_dataMembership->linkShopMembership.get() : nullptr;
}

int32_t UIMembershipItem::GetMembershipIndex() const { return m_dataMembership ? m_dataMembership->Index : 0; }
