/*
 * Draws the daily reward track and runs the claim of today's slot. Data goes down from track to
 * slot to reward tile through their SetInfo methods, and taps come back up through the callbacks
 * that SetEvent spreads the same way. A claim's reply starts a coroutine that updates the player
 * first, then shows the slot as claimed and calls for the refresh and the reward popup. The reward
 * list and the button sound at the top also serve the accumulated track.
 */
#include "Script/Lobby/Bonus/UIDailyBonusDay.h"

#include <memory>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Bonus/BonusRules.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/Material.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

// Returns four entries whatever the row holds, in the row's order. An unused place has a null
// item, so callers test the item before using the count.
std::array<DailyReward, 4> DailyRewardsOf(const qlData::rtDataDailyBonus& row) {
    return {{{row.linkRewardItem1.m_linkData, row.m_nRewardItemCount1},
             {row.linkRewardItem2.m_linkData, row.m_nRewardItemCount2},
             {row.linkRewardItem3.m_linkData, row.m_nRewardItemCount3},
             {row.linkRewardItem4.m_linkData, row.m_nRewardItemCount4}}};
}

void PlayDailyButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_ui_button_common");
}

// ---- reward tile ----

void UIDailyBonusDayRewardItem::Start() { OwnMaterials(); }

// Gives each image a material of its own, so that a gray scale set on one tile does not show in
// others that shared its material. Start and SetInfo both call it, as either may come first, and
// the flag keeps a second call from copying again.
void UIDailyBonusDayRewardItem::OwnMaterials() {
    if (m_bOwnMaterials) return;
    m_bOwnMaterials = true;
    for (auto& ref : m_arrImgGrayScale) {
        eng::Image* image = ref.Get();
        if (!image) continue;
        auto own =
            image->material() ? std::make_shared<eng::Material>(*image->material()) : std::make_shared<eng::Material>();
        image->SetMaterial(own);
        UIFunction::ChangeGrayScale(image, 0.0f);
    }
}

void UIDailyBonusDayRewardItem::SetInfo(const qlData::rtDataItem* item, int32_t count, bool claimed, bool next) {
    OwnMaterials();
    UISimpleItem::SetInfo(item, count);
    // Only a future day's reward answers a tap with its tooltip.
    if (eng::Button* button = m_btnItemDescription.Get()) button->SetInteractable(next);
    // The tint changes the icon's color only and keeps its alpha, so a faded icon stays faded.
    const float tint = claimed ? kDailyClaimedTint : 1.0f;
    for (auto& icon : m_arrImgItemIcon)
        if (eng::Image* image = icon.Get()) image->SetColor(eng::Color(tint, tint, tint, image->color().a));
    UIFunction::ChangeGrayScale(&m_arrImgGrayScale, claimed);
}

void UIDailyBonusDayRewardItem::OnClickOpenItemDescription() {
    PlayDailyButtonSound();
    if (!m_dataItem || !EventOpenItemDescription) return;
    eng::Vector3 at = transform()->position();
    at.y += 0.45f;
    EventOpenItemDescription(m_dataItem->Index, m_nItemCount, at, false);
}

// ---- day slot ----

void UIDailyBonusDayItem::SetEvent(std::function<void()> evtUpdateUI,
                                   const ItemDescriptionOpener& evtOpenItemDescription, std::function<void()> evtClose,
                                   std::function<void(bool)> evtScreenBlock) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventCloseDailyBonusPopup = std::move(evtClose);
    EventScreenBlock = std::move(evtScreenBlock);
    for (auto& tile : m_arrUIDailyBonusDayRewardItem)
        if (UIDailyBonusDayRewardItem* t = tile.Get()) t->EventOpenItemDescription = evtOpenItemDescription;
}

void UIDailyBonusDayItem::SetInfo(const qlData::rtDataDailyBonus* row, int32_t reachedDay, bool claimable) {
    m_dataDailyBonus = row;
    if (!row) return;
    IUITools::SetLabelText(
        m_textDayInfo,
        textformat::Format(TamrelDataManager::ToLocalize("$strKey_Daily_Bonus_Day_Nnmber"), row->m_nRewardDay));
    const bonus::DailySlotState state = bonus::DailySlotStateOf(row->m_nRewardDay, reachedDay, claimable);
    m_bBeforeReward = state.before;
    m_bTodayReward = state.today;
    m_bNextReward = state.next;
    m_bRewarded = state.claimed;
    // Off only in today's slot while it can be claimed: if that is day 3, slot 3 hides this frame
    // and slots 1, 2 and 4 show it.
    IUITools::SetActive(m_objFrameRewarded, !(m_bTodayReward && claimable));
    IUITools::SetActive(m_objFrameReward, m_bTodayReward && !m_bRewarded);
    IUITools::SetActive(m_objCheck, m_bRewarded);
    const auto rewards = DailyRewardsOf(*row);
    // Tiles are counted before they are placed, because a place depends on the total. With only
    // rewards 1 and 3 filled, shown is 2 and they take places 0 and 1, so the empty second reward
    // leaves no gap.
    int32_t shown = 0;
    for (size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i].item && m_arrUIDailyBonusDayRewardItem[i].Get()) ++shown;
    int32_t placed = 0;
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Tile i belongs to reward i, so the array needs four entries, though an entry may be an
        // empty Ref.
        UIDailyBonusDayRewardItem* tile = m_arrUIDailyBonusDayRewardItem[i].Get();
        if (!tile) continue;
        IUITools::SetActive(tile, rewards[i].item != nullptr);
        if (!rewards[i].item) continue;
        tile->SetInfo(rewards[i].item, rewards[i].count, m_bRewarded, m_bNextReward);
        const bonus::TilePlace at = bonus::DailyTilePlaceOf(shown, placed++);
        eng::UIRect::Of(tile->sceneObject())->SetAnchoredPosition({at.x, at.y});
    }
}

void UIDailyBonusDayItem::OnPlayAniRewardDayOpen(int32_t day) {
    // The track sends the day to each of its slots; those with another day's row, or with none,
    // stay as they are.
    if (!m_dataDailyBonus || m_dataDailyBonus->m_nRewardDay != day) return;
    IUITools::SetActive(m_objFrameReward, true);
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Daily_Reward_On");
}

void UIDailyBonusDayItem::OnClickDailyBonusDayReward() {
    PlayDailyButtonSound();
    // The claim effect sets m_bRewarded before its first wait, so a second tap while it plays
    // stops here.
    if (!m_bTodayReward || m_bRewarded) return;
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    eng::Ref<UIDailyBonusDayItem> self(this);
    const bool sent = client->sendGetDailyBonusDayReward(
        [self](const JsonPtr& data) {
            // If the slot is gone when the reply comes, the effect is skipped but the player still
            // gets the update.
            if (UIDailyBonusDayItem* slot = self.Get())
                slot->StartRoutine(slot->coClaimEffect(data));
            else if (PlayerGameInfo* player = PlayerGameInfo::Instance())
                player->UpdateGameInfo(data);
        },
        nullptr, [] { GamePopupManager::HideLoading(); });
    if (sent) GamePopupManager::ShowLoading(false);
}

eng::Routine UIDailyBonusDayItem::coClaimEffect(JsonPtr reply) {
    // The block spans both waits, about 0.3 seconds in all, and is lifted only by the matching
    // call at the end.
    if (EventScreenBlock) EventScreenBlock(true);
    std::vector<ChangeItemInfo> gained;
    // This comes before the refresh below, which would otherwise redraw the slot from the info as
    // it was before the claim. The items it returns are what the reward popup shows.
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) gained = player->UpdateGameInfo(reply);
    m_bRewarded = true;
    IUITools::SetActive(m_objFrameReward, false);
    IUITools::SetActive(m_objFrameRewarded, true);
    IUITools::SetActive(m_objCheck, true);
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Daily_Reward_Action");
    co_await eng::WaitSeconds(0.2f);
    if (EventUpdateUI) EventUpdateUI();
    GamePopupManager::OnRewardItem(gained, EventCloseDailyBonusPopup, false);
    co_await eng::WaitSeconds(0.1f);
    if (EventScreenBlock) EventScreenBlock(false);
}

// ---- track ----

void UIDailyBonusDay::SetEvent(const std::function<void()>& evtUpdateUI,
                               const ItemDescriptionOpener& evtOpenItemDescription,
                               const std::function<void()>& evtClose, const std::function<void(bool)>& evtScreenBlock) {
    for (auto& slot : m_arrUIDailyBonusDayItem)
        if (UIDailyBonusDayItem* s = slot.Get())
            s->SetEvent(evtUpdateUI, evtOpenItemDescription, evtClose, evtScreenBlock);
}

void UIDailyBonusDay::SetInfo(int32_t reachedDay, bool claimable) {
    m_listDailyBonusDayReward = QLDataManager::m_listDailyBonusDayReward;
    // Slot i takes row i, so the list's order is the order of the slots. Surplus slots are hidden,
    // and rows beyond the last slot are not shown.
    for (size_t i = 0; i < m_arrUIDailyBonusDayItem.size(); ++i) {
        UIDailyBonusDayItem* slot = m_arrUIDailyBonusDayItem[i].Get();
        if (!slot) continue;
        const bool has = i < m_listDailyBonusDayReward.size();
        IUITools::SetActive(slot, has);
        if (has) slot->SetInfo(m_listDailyBonusDayReward[i], reachedDay, claimable);
    }
}

// Needs an earlier SetInfo with rows, since a slot without a row ignores the day.
void UIDailyBonusDay::OnPlayAniRewardDayOpen(int32_t day) {
    for (auto& slot : m_arrUIDailyBonusDayItem)
        if (UIDailyBonusDayItem* s = slot.Get()) s->OnPlayAniRewardDayOpen(day);
}
