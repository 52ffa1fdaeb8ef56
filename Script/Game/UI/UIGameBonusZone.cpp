/*
 * Runs the bonus-zone popup from rolling the rewards to handing over the chosen one. SetInfo
 * resets the state and fills the hidden cards, the end of the open animation reveals them one by
 * one, and a card tap arrives in OnSelectedItem. Claiming goes straight to coClose, while doubling
 * passes through an ad, or skips it for ad-free players, and then a server request before it gets
 * there. The claim callback fires in CloseAnimationComplete from the selected card and the
 * multiplier, so both must stay untouched until then. Three busy flags keep taps from changing
 * them meanwhile.
 */
#include "Script/Game/UI/UIGameBonusZone.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/UI/StagePopupRules.h"
#include "Script/Game/UI/StagePopupSupport.h"
#include "Script/Game/UI/UIGameBonusZoneItem.h"
#include "Script/Game/Unit/Unit.h"
#include "Script/Info/SkillItemValue.h"
#include "Script/Network/WebNetworkAnalytic.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TamrelMath.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/UIRect.h"

using namespace tamrelData::CommDefine;
using stagepopup::Text;

void UIGameBonusZone::SetLocalize() {
    const char* keys[] = {"$strKey_UI_Ingame_Bonus_Zone_Title",
                          "$strKey_UI_Ingame_Bonus_Zone_Title",
                          "$strKey_UI_Ingame_Bonus_Zone_Claim_X2",
                          "$strKey_UI_Ingame_Bonus_Zone_Claim_X2",
                          "$strKey_UI_Claim",
                          "$strKey_UI_Claim"};
    // Keys are matched to labels by position, so the template's label order must follow this
    // table. Labels beyond the sixth keep their text.
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], Text(keys[i]));
}

void UIGameBonusZone::Awake() {
    UIPopup::Awake();
    const int count = static_cast<int>(m_listUIGameBonusZoneItem.size());
    for (int i = 0; i < count; ++i) {
        UIGameBonusZoneItem* card = m_listUIGameBonusZoneItem[static_cast<size_t>(i)].Get();
        if (!card) continue;
        // The callback holds a reference instead of the bare this, so a card that outlives the
        // popup does nothing when tapped.
        eng::Ref<UIGameBonusZone> self(this);
        card->SetEvent([self](UIGameBonusZoneItem* item) {
            if (UIGameBonusZone* popup = self.Get()) popup->OnSelectedItem(item);
        });
        eng::UIRect::Of(card->sceneObject())->SetAnchoredPosition({TamrelMath::GetPosForCenterSort(count, i, 230), 0});
    }
}

void UIGameBonusZone::SetInfo(Unit* player, GameModeType mode, int32_t stageNumber) {
    m_unitPlayer = player;
    m_eGameModeType = mode;
    m_nStageNumber = stageNumber;
    // Clears what an earlier opening left behind. A leftover multiplier of 2 would double the next
    // claim, and a leftover busy flag would block the buttons.
    m_UIBonusZoneItemSelected = nullptr;
    m_n2X = 1;
    m_bDoing = m_bRequesting = m_bClosingRoutine = false;
    const BonusZoneGroupType groups[] = {BonusZoneGroupType::BZGT_Gold, BonusZoneGroupType::BZGT_HP,
                                         BonusZoneGroupType::BZGT_Item};
    // Group and card are paired by index, so the template's card order decides which card gets
    // which reward.
    for (size_t i = 0; i < m_listUIGameBonusZoneItem.size() && i < std::size(groups); ++i)
        SetBonusZoneItem(groups[i], m_listUIGameBonusZoneItem[i].Get());
    ShowButtons(false);
    const bool adFree = stagepopup::IsAdFree();
    for (const auto& icon : m_arrImgAdsIcon) IUITools::SetSpriteAtlas(icon, stagepopup::AdIconName());
    IUITools::SetActive(m_objAdsIcon, !adFree);
    IUITools::SetActive(m_objAdsIconOff, adFree);
}

void UIGameBonusZone::SetBonusZoneItem(BonusZoneGroupType group, UIGameBonusZoneItem* item) {
    if (!item) return;
    const auto* rows = QLDataManager::GetGameBonusZone(group);
    const qlData::rtDataBonusZone* row = nullptr;
    if (rows && !rows->empty()) {
        // Gold and healing take the first row of their group; only the item group draws one at
        // random.
        const int pick =
            group == BonusZoneGroupType::BZGT_Item ? eng::Random().Range(0, static_cast<int>(rows->size())) : 0;
        row = (*rows)[static_cast<size_t>(pick)];
    }
    if (!row) {
        eng::Log::Warning("UIGameBonusZone: no bonus-zone row of group " + std::to_string(static_cast<int>(group)));
        // With a null row the card stays hidden, since coOpenBonusItem passes over cards without
        // one.
        item->SetInfo(nullptr, 0, 0);
        IUITools::SetActive(item, false);
        return;
    }
    int32_t amount = stagepopup::RollBonusAmount(row->m_nMinCount, row->m_nMaxCount, row->m_nRandomGap,
                                                 [](int a, int b) { return eng::Random().Range(a, b); });
    int32_t shown = amount;
    // Healing needs two figures: the percentage for the description, raised by the player's
    // healing skill if there is one, and the hit points that percentage gives from maximum HP. For
    // the other groups both are the rolled amount. Without a player the skill bonus and maximum HP
    // count as 0.
    if (group == BonusZoneGroupType::BZGT_HP) {
        int32_t plus = 0;
        if (m_unitPlayer)
            if (const Skill* skill = m_unitPlayer->GetSkill(SkillType::ST_UseHPHealSkillPlusValue))
                if (const SkillItemValue* value = skill->GetSkillItemValue()) plus = value->m_nValue1;
        shown = stagepopup::BonusHealPercent(amount, plus);
        amount = stagepopup::BonusHealAmount(m_unitPlayer ? m_unitPlayer->GetMaxHp() : 0.0, shown);
    }
    item->SetInfo(row, shown, amount);
    // Filled but still hidden; coOpenBonusItem turns the card on when its turn comes.
    IUITools::SetActive(item, false);
}

void UIGameBonusZone::ShowButtons(bool selected) {
    IUITools::SetActive(m_objAds, selected);
    IUITools::SetActive(m_objClaim, selected);
    IUITools::SetActive(m_objAdsOff, !selected);
    IUITools::SetActive(m_objClaimOff, !selected);
}

void UIGameBonusZone::OpenBonusItem() { StartRoutine(coOpenBonusItem()); }

eng::Routine UIGameBonusZone::coOpenBonusItem() {
    // Input stays blocked until the last card has had its wait, so no card can be picked halfway
    // through. Three filled cards take about 0.6 seconds.
    SetScreenBlock(true);
    for (const auto& ref : m_listUIGameBonusZoneItem) {
        UIGameBonusZoneItem* card = ref.Get();
        if (!card || !card->GetBonusZoneItemInfo().first) continue;
        IUITools::SetActive(card, true);
        card->OnOpenEffect();
        stagepopup::PlaySound("sfx_skillAppear");
        co_await eng::WaitSeconds(0.2f);
    }
    SetScreenBlock(false);
}

void UIGameBonusZone::OnSelectedItem(UIGameBonusZoneItem* item) {
    // The tapped card has already toggled itself, so its look must be put back. If the chosen card
    // itself was tapped, item is null and the second step selects it again.
    if (Busy()) {
        // A card tapped while a doubling or the close runs keeps the choice made.
        if (item) item->OnSelected(false);
        if (UIGameBonusZoneItem* kept = m_UIBonusZoneItemSelected.Get()) kept->OnSelected(true);
        return;
    }
    for (const auto& ref : m_listUIGameBonusZoneItem)
        if (UIGameBonusZoneItem* card = ref.Get(); card && card != item) card->OnSelected(false);
    // Null when the player deselects the chosen card, which also turns the ad and claim buttons
    // off again.
    m_UIBonusZoneItemSelected = item;
    ShowButtons(item != nullptr);
}

void UIGameBonusZone::OnClickAds() {
    const std::string& unit = QLDataManager::m_GameSetting.m_strGameStageBonus2xPlacement;
    // An empty placement disables doubling for ad-free players too, because this test comes before
    // theirs.
    if (!m_UIBonusZoneItemSelected || Busy() || unit.empty()) return;
    if (stagepopup::IsAdFree()) {
        AdsBonus2X();
        return;
    }
    eng::Ref<UIGameBonusZone> self(this);
    if (stagepopup::ShowRewardedAd(unit, [self](bool rewarded) {
            UIGameBonusZone* popup = self.Get();
            if (!popup) return;
            // Released whether or not a reward was earned, so an ad broken off early leaves the
            // single claim available.
            popup->m_bDoing = false;
            if (rewarded) popup->AdsBonus2X();
        }))
        m_bDoing = true;
}

void UIGameBonusZone::AdsBonus2X() {
    // The ad flag is not tested here, as the ad callback and the ad-free path both call this after
    // their own checks.
    if (m_bRequesting || m_bClosingRoutine) return;
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    eng::Ref<UIGameBonusZone> self(this);
    const bool sent = client->sendGameStageBonus2X(
        [self](const JsonPtr&) {
            UIGameBonusZone* popup = self.Get();
            if (!popup) return;
            popup->m_bRequesting = false;
            // The multiplier rises only in the server's reply. Until then the reward counts once.
            popup->m_n2X = 2;
            popup->StartRoutine(popup->coClose());
        },
        {},
        [self] {
            GamePopupManager::HideLoading();
            // A refused doubling leaves the single reward to claim.
            if (UIGameBonusZone* popup = self.Get()) popup->m_bRequesting = false;
        });
    // The flag and the loading screen are set only for a request that really went out, because it
    // is the request's callbacks that release the flag.
    if (!sent) return;
    m_bRequesting = true;
    GamePopupManager::ShowLoading(false);
}

void UIGameBonusZone::OnClickClaim() {
    if (!m_UIBonusZoneItemSelected || Busy()) return;
    StartRoutine(coClose());
}

eng::Routine UIGameBonusZone::coClose() {
    // A second start ends here, so the analytics are sent once and Close is called once for each
    // opening.
    if (m_bClosingRoutine) co_return;
    m_bClosingRoutine = true;
    SetScreenBlock(true);
    std::vector<AnalyticBonusItem> offered;
    for (const auto& ref : m_listUIGameBonusZoneItem)
        if (UIGameBonusZoneItem* card = ref.Get()) {
            card->OnCloseEffect();
            // The card's count is the amount before doubling; the multiplier goes to the analytics
            // as a separate value.
            auto [row, count] = card->GetBonusZoneItemInfo();
            offered.push_back({row, count});
        }
    AnalyticBonusItem chosen;
    if (UIGameBonusZoneItem* card = m_UIBonusZoneItemSelected.Get()) {
        auto [row, count] = card->GetBonusZoneItemInfo();
        chosen = {row, count};
    }
    if (WebNetworkAnalytic* analytic = WebNetworkAnalytic::Instance())
        analytic->sendAnalyticClientSelectBonusZone(m_eGameModeType, m_nStageNumber, offered, chosen, m_n2X);
    // Checks once per frame until no card is animating, so the popup doesn't close over a running
    // clip. Cards without an animation count as finished.
    for (;;) {
        bool playing = false;
        for (const auto& ref : m_listUIGameBonusZoneItem)
            if (UIGameBonusZoneItem* card = ref.Get(); card && card->IsAniPlaying()) playing = true;
        if (!playing) break;
        co_await eng::NextFrame{};
    }
    SetScreenBlock(false);
    Close();
}

void UIGameBonusZone::CloseAnimationComplete() {
    UIGameBonusZoneItem* card = m_UIBonusZoneItemSelected.Get();
    // Nothing is handed over when the popup closes without a selection.
    if (!card || !EventBonusItemClaim) return;
    auto [row, count] = card->GetBonusZoneItemInfo();
    // The doubling is applied here and nowhere earlier: a count of 50 with multiplier 2 is passed
    // on as 100.
    EventBonusItemClaim(row, m_n2X * count);
}
