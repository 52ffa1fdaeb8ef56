/*
 * Fills the popup from the player's stage progress and runs a claim from the tap to the refilled
 * boxes. SetInfo keeps the current milestone and the shown rows, sets up the three boxes and
 * leaves the reward cells to FillRewards. OnClickReward sends the claim; its reply updates the
 * player model and starts coRewardEffect with the granted items. That routine works on the boxes
 * and rows SetInfo left, and ends by calling SetInfo again, which puts the moved boxes back in
 * their slots.
 */
#include "Script/Lobby/StagePrize/UIStagePrize.h"

#include "Script/Common/Ads.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/StagePrize/StagePrizeRules.h"
#include "Script/Lobby/StagePrize/UIStagePrizeBoxItem.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/TamrelMath.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

namespace {
// Slots 0, 1 and 2 lie at x -350, 0 and 350.
float SlotX(int slot) {
    return -UIStagePrize::BOX_GAP_LENGTH + UIStagePrize::BOX_GAP_LENGTH * static_cast<float>(slot);
}
float SlotScale(int slot) { return slot == 1 ? UIStagePrize::BOX_SIZE_MAX : UIStagePrize::BOX_SIZE_MIN; }
}  // namespace

int UIStagePrize::GetPopupID() { return PopupId(GAME_UI_ID::UI_STAGE_PRIZE); }

void UIStagePrize::SetLocalize() {
    // Keys and labels pair up by position, so their order must match; the shorter of the two lists
    // ends the loop.
    static const char* const keys[] = {"$strKey_StagePrize_Title", "$strKey_UI_Reward", "$strKey_UI_Claim"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

// A null info is allowed: there is then no current milestone, nothing counts as claimed and the
// claim object is hidden.
void UIStagePrize::SetInfo(const GDUserGameStageInfo* info) {
    m_info = info;
    m_dataStagePrize = info ? info->GetDataStagePrize() : nullptr;
    m_listDataStagePrize = stageprize::ShownMilestones(stageprize::PrizeRows(), m_dataStagePrize);
    const bool anyClaimed = info && info->m_nRewardedStagePrizeIndex > 0;
    const bool claimed = info && info->IsRewardedStagePrize();
    // Leaves out a claimed milestone, so claimed and claimable are never both true.
    const bool claimable = info && !claimed && info->IsRewardableStagePrize();
    for (int s = 0; s < 3; ++s) {
        UIStagePrizeBoxItem* box = m_arrUIStagePrizeBoxItem[static_cast<size_t>(s)].Get();
        if (!box) continue;
        // Tweens end first, since one still running could move the box away from the place and
        // scale set next.
        box->StopTween();
        box->SetLocalPosition({SlotX(s), 0, 0});
        box->transform()->SetLocalScale({SlotScale(s), SlotScale(s), 1});
        const qlData::rtDataStagePrize* row = stageprize::SlotRow(m_listDataStagePrize, s, anyClaimed);
        // A slot without a row hides its box, and the slide after a claim passes over hidden
        // boxes.
        box->sceneObject()->SetActive(row != nullptr);
        if (!row) continue;
        // This resets the box to a closed lid, no glow and no dimming, so the branches below set
        // only what differs.
        box->SetInfo(*row);
        if (s == 1 && row == m_dataStagePrize) {
            if (claimed) {
                box->SetLidAndEffect(false, false);
            } else {
                box->PlayIdle();
                box->SetLidAndEffect(true, claimable);
            }
        } else if (s == 0) {
            // The lid must come off before OnBlack, which picks the overlay to darken by whether
            // the lid is showing.
            if (info && info->m_nRewardedStagePrizeIndex >= row->Index) box->SetLidAndEffect(false, false);
            box->OnBlack();
        } else if (s == 2) {
            box->OnBlack();
        }
    }
    FillRewards();
    IUITools::SetActive(m_objClaim, claimable);
    // The condition text is blank once the milestone is claimed or can be claimed, or when there
    // is none.
    IUITools::SetLabelText(
        m_textRewardCondition,
        claimed || claimable || !m_dataStagePrize
            ? std::string()
            : TamrelFunction::Format(TamrelDataManager::ToLocalize("$strKey_StagePrize_Condition_Description"),
                                     m_dataStagePrize->m_nZone));
}

// Cells are reused between fills: the list grows to the largest reward count seen, and cells
// beyond the present count are hidden, not removed.
void UIStagePrize::FillRewards() {
    std::vector<std::pair<const qlData::rtDataItem*, int32_t>> rewards;
    if (const qlData::rtDataStagePrize* p = m_dataStagePrize) {
        const std::pair<const qlData::rtDataItem*, int32_t> all[] = {
            {p->linkRewardItem_1.GetData(), p->m_nRewardItemCount_1},
            {p->linkRewardItem_2.GetData(), p->m_nRewardItemCount_2},
            {p->linkRewardItem_3.GetData(), p->m_nRewardItemCount_3}};
        // Entries without an item or with a count of 0 drop out, so the remaining ones are centred
        // without a gap.
        for (const auto& r : all)
            if (r.first && r.second != 0) rewards.push_back(r);
    }
    eng::SceneObject* grid = m_tranRewardGrid.Get();
    while (grid && m_makeReward && m_listRewardItem.size() < rewards.size()) {
        UISimpleItem* cell = m_makeReward(*grid);
        // Without this exit a null cell would leave the list no longer than before and the loop
        // would never end.
        if (!cell) break;
        m_listRewardItem.emplace_back(cell);
    }
    for (size_t j = 0; j < m_listRewardItem.size(); ++j) {
        UISimpleItem* cell = m_listRewardItem[j].Get();
        if (!cell) continue;
        cell->sceneObject()->SetActive(j < rewards.size());
        if (j >= rewards.size()) continue;
        eng::UIRect::Of(cell->sceneObject())
            ->SetAnchoredPosition(
                {TamrelMath::GetPosForCenterSort(static_cast<int>(rewards.size()), static_cast<int>(j), REWARD_GAP),
                 0});
        cell->SetInfo(rewards[j].first, rewards[j].second);
    }
}

void UIStagePrize::OnClickReward() {
    // The row is kept from the moment of the tap, because SetInfo may change m_dataStagePrize
    // before the reply comes.
    const qlData::rtDataStagePrize* claimed = m_dataStagePrize;
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!claimed || !client) return;
    eng::Ref<UIStagePrize> self(this);
    const bool sent = client->sendGameStagePrizeReward(
        claimed->Index,
        [self, claimed](const JsonPtr& data) {
            PlayerGameInfo* player = PlayerGameInfo::Instance();
            UIStagePrize* popup = self.Get();
            if (!player || !popup) return;
            std::vector<ChangeItemInfo> items = player->UpdateGameInfo(data);
            // Items and row are passed by value, so the routine still has them after this handler
            // returns.
            popup->StartRoutine(popup->coRewardEffect(std::move(items), claimed));
            if (popup->EventUpdateUI) popup->EventUpdateUI();
        },
        {}, [] { GamePopupManager::HideLoading(); });
    // The loading display goes up only for a request that was sent; the last callback above takes
    // it down.
    if (sent) GamePopupManager::ShowLoading(false);
}

// Runs the steps strictly in turn. Each wait checks a flag once per frame, and the flag is shared
// with the callback, so it stays valid for whichever of the two lasts longer.
eng::Routine UIStagePrize::coRewardEffect(std::vector<ChangeItemInfo> items, const qlData::rtDataStagePrize* claimed) {
    UIScreenBlock* block = UIScreenBlock::Instance();
    if (block) block->Show();
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_ui_stagePrize");
    UIStagePrizeBoxItem* centre = m_arrUIStagePrizeBoxItem[1].Get();
    if (centre) {
        auto opened = std::make_shared<bool>(false);
        centre->OnOpenPrizeBox([opened] { *opened = true; });
        while (!*opened) co_await eng::NextFrame{};
        centre->SetLidAndEffect(false, false);
    }
    auto closed = std::make_shared<bool>(false);
    // With no reward popup there is nothing to call back, so the flag is set here to keep the wait
    // below from hanging.
    if (!GamePopupManager::OnRewardItemShop(items, [closed] { *closed = true; })) *closed = true;
    while (!*closed) co_await eng::NextFrame{};

    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (claimed && player &&
        stageprize::ShowsInterstitial(claimed->m_strPlacement, player->IsMembershipAdFree(),
                                      player->IsMembershipInterstitialFree())) {
        auto done = std::make_shared<bool>(false);
        Ads* ads = Ads::Instance();
        // An advert that cannot be shown leaves nothing to wait for.
        if (ads && ads->OnShowInterstitialdAd(claimed->m_strPlacement, [done](bool) { *done = true; }))
            while (!*done) co_await eng::NextFrame{};
    }

    // When the claimed row is the last one shown, no box can move into the centre, so the slide is
    // skipped.
    m_bSlid = !m_listDataStagePrize.empty() && claimed != m_listDataStagePrize.back();
    if (m_bSlid) {
        for (int s = 0; s < 3; ++s) {
            UIStagePrizeBoxItem* box = m_arrUIStagePrizeBoxItem[static_cast<size_t>(s)].Get();
            if (!box || !box->sceneObject()->activeSelf()) continue;
            // Each visible box moves 350 to the left: the right one from 350 to 0, the centre one
            // from 0 to -350, the left one from -350 to -700.
            box->OnLocalMove({SlotX(s) - BOX_GAP_LENGTH, 0, 0}, 0.7f, EaseType::easeOutBack);
            // Only the box arriving in the centre grows to 0.8 and loses its dimming; the others
            // go to 0.55 and darken.
            const float scale = s == 2 ? BOX_SIZE_MAX : BOX_SIZE_MIN;
            box->OnScale(scale, 0.17f, EaseType::linear);
            box->OnBlackAnimation(s == 2 ? 0.0f : UIStagePrizeBoxItem::kDarkAlpha);
        }
        // One second outlasts the move of 0.7, the fade of 0.4 and the scaling of 0.17, so the
        // refill does not cut them short.
        co_await eng::WaitSeconds(1.0f);
    }
    // The player is looked up again after the waits, and the info held before serves if there is
    // none.
    const PlayerGameInfo* p = PlayerGameInfo::Instance();
    SetInfo(p ? p->GetUserGameStageInfo() : m_info);
    if (block) block->Hide();
}

void UIStagePrize::OnShowItemDescription(UISimpleItem* cell) {
    if (!cell) return;
    eng::Vector3 at = cell->transform()->position();
    // The position is a copy, so only the description is raised by 0.2, not the cell.
    at.y += 0.2f;
    UIFunction::OnOpenItemDescription(cell->GetDataItem(), cell->GetItemCount(), transform(), at, false);
}
