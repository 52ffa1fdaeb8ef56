#pragma once
// Popup 126: the league run's four score parts (boss damage, destroyed
// enemies, time survived, the total) counted up one after the other, each
// after its own animation (a part of 0 points waits 0.2 s instead of
// counting), then the confirm button, whose close leads back to the lobby.

#include <functional>

#include "Script/Info/GDChampionLeagueInfo.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Routine.h"

class UICountAnimation;

class UIGameChampionLeagueResult : public UIPopup {
public:
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kZeroPartSeconds = 0.2f;

    // Set by the template, in the parts' order.
    eng::Ref<UICountAnimation> m_UICountDamageDealt, m_UICountDestroyedEnemies, m_UICountSurvivedTime,
        m_UICountTotalScore;
    eng::Ref<eng::Animation> m_aniDamageDealt, m_aniDestroyedEnemies, m_aniSurvivedTime, m_aniTotalScore;
    eng::Ref<eng::SceneObject> m_objEnter;
    eng::Ref<eng::Animation> m_aniEnter;
    // Set by the opener.
    std::function<void()> EventGoToLobby;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_RESULT); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetEvent(std::function<void()> lobby) { EventGoToLobby = std::move(lobby); }
    void SetInfo(const GDChampionLeagueResultInfo& info);
    void OpenAnimationComplete() override;
    void OnClickBackToLobby() { Close(); }
    void CloseAnimationComplete() override;
    const GDChampionLeagueResultInfo& GetInfo() const { return m_info; }

private:
    eng::Routine coResult();
    eng::Routine coPoint(eng::Animation* ani, UICountAnimation* count, uint64_t points);
    GDChampionLeagueResultInfo m_info;
    bool m_bCountersReady = false;
};
