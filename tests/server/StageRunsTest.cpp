// Whole stage runs in the real client against the local server, from the
// lobby's play to the lobby again: frames at a fixed step with the server's
// test clock moved by the same span (one clock for both sides), the stage's
// popups answered by tapping their buttons by name, and the run's requests
// compared as a table. A default error box fails the run at once, naming the
// request it followed and its code.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/FSM/Game/FSMChampionLeagueGameManager.h"
#include "Script/Game/FSM/Game/FSMStageGameManager.h"
#include "Script/Game/FSM/Game/FSMTrialsMainGameManager.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/StageGameManager.h"
#include "Script/Game/UI/BattleUITemplates.h"
#include "Script/Game/UI/ModePopupTemplates.h"
#include "Script/Game/UI/SkillPopupTemplates.h"
#include "Script/Game/UI/StagePopupTemplates.h"
#include "Script/Game/UI/UIGameChampionLeagueStartSkill.h"
#include "Script/Game/UI/UIGameChampionLeagueStartSkillItem.h"
#include "Script/Game/UI/UIGameManager.h"
#include "Script/Game/UI/UIGameResult.h"
#include "Script/Game/UI/UIGameSkillSelectItem.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/ChampionLeague/ChampionLeagueEntry.h"
#include "Script/Lobby/LobbyManager.h"
#include "Script/Lobby/Trials/UITrialsMainStageEnter.h"
#include "TitleTestSupport.h"
#include "platform/Log.h"
#include "tests/support/ProtocolTestServer.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

namespace CD = tamrelData::CommDefine;
using Paths = std::vector<std::string>;

// What the run does at the continue popup (116) and whether it leaves by the pause popup (117).
struct Plan {
    const char* name;
    std::vector<std::string> revives;  // the continue popup's button for each death in turn; "Exit" after them
    int deaths = 0;                    // deaths the run forces (early in a zone's play)
    bool surrender = false;            // taps "GoToLobby" in the pause popup once the first zone plays
    bool holdBoss = false;             // keeps the boss and the craft whole until the boss timer runs out
    std::string stopAt = "";           // the server stops just before this request first goes out, and
                                       // starts again when the result's retry box is up, then tapped
};

// Which battle the run plays: the stage from the lobby's play, or another mode from its own start.
struct Mode {
    std::string scene = "StageGame";
    int playState = static_cast<int>(StageGameStateType::SGST_Play);
    std::string requests = "game/stage/";  // the battle's request paths start so
    std::function<void()> start;           // empty: the lobby's play
};

class StageRun {
public:
    explicit StageRun(const Plan& plan) : m_plan(plan) {
        m_sink = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) {
            if (line.find("[WebData] ") == 0 && line.find(" failed with code ") != std::string_view::npos)
                m_lastDefaultError = std::string(line);
            if (line.find("[Server] ") == 0 && line.find(" (") != std::string_view::npos)
                m_lastRefusal = std::string(line);
        });
        eng::Resources& store = f.t->engine().resources();
        RegisterGamePopupTemplates(store);
        RegisterBattleUITemplates(store);
        RegisterSkillPopupTemplates(store);
        RegisterStagePopupTemplates(store);
        RegisterModePopupTemplates(store);
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return Scene() == "Lobby"; }, 4000));
        // Rubies for the paid revives.
        f.server->server().database().Query("UPDATE accounts SET state = json_set(state, '$.stage.stageIdx', 1)");
        EXPECT_TRUE(f.FinishArrival());
        GamePopupManager::Instance()->AllCloseOpenPopup();
        Frames(30);
    }

    ~StageRun() { eng::Log::RemoveSink(m_sink); }
    StageRun(const StageRun&) = delete;
    StageRun& operator=(const StageRun&) = delete;

    // In the lobby at stage 3, where the first trial is open.
    void OpenTrials() {
        f.server->server().database().Query("UPDATE accounts SET state = json_set(state, '$.stage.stageIdx', 3)");
        PlayerGameInfo::Instance()->UpdateGameInfo(
            std::make_shared<Json>(Json{{"userGameStage", {{"stageIdx", 3}}}, {"userBM", {{"bmOpen", 12}}}}));
        const auto* trial = dynamic_cast<const qlData::rtDataTrialsMainStage*>(
            QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::TrialsMainStage, 1));
        ASSERT_TRUE(trial);
        m_mode = {"TrialsMainGame", static_cast<int>(TrialsMainGameStateType::TMGST_Play), "game/trials_main_stage/",
                  [trial] {
                      auto* enter = dynamic_cast<UITrialsMainStageEnter*>(
                          GamePopupManager::Instance()->OpenPopup(PopupId(GAME_UI_ID::UI_TRIALS_MAIN_STAGE_ENTER)));
                      ASSERT_TRUE(enter);
                      enter->SetInfo(trial, nullptr);
                      enter->OnGamePlayStart();
                  }};
    }

    void OpenLeague() {
        f.server->server().database().Query("UPDATE accounts SET state = json_set(state, '$.stage.stageIdx', 3)");
        PlayerGameInfo::Instance()->UpdateGameInfo(
            std::make_shared<Json>(Json{{"userGameStage", {{"stageIdx", 3}}}, {"userBM", {{"bmOpen", 12}}}}));
        m_mode = {"ChampionLeagueGame", static_cast<int>(ChampionLeagueGameStateType::CLGST_Play),
                  "game/champion_league/", [] { EXPECT_TRUE(championleague::EnterChampionLeague()); }};
    }

    // Popup 123: once its cards are dealt, taps as many as it asks for, then "Select".
    void PickLeagueStartSkills() {
        auto* popup = dynamic_cast<UIGameChampionLeagueStartSkill*>(
            GamePopupManager::Instance()->GetPopup(PopupId(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_START_SKILL)));
        if (!popup || !popup->IsOpenDone() || m_startSkillFrames++ < 90) return;
        if (!m_startSkillsPicked) {
            m_startSkillsPicked = true;
            for (int32_t i = 0; i < popup->GetTotalSelectableCount(); ++i)
                if (UIGameChampionLeagueStartSkillItem* card = popup->GetCard(static_cast<size_t>(i)))
                    if (auto* b = card->sceneObject()->GetComponent<eng::Button>()) b->Click();
        }
        Tap(PopupId(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_START_SKILL), "Select");
    }

    std::string Scene() const { return f.t->engine().ActiveSceneName(); }

    // One frame; the server's clock follows the client's.
    void Frame() {
        tamrel_test::DeviceFrame(*f.t);
        m_clockRemainder += f.t->frameStep() * 1000.0;
        const auto ms = static_cast<int64_t>(m_clockRemainder);
        m_clockRemainder -= static_cast<double>(ms);
        // A stopped server's clock catches up when it is back.
        m_clockBehindMs += ms;
        if (!f.server->IsRunning()) return;
        f.server->server().clock().Advance(m_clockBehindMs);
        m_clockBehindMs = 0;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // A default error box ends the run with the request it followed.
    bool ErrorShown() {
        for (; m_seenEvents < f.boxes->events.size(); ++m_seenEvents) {
            const std::string& e = f.boxes->events[m_seenEvents];
            if (e.rfind("error ", 0) == 0 || e.rfind("network error", 0) == 0) {
                ADD_FAILURE() << "an error box (" << e << "): " << m_lastDefaultError
                              << "; the server: " << m_lastRefusal;
                return true;
            }
        }
        return false;
    }

    // Taps the named button under the open popup when a finger could.
    static bool TapIn(const eng::SceneObject* root, const std::string& button) {
        if (!root) return false;
        for (eng::Button* b : root->GetComponentsInChildren<eng::Button>())
            if (b->sceneObject()->name() == button && b->IsInteractable()) return b->Click();
        return false;
    }
    static bool Tap(int popupId, const std::string& button) {
        UIPopup* popup = GamePopupManager::Instance()->GetPopup(popupId);
        return popup && TapIn(popup->sceneObject(), button);
    }
    // Taps the first card of an offer shown in the popup.
    static bool TapCard(int popupId) {
        UIPopup* popup = GamePopupManager::Instance()->GetPopup(popupId);
        if (!popup) return false;
        for (UIGameSkillSelectItem* card : popup->sceneObject()->GetComponentsInChildren<UIGameSkillSelectItem>())
            if (auto* b = card->sceneObject()->GetComponent<eng::Button>(); b && b->IsInteractable()) return b->Click();
        return false;
    }

    // Answers whatever popup is open, as a player would.
    void Drive(StageGameManager& root) {
        auto* popups = GamePopupManager::Instance();
        // The loading popup covers the screen: no finger reaches what is below it.
        if (GamePopupManager::IsOpenedLoading()) return;
        auto open = [&](GAME_UI_ID id) { return popups->IsOpenedPopup(PopupId(id)); };
        const int state = root.GetFSMGameManager()->GetActiveStateType();
        if (!m_plan.stopAt.empty() && !m_outageOver) {
            const int box = PopupId(UI_ID::UI_MESSAGEBOX);
            if (!f.web->beforeStart) {
                f.web->beforeStart = [this](const std::string& path) {
                    if (path == m_plan.stopAt && !m_outageBegun) {
                        m_outageBegun = true;
                        f.server->Stop();
                    }
                };
            } else if (!f.server->IsRunning() && popups->IsOpenedPopup(box)) {
                m_outageOver = true;
                f.server->Start(true);
                for (const eng::TextLabel* label :
                     popups->GetPopup(box)->sceneObject()->GetComponentsInChildren<eng::TextLabel>())
                    m_retryBoxTexts.push_back(label->text());
                EXPECT_TRUE(Tap(box, "Yes")) << "the retry box's Retry";
                return;
            }
        }
        for (UIPopup* shown : popups->GetOpenedPopup())
            if (shown) m_popupsSeen.insert(shown->GetPopupID());
        if (open(GAME_UI_ID::UI_GAME_RESULT)) {
            if (!m_resultSeen) {
                m_resultSeen = true;
                m_shownGold =
                    static_cast<UIGameResult*>(popups->GetPopup(PopupId(GAME_UI_ID::UI_GAME_RESULT)))->GetGoldCount();
            }
            Tap(PopupId(GAME_UI_ID::UI_GAME_RESULT), "Lobby");
        } else if (open(GAME_UI_ID::UI_GAME_PAUSE)) {
            Tap(PopupId(GAME_UI_ID::UI_GAME_PAUSE), "GoToLobby");
        } else if (open(GAME_UI_ID::UI_GAME_CONTINUE)) {
            if (m_revives < static_cast<int>(m_plan.revives.size())) {
                if (Tap(PopupId(GAME_UI_ID::UI_GAME_CONTINUE), m_plan.revives[static_cast<size_t>(m_revives)]))
                    ++m_revives;
            } else {
                Tap(PopupId(GAME_UI_ID::UI_GAME_CONTINUE), "Exit");
            }
        } else if (open(GAME_UI_ID::UI_GAME_SKILL_DOUBLE_LEVEL_UP)) {
            Tap(PopupId(GAME_UI_ID::UI_GAME_SKILL_DOUBLE_LEVEL_UP), "Continue");
        } else if (open(GAME_UI_ID::UI_GAME_BONUS_ZONE)) {
            if (!Tap(PopupId(GAME_UI_ID::UI_GAME_BONUS_ZONE), "Claim"))
                Tap(PopupId(GAME_UI_ID::UI_GAME_BONUS_ZONE), "CardGold");
        } else if (open(GAME_UI_ID::UI_GAME_ZONE_CLEAR)) {
            TapCard(PopupId(GAME_UI_ID::UI_GAME_ZONE_CLEAR));
        } else if (open(GAME_UI_ID::UI_GAME_BONUS_SKILL_SELECT)) {
            TapCard(PopupId(GAME_UI_ID::UI_GAME_BONUS_SKILL_SELECT));
        } else if (open(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_RESULT)) {
            m_resultSeen = true;
            Tap(PopupId(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_RESULT), "Confirm");
        } else if (open(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_START_SKILL)) {
            PickLeagueStartSkills();
        } else if (open(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_CONDITION)) {
            Tap(PopupId(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_CONDITION), "TapToContinue");
        } else if (open(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_RESULT)) {
            Tap(PopupId(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_RESULT), "Lobby");
        } else if (open(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_CONDITION)) {
            Tap(PopupId(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_CONDITION), "TapToContinue");
        } else if (state == m_mode.playState) {
            if (m_plan.holdBoss) HoldBoss(root);
            if (m_plan.surrender && !m_paused) {
                m_paused = true;
                auto* ui = f.t->engine().FindObjectOfType<UIGameManager>();
                EXPECT_TRUE(ui && TapIn(ui->sceneObject(), "Pause")) << "the top bar's pause button";
            } else if (m_forcedDeaths < m_plan.deaths && m_playFrames++ > 60) {
                // A lethal hit early in a zone's play, again each frame while a revive's shield refuses it.
                if (UnitPlayer* craft = root.GetUnitPlayer(); craft && !craft->IsDead()) {
                    craft->OnHit(UnitType::UT_Monster, CD::MonsterType::MT_Normal, 1e9f, false, true, false);
                    if (craft->IsDead()) {
                        ++m_forcedDeaths;
                        m_playFrames = 0;
                    }
                }
            }
        }
    }

    // Puts the boss and the craft back to full hit points, so only the boss timer ends the zone.
    static void HoldBoss(StageGameManager& root) {
        const UnitManager* units = root.GetUnitManager();
        // The craft's enemies are the monsters.
        const Unit::UnitList* monsters = units ? units->GetEnemyListByUnitType(UnitType::UT_Player) : nullptr;
        if (!monsters) return;
        for (Unit* unit : *monsters)
            if (auto* actor = dynamic_cast<UnitActor*>(unit);
                actor && actor->GetUnitInfo() && unit->GetMonsterType() == CD::MonsterType::MT_Boss)
                actor->GetUnitInfo()->SetHP(actor->GetUnitInfo()->GetMaxHp());
        if (UnitPlayer* craft = root.GetUnitPlayer()) craft->SetHP(root.GetPlayerMaxHp());
    }

    // Plays from the lobby's play until the lobby again (false on an error box or when it does not end).
    bool Play(int maxFrames = 40000) {
        auto* lobby = f.t->engine().FindObjectOfType<LobbyManager>();
        if (!lobby && !m_mode.start) return false;
        m_before = f.GamePaths().size();
        if (m_mode.start)
            m_mode.start();
        else
            lobby->OnStageGameStart();
        for (int i = 0; i < maxFrames && Scene() != m_mode.scene; ++i) Frame();
        auto* root = f.t->engine().FindObjectOfType<StageGameManager>();
        if (!root) return false;
        for (int i = 0; i < maxFrames; ++i) {
            if (ErrorShown()) return false;
            if (Scene() == "Loading" && !m_loadingSeen) {
                m_loadingSeen = true;
                m_wayBack = PlayerGameInfo::Instance()->GetGameToLobby();
                m_sceneFrom = PlayerGameInfo::Instance()->GetSceneFromScene();
            }
            if (Scene() == "Lobby") return true;
            if (Scene() == m_mode.scene) Drive(*root);
            Frame();
        }
        ADD_FAILURE() << "the run did not end; last request " << (f.GamePaths().empty() ? "" : f.GamePaths().back());
        return false;
    }

    // The battle's requests of the run, in order (the lobby's own fetches left out).
    Paths RunPaths() const {
        const Paths all = f.GamePaths();
        Paths out;
        for (size_t i = m_before; i < all.size(); ++i)
            if (all[i].rfind(m_mode.requests, 0) == 0 && all[i] != m_mode.requests + "enter") out.push_back(all[i]);
        return out;
    }

    // The account's count of a currency on the server.
    int64_t ServerCount(int idx) {
        auto row = f.server->server().database().QueryOne(
            "SELECT COALESCE(SUM(i.count), 0) FROM items i JOIN accounts a ON a.id = i.account_id "
            "WHERE a.login_id = ?1 AND i.idx = ?2",
            {f.identity->m_userId, static_cast<int64_t>(idx)});
        return row ? row->Int(0) : -1;
    }

    Json Stored(const std::string& path) {
        auto rows = f.server->server().database().Query(
            "SELECT json_extract(state, ?1) FROM accounts WHERE login_id = ?2", {path, f.identity->m_userId});
        if (rows.empty() || rows[0].values.empty() || rows[0].IsNull(0)) return nullptr;
        const auto& v = rows[0].values[0];
        if (const auto* n = std::get_if<int64_t>(&v)) return *n;
        if (const auto* s = std::get_if<std::string>(&v)) return Json::parse(*s, nullptr, false);
        return nullptr;
    }

    TitleFixture f;
    Plan m_plan;
    Mode m_mode;
    std::set<int> m_popupsSeen;  // every popup id the run showed
    int m_startSkillFrames = 0;
    bool m_startSkillsPicked = false;
    int m_sink = 0;
    std::string m_lastDefaultError = "no request named", m_lastRefusal = "no refusal logged";
    size_t m_before = 0, m_seenEvents = 0;
    double m_clockRemainder = 0;
    int m_revives = 0, m_forcedDeaths = 0, m_playFrames = 0;
    bool m_paused = false, m_resultSeen = false, m_loadingSeen = false, m_outageBegun = false, m_outageOver = false;
    int64_t m_clockBehindMs = 0;
    std::vector<std::string> m_retryBoxTexts;  // of the result's retry box (an outage plan)
    int64_t m_shownGold = -1;
    GameToLobbyType m_wayBack = GameToLobbyType::GTLT_None;
    SceneFromSceneType m_sceneFrom = SceneFromSceneType::SFST_TitleToLobby;
};

constexpr int kGoldIdx = 4;
const std::string kZone = "game/stage/zone_clear", kRevive = "game/stage/rebirth", kResult = "game/stage/result",
                  kSurrender = "game/stage/surrender";

TEST(StageRuns, TheStageEndingsFromPlayToTheLobby) {
    struct Case {
        Plan plan;
        Paths expected;  // the battle's requests in order
        bool cleared;
    };
    const Paths fiveZones(5, kZone);
    Paths clear = fiveZones;
    clear.push_back(kResult);
    Paths revived = {kZone, kRevive};
    revived.insert(revived.end(), fiveZones.begin(), fiveZones.end());
    revived.push_back(kResult);
    const Case cases[] = {
        {{"a clear", {}, 0, false, false}, clear, true},
        {{"a death, a ruby revive, then the clear", {"Ruby"}, 1, false, false}, revived, true},
        // The revive declined: the failed zone is reported before the result.
        {{"a death with the revive declined", {}, 1, false, false}, {kZone, kResult}, false},
        // The boss timer ends the boss zone with the craft alive: the result, then the failed zone.
        {{"the boss timer runs out", {}, 0, false, true}, {kZone, kZone, kZone, kZone, kResult, kZone}, false},
        {{"the surrender from the pause popup", {}, 0, true, false}, {kSurrender}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan.name);
        StageRun run(c.plan);
        const int64_t goldBefore = run.ServerCount(kGoldIdx);
        ASSERT_TRUE(run.Play());
        EXPECT_EQ(run.RunPaths(), c.expected);
        EXPECT_EQ(run.m_wayBack, GameToLobbyType::GTLT_FromStageGame);
        EXPECT_EQ(run.m_sceneFrom, SceneFromSceneType::SFST_GameToLobby);
        EXPECT_EQ(run.m_resultSeen, std::find(c.expected.begin(), c.expected.end(), kResult) != c.expected.end());
        EXPECT_EQ(run.Stored("$.stage.stageIdx"), c.cleared ? 2 : 1) << "only a clear advances the stage";
        // The gold popup 118 showed is what the server granted.
        if (run.m_resultSeen) EXPECT_EQ(run.ServerCount(kGoldIdx) - goldBefore, run.m_shownGold);
    }
}

// The server goes away mid-run: the battle plays on without an error box,
// the lost zone reports and the result are kept, the result's own box offers
// Retry, and once the server is back the run is granted once.
TEST(StageRuns, AServerKilledMidRunGrantsTheRunOnceWhenItIsBack) {
    struct Case {
        std::string stopAt;
        int resultSends;  // how often the result went out
    };
    for (const Case& c : {Case{kZone, 1}, Case{kResult, 2}}) {
        SCOPED_TRACE(c.stopAt);
        StageRun run({"a clear through an outage", {}, 0, false, false, c.stopAt});
        const int64_t goldBefore = run.ServerCount(kGoldIdx);
        ASSERT_TRUE(run.Play());
        ASSERT_TRUE(run.m_outageOver) << "the result's retry box never came";
        EXPECT_TRUE(run.m_resultSeen);
        const std::string lost = GamePopupManager::GetErrorText(-1);
        EXPECT_EQ(lost.find("(-1)"), std::string::npos) << "a lost request has a text of its own: " << lost;
        EXPECT_NE(std::find(run.m_retryBoxTexts.begin(), run.m_retryBoxTexts.end(), lost), run.m_retryBoxTexts.end());
        for (const std::string& text : run.m_retryBoxTexts) EXPECT_EQ(text.find("$strKey"), std::string::npos) << text;
        // Every attempt of the transport is a path; the ones after the outage are one send each.
        const Paths paths = run.RunPaths();
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(paths.back(), kResult);
        EXPECT_EQ(std::count(paths.begin(), paths.end(), kZone) > 5, c.stopAt == kZone);
        EXPECT_EQ(std::count(paths.begin(), paths.end(), kResult) > 1, c.resultSends > 1);
        EXPECT_EQ(run.Stored("$.stage.stageIdx"), 2);
        EXPECT_GT(run.m_shownGold, 0);
        EXPECT_EQ(run.ServerCount(kGoldIdx) - goldBefore, run.m_shownGold) << "granted once";
    }
}

TEST(StageRuns, ATrialsClearFromItsEnterPopupToTheLobby) {
    StageRun run({"a trials clear", {}, 0, false, false});
    run.OpenTrials();
    ASSERT_TRUE(run.Play());
    const std::string zone = "game/trials_main_stage/zone_clear";
    EXPECT_EQ(run.RunPaths(), (Paths{zone, zone, zone, "game/trials_main_stage/result"}));
    EXPECT_EQ(run.m_wayBack, GameToLobbyType::GTLT_FromTrialsMainGame);
    for (GAME_UI_ID id :
         {GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_CONDITION, GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_RESULT})
        EXPECT_TRUE(run.m_popupsSeen.count(PopupId(id))) << PopupId(id);
    EXPECT_EQ(run.m_sceneFrom, SceneFromSceneType::SFST_GameToLobby);
    EXPECT_EQ(run.f.Count("game/stage/zone_clear"), 0);
}

TEST(StageRuns, ALeagueRunToTheCraftsDeathAndTheLobby) {
    StageRun run({"a league run to death", {}, 1, false, false});
    run.OpenLeague();
    ASSERT_TRUE(run.Play());
    EXPECT_EQ(run.RunPaths(), (Paths{"game/champion_league/result"}));
    EXPECT_TRUE(run.m_resultSeen) << "popup 126";
    EXPECT_EQ(run.f.Count("game/champion_league/enter"), 1);
    for (GAME_UI_ID id :
         {GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_CONDITION, GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_START_SKILL})
        EXPECT_TRUE(run.m_popupsSeen.count(PopupId(id))) << PopupId(id);
    EXPECT_EQ(run.f.Count("game/stage/zone_clear"), 0);
    EXPECT_EQ(run.m_wayBack, GameToLobbyType::GTLT_FromChampionLeague);
    EXPECT_EQ(run.m_sceneFrom, SceneFromSceneType::SFST_GameToLobby);
}

}  // namespace
}  // namespace server_test
