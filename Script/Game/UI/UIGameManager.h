#pragma once
// The in-battle UI root on the battle canvas: the battle scene root and the
// game-flow states talk to it, and it forwards to the top bar, the craft
// gauges, the stick, the alert layer and the boss-alert animation; it opens
// the pause popup and carries out the surrender. One subclass per mode adds
// the mode's behaviour:
//
// | operation                 | base                   | stage            | trials          | league          |
// |---------------------------|------------------------|------------------|-----------------|-----------------|
// | OnChangeZone(cur, max)    | nothing                | bar "cur/max"    | as stage        | nothing         |
// | OnUpdateGoldCount         | nothing                | bar's gold       | nothing         | nothing         |
// | OnActiveUIGamePlayerInfo  | bar shown, opening     | as base          | as base         | nothing         |
// | OnClickPause              | nothing                | popup 117        | popup 120       | nothing         |
// | OnGoToLobby               | EventGoToLobby         | 8014, then lobby | 8202, then lobby| as base         |
// | each frame                | nothing                | nothing          | nothing         | bar's play time |
//
// Everything else goes to the top bar's operation of the same name
// (OnUpdateHp to its OnUpdatePlayerHp). A new forward is one line in the
// "to the top bar" group; a mode-specific one is a virtual with its rows here.

#include <functional>
#include <string>
#include <vector>

#include "Script/Game/Stage/AlertControl.h"
#include "Script/Game/Stage/StageManagerSeams.h"
#include "Script/Game/UI/UIGamePlayInfo.h"
#include "framework/ui/AnimationEvent.h"
#include "platform/Camera.h"
#include "platform/Object.h"

class GamePlayInfo;
class UIAlert;
class UIHUDManager;
class UIVirtualStick;
class Unit;
class UnitPlayer;

class UIGameManager : public eng::Component, public IStageUIGameManager {
public:
    using PauseEvent = std::function<void(bool)>;
    using MoveEvent = std::function<void(const eng::Vector2&)>;

    // Set by the scene.
    UnitPlayer* m_UnitPlayer = nullptr;
    eng::Ref<eng::Camera> m_cameraUI;
    eng::Ref<UIGamePlayInfo> m_UIGamePlayInfo;
    eng::Ref<UIVirtualStick> m_UIVirtualStick;
    eng::Ref<UIAlert> m_UIAlert;
    eng::Ref<AnimationEvent> m_anievtBossAlert;
    std::vector<eng::Ref<eng::TextLabel>> m_textLocalize;
    eng::Ref<UIHUDManager> m_UIHUDManager;

    PauseEvent EventPause;
    std::function<void()> EventGoToLobby;

    // The creation hook: the HUD installed for the units, the texts, the boss alert hidden.
    void Awake() override;
    void OnDestroy() override;
    virtual void SetLocalize();
    void SetEvent(PauseEvent pause, std::function<void()> goToLobby);
    void SetInfo(GamePlayInfo* record, eng::Camera* gameCamera);
    void SetUnitPlayer(UnitPlayer* craft);
    virtual void SetVirtualControlEvent(MoveEvent move, std::function<void()> stop);
    void OnShowAlert(AlertType type, const eng::Vector3& worldPosition, const eng::Vector3& direction);
    void ReserveAlerts(size_t cautions, size_t redLines);
    virtual void OnApplicationPauseDone() {}
    void OnBossAlert(bool shown);
    void AddBossAlertEvent(const std::string& name, std::function<void()> callback);
    void AddGaugeEvent(const std::string& name, std::function<void()> callback);

    // ---- mode-specific (see the table) -----------------------------------------------------
    virtual void OnChangeZone(int32_t current, int32_t max) {}
    virtual void OnUpdateGoldCount() {}
    virtual void OnActiveUIGamePlayerInfo(bool shown);
    virtual void OnClickPause() {}
    virtual void OnGoToLobby();

    // ---- to the top bar --------------------------------------------------------------------
    void OnUpdateExpCount() { ToBar(&UIGamePlayInfo::OnUpdateExpCount); }
    void OnPlayerHit() { ToBar(&UIGamePlayInfo::OnPlayerHit); }
    void OnUpdateHp() { ToBar(&UIGamePlayInfo::OnUpdatePlayerHp); }
    void OnUpdateUltimate() { ToBar(&UIGamePlayInfo::OnUpdateUltimate); }
    void OnUseUltimateAni(bool on) { ToBar(&UIGamePlayInfo::OnUseUltimateAni, on); }
    void SetBossBattleTime(float remaining, float total) {
        ToBar(&UIGamePlayInfo::SetBossBattleTime, remaining, total);
    }
    void OnBossHit(Unit* boss) override { ToBar(&UIGamePlayInfo::OnBossHit, boss); }
    void OnShowBossGauge() { ToBar(&UIGamePlayInfo::OnShowBossGauge); }
    void OnHideBossGauge() { ToBar(&UIGamePlayInfo::OnHideBossGauge); }
    void SetUltimateLock(bool locked) { ToBar(&UIGamePlayInfo::SetUltimateLock, locked); }

    UIGamePlayInfo* GetGamePlayInfo() const { return m_UIGamePlayInfo.Get(); }

protected:
    template <class... P, class... A>
    void ToBar(void (UIGamePlayInfo::*op)(P...), A&&... args) {
        if (UIGamePlayInfo* bar = m_UIGamePlayInfo.Get()) (bar->*op)(std::forward<A>(args)...);
    }
};

// Stage runs: the zone counter, gold, pause popup 117 and the stage surrender.
class UIStageGameManager : public UIGameManager {
public:
    void Awake() override;
    void OnChangeZone(int32_t current, int32_t max) override;
    void OnUpdateGoldCount() override;
    void OnClickPause() override;
    // Surrender, then EventGoToLobby once the server accepted it.
    void OnGoToLobby() override;
    UIStageGamePlayInfo* GetStageGamePlayInfo() const { return m_UIStageGamePlayInfo.Get(); }

protected:
    void OpenPause(int popupId);
    // Sends the mode's surrender with the run's values; false when the send was refused.
    virtual bool SendSurrender(std::function<void()> success, std::function<void()> done);

    eng::Ref<UIStageGamePlayInfo> m_UIStageGamePlayInfo;
};

// Trials runs: as the stage, with popup 120, no gold and the trials surrender.
class UITrialsMainGameManager : public UIStageGameManager {
public:
    void Awake() override;
    void OnUpdateGoldCount() override {}
    void OnClickPause() override;

protected:
    bool SendSurrender(std::function<void()> success, std::function<void()> done) override;

    eng::Ref<UITrialsMainGamePlayInfo> m_UITrialsMainGamePlayInfo;
};

// League runs: no pause, no zone counter; the play time each frame, the score, the life gauges.
class UIChampionLeagueGameManager : public UIGameManager {
public:
    eng::Ref<eng::SceneObject> m_objLastBlack;

    void Awake() override;
    void Update() override;
    void OnActiveUIGamePlayerInfo(bool shown) override {}
    void OnUpdateScoreCount();
    void OnChangeHPUpGauge();
    void OnShowLastBlack();

protected:
    eng::Ref<UIChampionLeagueGamePlayInfo> m_UIChampionLeagueGamePlayInfo;
};
