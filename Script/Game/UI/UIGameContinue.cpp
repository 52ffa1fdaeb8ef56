/*
 * Offers a rebirth for an ad or rubies while a countdown runs. Both payments lead to SendRebirth,
 * and a successful reply marks the rebirth and closes the popup; the exit button and the end of
 * the countdown close it without one. CloseAnimationComplete then picks the rebirth or the
 * game-over callback from m_bRebirth. The countdown is held during an ad or request and goes on
 * when either fails, and m_bShowAds and m_bRequesting block further input meanwhile.
 */
#include "Script/Game/UI/UIGameContinue.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Game/Info/GamePlayInfo.h"
#include "Script/Game/Skill/SkillMarkers.h"
#include "Script/Game/UI/StagePopupRules.h"
#include "Script/Game/UI/StagePopupSupport.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebErrorCodeType.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"
#include "platform/UIRect.h"

using namespace tamrelData::CommDefine;
using stagepopup::Text;

namespace {

constexpr const char* kNotEnoughKey = "$strKey_NetworkError_Msg_ECT_WEB_ITEM_NOT_ENOUGH";

// Counts as 0 rubies when there is no player data, which shows the ruby button as unaffordable for
// any positive price.
int64_t RubyCount() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetItemCurrencyCount(CurrencyType::CT_Ruby) : 0;
}

// Falls back to 0 when the player or the stage info is missing; the value selects the button
// layout in SetInfo.
int64_t RebirthState() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const GDUserGameStageInfo* stage = player ? player->GetUserGameStageInfo() : nullptr;
    return stage ? stage->m_nRebirthStage : 0;
}

void CentreToast(const std::string& text) { GamePopupManager::OnToastMessage(text, ToastMessageType::TMT_Center); }

}  // namespace

void UIGameContinue::SetLocalize() {
    const char* keys[] = {"$strKey_UI_Ingame_Continue_Title", "$strKey_UI_Ingame_Continue_Description",
                          "$strKey_UI_Ingame_Continue"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], Text(keys[i]));
}

void UIGameContinue::SetEvent(std::function<void(SkillRebirth*)> rebirth, std::function<void()> gameOver) {
    EventRebirth = std::move(rebirth);
    EventGameOver = std::move(gameOver);
    // The countdown clip raises this event at its end, so running out of time takes the same path
    // as the exit button.
    if (AnimationEvent* relay = m_aniEvent.Get())
        relay->AddEvent("countdown_done", AniCallback(this, &UIGameContinue::OnClickExit));
}

void UIGameContinue::SetInfo(GameModeType mode, int32_t zoneIndex, ZoneType zoneType, GamePlayInfo* record,
                             UnitPlayer* player, SkillRebirth* rebirth, ActiveSkillList skills) {
    m_eGameModeType = mode;
    m_nZoneIndex = zoneIndex;
    m_eZoneType = zoneType;
    m_GamePlayInfo = record;
    m_UnitPlayer = player;
    m_SkillRebirth = rebirth;
    m_listSkill = std::move(skills);
    // Left-over flags from an earlier opening would block the buttons or report a rebirth that did
    // not happen.
    m_bRebirth = m_bShowAds = m_bRequesting = false;
    if (eng::Animation* countdown = m_aniCountDown.Get()) countdown->Play(kCountDownClip);
    // The speed must be restored, because the previous close left it at 0.
    SetCountDown(true);

    const int32_t price = QLDataManager::m_GameSetting.m_nRebirthPayRubyCount;
    IUITools::SetLabelText(m_arrTextPayRubyCount, "x" + TamrelFunction::FormatNumber(price));
    IUITools::SetSpriteAtlas(m_imgAdsIcon, stagepopup::AdIconName());

    // The layout decides which of the two buttons show and their x positions, so a lone button can
    // be placed differently from a pair.
    const stagepopup::ContinueButtons layout = stagepopup::ContinueLayout(RebirthState());
    eng::UIRect* ads = m_rectTranBtnAds.Get();
    eng::UIRect* ruby = m_rectTranBtnRuby.Get();
    // Both buttons take the ads button's height, and only x comes from the layout.
    const float y = ads ? ads->anchoredPosition().y : 0;
    IUITools::SetActive(ads, layout.ads);
    IUITools::SetActive(ruby, layout.ruby);
    if (ads) ads->SetAnchoredPosition({layout.adsX, y});
    if (ruby) ruby->SetAnchoredPosition({layout.rubyX, y});
    // The same comparison as in OnClickContinue; having exactly the price is enough.
    const bool affordable = RubyCount() >= price;
    IUITools::SetActive(m_objBtnRubyActive, affordable);
    IUITools::SetActive(m_objBtnRubyInactive, !affordable);
}

// Holds or resumes the clip through its speed, so it continues from where it stopped instead of
// starting over.
void UIGameContinue::SetCountDown(bool run) {
    if (eng::Animation* countdown = m_aniCountDown.Get()) countdown->SetSpeed(run ? 1.0f : 0.0f);
}

bool UIGameContinue::IsCountDownHeld() const {
    const eng::Animation* countdown = m_aniCountDown.Get();
    return countdown && countdown->speed() == 0.0f;
}

void UIGameContinue::OnClickAd() {
    const std::string& unit = QLDataManager::m_GameSetting.m_strRebirthAdsPlacement;
    // Without a configured ad placement the button does nothing, even for an ad-free player.
    if (m_bShowAds || m_bRequesting || m_bClosing || unit.empty()) return;
    // Ad-free players go straight to the request, still sent as an ads payment.
    if (stagepopup::IsAdFree()) {
        SetCountDown(false);
        SendRebirth(IngamePayItemType::IPIT_Ads, "");
        return;
    }
    eng::Ref<UIGameContinue> self(this);
    // When no ad can be shown the handler just returns: the countdown was not held yet, and both
    // buttons remain usable.
    if (!stagepopup::ShowRewardedAd(unit, [self](bool rewarded) {
            UIGameContinue* popup = self.Get();
            if (!popup) return;
            popup->m_bShowAds = false;
            // With the reward earned the countdown stays held for the request that follows; an ad
            // without a reward lets it run on.
            if (rewarded)
                popup->SendRebirth(IngamePayItemType::IPIT_Ads, "");
            else
                popup->SetCountDown(true);
        }))
        return;
    SetCountDown(false);
    m_bShowAds = true;
}

void UIGameContinue::OnClickContinue() {
    if (m_bShowAds || m_bRequesting || m_bClosing) return;
    const int64_t rubies = RubyCount();
    const int32_t price = QLDataManager::m_GameSetting.m_nRebirthPayRubyCount;
    // The countdown is held before sending, so it cannot run out while the reply is pending.
    if (rubies >= price) {
        SetCountDown(false);
        SendRebirth(IngamePayItemType::IPIT_Ruby, "");
        return;
    }
    eng::Log::Info("OnClickContinue Rebirth Pay Ruby Count : " + std::to_string(rubies) + " (" + std::to_string(price) +
                   ")");
    SetCountDown(true);
    CentreToast(Text(kNotEnoughKey));
}

// Sends the run's progress and skills with the chosen payment. Stage number, level and experience
// go out as 0 when there is no play record. The reply handlers refer to the popup through a
// reference and check it, since it may be gone by the time they run.
void UIGameContinue::SendRebirth(IngamePayItemType pay, const std::string& contextId) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || m_bRequesting) return;
    const GamePlayInfo* record = m_GamePlayInfo;
    eng::Ref<UIGameContinue> self(this);
    const bool sent = client->sendGameStageRebirth(
        record ? record->GetStageNumber() : 0, m_nZoneIndex, static_cast<int32_t>(m_eZoneType),
        record ? record->GetLevel() : 0, record ? record->GetExp() : 0, pay, contextId, m_listSkill,
        [self](const JsonPtr& data) {
            // The player data is updated even if the popup no longer exists, because the reply
            // applies to the account and not to this window.
            if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->UpdateGameInfo(data);
            if (UIGameContinue* popup = self.Get()) popup->OnRebirth();
        },
        [self](int code, const JsonPtr&) {
            if (UIGameContinue* popup = self.Get()) popup->OnRebirthFail(code);
        },
        [self] {
            // Kept outside the popup check, so the loading cover is removed in either case.
            GamePopupManager::HideLoading();
            if (UIGameContinue* popup = self.Get()) popup->m_bRequesting = false;
        });
    // Nothing went out, so the countdown resumes and no loading cover is raised.
    if (!sent) {
        SetCountDown(true);
        return;
    }
    m_bRequesting = true;
    GamePopupManager::ShowLoading(false);
}

void UIGameContinue::OnRebirth() {
    // Must be set before Close, since CloseAnimationComplete reads it to choose the outcome.
    m_bRebirth = true;
    if (m_SkillRebirth) m_SkillRebirth->OnUseRebirth();
    Close();
}

void UIGameContinue::OnRebirthFail(int code) {
    eng::Log::Info("SendRebirth FAIL");
    // The popup stays open after a refusal, and the player can try again in the time that is left.
    SetCountDown(true);
    // Only the server's not-enough code means rubies are short; any other refusal says what it was.
    const int notEnough = static_cast<int>(WebErrorCodeType::ECT_WEB_ITEM_NOT_ENOUGH);
    CentreToast(code == notEnough ? Text(kNotEnoughKey) : GamePopupManager::GetErrorText(code));
}

void UIGameContinue::OnClickExit() {
    // Keeps the popup open while an ad or a request is in progress, also when the call comes from
    // the countdown's end event.
    if (m_bRequesting || m_bShowAds) return;
    Close();
}

void UIGameContinue::CloseAnimationComplete() {
    SetCountDown(false);
    // A rebirth never falls through to game over, even when no rebirth callback is set.
    if (m_bRebirth) {
        if (EventRebirth) EventRebirth(m_SkillRebirth);
    } else if (EventGameOver) {
        EventGameOver();
    }
}
