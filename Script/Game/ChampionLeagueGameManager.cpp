/*
 * Runs the champion league battle: it builds the mode's play record and flow, feeds boss damage to
 * the record and refreshes the score display. It is also the world the flow calls into, for the
 * airship scenes, the popups and the sending of the result. The airship scenes and the condition
 * and start skill popups report back through a callback, which is called at once when the needed
 * scene object or popup is absent. The bonus and penalty skills come from the stage row in the
 * player's league info.
 */
#include "Script/Game/ChampionLeagueGameManager.h"

#include "Script/Common/UIScreenBlock.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Airship/AirshipChampion.h"
#include "Script/Game/BattleRootSupport.h"
#include "Script/Game/FSM/Game/FSMChampionLeagueGameManager.h"
#include "Script/Game/Info/ChampionLeagueGamePlayInfo.h"
#include "Script/Game/Stage/StageManager.h"
#include "Script/Game/UI/UIGameChampionLeagueCondition.h"
#include "Script/Game/UI/UIGameChampionLeagueResult.h"
#include "Script/Game/UI/UIGameChampionLeagueStartSkill.h"
#include "Script/Game/UI/UIGameManager.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkAnalytic.h"
#include "framework/ui/AnimationEvent.h"
#include "platform/Animation.h"
#include "platform/Engine.h"

namespace CommDefine = tamrelData::CommDefine;
using battleroot::AsList;
using battleroot::OpenPopup;
using battleroot::SkillEntries;
using battleroot::SkillEntry;
using tamrelData::rtDataEnum::TABLE;

namespace {

constexpr float kDisappearWaitSeconds = 2.0f;
constexpr float kAfterBossGaugeSeconds = 0.5f;
constexpr float kTakeOffMostSeconds = 2.0f;

// Null when the player info, its league info or the stage row is absent, so the skill getters need
// only one test.
const qlData::rtDataStageChampionLeague* LeagueStage() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const GDChampionLeagueInfo* league = player ? player->GetChampionLeagueInfo() : nullptr;
    return league ? league->m_dataStageChampionLeague : nullptr;
}

}  // namespace

void ChampionLeagueGameManager::CreateGameModeInit() {
    // Null when the scene's UI is of another type, so each use of this pointer tests it first.
    m_UIChampionLeagueGameManager = dynamic_cast<UIChampionLeagueGameManager*>(m_UIGameManager.Get());
    auto record = std::make_unique<ChampionLeagueGamePlayInfo>();
    // The typed pointer is taken before the move. m_GamePlayInfo owns the record, so the pointer
    // is good only while that member keeps it; the flow below is held the same way.
    m_ChampionLeagueGamePlayInfo = record.get();
    m_GamePlayInfo = std::move(record);
    auto flow = std::make_unique<FSMChampionLeagueGameManager>();
    m_FSMChampionLeagueGameManager = flow.get();
    m_FSMGameManager = std::move(flow);
    // Both hosts are this manager, seen through two interfaces. The record must already exist
    // here, because the flow is given its pointer.
    m_FSMChampionLeagueGameManager->Init(static_cast<IGameFlowHost*>(this), static_cast<ILeagueFlowHost*>(this),
                                         m_ChampionLeagueGamePlayInfo);
    // The qualified name calls StageGameManager's own GoToLobby without virtual dispatch, so an
    // override would not be reached from here.
    m_FSMChampionLeagueGameManager->SetEvent([this](bool pause) { OnPause(pause); },
                                             [this] { StageGameManager::GoToLobby(); });
    if (const qlData::rtDataSkill* penalty = GetLeaguePenaltySkill()) m_listDataSkillPanalty.push_back(penalty);
}

void ChampionLeagueGameManager::SetGameToLobby() {
    PlayerGameInfo::Instance()->SetGameToLobby(GameToLobbyType::GTLT_FromChampionLeague);
}

void ChampionLeagueGameManager::CollectPlayerSkill() {
    // Every league text row's skill, in table order, whatever the stage.
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* rows = method ? method->GetTable(TABLE::ChampionLeagueSkillPlayer) : nullptr;
    if (!rows) return;
    // Rows of another type and rows whose link gives no skill are passed over. Repeats are not
    // filtered: two text rows linking one skill add it twice.
    for (const auto& entry : *rows)
        if (const auto* text = dynamic_cast<const qlData::rtDataChampionLeagueSkillPlayer*>(entry.second))
            if (const qlData::rtDataSkillPlayer* row = text->linkSkillPlayer.GetData())
                m_listUsableSkillPlayerInStage.push_back(row);
}

void ChampionLeagueGameManager::OnUnitHit(Unit* unit, float damage) {
    GameManager::OnUnitHit(unit, damage);
    if (!unit || !m_ChampionLeagueGamePlayInfo) return;
    const UnitType type = unit->GetUnitType();
    // The unit type is tested first, so the monster type is asked only of monsters and bosses. A
    // UT_Monster whose monster type is MT_Boss counts as the boss too.
    if ((type == UnitType::UT_Monster || type == UnitType::UT_Boss) &&
        unit->GetMonsterType() == CommDefine::MonsterType::MT_Boss) {
        // The record takes the damage before the display is refreshed, so a score read from the
        // record includes this hit.
        m_ChampionLeagueGamePlayInfo->AddMonsterBossHit(damage);
        if (m_UIChampionLeagueGameManager) m_UIChampionLeagueGameManager->OnUpdateScoreCount();
    }
}

void ChampionLeagueGameManager::OnUnitDead(Unit* unit) {
    GameManager::OnUnitDead(unit);
    if (unit && unit->GetUnitType() == UnitType::UT_Monster && m_UIChampionLeagueGameManager)
        m_UIChampionLeagueGameManager->OnUpdateScoreCount();
}

void ChampionLeagueGameManager::OnStartPlayerAppear(Done done) {
    // Shown before the clip events are looked up, so the airship appears even where the scene has
    // none.
    if (eng::SceneObject* airship = m_objAirShip.Get()) airship->SetActive(true);
    AnimationEvent* events = m_aniEventAirShip.Get();
    if (!events) {
        // A scene without the airship's clips: the craft is simply there.
        if (done) done();
        return;
    }
    // The craft rides the airship between two clip events: attached at the first, let go at the
    // second. Only the second calls done, once the craft is detached.
    events->AddEventOnce("airship_arrive_start", AniCallback([this] {
                             if (AirshipChampion* airship = m_AirshipChampion.Get())
                                 airship->OnAttachPlayer(GetUnitPlayer());
                         }));
    events->AddEventOnce("airship_arrive", AniCallback([this, done] {
                             if (AirshipChampion* airship = m_AirshipChampion.Get()) airship->OnDetachPlayer();
                             if (done) done();
                         }));
}

eng::Routine ChampionLeagueGameManager::coStartPlayerDisappear(Done done) {
    co_await eng::WaitSeconds(kDisappearWaitSeconds);
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnHideBossGauge();
    co_await eng::WaitSeconds(kAfterBossGaugeSeconds);
    if (done) done();
}

// Needs the airship's events, its animator and the craft. If one is absent there is no take-off:
// the airship is hidden and done runs before this returns. Otherwise done is left to
// coWaitPlayerTakeOff.
void ChampionLeagueGameManager::OnStartFightAirShip(const Done& done) {
    AnimationEvent* events = m_aniEventAirShip.Get();
    eng::Animator* animator = m_aniAirShip.Get();
    UnitPlayer* player = GetUnitPlayer();
    if (!events || !animator || !player) {
        if (eng::SceneObject* airship = m_objAirShip.Get()) airship->SetActive(false);
        if (done) done();
        return;
    }
    // Paired with the Hide in coWaitPlayerTakeOff. A new way out between here and the start of
    // that routine would have to hide the block itself.
    if (UIScreenBlock* block = UIScreenBlock::Instance()) block->Show();
    player->OnAniPlayChampionClose();
    animator->SetTrigger("Close");
    // Hiding the airship hangs on its own clip event, which nothing waits for: done depends on the
    // craft's event or the time limit, so the airship may still be visible then.
    events->AddEventOnce("airship_takeoff", AniCallback([this] {
                             if (eng::SceneObject* airship = m_objAirShip.Get()) airship->SetActive(false);
                         }));
    StartRoutine(coWaitPlayerTakeOff(done));
}

// The callback is taken by value so that the coroutine keeps its own copy across the waits; a
// reference to the caller's could dangle after the first one.
eng::Routine ChampionLeagueGameManager::coWaitPlayerTakeOff(Done done) {
    // The craft's clip says when it has taken off (the event name is the clip's own); a
    // craft whose clip lacks the event goes on after the longest take-off, never stuck.
    auto tookOff = std::make_shared<bool>(false);
    // The event shares ownership of the flag, so it may still fire after the time limit has ended
    // this routine. With no craft the flag stays false and the full limit is waited.
    if (UnitPlayer* player = GetUnitPlayer())
        player->AddEventOnce("palyer_champion_takeoff", [tookOff] { *tookOff = true; });
    float waited = 0;
    // The limit counts summed frame times: at 0.5 seconds a frame the loop gives up after the
    // fourth. Frames with a delta of zero do not bring it nearer.
    while (!*tookOff && waited < kTakeOffMostSeconds) {
        co_await eng::NextFrame{};
        waited += eng::Time().deltaTime;
    }
    // Reached by the event and by the time limit alike, and before done, so the screen is already
    // released when the flow goes on.
    if (UIScreenBlock* block = UIScreenBlock::Instance()) block->Hide();
    if (done) done();
}

// ---- the league flow's world -------------------------------------------------------------

const qlData::rtDataSkill* ChampionLeagueGameManager::GetLeagueBonusSkill() const {
    const qlData::rtDataStageChampionLeague* stage = LeagueStage();
    return stage ? stage->linkBonusSkill.GetData() : nullptr;
}

const qlData::rtDataSkill* ChampionLeagueGameManager::GetLeaguePenaltySkill() const {
    const qlData::rtDataStageChampionLeague* stage = LeagueStage();
    return stage ? stage->linkPenaltySkill.GetData() : nullptr;
}

void ChampionLeagueGameManager::ReplayZone() { m_StageManager->OnStartReplayZone(); }

void ChampionLeagueGameManager::OpenLeagueCondition(Done close) {
    auto* popup = OpenPopup<UIGameChampionLeagueCondition>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_CONDITION);
    // A popup that did not open counts as closed at once.
    if (!popup) {
        if (close) close();
        return;
    }
    // Moved only here, since the branch above still needs the callback.
    popup->SetEvent(std::move(close));
    popup->SetInfo();
}

void ChampionLeagueGameManager::OpenLeagueStartSkill(int32_t count, std::function<void(const SkillRows&)> chosen,
                                                     Done close) {
    auto* popup = OpenPopup<UIGameChampionLeagueStartSkill>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_START_SKILL);
    // Without the popup only close runs: chosen is not called, so no skill is picked.
    if (!popup) {
        if (close) close();
        return;
    }
    popup->SetEvent(
        [this, chosen = std::move(chosen)](UIGameChampionLeagueStartSkill* self, const SkillRows& rows) {
            // The choice is handed over before the report, so the early return below cannot lose
            // it.
            if (chosen) chosen(rows);
            // The choice is reported only for a league that has its challenge record.
            const PlayerGameInfo* player = PlayerGameInfo::Instance();
            const GDChallengeInfoManager* challenges = player ? player->GetChallengeListInfo() : nullptr;
            WebNetworkAnalytic* analytic = WebNetworkAnalytic::Instance();
            if (!challenges || !analytic || !self) return;
            for (const auto& challenge : challenges->m_listEventInfo) {
                if (!challenge ||
                    challenge->m_eChallengeGameModeType != CommDefine::ChallengeGameModeType::CGT_ChampionLeague)
                    continue;
                analytic->sendAnalyticClientUpgradeSkill(
                    GameModeType::GM_ChampionLeague, 0, 0, m_GamePlayInfo->GetLevel(), 0, self->GetShuffleCount(),
                    {self->GetUsableSkillLevel().begin(), self->GetUsableSkillLevel().end()},
                    {rows.begin(), rows.end()}, challenge->m_nId);
                // One report per choice: later records of the same mode are passed over.
                break;
            }
        },
        std::move(close));
    // The popup gets pointers to this manager's record and skill list, so CollectPlayerSkill has
    // to fill the list beforehand; an empty one is passed as it stands.
    popup->SetInfo(GameModeType::GM_ChampionLeague, GetZoneIndex(), GetUnitPlayer(), m_GamePlayInfo.get(),
                   &m_listUsableSkillPlayerInStage, count);
}

int32_t ChampionLeagueGameManager::GetLeagueStartSkillCount() const {
    return QLDataManager::m_GameSetting.m_nGameChampionLeagueStartSkillCount;
}

void ChampionLeagueGameManager::UIChangeHPUpGauge() {
    if (m_UIChampionLeagueGameManager) m_UIChampionLeagueGameManager->OnChangeHPUpGauge();
}

void ChampionLeagueGameManager::OnPlayerSkillLevelUpEffect() {
    if (UnitPlayer* player = GetUnitPlayer()) player->OnShowSkillLevelUpEffect();
}

// Returns false without calling either callback when there is no network object, so the caller
// must handle that case itself. Both callbacks must be set: they are called untested when the
// answer comes, and an empty std::function throws. A failure reaches the flow as display text made
// from the error code, and the error's data is dropped.
bool ChampionLeagueGameManager::SendLeagueResult(const LeagueResultReport& r, std::function<void(const JsonPtr&)> reply,
                                                 std::function<void(const std::string&)> fail) {
    WebNetworkGame* net = WebNetworkGame::Instance();
    if (!net) return false;
    const std::vector<SkillEntry> skills = SkillEntries(GetUnitPlayer());
    return net->sendGameChampionLeagueResult(
        r.bossIdx, r.penaltyIdx, r.bonusIdx, r.bossDamage, r.normalKills, r.eliteKills, r.bossKills, r.survivedTime,
        AsList(skills), [reply](const JsonPtr& data) { reply(data); },
        [fail](int code, const JsonPtr&) { fail(GamePopupManager::GetErrorText(code)); });
}

void ChampionLeagueGameManager::OnShowGameChampionLeagueResult(const JsonPtr& reply) {
    // Missions are updated from the reply first, so they are current even if the result popup does
    // not open.
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->UpdateMissionInfo(reply);
    GDChampionLeagueResultInfo info;
    info.Decode(reply);
    if (m_UIChampionLeagueGameManager) m_UIChampionLeagueGameManager->OnShowLastBlack();
    auto* popup = OpenPopup<UIGameChampionLeagueResult>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_RESULT);
    if (!popup) return;
    // The popup's close leads back: the scene changes once that close has run.
    popup->SetEvent([this] { LeaveForLobby(false); });
    popup->SetInfo(info);
}
