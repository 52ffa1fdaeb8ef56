/*
 * Shows the run's score as a chain of coroutine steps. SetInfo prepares the counters, stores the
 * points and hides the confirm button; nothing counts until the opening animation ends and
 * OpenAnimationComplete starts coResult. That routine awaits coPoint once per part, so the parts
 * run strictly in sequence, and then reveals the button. The lobby callback fires only after the
 * closing animation.
 */
#include "Script/Game/UI/UIGameChampionLeagueResult.h"

#include <memory>

#include "Script/Game/UI/StagePopupSupport.h"
#include "framework/ui/IUITools.h"
#include "framework/ui/UICountAnimation.h"
#include "platform/Animation.h"

void UIGameChampionLeagueResult::SetLocalize() {
    // The destroyed-enemies key keeps its space as the language table has it.
    const char* keys[] = {"$strKey_UI_Ingame_Champion_League_Result",
                          "$strKey_UI_Ingame_Champion_League_Damage_Dealt",
                          "$strKey_UI_Ingame_Champion_League_Destroyed Enemies",
                          "$strKey_UI_Ingame_Champion_League_Survived_Time",
                          "$strKey_UI_Ingame_Champion_League_Total_Score",
                          "$strKey_UI_Confirm"};
    // The shorter of the two lists sets the limit, so a template with fewer labels than keys is
    // filled as far as it goes.
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], stagepopup::Text(keys[i]));
}

void UIGameChampionLeagueResult::SetInfo(const GDChampionLeagueResultInfo& info) {
    // Setup runs on the first call only; later openings reuse the same counters and just reset
    // their value.
    if (!m_bCountersReady) {
        for (UICountAnimation* count : {m_UICountDamageDealt.Get(), m_UICountDestroyedEnemies.Get(),
                                        m_UICountSurvivedTime.Get(), m_UICountTotalScore.Get()})
            if (count) {
                count->Init();
                count->SetInfo(int64_t{0}, CountAniType::CAT_Up, kCountSeconds, CreditType::NONE);
            }
        m_bCountersReady = true;
    }
    // Each opening counts from 0 again.
    for (UICountAnimation* count : {m_UICountDamageDealt.Get(), m_UICountDestroyedEnemies.Get(),
                                    m_UICountSurvivedTime.Get(), m_UICountTotalScore.Get()})
        if (count) count->SetInitCount(int64_t{0});
    m_info.m_ulDamageDealtPoint = info.m_ulDamageDealtPoint;
    m_info.m_ulDestroyedNormalPoint = info.m_ulDestroyedNormalPoint;
    m_info.m_ulDestroyedElitePoint = info.m_ulDestroyedElitePoint;
    m_info.m_ulSurvivedTimePoint = info.m_ulSurvivedTimePoint;
    m_info.m_ulTotalPoint = info.m_ulTotalPoint;
    IUITools::SetActive(m_objEnter, false);
}

void UIGameChampionLeagueResult::OpenAnimationComplete() { StartRoutine(coResult()); }

eng::Routine UIGameChampionLeagueResult::coResult() {
    co_await coPoint(m_aniDamageDealt.Get(), m_UICountDamageDealt.Get(), m_info.m_ulDamageDealtPoint);
    // Normal and elite kills share one counter: 300 normal and 50 elite points count up to 350.
    co_await coPoint(m_aniDestroyedEnemies.Get(), m_UICountDestroyedEnemies.Get(),
                     m_info.m_ulDestroyedNormalPoint + m_info.m_ulDestroyedElitePoint);
    co_await coPoint(m_aniSurvivedTime.Get(), m_UICountSurvivedTime.Get(), m_info.m_ulSurvivedTimePoint);
    co_await coPoint(m_aniTotalScore.Get(), m_UICountTotalScore.Get(), m_info.m_ulTotalPoint);
    IUITools::SetActive(m_objEnter, true);
    if (eng::Animation* ani = m_aniEnter.Get()) ani->Play();
}

eng::Routine UIGameChampionLeagueResult::coPoint(eng::Animation* ani, UICountAnimation* count, uint64_t points) {
    if (ani) {
        ani->Play();
        while (ani->isPlaying()) co_await eng::NextFrame{};
    }
    // A missing counter takes the short wait too, since no callback would ever end the loop below.
    if (points == 0 || !count) {
        co_await eng::WaitSeconds(kZeroPartSeconds);
        co_return;
    }
    // The flag is shared with the callback, so it stays valid for whichever of the two outlives
    // the other.
    auto done = std::make_shared<bool>(false);
    count->OnUpdateCount(static_cast<double>(points), [done] { *done = true; });
    while (!*done) co_await eng::NextFrame{};
}

void UIGameChampionLeagueResult::CloseAnimationComplete() {
    UIPopup::CloseAnimationComplete();
    if (EventGoToLobby) EventGoToLobby();
}
