// Whole stage runs in the real client against the local server, from the
// lobby's play to the lobby again: frames at a fixed step with the server's
// test clock moved by the same span (one clock for both sides), the stage's
// popups answered by tapping their buttons by name, and the run's requests
// compared as a table. A default error box fails the run at once, naming the
// request it followed and its code.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "Script/Common/Ads.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UIResultListItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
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
#include "Script/Game/UI/UIAlert.h"
#include "Script/Game/UI/UIGameChampionLeagueResult.h"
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
#include "framework/core/Security.h"
#include "platform/AdMediation.h"
#include "platform/Log.h"
#include "tests/support/ProtocolTestServer.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

namespace CD = tamrelData::CommDefine;
using Paths = std::vector<std::string>;

constexpr int32_t kStage = 4;  // the sample training stage: three zones, a bonus zone after the first
constexpr int kGoldIdx = 4, kRubyIdx = 2;
constexpr int kStarterWeapon = 101001, kHeadStartWeapon = 101008;
const std::string kZone = "game/stage/zone_clear", kRevive = "game/stage/rebirth", kResult = "game/stage/result",
                  kSurrender = "game/stage/surrender", kBonus2x = "game/stage/bonus_2x",
                  kReward2x = "game/stage/reward_2x", kShuffle = "game/shuffle";

// What the run does at the continue popup (116) and whether it leaves by the pause popup (117).
struct Plan {
    const char* name;
    std::vector<std::string> revives;  // the continue popup's button for each death in turn; "Exit" after them
    int deaths = 0;                    // deaths the run forces (early in a zone's play)
    bool surrender = false;            // taps "GoToLobby" in the pause popup once the first zone plays
    bool holdBoss = false;             // keeps the boss and the craft whole until the boss timer runs out
    bool doubleRewards = false;        // takes the item card doubled by an ad (114) and the gold doubled (118)
    bool headStart = false;            // flies the weapon whose skill opens a pick before zone 1 (112)
    bool certainDouble = false;        // the double level-up offered from zone 1 on, every time (113), and taken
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
    explicit StageRun(const Plan& plan)
        : f(plan.headStart ? HeadStartWeapon : std::function<void(Json&)>()), m_plan(plan) {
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
        // Every ad loads at once and rewards after a second of frames.
        eng::AdMediation::Install(std::make_shared<eng::LocalAdMediation>(eng::LocalAdMediation::Options{0.0f, 1.0f}));
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return Scene() == "Lobby"; }, 4000));
        // The three-zone training stage is the one in play; the trials and the league are open there too.
        f.server->server().database().Query("UPDATE accounts SET state = json_set(state, '$.stage.stageIdx', ?1)",
                                            {static_cast<int64_t>(kStage)});
        PlayerGameInfo* player = PlayerGameInfo::Instance();
        player->UpdateGameInfo(std::make_shared<Json>(Json{{"userGameStage", {{"stageIdx", kStage}}}}));
        // Chosen in the stage selector, as the lobby's play reads it.
        const auto* stage = dynamic_cast<const qlData::rtDataStage*>(
            QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::ModeStage, kStage));
        EXPECT_TRUE(stage);
        player->SetSelectedStageData(stage);
        player->OnChangeModeInfo(stage);
        EXPECT_TRUE(f.FinishArrival());
        if (plan.certainDouble) {
            // The sample rule starts after the training stage's last zone; here it offers from zone 1
            // with a chance of 100,000 in 100,000.
            m_doubleRule =
                const_cast<qlData::rtDataSkillDoubleLevelUp*>(dynamic_cast<const qlData::rtDataSkillDoubleLevelUp*>(
                    QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::SkillDoubleLevelUp, 1)));
            EXPECT_TRUE(m_doubleRule);
            if (m_doubleRule) {
                m_doubleRuleAsBuilt = {m_doubleRule->m_nStartZoneNumber, m_doubleRule->m_nBaseProbability,
                                       m_doubleRule->m_nMaxProbability};
                m_doubleRule->m_nStartZoneNumber = 1;
                m_doubleRule->m_nBaseProbability = m_doubleRule->m_nMaxProbability = 100000;
            }
        }
        GamePopupManager::Instance()->AllCloseOpenPopup();
        Frames(30);
    }

    // New accounts start with the head-start weapon equipped in place of the starter one.
    static void HeadStartWeapon(Json& config) {
        for (Json& item : config["starterItems"])
            if (item.value("idx", 0) == kStarterWeapon) item["idx"] = kHeadStartWeapon;
    }

    ~StageRun() {
        if (m_doubleRule)
            std::tie(m_doubleRule->m_nStartZoneNumber, m_doubleRule->m_nBaseProbability,
                     m_doubleRule->m_nMaxProbability) = m_doubleRuleAsBuilt;
        eng::Log::RemoveSink(m_sink);
        eng::AdMediation::Install(nullptr);
    }
    StageRun(const StageRun&) = delete;
    StageRun& operator=(const StageRun&) = delete;

    // The first trial, from its enter popup.
    void OpenTrials() {
        PlayerGameInfo::Instance()->UpdateGameInfo(std::make_shared<Json>(Json{{"userBM", {{"bmOpen", 12}}}}));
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
        PlayerGameInfo::Instance()->UpdateGameInfo(std::make_shared<Json>(Json{{"userBM", {{"bmOpen", 12}}}}));
        m_mode = {"ChampionLeagueGame", static_cast<int>(ChampionLeagueGameStateType::CLGST_Play),
                  "game/champion_league/", [] { EXPECT_TRUE(championleague::EnterChampionLeague()); }};
    }

    // Popup 123: once its cards are dealt, shuffles them once for free, then taps as many as it
    // asks for, then "Select".
    void PickLeagueStartSkills() {
        const int id = PopupId(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_START_SKILL);
        auto* popup = dynamic_cast<UIGameChampionLeagueStartSkill*>(GamePopupManager::Instance()->GetPopup(id));
        if (!popup || !popup->IsOpenDone() || m_startSkillFrames++ < 90) return;
        if (!m_leagueShuffled) {
            m_leagueShuffled = Tap(id, "ShuffleFree");
            EXPECT_TRUE(m_leagueShuffled) << "the free shuffle of the league's start skills";
            m_startSkillFrames = 0;
            return;
        }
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
        if (!open(GAME_UI_ID::UI_GAME_CONTINUE)) m_continueAnswered = false;
        if (!open(GAME_UI_ID::UI_GAME_SKILL_DOUBLE_LEVEL_UP)) m_doubleAnswered = false;
        if (open(GAME_UI_ID::UI_GAME_RESULT)) {
            if (!m_resultSeen) {
                const UnitPlayer* craft = root.GetUnitPlayer();
                m_craftAliveAtResult = craft && !craft->IsDead();
                m_boxUnderResult = popups->IsOpenedPopup(PopupId(UI_ID::UI_MESSAGEBOX));
            }
            m_resultSeen = true;
            const int id = PopupId(GAME_UI_ID::UI_GAME_RESULT);
            if (m_plan.doubleRewards && !m_goldDoubled) {
                m_goldDoubled = Tap(id, "DoubleGold");
                return;
            }
            // The doubling's ad and its request are over before the player leaves.
            if (m_plan.doubleRewards && (f.Count(kReward2x) == 0 || f.t->engine().webBackend().ActiveCount() > 0))
                return;
            m_shownGold = ShownGold(*static_cast<UIGameResult*>(popups->GetPopup(id)));
            Tap(id, "Lobby");
        } else if (open(GAME_UI_ID::UI_GAME_PAUSE)) {
            Tap(PopupId(GAME_UI_ID::UI_GAME_PAUSE), "GoToLobby");
        } else if (open(GAME_UI_ID::UI_GAME_CONTINUE)) {
            // One answer for each opening: the popup stays up while an ad plays or the revive is asked for.
            if (m_continueAnswered) return;
            if (m_revives < static_cast<int>(m_plan.revives.size())) {
                if (Tap(PopupId(GAME_UI_ID::UI_GAME_CONTINUE), m_plan.revives[static_cast<size_t>(m_revives)])) {
                    ++m_revives;
                    m_continueAnswered = true;
                }
            } else {
                Tap(PopupId(GAME_UI_ID::UI_GAME_CONTINUE), "Exit");
            }
        } else if (open(GAME_UI_ID::UI_GAME_SKILL_DOUBLE_LEVEL_UP)) {
            const int id = PopupId(GAME_UI_ID::UI_GAME_SKILL_DOUBLE_LEVEL_UP);
            if (!m_plan.certainDouble) {
                Tap(id, "Continue");
            } else if (!m_doubleAnswered && Tap(id, "DoubleUpgrade")) {
                m_doubleAnswered = true;  // the popup stays up while its ad plays
                ++m_doublesTaken;
            }
        } else if (open(GAME_UI_ID::UI_GAME_BONUS_ZONE)) {
            const int id = PopupId(GAME_UI_ID::UI_GAME_BONUS_ZONE);
            if (m_plan.doubleRewards) {
                // The cards are dealt one after another first.
                if (m_bonusFrames++ < 90) return;
                if (!m_bonusPicked)
                    m_bonusPicked = Tap(id, "CardItem");
                else if (!m_bonusDoubled)
                    m_bonusDoubled = Tap(id, "Ads");
            } else if (!Tap(id, "Claim")) {
                Tap(id, "CardGold");
            }
        } else if (open(GAME_UI_ID::UI_GAME_ZONE_CLEAR)) {
            TapCard(PopupId(GAME_UI_ID::UI_GAME_ZONE_CLEAR));
        } else if (open(GAME_UI_ID::UI_GAME_BONUS_SKILL_SELECT)) {
            TapCard(PopupId(GAME_UI_ID::UI_GAME_BONUS_SKILL_SELECT));
        } else if (open(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_RESULT)) {
            m_resultSeen = true;
            m_shownLeagueTotal =
                static_cast<int64_t>(static_cast<UIGameChampionLeagueResult*>(
                                         popups->GetPopup(PopupId(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_RESULT)))
                                         ->GetInfo()
                                         .m_ulTotalPoint);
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
            NoteModeSkills(root);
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

    // Whether the alerts showed, and the mode's skills reached their targets: the craft's ultimate
    // lock, a monster's buff.
    void NoteModeSkills(StageGameManager& root) {
        for (const UICautionIcon* icon : f.t->engine().FindObjectsOfType<UICautionIcon>())
            if (icon->GetTimeLeft() > 0) m_cautionSeen = true;
        for (const UIRedLine* line : f.t->engine().FindObjectsOfType<UIRedLine>())
            if (line->GetTimeLeft() > 0) m_redLineSeen = true;
        if (const UnitPlayer* craft = root.GetUnitPlayer(); craft && craft->GetSkill(CD::SkillType::ST_UltimateLock))
            m_craftSkillSeen = true;
        const UnitManager* units = root.GetUnitManager();
        if (const Unit::UnitList* monsters = units ? units->GetEnemyListByUnitType(UnitType::UT_Player) : nullptr)
            for (const Unit* unit : *monsters)
                if (unit->GetSkill(CD::SkillType::ST_UseBuff)) m_monsterSkillSeen = true;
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

    // The gold the result popup's gold slot shows (the doubling added).
    static int64_t ShownGold(const UIGameResult& popup) {
        int64_t gold = 0;
        for (const UIResultListItem* slot : popup.GetShownSlots())
            if (slot->GetDataItem() && slot->GetDataItem()->Index == kGoldIdx) gold += slot->GetItemCount();
        return gold;
    }

    // Plays from the lobby's play until the lobby again (false on an error box or when it does not end).
    bool Play(int maxFrames = 40000) {
        auto* lobby = f.t->engine().FindObjectOfType<LobbyManager>();
        if (!lobby && !m_mode.start) return false;
        m_before = f.web->paths.size();
        for (int idx : {kGoldIdx, kRubyIdx, 1, 2001}) m_itemsBefore[idx] = ServerCount(idx);
        if (m_mode.start)
            m_mode.start();
        else
            lobby->OnStageGameStart();
        for (int i = 0; i < maxFrames && Scene() != m_mode.scene; ++i) Frame();
        auto* root = f.t->engine().FindObjectOfType<StageGameManager>();
        if (!root) {
            ADD_FAILURE() << "the battle did not start: " << Where(nullptr);
            return false;
        }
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
        ADD_FAILURE() << "the run did not end: " << Where(root);
        return false;
    }

    // Where a run stands: the scene, the battle's state, the popups open and the requests sent.
    std::string Where(StageGameManager* root) {
        std::string out = "scene " + Scene();
        if (root && root->GetFSMGameManager())
            out += ", state " + std::to_string(root->GetFSMGameManager()->GetActiveStateType());
        out += ", popups";
        for (UIPopup* shown : GamePopupManager::Instance()->GetOpenedPopup())
            if (shown) out += " " + std::to_string(shown->GetPopupID());
        out += Ads::Instance() && Ads::Instance()->IsShowAds() ? ", an ad showing" : "";
        out += ", requests in flight " + std::to_string(f.t->engine().webBackend().ActiveCount()) + ", sent:";
        for (size_t i = m_before; i < f.web->paths.size(); ++i) out += " " + f.web->paths[i];
        return out + "; " + m_lastRefusal;
    }

    // The battle's requests of the run with their bodies as the server read them, in order (the
    // entry and the lobby's own fetches left out).
    std::vector<std::pair<std::string, Json>> RunRequests() const {
        const std::string key = TestServer::RequestKey();
        std::vector<std::pair<std::string, Json>> out;
        for (size_t i = m_before; i < f.web->paths.size(); ++i) {
            const std::string& path = f.web->paths[i];
            if ((path.rfind(m_mode.requests, 0) != 0 || path == m_mode.requests + "enter") && path != kShuffle)
                continue;
            out.emplace_back(
                path, Json::parse(Security::AESDecrypt256(f.web->data[i], key, key.substr(0, 16)), nullptr, false));
        }
        return out;
    }
    Paths RunPaths() const {
        Paths out;
        for (const auto& [path, body] : RunRequests()) out.push_back(path);
        return out;
    }
    std::vector<Json> Bodies(const std::string& path) const {
        std::vector<Json> out;
        for (const auto& [p, body] : RunRequests())
            if (p == path) out.push_back(body);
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
    int m_startSkillFrames = 0, m_bonusFrames = 0, m_doublesTaken = 0;
    bool m_startSkillsPicked = false;
    int m_sink = 0;
    std::string m_lastDefaultError = "no request named", m_lastRefusal = "no refusal logged";
    size_t m_before = 0, m_seenEvents = 0;
    double m_clockRemainder = 0;
    int m_revives = 0, m_forcedDeaths = 0, m_playFrames = 0;
    bool m_outageBegun = false, m_outageOver = false;
    int64_t m_clockBehindMs = 0;
    std::vector<std::string> m_retryBoxTexts;  // of the result's retry box (an outage plan)
    bool m_boxUnderResult = false;             // a message box still open when the result came
    bool m_paused = false, m_resultSeen = false, m_loadingSeen = false, m_continueAnswered = false;
    bool m_craftSkillSeen = false, m_monsterSkillSeen = false, m_cautionSeen = false, m_redLineSeen = false;
    bool m_leagueShuffled = false, m_doubleAnswered = false, m_bonusPicked = false, m_bonusDoubled = false,
         m_goldDoubled = false, m_craftAliveAtResult = false;
    qlData::rtDataSkillDoubleLevelUp* m_doubleRule = nullptr;   // the loaded rule, patched for this run
    std::tuple<int32_t, int32_t, int32_t> m_doubleRuleAsBuilt;  // its start zone, base and top chance as built
    std::map<int, int64_t> m_itemsBefore;  // the account's counts of the items a run may pay, at its start
    int64_t m_shownGold = -1, m_shownLeagueTotal = -1;
    GameToLobbyType m_wayBack = GameToLobbyType::GTLT_None;
    SceneFromSceneType m_sceneFrom = SceneFromSceneType::SFST_TitleToLobby;
};

// Each body's member, in the order sent.
std::vector<Json> Members(const std::vector<Json>& bodies, const char* key) {
    std::vector<Json> out;
    for (const Json& body : bodies) out.push_back(body.is_object() && body.contains(key) ? body[key] : Json());
    return out;
}
std::vector<Json> Ints(std::initializer_list<int64_t> values) { return {values.begin(), values.end()}; }

TEST(StageRuns, TheStageEndingsFromPlayToTheLobby) {
    struct Case {
        Plan plan;
        Paths expected;  // the battle's requests in order
        std::function<void(StageRun&)> check;
    };
    const Case cases[] = {
        // The item card doubled in the bonus zone after zone 1, the gold doubled in the result popup.
        {{"a clear", {}, 0, false, false, true, true},
         {kZone, kBonus2x, kZone, kZone, kResult, kReward2x},
         [](StageRun& run) {
             const auto zones = run.Bodies(kZone);
             EXPECT_EQ(Members(zones, "zoneNum"), Ints({1, 2, 3}));
             EXPECT_EQ(Members(zones, "zoneType"), Ints({0, 0, 1})) << "the third zone is the boss's";
             EXPECT_EQ(Members(zones, "zoneResultType"), Ints({1, 1, 1}));
             const Json result = run.Bodies(kResult).at(0);
             EXPECT_EQ(result.value("gameResult", 0), 1);
             EXPECT_EQ(result.value("zoneNum", 0), 3);
             ASSERT_TRUE(result.contains("arrBonusItem") && result["arrBonusItem"].is_array());
             ASSERT_EQ(result["arrBonusItem"].size(), 1u) << "the doubled item card";
             const Json& item = result["arrBonusItem"][0];
             EXPECT_EQ(run.ServerCount(item.value("itemIndex", 0)) - run.m_itemsBefore[item.value("itemIndex", 0)],
                       item.value("itemCount", 0))
                 << "the bonus item is granted";
             EXPECT_EQ(run.Bodies(kReward2x).at(0).value("goldCount", -1), result.value("goldCount", -2));
             EXPECT_GT(result.value("goldCount", 0), 0);
             EXPECT_EQ(run.Stored("$.stage.lastClear"), 1) << "the last stage cleared (stored as 1)";
             EXPECT_EQ(run.Stored("$.stage.zoneCount"), 3);
             EXPECT_TRUE(run.m_cautionSeen) << "zone 1's caution spawn enters over an edge";
             EXPECT_TRUE(run.m_redLineSeen);
             for (GAME_UI_ID id : {GAME_UI_ID::UI_GAME_BONUS_SKILL_SELECT, GAME_UI_ID::UI_GAME_ZONE_CLEAR,
                                   GAME_UI_ID::UI_GAME_BONUS_ZONE})
                 EXPECT_TRUE(run.m_popupsSeen.count(PopupId(id))) << PopupId(id);
         }},
        {{"a clear taking the double level-up", {}, 0, false, false, false, false, true},
         {kZone, kZone, kZone, kResult},
         [](StageRun& run) {
             EXPECT_GT(run.m_doublesTaken, 0);
             // Zone 1's kills cross four levels: one pick per level, and its last pick taken twice.
             const Json first = run.Bodies(kZone).at(0);
             EXPECT_EQ(first.value("inGameLevel", 0), 5) << "the gauge from level 1 to 5";
             int64_t upgrades = 0;
             for (const Json& skill : first.value("arrActiveSkill", Json::array()))
                 upgrades += skill.value("upgrade_count", 0);
             EXPECT_EQ(upgrades, first.value("inGameLevel", 0) - 1 + 1);
         }},
        {{"a death, a ruby revive, then the clear", {"Ruby"}, 1, false, false},
         {kZone, kRevive, kZone, kZone, kZone, kResult},
         [](StageRun& run) {
             const auto zones = run.Bodies(kZone);
             EXPECT_EQ(Members(zones, "zoneNum"), Ints({1, 1, 2, 3})) << "the revived zone is reported again";
             EXPECT_EQ(Members(zones, "zoneResultType"), Ints({2, 1, 1, 1}));
             const Json revive = run.Bodies(kRevive).at(0);
             EXPECT_EQ(revive.value("pay", 0), 3);
             EXPECT_EQ(revive.value("zoneNum", 0), 1);
             EXPECT_EQ(run.ServerCount(kRubyIdx) - run.m_itemsBefore[kRubyIdx], -30) << "the revive's price";
             EXPECT_EQ(run.Stored("$.stage.rebirthState"), 1 << 3);
             EXPECT_EQ(run.Bodies(kResult).at(0).value("gameResult", 0), 1);
         }},
        // The revive declined: the failed zone is reported before the result.
        {{"a death with the revive declined", {}, 1, false, false},
         {kZone, kResult},
         [](StageRun& run) {
             EXPECT_EQ(Members(run.Bodies(kZone), "zoneResultType"), Ints({2}));
             EXPECT_EQ(run.Bodies(kResult).at(0).value("gameResult", 0), 2);
         }},
        // Three deaths in zone 1, the first two revived: with no revive left the result goes
        // first, then the failed zone.
        {{"a death after both revives", {"Ads", "Ruby"}, 3, false, false},
         {kZone, kRevive, kZone, kRevive, kResult, kZone},
         [](StageRun& run) {
             EXPECT_EQ(Members(run.Bodies(kRevive), "pay"), Ints({1, 3})) << "the ad, then the rubies";
             EXPECT_EQ(Members(run.Bodies(kZone), "zoneResultType"), Ints({2, 2, 2}));
             EXPECT_EQ(Members(run.Bodies(kZone), "zoneNum"), Ints({1, 1, 1}));
             EXPECT_EQ(run.Bodies(kResult).at(0).value("zoneNum", 0), 1);
             EXPECT_EQ(run.Stored("$.stage.rebirthState"), 10);
             EXPECT_EQ(run.Bodies(kResult).at(0).value("gameResult", 0), 2);
         }},
        // The boss timer ends the boss zone with the craft alive: the result, then the failed zone.
        {{"the boss timer runs out", {}, 0, false, true},
         {kZone, kZone, kResult, kZone},
         [](StageRun& run) {
             EXPECT_TRUE(run.m_craftAliveAtResult);
             EXPECT_EQ(Members(run.Bodies(kZone), "zoneNum"), Ints({1, 2, 3}));
             EXPECT_EQ(Members(run.Bodies(kZone), "zoneResultType"), Ints({1, 1, 2}));
             const Json result = run.Bodies(kResult).at(0);
             EXPECT_EQ(result.value("gameResult", 0), 2);
             EXPECT_EQ(result.value("zoneNum", 0), 3);
         }},
        {{"the surrender from the pause popup", {}, 0, true, false},
         {kSurrender},
         [](StageRun& run) {
             EXPECT_EQ(run.Bodies(kSurrender).at(0).value("gameResult", 0), 3);
             EXPECT_TRUE(run.m_popupsSeen.count(PopupId(GAME_UI_ID::UI_GAME_PAUSE)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan.name);
        StageRun run(c.plan);
        const int64_t goldBefore = run.ServerCount(kGoldIdx);
        ASSERT_TRUE(run.Play());
        EXPECT_EQ(run.RunPaths(), c.expected);
        EXPECT_EQ(run.m_wayBack, GameToLobbyType::GTLT_FromStageGame);
        EXPECT_EQ(run.m_sceneFrom, SceneFromSceneType::SFST_GameToLobby);
        const bool result = std::find(c.expected.begin(), c.expected.end(), kResult) != c.expected.end();
        EXPECT_EQ(run.m_resultSeen, result);
        EXPECT_EQ(run.Stored("$.stage.stageIdx"), kStage);
        // The gold popup 118 showed is what the server granted.
        if (result) EXPECT_EQ(run.ServerCount(kGoldIdx) - goldBefore, run.m_shownGold);
        c.check(run);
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
        StageRun run({"a clear through an outage", {}, 0, false, false, false, false, false, c.stopAt});
        const int64_t goldBefore = run.ServerCount(kGoldIdx);
        ASSERT_TRUE(run.Play());
        ASSERT_TRUE(run.m_outageOver) << "the result's retry box never came";
        EXPECT_TRUE(run.m_resultSeen);
        EXPECT_FALSE(run.m_boxUnderResult) << "Retry closes the retry box";
        const std::string lost = GamePopupManager::GetErrorText(-1);
        EXPECT_EQ(lost.find("(-1)"), std::string::npos) << "a lost request has a text of its own: " << lost;
        EXPECT_NE(std::find(run.m_retryBoxTexts.begin(), run.m_retryBoxTexts.end(), lost), run.m_retryBoxTexts.end());
        for (const std::string& text : run.m_retryBoxTexts) EXPECT_EQ(text.find("$strKey"), std::string::npos) << text;
        // Every attempt of the transport is a path; the ones after the outage are one send each.
        const Paths paths = run.RunPaths();
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(paths.back(), kResult);
        const long zones = 3;  // the training stage's
        EXPECT_EQ(std::count(paths.begin(), paths.end(), kZone) > zones, c.stopAt == kZone);
        EXPECT_EQ(std::count(paths.begin(), paths.end(), kResult) > 1, c.resultSends > 1);
        EXPECT_EQ(run.Stored("$.stage.stageIdx"), kStage);
        EXPECT_GT(run.m_shownGold, 0);
        EXPECT_EQ(run.ServerCount(kGoldIdx) - goldBefore, run.m_shownGold) << "granted once";
    }
}

TEST(StageRuns, ATrialsClearFromItsEnterPopupToTheLobby) {
    StageRun run({"a trials clear", {}, 0, false, false});
    run.OpenTrials();
    ASSERT_TRUE(run.Play());
    const std::string zone = "game/trials_main_stage/zone_clear", result = "game/trials_main_stage/result";
    EXPECT_EQ(run.RunPaths(), (Paths{zone, zone, zone, result}));
    EXPECT_EQ(Members(run.Bodies(zone), "gold"), Ints({0, 0, 0})) << "a trial pays no gold by the zone";
    EXPECT_EQ(Members(run.Bodies(zone), "zoneNum"), Ints({1, 2, 3}));
    const Json end = run.Bodies(result).at(0);
    EXPECT_EQ(end.value("trialsMainStageIdx", 0), 1);
    EXPECT_EQ(end.value("gameResult", 0), 1);
    EXPECT_EQ(run.m_wayBack, GameToLobbyType::GTLT_FromTrialsMainGame);
    // The trial's two skills: one on the craft (its ultimate locked), one on the monsters.
    EXPECT_TRUE(run.m_craftSkillSeen);
    EXPECT_TRUE(run.m_monsterSkillSeen);
    for (GAME_UI_ID id :
         {GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_CONDITION, GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_RESULT})
        EXPECT_TRUE(run.m_popupsSeen.count(PopupId(id))) << PopupId(id);
    EXPECT_EQ(run.m_sceneFrom, SceneFromSceneType::SFST_GameToLobby);
    EXPECT_EQ(run.f.Count(kZone), 0);
}

TEST(StageRuns, ALeagueRunToTheCraftsDeathAndTheLobby) {
    StageRun run({"a league run to death", {}, 1, false, false});
    run.OpenLeague();
    ASSERT_TRUE(run.Play());
    const std::string result = "game/champion_league/result";
    EXPECT_EQ(run.RunPaths(), (Paths{kShuffle, result}));
    EXPECT_EQ(run.Bodies(kShuffle).at(0).value("useContent", 0), 3) << "the league's start skills";
    // The result names the league row's skills crossed: its bonus skill as the penalty and back.
    const auto* league = dynamic_cast<const qlData::rtDataStageChampionLeague*>(
        QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::ModeStageChampionLeague, 201));
    ASSERT_TRUE(league && league->linkBonusSkill.m_linkData && league->linkPenaltySkill.m_linkData);
    const Json end = run.Bodies(result).at(0);
    EXPECT_EQ(end.value("penaltyIdx", 0), league->linkBonusSkill.m_linkData->Index);
    EXPECT_EQ(end.value("bonusIdx", 0), league->linkPenaltySkill.m_linkData->Index);
    EXPECT_TRUE(run.m_resultSeen) << "popup 126";
    // The score popup 126 counted up is the one the server keeps for the turn.
    auto best = run.f.server->server().database().QueryOne(
        "SELECT s.best_score FROM league_scores s JOIN accounts a ON a.id = s.account_id WHERE a.login_id = ?1",
        {run.f.identity->m_userId});
    ASSERT_TRUE(best);
    EXPECT_EQ(best->Int(0), run.m_shownLeagueTotal);
    EXPECT_GT(run.m_shownLeagueTotal, 0);
    EXPECT_EQ(run.f.Count("game/champion_league/enter"), 1);
    for (GAME_UI_ID id :
         {GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_CONDITION, GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_START_SKILL})
        EXPECT_TRUE(run.m_popupsSeen.count(PopupId(id))) << PopupId(id);
    EXPECT_EQ(run.f.Count(kZone), 0);
    EXPECT_EQ(run.m_wayBack, GameToLobbyType::GTLT_FromChampionLeague);
    EXPECT_EQ(run.m_sceneFrom, SceneFromSceneType::SFST_GameToLobby);
}

}  // namespace
}  // namespace server_test
