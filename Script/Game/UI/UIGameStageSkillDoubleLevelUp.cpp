/*
 * Runs the choice between the picked skill row and the row one level above it. SetInfo stores both
 * rows and clears the answer, and the card stays hidden until the open animation has ended. Both
 * buttons pass through TakeAnswer, then tell the record which way it went, call the level-up
 * callback and start the close. The next-zone callback waits for the end of the close animation.
 * Callbacks left unset are skipped, so SetEvent has to come before an answer.
 */
#include "Script/Game/UI/UIGameStageSkillDoubleLevelUp.h"

#include "Script/Common/Ads.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIMessageBoxGame.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/UI/UIGameSkillSelectItem.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/IUITools.h"

namespace {

// Without a player model the answer is false, so the ad is still asked for.
bool AdFree() {
    PlayerGameInfo* model = PlayerGameInfo::Instance();
    return model && model->IsMembershipAdFree();
}

}  // namespace

// The result is null without a manager or when the opened popup is of another type, so a caller
// must test it.
UIGameStageSkillDoubleLevelUp* UIGameStageSkillDoubleLevelUp::OpenPopup() {
    if (s_Open) return s_Open();
    GamePopupManager* manager = GamePopupManager::Instance();
    return manager ? dynamic_cast<UIGameStageSkillDoubleLevelUp*>(
                         manager->OpenPopup(PopupId(GAME_UI_ID::UI_GAME_SKILL_DOUBLE_LEVEL_UP)))
                   : nullptr;
}

void UIGameStageSkillDoubleLevelUp::SetLocalize() {
    static const char* const kKeys[] = {"$strKey_UI_Ingame_Skill_Double_LevelUp_Title",
                                        "$strKey_UI_Ingame_Skill_Double_LevelUp_DoubleUpgrade",
                                        "$strKey_UI_Ingame_Skill_Double_LevelUp_Continue"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(kKeys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(kKeys[i]));
}

// Each call replaces all three callbacks; the analytics one is called for the double level-up
// alone.
void UIGameStageSkillDoubleLevelUp::SetEvent(SkillEvent levelUp, std::function<void()> nextZone, SkillEvent analytics) {
    EventPlayerSkillLevelUp = std::move(levelUp);
    EventNextZone = std::move(nextZone);
    EventAE = std::move(analytics);
}

void UIGameStageSkillDoubleLevelUp::SetInfo(const qlData::rtDataSkillPlayer* picked, StageGamePlayInfo* record) {
    m_dataSkillSelected = picked;
    // The picked row already carries the level to be gained, so the double is the next row: a
    // level 3 pick looks up level 4. A null pick gives a null double, which the double button
    // refuses.
    m_dataSkillDoubleLevelUp =
        picked ? QLDataManager::GetDataSkillPlayerLevel(picked->m_nGroupId, picked->m_nLevel + 1) : nullptr;
    m_StageGamePlayInfo = record;
    m_bShowAds = false;
    m_bAnswered = false;
    // The back key would close the offer with no level-up at all.
    SetDisableAndroidBackKey(true);
    if (UIGameSkillSelectItem* card = m_UIGameSkillSelectItem.Get()) card->SetInfo(m_dataSkillDoubleLevelUp);
    IUITools::SetSprite(m_imgAdsIcon, AdFree() ? "icon_ad_stop" : "icon_ad");
}

void UIGameStageSkillDoubleLevelUp::OpenAnimation() {
    IUITools::SetActive(m_UIGameSkillSelectItem, false);
    UIPopup::OpenAnimation();
}

void UIGameStageSkillDoubleLevelUp::OnAppearSelectSkillItemEffect() {
    UIGameSkillSelectItem* card = m_UIGameSkillSelectItem.Get();
    if (!card) return;
    IUITools::SetActive(card, true);
    card->OnOpenEffect();
}

bool UIGameStageSkillDoubleLevelUp::TakeAnswer() {
    if (m_bAnswered || IsClosing()) return false;
    m_bAnswered = true;
    return true;
}

void UIGameStageSkillDoubleLevelUp::OnClickDoubleLevelUp() {
    const std::string& unit = QLDataManager::m_GameSetting.m_strDoubleSkillLevelUpPlacement;
    // The answer is only tested here and not taken, since an ad that ends without a reward must
    // leave both buttons usable.
    if (m_bShowAds || m_bAnswered || IsClosing() || unit.empty() || !m_dataSkillDoubleLevelUp) return;
    if (AdFree()) {
        StartSkillDoubleLevelUp();
        return;
    }
    Ads* ads = Ads::Instance();
    // The popup may be gone when the ad ends, so the callback holds a reference it can test
    // instead of a bare pointer.
    eng::Ref<UIGameStageSkillDoubleLevelUp> self(this);
    const bool started = ads && ads->OnShowRewardedAd(unit, [self](bool rewarded) {
        UIGameStageSkillDoubleLevelUp* popup = self.Get();
        if (!popup) return;
        // Cleared with or without a reward; otherwise a cancelled ad would leave both buttons
        // dead.
        popup->m_bShowAds = false;
        if (rewarded) popup->StartSkillDoubleLevelUp();
    });
    if (started) {
        m_bShowAds = true;
        return;
    }
    GamePopupManager::OnMessageBox(TamrelDataManager::ToLocalize("$strKey_UI_NOTICE"),
                                   TamrelDataManager::ToLocalize("$strKey_Message_ADS_Preparation"), "", {},
                                   MessageBoxType::MBT_Normal);
}

void UIGameStageSkillDoubleLevelUp::StartSkillDoubleLevelUp() {
    if (!TakeAnswer()) return;
    if (m_StageGamePlayInfo) m_StageGamePlayInfo->OnUpdateSkillDoubleLevelUpProbability(true);
    if (EventAE) EventAE(m_dataSkillDoubleLevelUp);
    if (EventPlayerSkillLevelUp) EventPlayerSkillLevelUp(m_dataSkillDoubleLevelUp);
    if (UIGameSkillSelectItem* card = m_UIGameSkillSelectItem.Get()) card->OnCloseEffect();
    Close();
}

void UIGameStageSkillDoubleLevelUp::OnClickContinue() {
    // The ad flag is tested first, so a tap during an ad does not use up the one answer.
    if (m_bShowAds || !TakeAnswer()) return;
    if (m_StageGamePlayInfo) m_StageGamePlayInfo->OnUpdateSkillDoubleLevelUpProbability(false);
    if (EventPlayerSkillLevelUp) EventPlayerSkillLevelUp(m_dataSkillSelected);
    if (UIGameSkillSelectItem* card = m_UIGameSkillSelectItem.Get()) card->OnCloseEffect();
    Close();
}

void UIGameStageSkillDoubleLevelUp::CloseAnimationComplete() {
    // Moved out before the call, so it runs once and a callback set during the call is not wiped
    // afterwards. The member is then nulled because a moved-from std::function has unspecified
    // content.
    std::function<void()> next = std::move(EventNextZone);
    EventNextZone = nullptr;
    if (next) next();
}
