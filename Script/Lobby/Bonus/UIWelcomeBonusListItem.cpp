/*
 * Fills one day row of the welcome bonus from the player's welcome record and claims its reward
 * from the server. SetInfo works out the row's state and binds the table row and its reward tiles,
 * and Update then keeps the unlock countdown running. A click sends the claim, and the reply
 * starts coClaimEffect, which updates the player's data before any clip or popup plays. The flags
 * set by SetInfo steer Update and OnClickClaim, so a row must be bound before it can count down or
 * be claimed.
 */
#include "Script/Lobby/Bonus/UIWelcomeBonusListItem.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Bonus/BonusRules.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

namespace {

// Null while there is no player or the player has no welcome record, so callers check it.
const GDUserWelcomeBonusInfo* WelcomeInfo() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetUserWelcomeBonusInfo() : nullptr;
}

struct Reward {
    const qlData::rtDataItem* item;
    int32_t count;
};

// Pairs the table row's four item links with their counts; index i here fills tile i of the row.
// An unused slot has a null item.
std::array<Reward, UIWelcomeBonusListItem::kTiles> Rewards(const qlData::rtDataWelcomeBonus& row) {
    return {{{row.linkRewardItem1.m_linkData, row.m_nRewardItemCount1},
             {row.linkRewardItem2.m_linkData, row.m_nRewardItemCount2},
             {row.linkRewardItem3.m_linkData, row.m_nRewardItemCount3},
             {row.linkRewardItem4.m_linkData, row.m_nRewardItemCount4}}};
}

}  // namespace

// ---- reward tile ----

void UIWelcomeBonusItem::SetInfo(const qlData::rtDataItem* item, int32_t count, bool claimed) {
    // Kept for the click and for HasItem, which decides whether the tile joins the claim effect.
    m_item = item;
    m_nCount = count;
    IUITools::SetActive(m_UISimpleItem, item != nullptr);
    IUITools::SetActive(m_objCheck, item != nullptr && claimed);
    if (item)
        if (UISimpleItem* tile = m_UISimpleItem.Get()) tile->SetInfo(item, count);
}

// The wait polls once a frame. Without an animation, or when the clip does not start, done is
// called at once, so a caller waiting for it is never left hanging.
eng::Routine UIWelcomeBonusItem::coPlayAniClaimed(std::function<void()> done) {
    IUITools::SetActive(m_objCheck, true);
    if (eng::Animation* ani = m_ani.Get(); ani && ani->Play("Welcome_Item_Check"))
        while (ani->IsPlaying("Welcome_Item_Check")) co_await eng::NextFrame{};
    if (done) done();
}

void UIWelcomeBonusItem::OnClickOpenItemDescription() {
    if (!m_item || !EventOpenItemDescription) return;
    eng::Vector3 at = transform()->position();
    // Opens the description a little above the tile's centre instead of on it.
    at.y += 0.35f;
    EventOpenItemDescription(m_item->Index, m_nCount, at, false);
}

// ---- day row ----

void UIWelcomeBonusListItem::SetEvent(std::function<void()> evtUpdateUI,
                                      const ItemDescriptionOpener& evtOpenItemDescription,
                                      std::function<void(bool)> evtScreenBlock) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventScreenBlock = std::move(evtScreenBlock);
    // Each tile keeps its own copy of the opener, which is why it comes by reference while the
    // other two callbacks are moved into the row.
    for (auto& tile : m_arrUIWelcomeBonusItem)
        if (UIWelcomeBonusItem* t = tile.Get()) t->EventOpenItemDescription = evtOpenItemDescription;
}

void UIWelcomeBonusListItem::SetLocalize() {
    // Matched to m_textLocalize by position, so the order must follow the labels; the first two
    // both show the day word. The loop stops at the shorter of the two lists.
    const char* keys[] = {"$strKey_UI_DAY", "$strKey_UI_DAY", "$strKey_UI_Claim", "$strKey_UI_Claimed",
                          "$strKey_UI_Locked"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIWelcomeBonusListItem::SetInfo(const qlData::rtDataWelcomeBonus* row) {
    m_data = row;
    // Everything is switched off before the data is checked, so a row without data shows nothing
    // and a rebound row keeps no mark of its former state.
    IUITools::SetActive(m_objOn, false);
    IUITools::SetActive(m_objOff, false);
    IUITools::SetActive(m_objClaim, false);
    IUITools::SetActive(m_objClaimed, false);
    IUITools::SetActive(m_objLocked, false);
    IUITools::SetActive(m_textUnlockTime, false);
    for (auto& tile : m_arrUIWelcomeBonusItem) IUITools::SetActive(tile, false);
    const GDUserWelcomeBonusInfo* info = WelcomeInfo();
    if (!row || !info) return;

    const int32_t day = row->m_nRewardDay;
    const bonus::WelcomeRowState state = bonus::WelcomeRowStateOf(info->m_nRewardDay, info->m_nRewardState, day);
    // Reached days count as rewardable even once claimed: with the record at day 3, rows 1 to 3
    // are rewardable and row 4 is not. m_bRewarded tells the claimed ones apart.
    m_bRewardable = info->m_nRewardDay >= day;
    m_bRewarded = info->IsRewarded(day);
    m_bNextReward = state == bonus::WelcomeRowState::Countdown;
    IUITools::SetLabelText(m_arrTextDayNumber, std::to_string(day));
    // The off look is the base of every bound row; the on look joins it only when the row can be
    // claimed.
    IUITools::SetActive(m_objOff, true);
    IUITools::SetActive(m_objOn, state == bonus::WelcomeRowState::Claim);
    IUITools::SetActive(m_objClaim, state == bonus::WelcomeRowState::Claim);
    IUITools::SetActive(m_objClaimed, state == bonus::WelcomeRowState::Claimed);
    IUITools::SetActive(m_objLocked, state == bonus::WelcomeRowState::Locked);
    IUITools::SetActive(m_textUnlockTime, m_bNextReward);
    const auto rewards = Rewards(*row);
    for (size_t i = 0; i < rewards.size(); ++i) {
        UIWelcomeBonusItem* tile = m_arrUIWelcomeBonusItem[i].Get();
        // A slot without an item stays hidden from the loop above.
        if (!tile || !rewards[i].item) continue;
        IUITools::SetActive(tile, true);
        tile->SetInfo(rewards[i].item, rewards[i].count, m_bRewarded);
    }
    // Writes the countdown now, so the label does not show its former text until the next frame.
    Update();
}

void UIWelcomeBonusListItem::Update() {
    if (!m_bNextReward || m_bRewardable) return;
    const GDUserWelcomeBonusInfo* info = WelcomeInfo();
    if (!info) return;
    // Measured against the server's clock, so the device's time setting does not shift it. At zero
    // or below the last text stays.
    const double left = (info->m_dateNextRewardAt - ServerUtcNow()).TotalSeconds();
    if (left <= 0) return;
    IUITools::SetLabelText(m_textUnlockTime,
                           textformat::Format(TamrelDataManager::ToLocalize("$strKey_Welcome_Bonus_UnlockTime"),
                                              UIFunction::FormatRemainTimeDefault(left)));
}

void UIWelcomeBonusListItem::OnClickClaim() {
    // Only a reached, unclaimed row is ever claimed: the server would refuse anything else.
    if (!m_data || !m_bRewardable || m_bRewarded) return;
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    // The reply can come after the row is destroyed, so the callback holds a reference it can
    // test, not a bare this.
    eng::Ref<UIWelcomeBonusListItem> self(this);
    const bool sent = client->sendGetWelcomeBonusReward(
        m_data->m_nRewardDay,
        [self](const JsonPtr& data) {
            if (UIWelcomeBonusListItem* row = self.Get()) {
                row->StartRoutine(row->coClaimEffect(data));
            } else if (PlayerGameInfo* player = PlayerGameInfo::Instance()) {
                // The row is gone: the reply is still the player's.
                player->UpdateWelcomeBonuseInfo(data);
                player->UpdateGameInfo(data);
            }
        },
        nullptr, [] { GamePopupManager::HideLoading(); });
    // The loading cover goes up only for a request that was sent, since it is the request's last
    // callback that takes it down.
    if (sent) GamePopupManager::ShowLoading(false);
}

// The reply is taken by value because the routine runs on after the callback that received it has
// returned.
eng::Routine UIWelcomeBonusListItem::coClaimEffect(JsonPtr reply) {
    if (EventScreenBlock) EventScreenBlock(true);
    std::vector<ChangeItemInfo> gained;
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) {
        // The welcome record first, so the merge's refresh already sees the claimed day.
        player->UpdateWelcomeBonuseInfo(reply);
        gained = player->UpdateGameInfo(reply);
    }
    // Set by hand so that a second click is refused by OnClickClaim before the row is bound again.
    m_bRewarded = true;
    IUITools::SetActive(m_objClaim, true);
    IUITools::SetActive(m_objClaimed, true);
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Welcome_Yellow_Off");
    // The tiles play side by side in their own routines; this one does not wait for them, only for
    // the short pause below.
    for (auto& tile : m_arrUIWelcomeBonusItem)
        if (UIWelcomeBonusItem* t = tile.Get(); t && t->HasItem()) t->StartRoutine(t->coPlayAniClaimed(nullptr));
    co_await eng::WaitSeconds(0.2f);
    // Copied out of the row, so the popup's callback does not depend on the row still existing.
    std::function<void()> refresh = EventUpdateUI;
    GamePopupManager::OnRewardItem(gained, refresh, false);
    // Lifted only after the reward popup has been asked for, so the list takes no input in
    // between.
    if (EventScreenBlock) EventScreenBlock(false);
}

// A row bound to another day, or to no data, ignores the call.
void UIWelcomeBonusListItem::OnPlayAniRewardOpen(int32_t day) {
    if (!m_data || m_data->m_nRewardDay != day) return;
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Welcome_Yellow_On");
}
