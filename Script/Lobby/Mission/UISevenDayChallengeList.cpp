/*
 * Feeds the list with one day's missions and runs the show after a claim. SetInfo fetches the
 * day's missions and the challenge record from the player model for the base list, and
 * SetEventListItem wires each row's claim back to this list. Once a claim is answered,
 * coStartMissionClaimEffect updates the model first and then plays reward popup, icon flights and
 * points count-up, with the screen blocked until the panel has been refreshed.
 */
#include "Script/Lobby/Mission/UISevenDayChallengeList.h"

#include <algorithm>

#include "Script/Common/CurrencyFlights.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDMissionInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Mission/UISevenDayChallengeAccruPointInfo.h"
#include "Script/Lobby/Mission/UISevenDayChallengeListItem.h"

void UISevenDayChallengeList::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                                       std::function<eng::Transform*()> evtGetParentTran,
                                       UIMissionPointRewardItem::ItemIconDescriptionOpener evtOpenItemIconDescription,
                                       UIMissionListItem::ItemDescriptionOpener evtOpenItemDescription,
                                       std::function<void()> evtOpenStarterPack,
                                       std::function<void(bool)> evtScreenBlock) {
    // The base takes no such callbacks, so these two stay here for the rows and the claim effect.
    // They are stored before the base call, so they are in place for anything it triggers.
    EventOpenItemDescription = std::move(evtOpenItemDescription);
    EventOpenStarterPack = std::move(evtOpenStarterPack);
    UIMissionPointRewardList::SetEvent(std::move(evtUpdateUI), std::move(evtShortCut), std::move(evtGetParentTran),
                                       std::move(evtOpenItemIconDescription), std::move(evtScreenBlock));
}

void UISevenDayChallengeList::SetEventListItem(UIMissionListItem& row) {
    auto* seven = dynamic_cast<UISevenDayChallengeListItem*>(&row);
    // A row of another type gets the base wiring, without the reward tile's description.
    if (!seven) return UIMissionPointRewardList::SetEventListItem(row);
    eng::Ref<UISevenDayChallengeList> self(this);
    seven->SetEvent(
        EventShortCut,
        [self](UIMissionListItem* r) {
            // The list is looked up through the Ref at click time; if it is gone, the click does
            // nothing.
            if (UISevenDayChallengeList* list = self.Get()) list->OnClaimMission(r);
        },
        EventOpenItemDescription);
}

std::vector<std::shared_ptr<MissionInfo>> UISevenDayChallengeList::GetListMissionInfoByDay(int32_t day) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    // Day 0 means that no day has been selected yet. The returned vector is a copy, but its
    // MissionInfo objects are shared with the player model.
    if (!player || day == 0) return {};
    const auto* found = player->GetDicSevenDayChallengeInfo().Find(day);
    return found ? *found : std::vector<std::shared_ptr<MissionInfo>>{};
}

void UISevenDayChallengeList::SetInfo(int32_t nShowDay) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    m_UserSevenDayChallengeInfo = player ? player->GetUserSevenDayChallengeInfo() : nullptr;
    UIMissionPointRewardList::SetInfo(GetListMissionInfoByDay(nShowDay), m_UserSevenDayChallengeInfo);
}

bool UISevenDayChallengeList::HoldsStarterPackItem(const std::vector<ChangeItemInfo>& changes) {
    const auto& pack = QLDataManager::m_dataShopStarterPack;
    const qlData::rtDataItem* first = pack ? pack->linkBuyItem : nullptr;
    // No pack on offer, or a pack without a first item, counts as no match. The comparison below
    // goes by item index, whatever the amount.
    if (!first) return false;
    return std::any_of(changes.begin(), changes.end(),
                       [first](const ChangeItemInfo& change) { return change.nIndex == first->Index; });
}

eng::Routine UISevenDayChallengeList::coStartMissionClaimEffect(JsonPtr reply) {
    if (EventScreenBlock) EventScreenBlock(true);
    StartRoutine(coRowCheck(false));
    std::vector<ChangeItemInfo> changes;
    // The model has to take the reply before OnGaugeEffect below, which reads the new points from
    // it.
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) changes = player->UpdateGameInfo(reply);
    bool starter = false;
    if (!changes.empty()) {
        co_await eng::WaitSeconds(0.2f);
        GamePopupManager::OnRewardItem(changes, nullptr, true);
        // Waits for the player to close the reward popup, so that the flights and the count-up are
        // not hidden behind it.
        co_await eng::WaitUntil([] { return !RewardPopupOpen(); });
        starter = HoldsStarterPackItem(changes);
        // The refresh below comes in any case; the icons need none of their own.
        FlyCurrencyToTopBar(changes, false, nullptr);
    }
    eng::Ref<UISevenDayChallengeAccruPointInfo> bar = m_UISevenDayChallengeAccruPointInfo;
    if (UISevenDayChallengeAccruPointInfo* b = bar.Get()) b->OnGaugeEffect();
    // The bar is looked up again at each poll, so one that disappears midway ends its part of the
    // wait. The icons must have landed as well before the refresh.
    co_await eng::WaitUntil([bar] { return !(bar.Get() && bar->IsDoingGaugeEffect()) && !IconsInFlight(); });
    co_await eng::WaitSeconds(0.1f);
    if (EventUpdateUI) EventUpdateUI();
    if (starter && EventOpenStarterPack) EventOpenStarterPack();
    // Lifts the block set at the top; an early exit added in between would have to do the same.
    if (EventScreenBlock) EventScreenBlock(false);
}
