/*
 * A test sets the plain fields, the flow calls the overrides, and these answer from the fields or
 * add a line to the logs. Whatever takes time in the real battle returns at once and leaves its
 * callback in a member, which the test later runs through Fire, AnswerZoneClear, AnswerResult or
 * FailResult. The flow must have asked first, as running an empty slot does nothing. There is one
 * slot per kind of request, so a new request replaces a callback not yet run. Some overrides also
 * change the fields, so later answers follow from what the flow did.
 */
#pragma once
// A stand-in for the battle the game-flow states act on: it answers from
// plain fields, records what the flow asked for as short lines, and keeps
// the callbacks of routines and popups so a test decides when a flight ends,
// a popup closes or the server answers.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Script/Game/FSM/Game/GameFlowHost.h"
#include "Script/Info/GDStageInfo.h"

namespace flowtest {

namespace CommDefine = tamrelData::CommDefine;
using SkillType = CommDefine::SkillType;

// The defaults describe a living craft without skills in a stage of one zone, with every request
// accepted, so a test sets only what differs.
struct FakeFlowHost : IGameFlowHost {
    // ---- what the battle answers ----
    float halfHeight = 8;
    bool playerDead = false;
    double hp = 900, maxHp = 1000, ultimate = 12;
    // A key means the skill is owned. With std::nullopt as its value, HasPlayerSkill says true
    // while GetPlayerSkillValue1 has nothing to give.
    std::map<SkillType, std::optional<int32_t>> skills;  // owned skills and their value 1
    bool rebirthUsable = true;
    int32_t zone = 1, maxZone = 1;
    // Both hold zone numbers; 1 in bonusZonesAfter puts a bonus zone between zones 1 and 2.
    std::set<int32_t> bossZones, bonusZonesAfter;
    bool zonePlayDone = false;
    int32_t monsters = 0;
    bool bossMonster = false;
    std::string bgm = "bgm_stage_01";
    GDStageSaveGameInfo save;
    const qlData::rtDataMode* mode = nullptr;
    // False means the request never leaves: nothing is recorded and no callback is kept. A request
    // lost on the way is played with AnswerZoneClear(false) or FailResult instead.
    bool zoneClearAccepted = true, resultAccepted = true;

    // ---- what the flow asked for ----
    std::vector<std::string> calls;
    std::vector<int> states;  // types recorded on the craft
    std::vector<ZoneClearReport> zoneClears;
    std::vector<StageResultReport> results;
    // One list for both kinds of request, so that a test can check their order against each other.
    std::vector<std::string> sent;  // "8011 clear", "8015 fail", ... in sending order
    std::map<std::string, Done> uiEvents;

    // ---- pending callbacks ----
    Done appear, disappear, landing, takeOff, heal, items, startSkill, zoneNext, rebirth, gameOver, retry, lobby;
    // Shared by the start skill popup and the zone clear popup; the one opened last owns it.
    std::function<void(SkillRow)> levelUp;
    std::function<void(const qlData::rtDataBonusZone*, int32_t)> claim;
    std::function<void(bool)> zoneClearDone;
    std::function<void(const JsonPtr&)> resultReply;
    std::function<void(const std::string&)> resultFail;

    // Matches the whole line, and lines are never removed, so a hit may date from an earlier step.
    // Compare two results of Count to see whether something happened again.
    bool Called(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
    int Count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
    // Empties the slot before the call, because the callback may make the flow ask for the same
    // thing again and store a new callback there; clearing it afterwards would lose that one. The
    // explicit nullptr is needed since a moved-from std::function need not be empty.
    static void Fire(Done& d) {
        Done f = std::move(d);
        d = nullptr;
        if (f) f();
    }
    void Log(std::string s) { calls.push_back(std::move(s)); }

    // There is no craft object in these tests; questions about the craft are answered from the
    // fields above.
    UnitPlayer* CreatePlayer() override {
        Log("CreatePlayer");
        return nullptr;
    }
    const qlData::rtDataMode* GetModeData() const override { return mode; }
    void WarpPlayer(const eng::Vector3& p) override {
        // The casts drop the fraction towards zero, so -11.9 would also be logged as -11.
        Log("Warp " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    }
    bool IsPlayerDead() const override { return playerDead; }
    double GetPlayerHp() const override { return hp; }
    double GetPlayerMaxHp() const override { return maxHp; }
    double GetPlayerUltimate() const override { return ultimate; }
    void SetPlayerHp(double v) override {
        hp = v;
        Log("SetHp " + std::to_string(static_cast<int>(v)));
    }
    void SetPlayerUltimate(float v) override { ultimate = v; }
    void AddPlayerSkill(int32_t index) override { Log("AddSkill " + std::to_string(index)); }
    bool HasPlayerSkill(SkillType t) const override { return skills.count(t) != 0; }
    // Gives std::nullopt both for a skill not owned and for one owned without a value; only
    // HasPlayerSkill tells them apart.
    std::optional<int32_t> GetPlayerSkillValue1(SkillType t) const override {
        auto it = skills.find(t);
        return it == skills.end() ? std::nullopt : it->second;
    }
    void ForceEndPlayerSkill(SkillType t) override { Log("ForceEnd " + std::to_string(static_cast<int>(t))); }
    void OnPlayerZoneStart() override { Log("ZoneStart"); }
    void OnPlayerZoneDone() override { Log("ZoneDoneCraft"); }
    void OnPlayerStop() override { Log("Stop"); }
    void OnPlayerOpenSkillEffect() override { Log("SkillEffect"); }
    void OnPlayerSkillLevelUp(SkillRow) override { Log("SkillLevelUp"); }
    void OnPlayerHeal(int32_t amount) override { Log("Heal " + std::to_string(amount)); }
    void OnPlayerEffect(const std::string& name) override { Log("Effect " + name); }
    bool IsRebirthUsable() const override { return rebirthUsable; }
    // Brings the craft back to life for the flow's next question, but leaves hp as it was.
    void OnPlayerRebirth() override {
        playerDead = false;
        Log("Rebirth");
    }
    int32_t GetAddStageChipRewardRate() const override { return 3000; }
    // Not every change arrives here: SkillLevelUp, for one, leaves no entry between ZoneDone and
    // the state that follows it.
    void OnChangeGameState(int state) override { states.push_back(state); }

    void PrepareStage() override { Log("PrepareStage"); }
    int32_t GetZoneIndex() const override { return zone; }
    int32_t GetMaxZoneIndex() const override { return maxZone; }
    bool IsLastZone() const override { return zone >= maxZone; }
    bool IsBossZone() const override { return bossZones.count(zone) != 0; }
    bool IsZonePlayDone() const override { return zonePlayDone; }
    bool HasBonusZoneAfter(int32_t z) const override { return bonusZonesAfter.count(z) != 0; }
    // Clears zonePlayDone because monsters is usually still 0 from the zone before; with both left
    // over, the new zone would end on its first frame of Play.
    void StartNextZone() override {
        ++zone;
        zonePlayDone = false;
        Log("NextZone " + std::to_string(zone));
    }
    void StartStageClock() override { Log("StageClock"); }
    void UpdateStage() override { Log("UpdateStage"); }
    void ApplySpeed(FlowSpeedMoment m) override { Log("Speed " + std::to_string(static_cast<int>(m))); }
    std::string GetStageBGM() const override { return bgm; }
    // Returns the address even when no run is saved; HasStageSave is what tells.
    const GDStageSaveGameInfo* GetStageSave() const override { return &save; }
    bool HasStageSave() const override { return save.m_bExist; }

    void UpdateUnits() override { Log("UpdateUnits"); }
    int32_t GetMonsterCount() const override { return monsters; }
    bool HasBossMonster() const override { return bossMonster; }
    void ClearMonstersAfterBoss() override { Log("ClearMonsters"); }
    void DeleteAllBullets() override { Log("DeleteBullets"); }

    float GetCameraHalfHeight() const override { return halfHeight; }
    void StartPlayerAppear(Done d) override { appear = std::move(d); }
    void StartPlayerDisappear(Done d) override { disappear = std::move(d); }
    void StartLandingAirShip(Done d) override { landing = std::move(d); }
    void StartFightAirShip(Done d) override { takeOff = std::move(d); }
    void StartLevelUpHeal(Done d) override { heal = std::move(d); }
    void StartGetAllGameItem(Done d) override { items = std::move(d); }
    void GoToLobby() override { Log("GoToLobby"); }

    void UIUpdateUltimate() override {}
    void UIChangeZone(int32_t c, int32_t m) override { Log("UIZone " + std::to_string(c) + "/" + std::to_string(m)); }
    void UIActivePlayerInfo(bool shown) override {}
    void UIUpdateHp() override {}
    void UIUpdateExpCount() override {}
    void UIUpdateGoldCount() override { Log("UIGold"); }
    // Keeps the remaining time only; the second figure is ignored.
    void UISetBossBattleTime(float remaining, float) override { bossTimes.push_back(remaining); }
    void UIShowBossGauge() override { Log("ShowBossGauge"); }
    void UIHideBossGauge() override { Log("HideBossGauge"); }
    void UIBossAlert(bool shown) override { Log(shown ? "BossAlert on" : "BossAlert off"); }
    // Alert and gauge events share one map by name, so registering a name again replaces its
    // callback.
    void UIAddBossAlertEvent(const std::string& name, Done cb) override { uiEvents[name] = std::move(cb); }
    void UIAddGaugeEvent(const std::string& name, Done cb) override { uiEvents[name] = std::move(cb); }
    std::vector<float> bossTimes;

    void PlayBGM(const std::string& name) override { Log("BGM " + name); }
    void PlaySfx(const std::string& name) override { Log("Sfx " + name); }

    void OpenStartSkillSelect(std::function<void(SkillRow)> up, Done start) override {
        Log("Open112");
        levelUp = std::move(up);
        startSkill = std::move(start);
    }
    void OpenZoneClear(std::function<void(SkillRow)> up, Done next) override {
        Log("Open115");
        levelUp = std::move(up);
        zoneNext = std::move(next);
    }
    void OpenBonusZone(std::function<void(const qlData::rtDataBonusZone*, int32_t)> c) override {
        Log("Open114");
        claim = std::move(c);
    }
    void OpenContinue(Done r, Done g) override {
        Log("Open116");
        rebirth = std::move(r);
        gameOver = std::move(g);
    }
    void OnShowGameResult(const JsonPtr&, CommDefine::GameResultType) override { Log("Open118"); }
    void OpenResultRetry(const std::string& error, Done r, Done l) override {
        Log("OpenRetry " + error);
        retry = std::move(r);
        lobby = std::move(l);
    }
    void ShowLoading() override { Log("ShowLoading"); }
    void HideLoading() override { Log("HideLoading"); }

    // A fixed step makes waits exact: 60 updates are one second, which the tests' frame counts
    // rely on.
    float GetDeltaTime() const override { return 1.0f / 60; }
    bool SendZoneClear(const ZoneClearReport& r, std::function<void(bool)> done) override {
        // Refuses before anything is recorded, so zoneClears and sent list only requests that went
        // out.
        if (!zoneClearAccepted) return false;
        zoneClears.push_back(r);
        sent.push_back(std::string("8011 ") + (r.result == CommDefine::GameResultType::GRT_Clear ? "clear" : "fail"));
        zoneClearDone = std::move(done);
        return true;
    }
    // Keeps both outcomes of the exchange; running one of them drops the other.
    bool SendResult(const StageResultReport& r, std::function<void(const JsonPtr&)> reply,
                    std::function<void(const std::string&)> fail) override {
        if (!resultAccepted) return false;
        results.push_back(r);
        sent.push_back(std::string("8015 ") + (r.result == CommDefine::GameResultType::GRT_Clear ? "clear" : "fail"));
        resultReply = std::move(reply);
        resultFail = std::move(fail);
        return true;
    }
    // The server answers the exchange in flight.
    void AnswerZoneClear(bool ok = true) {
        // Taken out first, since the flow may send its next queued report from inside the call and
        // fill the slot again.
        auto d = std::move(zoneClearDone);
        zoneClearDone = nullptr;
        if (d) d(ok);
    }
    void AnswerResult() {
        auto d = std::move(resultReply);
        resultReply = nullptr;
        resultFail = nullptr;
        // The reply is an empty JSON object, so the flow gets a valid document without any fields.
        if (d) d(std::make_shared<JsonValue>(JsonValue::object()));
    }
    // Ends the exchange without a reply; the text is what the retry popup is given to show.
    void FailResult(const std::string& text) {
        auto f = std::move(resultFail);
        resultReply = nullptr;
        resultFail = nullptr;
        if (f) f(text);
    }
};

}  // namespace flowtest
