/*
 * Shows the outcome of a stage with its rewards and offers to double the gold through a rewarded
 * ad. SetInfo resets the popup, fills slot 0 with exp and the next ones with the combined item
 * changes, and keeps the gold count for later. A click on the offer leads through the ad, or past
 * it for ad-free players, to AdsReward2X, which sends that count to the server. The reply updates
 * the player data first and then the gold slot on screen. Slots are created on demand and reused
 * by later results.
 */
#include "Script/Game/UI/UIGameResult.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GlobalFunction.h"
#include "Script/Common/UIResultListItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/Stage/StageManager.h"
#include "Script/Game/UI/StagePopupRules.h"
#include "Script/Game/UI/StagePopupSupport.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/Tamrel.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace tamrelData::CommDefine;
using stagepopup::Text;

namespace {

// Both gold currency types count as gold. A null row or an item that is no currency gives false,
// because the cast yields null.
bool IsGold(const qlData::rtDataItem* item) {
    const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(item);
    return currency && (currency->m_eCurrencyType == CurrencyType::CT_GoldFree ||
                        currency->m_eCurrencyType == CurrencyType::CT_Gold);
}

}  // namespace

void UIGameResult::SetLocalize() {
    // Matched to the labels by position, which is why one key stands twice. The loop ends at the
    // shorter of the two lists.
    const char* keys[] = {"$strKey_UI_Ingame_Result_Success_Title", "$strKey_UI_Ingame_Result_Best_Reached",
                          "$strKey_UI_Ingame_Result_Best_Reached",  "$strKey_UI_Ingame_Result_Rewards_Earned",
                          "$strKey_UI_Ingame_Result_Failed_Title",  "$strKey_UI_Claim"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], Text(keys[i]));
}

void UIGameResult::SetInfo(const StageManager& stage, const StageGamePlayInfo& /*record*/,
                           std::vector<ChangeItemInfo> changes, uint64_t exp, GameResultType result) {
    SetInfo(stage.GetZoneIndex(), stage.GetMaxZoneIndex(), std::move(changes), exp, result);
}

void UIGameResult::SetInfo(int32_t zoneIndex, int32_t maxZoneIndex, std::vector<ChangeItemInfo> changes, uint64_t exp,
                           GameResultType result) {
    // Clears the state of an earlier result, so the reused popup can offer the doubling again.
    m_bDoubleReward = false;
    m_bDoing = false;
    m_nGoldCount = 0;
    // Slots from a longer earlier result would stay visible otherwise; GetSlot shows again those
    // needed now.
    for (const auto& slot : m_listResultListItem) IUITools::SetActive(slot, false);
    const bool cleared = result == GameResultType::GRT_Clear;
    IUITools::SetActive(m_objSuccess, cleared);
    IUITools::SetActive(m_objFaile, !cleared);

    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const qlData::rtDataMode* mode = player ? player->GetModeData() : nullptr;
    IUITools::SetLabelText(
        m_arrTextStage, TamrelFunction::Format(Text("$strKey_UI_Ingame_Result_Stage"), mode ? mode->m_nStageNum : 0));
    IUITools::SetLabelText(
        m_arrTextZone, Text("$strKey_UI_Zone") + " " + std::to_string(zoneIndex) + "/" + std::to_string(maxZoneIndex));

    if (UIResultListItem* slot = GetSlot(0)) slot->SetExp(exp);
    const std::vector<ChangeItemInfo> combined = GlobalFunction::CombineChangeItemInfo(changes);
    for (size_t i = 0; i < combined.size(); ++i)
        if (UIResultListItem* slot = GetSlot(i + 1)) slot->SetInfo(&combined[i]);
    // Taken from the same combined list that the slots show; AdsReward2X sends it later.
    m_nGoldCount = stagepopup::ResultGoldCount(combined);
    // One more than the items because exp holds slot 0: three combined changes use slots 0 to 3.
    // Each place depends on this total, so positions are set after the filling.
    const int used = static_cast<int>(combined.size()) + 1;
    for (int i = 0; i < used; ++i) {
        UIResultListItem* slot = m_listResultListItem[static_cast<size_t>(i)].Get();
        if (!slot) continue;
        const stagepopup::SlotPlace at = stagepopup::ResultSlotPlace(used, i);
        slot->SetAnchoredPosition({at.x, at.y, 0});
    }
    stagepopup::PlaySound(cleared ? "sfx_stageClear" : "sfx_stageFail");

    IUITools::SetActive(m_objDoubleRewardAds, true);
    const qlData::rtDataItemCurrency* gold = QLDataManager::GetDataItemCurrency(CurrencyType::CT_Gold);
    IUITools::SetLabelText(m_textDoubleRewardAds,
                           TamrelFunction::Format(Text("$strKey_UI_Ingame_Result_Gold_2X_Reward"),
                                                  gold ? Text(gold->m_strViewName) : std::string()));
    for (const auto& icon : m_arrAdsIcon) IUITools::SetSpriteAtlas(icon, stagepopup::AdIconName());
}

// Needs the resource manager, the slot template, the grid and the item component; if one is
// missing it logs, adds nothing to the list and returns false.
bool UIGameResult::MakeSlot() {
    const eng::Template* prefab = Tamrel::g_res ? Tamrel::g_res->GetUIPrefab(kSlotPrefab) : nullptr;
    eng::Transform* grid = m_tranRewardGrid.Get();
    eng::SceneObject* o = prefab && grid ? prefab->Instantiate(grid) : nullptr;
    UIResultListItem* slot = o ? o->GetComponent<UIResultListItem>() : nullptr;
    if (!slot) {
        eng::Log::Error(std::string("UIGameResult: no reward slot template ") + kSlotPrefab);
        return false;
    }
    m_listResultListItem.emplace_back(slot);
    return true;
}

// Creates slots ahead of time and leaves them hidden, so a later SetInfo finds them ready.
// Stopping at the first failure keeps the loop from running forever.
void UIGameResult::EnsureSlots(size_t count) {
    while (m_listResultListItem.size() < count) {
        if (!MakeSlot()) return;
        IUITools::SetActive(m_listResultListItem.back().Get(), false);
    }
}

// More than a lookup: it creates slots up to the index and activates the one it returns. Null
// means that a slot could not be made.
UIResultListItem* UIGameResult::GetSlot(size_t i) {
    while (m_listResultListItem.size() <= i)
        if (!MakeSlot()) return nullptr;
    UIResultListItem* slot = m_listResultListItem[i].Get();
    IUITools::SetActive(slot, true);
    return slot;
}

// Goes by each slot's own active flag, in list order, so exp comes before the items.
std::vector<UIResultListItem*> UIGameResult::GetShownSlots() const {
    std::vector<UIResultListItem*> shown;
    for (const auto& ref : m_listResultListItem)
        if (UIResultListItem* slot = ref.Get(); slot && slot->sceneObject()->activeSelf()) shown.push_back(slot);
    return shown;
}

void UIGameResult::OnClickDoubleRewardAds() {
    const std::string& unit = QLDataManager::m_GameSetting.m_strGameStageResultReward2xPlacement;
    // Ignores clicks while an ad is pending, after the gold was doubled, or when no ad placement
    // is set.
    if (m_bDoing || m_bDoubleReward || unit.empty()) return;
    if (stagepopup::IsAdFree()) {
        AdsReward2X();
        return;
    }
    // The popup may be gone when the ad ends, so the callback goes through this reference and
    // stops if it is empty.
    eng::Ref<UIGameResult> self(this);
    if (stagepopup::ShowRewardedAd(unit, [self](bool rewarded) {
            UIGameResult* popup = self.Get();
            if (!popup) return;
            // Cleared for an unrewarded ad too, so the player can try again.
            popup->m_bDoing = false;
            if (rewarded) popup->AdsReward2X();
        }))
        m_bDoing = true;
}

void UIGameResult::AdsReward2X() {
    if (m_bDoubleReward) return;
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    // Set before the request goes out, so a second call sends nothing. The client test comes
    // earlier, which leaves the offer open when there is no client.
    m_bDoubleReward = true;
    IUITools::SetActive(m_objDoubleRewardAds, false);
    eng::Ref<UIGameResult> self(this);
    const bool sent = client->sendGameStageRewardGold2X(
        static_cast<int32_t>(m_nGoldCount),
        [self](const JsonPtr& data) {
            PlayerGameInfo* player = PlayerGameInfo::Instance();
            if (!player) return;
            // The player data takes the reply even if the popup has been closed; only the display
            // step needs the popup.
            const std::vector<ChangeItemInfo> changes = player->UpdateGameInfo(data);
            if (UIGameResult* popup = self.Get()) popup->OnReward2X(changes);
        },
        {}, [] { GamePopupManager::HideLoading(); });
    // The loading screen appears only for a request that was really sent.
    if (sent) GamePopupManager::ShowLoading(false);
}

// Adds the reply's gold to the first gold slot shown. With 100 in the slot and changes of 60 and
// 40 in the two gold types, the slot goes to 200.
void UIGameResult::OnReward2X(const std::vector<ChangeItemInfo>& changes) {
    UIResultListItem* gold = nullptr;
    for (UIResultListItem* slot : GetShownSlots())
        if (IsGold(slot->GetDataItem())) {
            gold = slot;
            break;
        }
    int64_t added = 0;
    bool any = false;
    for (const ChangeItemInfo& c : changes)
        if (IsGold(FindItemRow(c.nIndex))) {
            added += c.lCount;
            any = true;
        }
    // Without a gold slot or a gold change nothing on screen moves; the caller has already updated
    // the player data.
    if (!gold || !any) {
        eng::Log::Warning(std::string("UIGameResult: the doubled gold ") +
                          (gold ? "reply holds no gold change" : "has no gold slot to add to"));
        return;
    }
    gold->OnChangeItemCount(gold->GetItemCount() + added);
}

void UIGameResult::OnClickBackToLobby() {
    // Calling an empty std::function throws, so the handler is tested first.
    if (EventGoToLobby) EventGoToLobby();
}
