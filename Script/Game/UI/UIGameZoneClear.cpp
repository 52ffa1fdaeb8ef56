/*
 * Plays the end of a zone: the experience gauge fills, the level-ups it crosses are counted, and
 * each one is worked off as a skill pick. SetInfo resets the state, and the end of the open
 * animation starts a coroutine that sets the fader going, while Update moves it every frame. The
 * coroutine then closes the popup or asks for the first offer through OnNextSkillLevelUp. Making,
 * showing and closing the cards is left to m_offer, and the switches in m_timing let the league
 * popup share this flow.
 */
#include "Script/Game/UI/UIGameZoneClear.h"

#include <string_view>

#include "Script/Game/Info/GamePlayInfo.h"
#include "Script/Game/Skill/SkillMarkers.h"
#include "Script/Game/UI/StagePopupRules.h"
#include "Script/Game/UI/StagePopupSupport.h"
#include "Script/Game/Unit/Unit.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"

using namespace tamrelData::CommDefine;
using stagepopup::Text;

namespace {
// The open clip's name made at start-up: past the short-string room, a name
// made at the call would take heap memory at every opening.
const std::string kOpenClipName = UIGameZoneClear::kPopupOpenClip;
}  // namespace

UIGameZoneClear::UIGameZoneClear() : UIGameZoneClear(Timing{}) {}

UIGameZoneClear::UIGameZoneClear(Timing timing) : m_timing(timing) {
    // Room for the longer close clip's name, set at every closing.
    m_strCloseAniName.reserve(std::string_view(kPopupCloseClip).size());
    // The initialiser of a function-local static runs once, so the method is registered at the
    // first construction and not again for later popups.
    static const bool registered = [] {
        eng::AnimationMethods::Register<UIGameZoneClear>("OnSkillSelectOpen", &UIGameZoneClear::OnSkillSelectOpen);
        return true;
    }();
    (void)registered;
}

UIGameChampionLeagueZoneClear::UIGameChampionLeagueZoneClear()
    : UIGameZoneClear(Timing{1.0f, 1.0f, 1.3f, true, false, false, false}) {}

void UIGameZoneClear::SetLocalize() {
    const char* keys[] = {"$strKey_UI_ZONE", "$strKey_UI_CLEAR", "$strKey_UI_SHUFFLE", "$strKey_UI_FREE"};
    // Labels past the fourth take the shuffle text: index 4 is outside the key table and falls
    // back to it.
    for (size_t i = 0; i < m_textLocalize.size(); ++i)
        IUITools::SetLabelText(m_textLocalize[i], Text(i < std::size(keys) ? keys[i] : "$strKey_UI_SHUFFLE"));
    // Looked up once: the gauge writes the level at every level-up it crosses.
    m_strLevelFormat = Text("$strKey_UI_Level_Count");
}

void UIGameZoneClear::SetEvent(std::function<void(UIGameZoneClear*, SkillRow)> levelUp, std::function<void()> expUpdate,
                               std::function<void()> nextZone) {
    EventZoneClearPlayerSkillLevelUp = std::move(levelUp);
    EventExpUpdate = std::move(expUpdate);
    EventNextZone = std::move(nextZone);
}

void UIGameZoneClear::SetInfo(GameModeType mode, int32_t zoneIndex, Unit* player, GamePlayInfo* record) {
    m_eGameModeType = mode;
    m_nZoneIndex = zoneIndex;
    m_unitPlayer = player;
    m_record = record;
    m_eZoneClearPhase = ZoneClearPhase::ZCP_ZoneClear;
    // Zeroed before UpdateGauge below, which may already add to it.
    m_nSkillLevelUpCount = 0;
    m_bPicking = false;
    // A fade left from an earlier use is ended before the start value is set, so Update cannot
    // carry it on.
    m_fader.ForceEnd();
    m_fader.SetCurValue(record ? static_cast<float>(record->GetExp()) : 0.0f);
    SetLevelText();
    UpdateGauge();
}

void UIGameZoneClear::SetLevelText() {
    // Covers a call made before SetLocalize has stored the format.
    if (m_strLevelFormat.empty()) m_strLevelFormat = Text("$strKey_UI_Level_Count");
    IUITools::SetLabelText(m_textLevel, TamrelFunction::Format(m_strLevelFormat, m_record ? m_record->GetLevel() : 0));
}

void UIGameZoneClear::UpdateGauge() {
    if (!m_record) return;
    // The cast drops the fraction, so a fader value of 149.8 is still counted as 149 experience.
    const stagepopup::GaugeStep step = stagepopup::StepGauge(*m_record, static_cast<int64_t>(m_fader.GetCurValue()));
    if (step.levelUp) {
        SetLevelText();
        ++m_nSkillLevelUpCount;
    }
    IUITools::SetFillAmount(m_imgExpGauge, step.fill);
    IUITools::SetLabelText(m_textExp, std::to_string(step.into) + "/" + std::to_string(step.need));
}

void UIGameZoneClear::Update() {
    UIPopup::Update();
    // Tested before the fader moves, so the step that ends the fade is still drawn by UpdateGauge.
    if (!m_fader.IsDoing()) return;
    stagepopup::PlaySound("sfx_skillGauge");
    m_fader.Update(eng::Time().deltaTime);
    UpdateGauge();
}

void UIGameZoneClear::OpenAnimationComplete() { StartRoutine(coExpRoutine()); }

eng::Routine UIGameZoneClear::coExpRoutine() {
    co_await eng::WaitSeconds(m_timing.before);
    GamePlayInfo* record = m_record;
    if (record && (m_timing.alwaysFill || record->GetGetExp() > 0)) {
        // The fill runs from the old total to the total with the gain: 120 with a gain of 50 fades
        // from 120 to 170. Both are read before SetExpApply touches the record.
        const float from = static_cast<float>(record->GetExp());
        m_fader.Start(from, from + static_cast<float>(record->GetGetExp()), m_timing.fill, nullptr);
        record->SetExpApply();
        if (EventExpUpdate) EventExpUpdate();
        while (m_fader.IsDoing()) co_await eng::NextFrame{};
        co_await eng::WaitSeconds(m_timing.after);
    }
    // The skill gets the full count here, before the picks lower it, and also when it is 0.
    if (m_unitPlayer)
        if (auto* firstAid = dynamic_cast<SkillFirstAid*>(m_unitPlayer->GetSkill(SkillType::ST_FirstAid)))
            firstAid->SetLevelUpCount(m_nSkillLevelUpCount);
    if (m_nSkillLevelUpCount <= 0)
        Close();
    else
        OnNextSkillLevelUp();
}

bool UIGameZoneClear::OnNextSkillLevelUp() {
    m_bPicking = false;
    if (m_nSkillLevelUpCount > 0) {
        // OnSkillSelectOpen lifts this block, or the branch below when no offer can be made; a new
        // way out of this method has to lift it too.
        SetScreenBlock(true);
        const bool offered = m_offer && m_offer->MakeOffer();
        if (!offered) {
            // No candidate left: the run goes on and the remaining level-ups are dropped.
            m_nSkillLevelUpCount = 0;
            SetScreenBlock(false);
            Close();
            return false;
        }
        // Later offers skip the opening clip, as the popup is already in its select phase.
        if (m_eZoneClearPhase == ZoneClearPhase::ZCP_SkillSelect) {
            OnSkillSelectOpen();
        } else {
            stagepopup::PlaySound("sfx_zoneClearOpen");
            IUITools::SetActive(m_objShuffle, true);
            // If the clip cannot be played, the step is taken directly; otherwise the phase would
            // not change and the block would stay.
            if (!PlayClip(kOpenClipName)) OnSkillSelectOpen();
        }
        return true;
    }
    // No level-up is left. With closeOnlyWhenShown set, a popup that is not open is left alone;
    // otherwise the cards close first and the popup follows from their callback.
    if (!m_timing.closeOnlyWhenShown || IsOpened()) {
        if (m_offer)
            m_offer->CloseCards([self = eng::Ref<UIGameZoneClear>(this)] {
                if (UIGameZoneClear* popup = self.Get()) popup->Close();
            });
        else
            Close();
    }
    return false;
}

void UIGameZoneClear::OnSkillSelectOpen() {
    m_eZoneClearPhase = ZoneClearPhase::ZCP_SkillSelect;
    SetScreenBlock(false);
    if (m_offer) m_offer->ShowOffer();
}

void UIGameZoneClear::OnClickSkillSelectItem(SkillRow picked) {
    // One pick per offer: a second tap while the pick is applied does nothing.
    if (m_bPicking || m_bClosing) return;
    m_bPicking = true;
    // Only the last pick can be doubled: with three level-ups, the first two skip this check and
    // the third makes it.
    if (m_timing.doubleLevelUp && m_nSkillLevelUpCount == 1 && m_offer) {
        const bool doubleUp = m_offer->CheckSkillDoubleLevelUpable(picked);
        m_offer->SendUpgradeAnalytic(picked, doubleUp);
        if (doubleUp) {
            eng::Ref<UIGameZoneClear> self(this);
            m_offer->OpenDoubleLevelUp(
                picked,
                [self](SkillRow row) {
                    if (UIGameZoneClear* popup = self.Get()) popup->OnPlayerSkillLevelUp(row);
                },
                EventNextZone);
            // The next-zone callback now belongs to the second popup. Clearing it here keeps this
            // popup's own close from moving the run on as well.
            EventNextZone = nullptr;
            Close();
            return;
        }
    } else if (m_timing.doubleLevelUp && m_offer) {
        m_offer->SendUpgradeAnalytic(picked, false);
    }
    OnPlayerSkillLevelUp(picked);
}

void UIGameZoneClear::OnPlayerSkillLevelUp(SkillRow row) {
    // With this switch set, a pick at count 0 is dropped together with its callback. Without it
    // the count may fall below zero, which OnNextSkillLevelUp treats like 0.
    if (m_timing.countDownOnlyWhenLeft && m_nSkillLevelUpCount <= 0) return;
    --m_nSkillLevelUpCount;
    if (EventZoneClearPlayerSkillLevelUp) EventZoneClearPlayerSkillLevelUp(this, row);
}

void UIGameZoneClear::CloseAnimation() {
    // The phase tells which layout is on screen: a popup that never reached the skill select
    // closes with the main clip. The name is set before the base close runs.
    m_strCloseAniName = m_eZoneClearPhase == ZoneClearPhase::ZCP_ZoneClear ? kMainCloseClip : kPopupCloseClip;
    IUITools::SetActive(m_objShuffle, false);
    UIPopup::CloseAnimation();
}

void UIGameZoneClear::CloseAnimationComplete() {
    // After a double level-up was opened the callback is empty, so nothing happens here.
    if (EventNextZone) EventNextZone();
}
