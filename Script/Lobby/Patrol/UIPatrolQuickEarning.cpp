/*
 * Runs the quick patrol popup, where a run is paid for with an advert or with energy. SetInfo
 * draws the rewards, the buttons still available and the price, and Update keeps the price colour
 * current. Both buttons end in RequestReward, which keeps the server's reply and closes the popup.
 * Only when the closing animation ends does CloseAnimationComplete pass that reply to the callback
 * from SetEvent, so the reward is shown after this popup has closed.
 */
#include "Script/Lobby/Patrol/UIPatrolQuickEarning.h"

#include "Script/Common/Ads.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIItem.h"
#include "Script/Common/UIMessageBoxGame.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Patrol/UIPatrolEarningList.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/TamrelMath.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

namespace {
using tamrelData::CommDefine::MembershipAbilityType;
using tamrelData::CommDefine::PatrolQuickRewardType;

std::string Localize(const char* key) { return TamrelDataManager::ToLocalize(key); }

const eng::Color kShort{224 / 255.0f, 28 / 255.0f, 60 / 255.0f, 1};
const eng::Color kGreen{0x87 / 255.0f, 0xe8 / 255.0f, 0x1c / 255.0f, 1};

// Without a player or an item the count is 0, which makes any positive price look unaffordable.
int64_t HeldPayItem(const qlData::rtDataItem* item) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player && item ? player->GetItemCount(item->m_eItemType, item->Index) : 0;
}
}  // namespace

int UIPatrolQuickEarning::GetPopupID() { return PopupId(GAME_UI_ID::UI_PATROL_QUICK_EARNING); }

// Three keys for the three labels the template stores, paired by index: title, notice and the
// advert button's caption. The energy price is written by SetInfo.
void UIPatrolQuickEarning::SetLocalize() {
    static const char* const keys[] = {"$strKey_Patrol_Quick_Earning", "$strKey_Patrol_Quick_Earning_Notice",
                                       "$strKey_UI_Free"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], Localize(keys[i]));
}

void UIPatrolQuickEarning::SetEvent(std::function<void()> evtUpdateUI,
                                    std::function<void(const JsonPtr&)> evtPatrolRewardEffect,
                                    ShortCutCallback evtShortCut) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventPatrolRewardEffect = std::move(evtPatrolRewardEffect);
    EventShortCut = std::move(evtShortCut);
}

void UIPatrolQuickEarning::SetInfo() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    const auto& setting = QLDataManager::m_PatrolSetting;
    // Must be set before UpdatePrice, which counts how many of this item the player holds.
    m_dataPayItem = FindItemRow(setting.m_nQuickPayItemIndex_1);
    UpdatePrice();
    // Drops any earlier reply, so closing without a new reward shows nothing.
    m_jObject.reset();
    if (UIPatrolEarningList* list = m_UIPatrolEarningList.Get()) {
        // Has to come before SetScroll, because filling the list sets m_bScroll afresh. With 4
        // columns the count rule alone starts at 17 entries.
        list->SetInfo(player->GetPatrolQuickRewardList());
        // More than four rows scroll; so do fewer that outgrow the view,
        // whose rows would otherwise be out of reach.
        list->SetScroll(list->m_bScroll || list->GetDataCount() > 4 * list->m_nColumns);
    }
    const int32_t ads = player->GetPatrolQuickAdsCount();
    const int32_t energy = player->GetPatrolQuickEnergyCount();
    // Each button is hidden once its own count reaches 0. The remaining count below speaks of
    // energy runs only, so it goes with the energy button.
    IUITools::SetActive(m_rectTranAdButton, ads > 0);
    IUITools::SetSpriteAtlas(m_imgAdsIcon, player->IsMembershipAdFree() ? "icon_ad_stop" : "icon_ad");
    IUITools::SetActive(m_rectTranEarningButton, energy > 0);
    IUITools::SetActive(m_textQuickEarningRemainCount, energy > 0);
    IUITools::SetLabelText(m_textQuickEarningRemainCount,
                           TamrelFunction::Format(Localize("$strKey_Patrol_Quick_Earning_RemainCount"), energy));
    // Green marks that the membership has an ability for the patrol count; white is the plain
    // case.
    if (eng::TextLabel* remain = m_textQuickEarningRemainCount.Get())
        remain->SetColor(player->GetMembershipAbility(MembershipAbilityType::MAT_QuitPatrolCount) > 0
                             ? kGreen
                             : eng::Color(1, 1, 1, 1));
    IUITools::SetLabelText(m_textQuickEarningPayCount, "x" + std::to_string(setting.m_nQuickPayItemCount_1));
    // The shown buttons, advert first, centred 300 apart.
    std::vector<eng::SceneObject*> shown;
    // Only buttons that are both available and present take a slot, so a single one is centred,
    // while two stand at -150 and 150.
    if (ads > 0 && m_rectTranAdButton.Get()) shown.push_back(m_rectTranAdButton.Get());
    if (energy > 0 && m_rectTranEarningButton.Get()) shown.push_back(m_rectTranEarningButton.Get());
    for (size_t i = 0; i < shown.size(); ++i) {
        eng::UIRect* rect = eng::UIRect::Of(shown[i]);
        rect->SetAnchoredPosition(
            {TamrelMath::GetPosForCenterSort(static_cast<int>(shown.size()), static_cast<int>(i), kButtonGap),
             rect->anchoredPosition().y});
    }
}

// The colour is checked each frame because the amount held can change while the popup is open, for
// example after energy is gained.
void UIPatrolQuickEarning::Update() {
    UIPopup::Update();
    UpdatePrice();
}

// Holding exactly the price is enough: with a price of 15, 14 is drawn in the short colour and 15
// in white.
void UIPatrolQuickEarning::UpdatePrice() {
    if (eng::TextLabel* price = m_textQuickEarningPayCount.Get())
        price->SetColor(HeldPayItem(m_dataPayItem) < QLDataManager::m_PatrolSetting.m_nQuickPayItemCount_1
                            ? kShort
                            : eng::Color(1, 1, 1, 1));
}

// The count is checked again here although SetInfo hides the button at 0, since it may have
// changed after the last redraw.
void UIPatrolQuickEarning::OnClickPayAd() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const std::string& placement = QLDataManager::m_PatrolSetting.m_strQuickPlacement_1;
    if (!player || player->GetPatrolQuickAdsCount() <= 0 || placement.empty()) return;
    // An ad-free member is rewarded at once; the server still counts it as an advert patrol.
    if (player->IsMembershipAdFree()) {
        RequestReward(PatrolQuickRewardType::PQRT_Ad);
        return;
    }
    Ads* ads = Ads::Instance();
    eng::Ref<UIPatrolQuickEarning> self(this);
    // The result arrives later, so the popup is looked up again through the Ref. An advert that
    // ends without a reward sends no request.
    const bool showing = ads && ads->OnShowRewardedAd(placement, [self](bool rewarded) {
        if (UIPatrolQuickEarning* p = self.Get(); p && rewarded) p->RequestReward(PatrolQuickRewardType::PQRT_Ad);
    });
    // Covers both a missing advert service and an advert that could not start; the player gets a
    // message and no run is used.
    if (!showing)
        GamePopupManager::OnMessageBox(Localize("$strKey_UI_NOTICE"), Localize("$strKey_Message_ADS_Preparation"), "",
                                       nullptr, MessageBoxType::MBT_Normal);
}

void UIPatrolQuickEarning::OnClickPayEnergy() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player || player->GetPatrolQuickEnergyCount() <= 0 || !m_dataPayItem) return;
    const int64_t price = QLDataManager::m_PatrolSetting.m_nQuickPayItemCount_1;
    const int64_t held = HeldPayItem(m_dataPayItem);
    // A shortage never reaches the server. The popup it opens is told only what is lacking: a
    // price of 15 with 10 held passes 5.
    if (held < price) {
        GamePopupManager::OnEnergyNotEnough(static_cast<int32_t>(price - held), EventUpdateUI, EventShortCut);
        return;
    }
    RequestReward(PatrolQuickRewardType::PQRT_Energy);
}

// Shared by adverts and energy; only the type sent differs. The run is not counted down here: the
// new counts come with the reply.
void UIPatrolQuickEarning::RequestReward(PatrolQuickRewardType type) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    eng::Ref<UIPatrolQuickEarning> self(this);
    const bool sent = client->sendGetPatrolQuickReward(
        type,
        [self](const JsonPtr& data) {
            UIPatrolQuickEarning* p = self.Get();
            if (!p) return;
            // The reply is kept before Close, as CloseAnimationComplete finds the reward by this
            // field.
            p->m_jObject = data;
            if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->UpdatePatrolQuickInfo(data);
            p->Close();
        },
        {}, [] { GamePopupManager::HideLoading(); });
    if (sent) GamePopupManager::ShowLoading(false);
}

void UIPatrolQuickEarning::CloseAnimationComplete() {
    // No reply means the player closed the popup without a reward.
    if (!m_jObject) return;
    // The field is emptied before the callback runs, so the same reply cannot be handed over
    // twice, even if the callback leads back here.
    JsonPtr reply = std::move(m_jObject);
    m_jObject.reset();
    if (EventPatrolRewardEffect) EventPatrolRewardEffect(reply);
}
