/*
 * Splits the battle bars into a base class with the shared record, widgets, ultimate and boss
 * logic, and derived bars that override virtual hooks where modes differ. Awake runs Init, which
 * needs no record; SetInfo then supplies the one that later updates read. The hit and HP events
 * are pure virtual, so a new kind of bar must decide where player HP appears, while gold, zone and
 * starting HP default to doing nothing.
 */
#pragma once
// The battle's top bar: zone counter, gold, pending skill exp, ultimate
// gauge, boss HP and boss time; in the league the score and the time
// survived. One bar per mode; the UI root (UIGameManager.h) forwards the
// game's events here, and the values come from the run record and the craft.
// Clips play on the bar's clip player only when it exists.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Script/Game/UI/UIGamePlayerGauge.h"
#include "framework/ui/AnimationEvent.h"
#include "framework/ui/UICountAnimation.h"
#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"

class GamePlayInfo;
class StageGamePlayInfo;
class TrialsMainGamePlayInfo;
class ChampionLeagueGamePlayInfo;
class Unit;
class UnitPlayer;

class UIGamePlayInfo : public eng::Component {
public:
    // Not owned. Update reads through it during ultimate use, so it must stay valid until SetInfo
    // replaces it.
    GamePlayInfo* m_GamePlayInfo = nullptr;
    eng::Ref<eng::Animation> m_aniGauge;
    eng::Ref<AnimationEvent> m_anievtGauge;
    eng::Ref<UICountAnimation> m_UICountAnimationExp;
    // Addressed by position in SetLocalize: the stage bar uses 0 for the zone label, the league
    // bar 0 for score and 1 for time. Reordering the list swaps the texts.
    std::vector<eng::Ref<eng::TextLabel>> m_textLocalize;
    std::vector<eng::Ref<eng::Image>> m_arrImgGaugeUltimate;
    eng::Ref<eng::TextLabel> m_textUltimateCount;
    eng::Ref<eng::Animation> m_aniUltimate;
    eng::Ref<eng::SceneObject> m_objUltimateLock;
    std::vector<eng::Ref<eng::Image>> m_arrImgGaugeBossHP;
    eng::Ref<eng::TextLabel> m_textBossHPCount;
    eng::Ref<eng::Image> m_imgGaugeBossBattleTime;
    eng::Ref<eng::TextLabel> m_textBossBattleRemainTime;
    eng::Ref<UIGamePlayerGauge> m_UIGamePlayerGauge;
    bool m_bUltimateLock = false;
    // Set and cleared by OnUseUltimateAni; while true, Update redraws the ultimate gauge every
    // frame.
    bool m_bUltimateUse = false;
    // Last boss time written, in tenths. The start value matches no real time, so the first call
    // writes the text.
    int64_t m_nShownBossTimeTenths = INT64_MIN;

    virtual void OnPlayerHit() = 0;
    virtual void OnUpdatePlayerHp() = 0;
    void Awake() override { Init(); }
    // The creation hook: unlocked, the idle clip, the ultimate images empty.
    virtual void Init();
    virtual void SetLocalize() {}
    virtual void SetInfo(GamePlayInfo* record);
    virtual void InitHP(UnitPlayer* craft) {}
    void Update() override;
    // These four clips are virtual so that a bar can swap the animation while OnShowBossGauge,
    // OnHideBossGauge and OnShowUI keep their shared steps.
    virtual void AniIdlePlayGauge() { PlayClip("Play_Gauge_Idle"); }
    virtual void AniOpenPlayGauge() { PlayClip("Play_Gauge_Open"); }
    virtual void AniOpenBossGauge() { PlayClip("Boss_Gauge_Open"); }
    virtual void AniCloseBossGauge() { PlayClip("Boss_Gauge_Close"); }
    // Only the stage bar shows gold.
    virtual void OnUpdateGoldCount() {}
    virtual void OnChangeZone(int32_t current, int32_t max) {}

    void SetUltimateLock(bool locked);
    void OnUpdateUltimate();
    void OnUpdateExpCount();
    void SetBossBattleTime(float remaining, float total);
    void OnBossHit(const Unit* boss);
    void OnUseUltimateAni(bool on);
    void OnShowBossGauge();
    void OnHideBossGauge();
    void OnShowUI() { AniOpenPlayGauge(); }
    void AddGaugeEvent(const std::string& name, std::function<void()> callback);
    GamePlayInfo* GetGamePlayInfo() const { return m_GamePlayInfo; }

protected:
    void PlayClip(const char* name);
    void SetLocalizeText(size_t index, const std::string& key);

    // Kept between calls so that ShowUltimateRate can reuse its storage rather than build a new
    // string per frame.
    std::string m_strUltimateText;
};

// Adds the zone counter, gold and an animated HP gauge to the base bar; the trials bar builds on
// it.
class UIStageGamePlayInfo : public UIGamePlayInfo {
public:
    // The same object as m_GamePlayInfo, seen as its derived type; null if the record is of
    // another kind.
    StageGamePlayInfo* m_StageGamePlayInfo = nullptr;
    eng::Ref<eng::TextLabel> m_textZoneCount;
    int32_t m_nZoneIndex = 1;
    int32_t m_nMaxZoneIndex = 1;
    eng::Ref<UICountAnimation> m_UICountAnimationGold;
    eng::Ref<UIGaugeAnimation> m_UIHPAnimation;
    eng::Ref<eng::Animation> m_aniHP;

    void Init() override;
    void SetLocalize() override;
    void SetInfo(GamePlayInfo* record) override;
    void InitHP(UnitPlayer* craft) override;
    void OnUpdateGoldCount() override;
    void OnChangeZone(int32_t current, int32_t max) override;
    void OnUpdatePlayerHp() override;
    void OnPlayerHit() override;
    int32_t GetZoneIndex() const { return m_nZoneIndex; }
    int32_t GetMaxZoneIndex() const { return m_nMaxZoneIndex; }
    StageGamePlayInfo* GetStageGamePlayInfo() const { return m_StageGamePlayInfo; }
};

// Inherits the stage bar whole, so its SetInfo still sets a gold counter, if present, to 0. The
// empty OnUpdateGoldCount then keeps it from moving.
class UITrialsMainGamePlayInfo : public UIStageGamePlayInfo {
public:
    TrialsMainGamePlayInfo* m_TrialsMainGamePlayInfo = nullptr;

    void SetInfo(GamePlayInfo* record) override;
    // Trials show no gold.
    void OnUpdateGoldCount() override {}
    TrialsMainGamePlayInfo* GetTrialsMainGamePlayInfo() const { return m_TrialsMainGamePlayInfo; }
};

// Derives from the base bar rather than the stage bar: HP is shown as lives at the craft, not in
// the bar.
class UIChampionLeagueGamePlayInfo : public UIGamePlayInfo {
public:
    ChampionLeagueGamePlayInfo* m_ChampionLeagueGamePlayInfo = nullptr;
    eng::Ref<UIGamePlayerGaugeChampion> m_UIGamePlayerGaugeChampion;
    eng::Ref<eng::Image> m_imgProfilePhoto;
    eng::Ref<eng::TextLabel> m_textPlayTime;
    eng::Ref<UICountAnimation> m_UICountAnimationScore;

    void SetLocalize() override;
    void SetInfo(GamePlayInfo* record) override;
    void AniIdlePlayGauge() override { PlayClip("Champion_Gauge_CloseIdle"); }
    // Showing the UI plays nothing, so the bar stays in its closed idle clip until the boss gauge
    // opens it.
    void AniOpenPlayGauge() override {}
    void AniOpenBossGauge() override { PlayClip("Champion_Gauge_Open"); }
    void AniCloseBossGauge() override { PlayClip("Champion_Gauge_Close"); }
    // The seconds survived, with milliseconds (each frame, through the league root).
    void OnUpdatePlayTime();
    void OnUpdateScoreCount();
    void OnUpdatePlayerHp() override;
    void OnPlayerHit() override;
    void OnChangeHPUpGauge();
};
