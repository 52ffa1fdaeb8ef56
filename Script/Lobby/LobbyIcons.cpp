/*
 * Decides for the home-window icons whether each is shown (OnUpdateOpen) and whether its red dot
 * is lit (IsNoti), by asking the player model. Without a player model no dot is lit and the icons
 * that test it here stay hidden. The welcome and pack icons also rewrite their remaining time in
 * Update and hide themselves at the end. The growth fund icon works out its flags in SetInfo, and
 * later calls only read them.
 */
#include "Script/Lobby/LobbyIcons.h"

#include "Script/Common/UIFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"
#include "platform/UI.h"

using tamrelData::CommDefine::BMType;
using tamrelData::CommDefine::TutorialType;

namespace {
// Fetched anew at each use and possibly null, so every caller tests it.
const PlayerGameInfo* Player() { return PlayerGameInfo::Instance(); }

// The end is exclusive: at exactly the end time the pack is already hidden, in step with the left
// <= 0 test in UIPackLobbyIcon::Update.
bool PackShown(BMType type, const eng::DateTime& end) {
    const PlayerGameInfo* p = Player();
    return p && p->IsBMOpen(type) && !p->IsBMUse(type) && ServerUtcNow() < end;
}
}  // namespace

bool UIDailyBonusLobbyIcon::IsNoti() { return Player() && Player()->IsRemainDailyBonusReward(); }

// One finished entry of any of the three sorts is enough: 0 + 0 + 1 lights the dot.
bool UIMissionLobbyIcon::IsNoti() {
    const PlayerGameInfo* p = Player();
    return p && (p->GetDailyMissionCompleteCount() + p->GetWeeklyMissionCompleteCount() +
                 p->GetAchievementCompleteCount()) > 0;
}

bool UIPatrolLobbyIcon::IsNoti() {
    // A missing list and an empty one both mean nothing to collect.
    const PlayerGameInfo* p = Player();
    const auto* list = p ? p->GetPatrolNormalRewardList() : nullptr;
    return list && !list->empty();
}

bool UIMembershipLobbyIcon::IsNoti() { return Player() && Player()->IsMembershipRewardable(); }

bool UIStagePrizeLobbyIcon::IsNoti() { return Player() && Player()->IsStagePrizeNoti(); }

bool UIWelcomeBonusLobbyIcon::IsNoti() {
    const PlayerGameInfo* p = Player();
    const GDUserWelcomeBonusInfo* info = p ? p->GetUserWelcomeBonusInfo() : nullptr;
    return info && info->m_bRemainReward;
}

void UIWelcomeBonusLobbyIcon::OnUpdateOpen() {
    const PlayerGameInfo* p = Player();
    const GDUserWelcomeBonusInfo* info = p ? p->GetUserWelcomeBonusInfo() : nullptr;
    Show(IsUnlockedContent() && info && ServerUtcNow() < info->m_dateEndAt);
}

void UIWelcomeBonusLobbyIcon::SetInfo() {
    // Blanked first, because UpdateEndTime leaves the label alone when the icon is hidden.
    IUITools::SetLabelText(m_textRemainTime, "");
    UILobbyIcon::SetInfo();
    UpdateEndTime();
}

void UIWelcomeBonusLobbyIcon::Update() {
    UILobbyIcon::Update();
    UpdateEndTime();
}

// Needs the icon already shown; once it has hidden itself, further frames stop at the first line
// until OnUpdateOpen shows it again.
void UIWelcomeBonusLobbyIcon::UpdateEndTime() {
    if (!IsShown()) return;
    const PlayerGameInfo* p = Player();
    const GDUserWelcomeBonusInfo* info = p ? p->GetUserWelcomeBonusInfo() : nullptr;
    // A missing bonus record counts as no time left and hides the icon.
    const double left = info ? (info->m_dateEndAt - ServerUtcNow()).TotalSeconds() : 0;
    if (left <= 0) {
        Show(false);
        return;
    }
    IUITools::SetLabelText(m_textRemainTime, UIFunction::FormatRemainTimeDefault(left));
    IUITools::SetActive(m_textRemainTime, true);
}

bool UISevenDayChallengeLobbyIcon::IsNoti() { return Player() && Player()->GetSevenDayChallengeCompleteCount() > 0; }

void UISevenDayChallengeLobbyIcon::OnUpdateOpen() {
    const PlayerGameInfo* p = Player();
    Show(IsUnlockedContent() && p && ServerUtcNow() < p->GetSevenChallengeEndTime());
}

void UIFirstPurchaseLobbyIcon::OnUpdateOpen() {
    const PlayerGameInfo* p = Player();
    Show(IsUnlockedContent() && p && !p->IsBMUse(BMType::BMT_FirstPurchase) &&
         p->IsTutorialComplete(TutorialType::TT_Start));
}

void UIPackLobbyIcon::OnUpdateOpen() {
    // The result is kept because Update counts down only while this flag is up.
    m_bOpen = PackShown(GetBMType(), GetEndTime());
    Show(m_bOpen);
}

void UIPackLobbyIcon::SetInfo() {
    UILobbyIcon::SetInfo();
    IUITools::SetLabelText(m_textEndTime, "");
}

void UIPackLobbyIcon::Update() {
    UILobbyIcon::Update();
    if (!m_bOpen) return;
    const double left = (GetEndTime() - ServerUtcNow()).TotalSeconds();
    if (left <= 0) {
        // Once: the flag stays down until the icon is opened again.
        m_bOpen = false;
        Show(false);
        // The listener is optional. If the refresh runs OnUpdateOpen again, the passed end time
        // keeps the icon hidden.
        if (EventUpdateUI) EventUpdateUI();
        return;
    }
    IUITools::SetLabelText(m_textEndTime, UIFunction::FormatRemainTimeDefault(left));
    IUITools::SetActive(m_textEndTime, true);
}

eng::DateTime UIStarterPackLobbyIcon::GetEndTime() const {
    // The empty time only fills in for a missing player; PackShown rejects that case before it
    // compares times.
    return Player() ? Player()->GetStarterPackEndTime() : eng::DateTime{};
}

eng::DateTime UIPremiumPackLobbyIcon::GetEndTime() const {
    return Player() ? Player()->GetPremiumPackEndTime() : eng::DateTime{};
}

// Starts from "all rewarded" and looks for a row that disproves it, so with no player or no table
// the icon is hidden and unlit.
void UIGrowthFundLobbyIcon::SetInfo() {
    m_bAllRewarded = true;
    m_bRemainRewardable = false;
    const PlayerGameInfo* p = Player();
    const auto* method = QLDataManager::GetMethod();
    const auto* table = method ? method->GetTable(tamrelData::rtDataEnum::TABLE::GrowthFundReward) : nullptr;
    if (p && table) {
        for (const auto& [index, data] : *table) {
            const auto* row = dynamic_cast<const qlData::rtDataGrowthFundReward*>(data);
            if (!row || p->IsGrowthFundRewarded(row)) continue;
            m_bAllRewarded = false;
            // The row's grade must be bought and its level reached: a bought, unclaimed row for
            // level 10 lights the dot at level 12, but at level 8 it only keeps the icon shown.
            if (p->IsPurchaseGrowthFund(row->m_eGrowthFundGradeType) && p->GetOrgMyLevel() >= row->m_nLevel) {
                m_bRemainRewardable = true;
                // Both flags have their final values by now, so the remaining rows cannot change
                // anything.
                break;
            }
        }
    }
    // Must follow the loop, since it reads m_bAllRewarded.
    OnUpdateOpen();
    UILobbyIcon::SetInfo();
}

void UIGrowthFundLobbyIcon::OnUpdateOpen() {
    m_bActive = IsUnlockedContent() && !m_bAllRewarded;
    Show(m_bActive);
}

bool UIChallengeLobbyIcon::IsNoti() { return Player() && Player()->IsChampionLeagueRewardNoti(); }

// Returns null for an unknown kind, and BuildIcon tests for that.
UILobbyIcon* AddLobbyIcon(eng::SceneObject& object, LobbyIconType type) {
    switch (type) {
        case LobbyIconType::LIT_DailyBonus: return object.AddComponent<UIDailyBonusLobbyIcon>();
        case LobbyIconType::LIT_Mission: return object.AddComponent<UIMissionLobbyIcon>();
        case LobbyIconType::LIT_Patrol: return object.AddComponent<UIPatrolLobbyIcon>();
        case LobbyIconType::LIT_Membership: return object.AddComponent<UIMembershipLobbyIcon>();
        case LobbyIconType::LIT_StagePrize: return object.AddComponent<UIStagePrizeLobbyIcon>();
        case LobbyIconType::LIT_WelcomBonus: return object.AddComponent<UIWelcomeBonusLobbyIcon>();
        case LobbyIconType::LIT_SevenDayChallenge: return object.AddComponent<UISevenDayChallengeLobbyIcon>();
        case LobbyIconType::LIT_FirstPurchase: return object.AddComponent<UIFirstPurchaseLobbyIcon>();
        case LobbyIconType::LIT_StarterPack: return object.AddComponent<UIStarterPackLobbyIcon>();
        case LobbyIconType::LIT_PremiumPack: return object.AddComponent<UIPremiumPackLobbyIcon>();
        case LobbyIconType::LIT_GrowthFund: return object.AddComponent<UIGrowthFundLobbyIcon>();
        case LobbyIconType::LIT_Challenge: return object.AddComponent<UIChallengeLobbyIcon>();
        default: break;
    }
    eng::Log::Error("[LobbyIcons] icon kind " + std::to_string(static_cast<int32_t>(type)) + " is not a lobby icon");
    return nullptr;
}
