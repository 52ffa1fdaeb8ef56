/*
 * Wires a battle together in Awake, starts its state machine in Start and then mostly reacts:
 * units, the zone runner and popups call back through lambdas and an adapter set up here. A unit's
 * death or a pickup first changes the run record, then the UI and, for the player or a boss, the
 * state machine. The longer sequences are coroutines or animation events that report their end
 * through a Done callback, so the flow goes on only once that callback runs. Scene references, the
 * craft and the machine are looked up again at each use and tested for null, and the steps that
 * lack one are skipped.
 */
#include "Script/Game/GameManager.h"

#include <cmath>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/Option.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/Airship/AirshipStage.h"
#include "Script/Game/Background/StageBackground.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/FSM/Game/FSMGameManager.h"
#include "Script/Game/Info/GamePlayInfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Skill/SkillMarkers.h"
#include "Script/Game/Stage/StageManager.h"
#include "Script/Game/UI/UIGameManager.h"
#include "Script/Game/Unit/UnitGameItem.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/core/PoolManagers.h"
#include "framework/ui/AudioManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ReplayJournal.h"

namespace CommDefine = tamrelData::CommDefine;
using tamrelData::rtDataEnum::TABLE;

namespace {

// Height at which the entry flight ends; the craft always enters at x 0.
constexpr float kAppearY = -3.0f;
constexpr float kFlightSeconds = 1.0f;
constexpr float kAfterAppearSeconds = 0.5f;
constexpr float kBeforeDisappearSeconds = 0.5f;
constexpr float kAboveScreen = 2.0f;
// Added to the camera's lower edge, taken as minus its half height, to get the landing height.
constexpr float kLandingAboveBottom = 1.25f;
// Wait after each single heal, the last one included.
constexpr float kHealBeatSeconds = 0.2f;

// The zone runner's view of the game flow: a spawned boss starts its battle.
class StageFlowAdapter : public IStageGameFlow {
public:
    // Keeps a plain reference, which works because the GameManager passed in also owns the adapter
    // through m_StageFlow.
    explicit StageFlowAdapter(GameManager& root) : m_root(root) {}
    void OnBossBattleStart(UnitMonster* boss) override { m_root.OnBossBattleStart(boss); }

private:
    GameManager& m_root;
};

}  // namespace

// Constructor and destructor are defined here rather than in the header because the unique_ptr
// members hold types the header only forward declares, and destroying them needs the full types.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// Writes two notes, the run record first and the units second, and does nothing unless the journal
// is active. The scene name is noted even when there is no run record.
void GameManager::OnDestroy() {
    if (!eng::ReplayJournal::Active()) return;
    // Turns a value into whole hundredths, so 1.5 is written as 150 and the text holds no decimal
    // point.
    auto rounded = [](double v) { return std::to_string(std::llround(v * 100)); };
    std::string run = "run " + eng::Engine::Get().ActiveSceneName();
    if (const GamePlayInfo* info = GetGamePlayInfo()) {
        run += " zone " + std::to_string(info->GetZoneIndex()) + " level " + std::to_string(info->GetLevel()) +
               " exp " + std::to_string(info->GetExp()) + " gold " + std::to_string(info->GetGoldCount()) + " kills";
        // One "type:count" pair per monster type in the map, with the type written as its enum
        // number.
        for (const auto& [type, count] : info->GetMonsterKillCountMap())
            run += " " + std::to_string(static_cast<int>(type)) + ":" + std::to_string(count);
    }
    eng::ReplayJournal::Note(run);
    std::string units = "units";
    if (const UnitPlayer* craft = GetUnitPlayer()) {
        const eng::Vector3 at = craft->GetPosition();
        units += " craft " + rounded(craft->GetHp()) + " at " + rounded(at.x) + "," + rounded(at.y);
    }
    // Asks for the enemies of the player's side, which gives the monsters; without a unit manager
    // the note ends after the craft.
    if (const Unit::UnitList* monsters =
            m_UnitManager ? m_UnitManager->GetEnemyListByUnitType(UnitType::UT_Player) : nullptr)
        for (const Unit* m : *monsters)
            if (m)
                units +=
                    " " + rounded(m->GetHp()) + "@" + rounded(m->GetPosition().x) + "," + rounded(m->GetPosition().y);
    eng::ReplayJournal::Note(units);
}

// The product is formed in double, so a large exp times expPer can't overflow an integer. With exp
// 7 and expPer 10000 the bonus is 0.7, the sum 7.7 and the result 7; an expPer of 0 returns exp
// unchanged.
int32_t GameManager::KillExp(int32_t exp, int32_t expPer) {
    return static_cast<int32_t>(std::trunc(exp + exp * static_cast<double>(expPer) * 0.00001));
}

// With value1 25000 and amount 10 the share is 2.5, returned as 2. The amount passes through
// double, so it is exact only up to 2^53.
int64_t GameManager::Share(int64_t amount, int32_t value1) {
    return static_cast<int64_t>(std::trunc(value1 * 0.00001 * static_cast<double>(amount)));
}

// Null until Awake has made the unit manager, and whenever that manager has no craft, so callers
// test the result.
UnitPlayer* GameManager::GetUnitPlayer() const { return m_UnitManager ? m_UnitManager->GetUnitPlayer() : nullptr; }

// The order matters: the camera is set up before anything receives it, the unit manager exists
// before the bullets and the zone runner take its raw pointer, and the mode's own setup runs once
// both managers are in place.
void GameManager::Awake() {
    GameCameraControl* camera = m_CameraControl.Get();
    if (camera) camera->Init();
    if (GamePopupManager* popups = GamePopupManager::Instance())
        popups->SetEvent([this](UIPopup* p) { OnPopupOpen(p); }, [this](UIPopup* p) { OnPopupClose(p); });
    // The airship stays hidden until a landing routine switches it on.
    if (eng::SceneObject* airship = m_objAirShip.Get()) airship->SetActive(false);

    m_UnitManager = std::make_unique<UnitManager>(m_tranPlayer, m_tranMonster, GetGameModeType());
    // The unit manager reports back through these four callbacks. They go through member
    // functions, so a mode that overrides OnUseUltimate, OnUnitHit or OnUnitDead gets its own
    // version called.
    m_UnitManager->SetEvent([this](Unit* u, bool on) { OnUseUltimate(u, on); },
                            [this] {
                                if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnUpdateUltimate();
                            },
                            [this](Unit* u, float damage) { OnUnitHit(u, damage); },
                            [this](Unit* u) { OnUnitDead(u); });
    m_UnitManager->SetInfo(camera, m_StageBackground.Get());
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (StageBackground* background = m_StageBackground.Get(); background && player)
        background->SetInfoForInGame(camera, player->GetModeData(), false);
    if (BulletManager* bullets = BulletManager::Instance()) bullets->Init(camera, m_UnitManager.get());
    CreateStageManager();
    CreateGameModeInit();
    // With a camera half height of 5 the landing point is y = 1.25 - 5 = -3.75; without a camera
    // it is 1.25. It is computed once, so a later change of the camera's size does not move it.
    m_vLandingPosition = {0, kLandingAboveBottom - (camera ? camera->GetCameraHalfHeight() : 0), 0};
    if (eng::SceneObject* airship = m_objAirShip.Get()) airship->transform()->SetPosition(m_vLandingPosition);
    CollectPlayerSkill();
}

// Needs m_UnitManager to exist, since the zone runner receives its raw pointer. The flow adapter
// is made first and stays owned here; the zone runner only gets a pointer to it.
void GameManager::CreateStageManager() {
    m_StageFlow = std::make_unique<StageFlowAdapter>(*this);
    m_StageManager =
        std::make_unique<StageManager>(this, m_UIGameManager.Get(), m_UnitManager.get(), m_CameraControl.Get());
    m_StageManager->SetGameFlow(m_StageFlow.get());
    m_StageManager->SetEvent([this](AlertType type, const eng::Vector3& position, const eng::Vector3& direction) {
        if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnShowAlert(type, position, direction);
    });
}

// Lists the player skills open in this stage: at stage 3, level 1 rows with an open stage of 3 or
// less. Without mode data the stage counts as 0. The list holds pointers into the data table and
// is only appended to, so a second call would add every row again.
void GameManager::CollectPlayerSkill() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const qlData::rtDataMode* mode = player ? player->GetModeData() : nullptr;
    const int32_t stageNumber = mode ? mode->m_nStageNum : 0;
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* rows = method ? method->GetTable(TABLE::SkillPlayer) : nullptr;
    if (!rows) return;
    for (const auto& entry : *rows) {
        // The table stores rows by a base type; entries that are not player skill rows give null
        // and are passed over.
        const auto* row = dynamic_cast<const qlData::rtDataSkillPlayer*>(entry.second);
        if (row && row->m_nLevel == 1 && row->m_nOpenStage <= stageNumber)
            m_listUsableSkillPlayerInStage.push_back(row);
    }
}

// The UI gets the run record and the camera before the machine enters its ready state, so whatever
// that state shows finds them set.
void GameManager::Start() {
    if (UIGameManager* ui = m_UIGameManager.Get())
        ui->SetInfo(m_GamePlayInfo.get(), m_CameraControl ? m_CameraControl->GetCamera() : nullptr);
    if (m_FSMGameManager) m_FSMGameManager->OnChangeStateReady();
}

void GameManager::Update() {
    if (m_FSMGameManager) m_FSMGameManager->OnUpdate();
}

// Only the player's ultimate plays the UI animation; other units' reports are dropped.
void GameManager::OnUseUltimate(Unit* unit, bool on) {
    if (unit && unit->GetUnitType() == UnitType::UT_Player)
        if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnUseUltimateAni(on);
}

// Only hits on the player or a boss reach the UI. An ordinary monster's hit changes nothing here.
void GameManager::OnUnitHit(Unit* unit, float) {
    UIGameManager* ui = m_UIGameManager.Get();
    if (!unit || !ui) return;
    if (unit->GetUnitType() == UnitType::UT_Player)
        ui->OnPlayerHit();
    else if (unit->GetUnitType() == UnitType::UT_Boss)
        ui->OnBossHit(unit);
}

// Branches on the unit type. A player's death ends the game, a monster's or boss's pays experience
// and counts the kill, and an item's "death" is its pickup.
void GameManager::OnUnitDead(Unit* unit) {
    if (!unit) return;
    UIGameManager* ui = m_UIGameManager.Get();
    switch (unit->GetUnitType()) {
        case UnitType::UT_Player:
            if (m_FSMGameManager) m_FSMGameManager->OnChangeStateGameOver();
            break;
        case UnitType::UT_Monster:
        case UnitType::UT_Boss: {
            // This rank, not the unit type above, decides what is counted and whether the boss
            // steps below run.
            const CommDefine::MonsterType rank = unit->GetMonsterType();
            UnitPlayer* player = GetUnitPlayer();
            if (player) player->OnAddUltimate(rank);
            const int32_t exp = unit->GetExp();
            // Without a craft the bonus is 0, so the kill still pays its plain experience.
            const int32_t expPer = player ? player->GetTotalAbilityInfo().ExpPer() : 0;
            // The record is updated before the UI is told to refresh, so the counter shows the new
            // total.
            if (m_GamePlayInfo) {
                m_GamePlayInfo->AddGetExp(KillExp(exp, expPer));
                m_GamePlayInfo->AddMonsterKillCount(rank);
            }
            if (ui) ui->OnUpdateExpCount();
            if (rank == CommDefine::MonsterType::MT_Boss) {
                // The extra boss experience is a share of the base exp, not of the amount already
                // raised by expPer: with exp 200 and a value of 50000 it adds 100 on top of the
                // kill's own experience.
                if (Skill* bonus = player ? player->GetSkill(CommDefine::SkillType::ST_BossKillSkillExpGain) : nullptr)
                    if (const SkillItemValue* v = bonus->GetSkillItemValue(); v && m_GamePlayInfo)
                        m_GamePlayInfo->AddGetExp(static_cast<int32_t>(Share(exp, v->m_nValue1)));
                // Comes last, so the boss's experience and kill are in the record before the state
                // changes.
                if (m_FSMGameManager) m_FSMGameManager->OnChangeStateBossDead();
            }
            break;
        }
        case UnitType::UT_GameItem: {
            // The cast is unchecked and relies on units of type UT_GameItem being UnitGameItem
            // objects.
            auto* item = static_cast<UnitGameItem*>(unit);
            OnUseGameItem(item->GetData(), item->GetItemCount());
            break;
        }
        default: break;
    }
}

// The count is the amount itself: a pickup of 30 experience adds 30, without the expPer bonus that
// kills get. Other item types have no effect here.
void GameManager::OnUseGameItem(const qlData::rtDataGameItem* row, int32_t count) {
    if (!row || !m_GamePlayInfo) return;
    UIGameManager* ui = m_UIGameManager.Get();
    switch (row->m_eGameItemType) {
        case CommDefine::GameItemType::GIT_Exp:
            m_GamePlayInfo->AddGetExp(count);
            if (ui) ui->OnUpdateExpCount();
            break;
        case CommDefine::GameItemType::GIT_Gold:
            if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_getGold");
            m_GamePlayInfo->AddGoldCount(count);
            if (ui) ui->OnUpdateGoldCount();
            break;
        default: break;
    }
}

// The same flag goes to the machine, units, background and bullets, so they stop and resume
// together.
void GameManager::OnPause(bool pause) {
    if (m_FSMGameManager) m_FSMGameManager->OnPause(pause);
    if (m_UnitManager) m_UnitManager->OnPause(pause);
    if (StageBackground* background = m_StageBackground.Get()) background->OnPause(pause);
    if (BulletManager* bullets = BulletManager::Instance()) bullets->OnPause(pause);
}

void GameManager::GoToLobby() { LeaveForLobby(true); }

// The way back and the scene origin are recorded before the load is requested, and the load comes
// last because everything before it still uses this scene's objects.
void GameManager::LeaveForLobby(bool atOnce) {
    SetGameToLobby();
    PlayerGameInfo::Instance()->SetSceneFromScene(SceneFromSceneType::SFST_GameToLobby);
    // The time-scale skill puts back the scale it found, whichever mode ends here.
    if (UnitPlayer* player = GetUnitPlayer())
        if (Skill* speed = player->GetSkill(CommDefine::SkillType::ST_SpeedHack)) speed->OnForceEnd();
    if (atOnce)
        eng::Engine::Get().LoadSceneNow("Loading");
    else
        eng::Engine::Get().LoadScene("Loading");
}

// Rows aimed at another target, or arriving while there is no craft, are ignored.
void GameManager::AddSkillRowToPlayer(const qlData::rtDataSkill* row) {
    UnitPlayer* player = GetUnitPlayer();
    if (!row || !player || row->m_eSkillUseTargetType != CommDefine::SkillUseTargetType::SUTT_Player) return;
    player->OnAddSkill(row);
    if (row->m_eSkillType == CommDefine::SkillType::ST_UltimateLock)
        if (UIGameManager* ui = m_UIGameManager.Get()) ui->SetUltimateLock(true);
}

void GameManager::OnApplicationPauseDone() {
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnApplicationPauseDone();
}

// Only a UnitBoss carries a battle time, so for any other unit, or null, the machine is not told.
void GameManager::OnBossBattleStart(Unit* boss) {
    auto* monster = dynamic_cast<UnitBoss*>(boss);
    if (m_FSMGameManager && monster) m_FSMGameManager->OnBossBattleStart(monster->GetBossBattleTime());
}

// With the music volume at 0 or below there is nothing to duck, so no fade is started.
void GameManager::OnPopupOpen(UIPopup*) {
    if (Option::g_fAudioBGMVolume <= 0) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->FadeOutBGM(kDuckVolume, kDuckSeconds);
}

void GameManager::OnPopupClose(UIPopup*) {
    if (Option::g_fAudioBGMVolume <= 0) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->FadeInBGM(kDuckVolume, kDuckSeconds);
}

// ---- routines ------------------------------------------------------------------------------

void GameManager::OnStartPlayerAppear(Done done) { StartRoutine(coStartPlayerAppear(std::move(done))); }
// Like the other starters, this returns while the routine is still going. The callback is moved
// into the coroutine's by-value parameter, which lives in its frame and so survives the waits.
void GameManager::OnStartPlayerDisappear(Done done) { StartRoutine(coStartPlayerDisappear(std::move(done))); }
void GameManager::OnStartLandingAirShip(Done done) { StartRoutine(coStartLandingAirShip(std::move(done))); }
void GameManager::OnStartLevelUpHeal(Skill* firstAid, Done done) {
    StartRoutine(coStartLevelUpHeal(firstAid, std::move(done)));
}
void GameManager::OnStartGetAllGameItem(Done done) { StartRoutine(coStartGetAllGameItem(std::move(done))); }

// All flights share m_faderMove, so two must not overlap. The target is taken by value because
// callers pass temporaries and the coroutine outlives a single frame.
eng::Routine GameManager::coFlyPlayer(eng::Vector3 target, float seconds, EaseType ease) {
    UnitPlayer* player = GetUnitPlayer();
    if (!player) co_return;
    m_faderMove.Start(player->GetPosition(), target, seconds, ease, nullptr);
    while (m_faderMove.IsDoing()) {
        co_await eng::NextFrame{};
        // The craft may vanish between frames, so it is fetched again after each wait; the flight
        // then just ends and the caller goes on.
        if (!(player = GetUnitPlayer())) co_return;
        m_faderMove.Update(eng::Time().deltaTime);
        player->SetWarp(m_faderMove.GetCurValue(), player->GetDirection());
    }
}

eng::Routine GameManager::coStartPlayerAppear(Done done) {
    const eng::Vector3 target{0, kAppearY, 0};
    co_await coFlyPlayer(target, kFlightSeconds, EaseType::easeOutBack);
    // The flight's easing swings past the target and back; this puts the craft exactly on it.
    if (UnitPlayer* player = GetUnitPlayer()) player->SetWarp(target, player->GetDirection());
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnActiveUIGamePlayerInfo(true);
    co_await eng::WaitSeconds(kAfterAppearSeconds);
    if (done) done();
}

eng::Routine GameManager::coStartPlayerDisappear(Done done) {
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnActiveUIGamePlayerInfo(false);
    co_await eng::WaitSeconds(kBeforeDisappearSeconds);
    // Two units above the camera's upper edge: a half height of 5 gives 7.
    const float top = (m_CameraControl ? m_CameraControl->GetCameraHalfHeight() : 0) + kAboveScreen;
    if (UnitPlayer* player = GetUnitPlayer()) {
        // The craft leaves straight up, keeping its x.
        const eng::Vector3 at = player->GetPosition();
        co_await coFlyPlayer({at.x, top, at.z}, kFlightSeconds, EaseType::easeInOutQuart);
    }
    // Once out of view it is moved to the middle, so a later entry flight starts at x 0.
    if (UnitPlayer* player = GetUnitPlayer()) player->SetWarp({0, top, 0}, player->GetDirection());
    if (done) done();
}

// Ends in one of two ways: without animation events done runs right after the flight, otherwise
// the airship's arrival event runs it.
eng::Routine GameManager::coStartLandingAirShip(Done done) {
    if (UIScreenBlock* block = UIScreenBlock::Instance()) block->Show();
    if (eng::SceneObject* airship = m_objAirShip.Get()) airship->SetActive(true);
    // Each landing plays the arrival from its start, also after an earlier take-off.
    if (eng::Animator* animator = m_aniAirShip.Get()) animator->Play(airship::kArriveState);
    co_await coFlyPlayer(m_vLandingPosition, kFlightSeconds, EaseType::linear);
    if (UnitPlayer* player = GetUnitPlayer()) player->SetWarp(m_vLandingPosition, player->GetDirection());
    AnimationEvent* events = m_aniEventAirShip.Get();
    if (!events) {
        // A scene without the airship's clips: the landing ends with the flight.
        if (UIScreenBlock* block = UIScreenBlock::Instance()) block->Hide();
        if (done) done();
        co_return;
    }
    // At this event the craft's own animation is stopped; the screen block stays up until the
    // arrival event.
    events->AddEventOnce("airship_landing", AniCallback([this] {
                             if (UnitPlayer* player = GetUnitPlayer()) player->OnAniPlayStop();
                         }));
    // The callback is captured by copy, because the coroutine and its parameter are gone by the
    // time the event fires.
    events->AddEventOnce("airship_arrive", AniCallback([done] {
                             if (done) done();
                             if (UIScreenBlock* block = UIScreenBlock::Instance()) block->Hide();
                         }));
}

// The take-off needs both the events and the animator. If either is missing, the airship is hidden
// and done runs before this returns, so callers must cope with an immediate callback.
void GameManager::OnStartFightAirShip(const Done& done) {
    AnimationEvent* events = m_aniEventAirShip.Get();
    eng::Animator* animator = m_aniAirShip.Get();
    if (!events || !animator) {
        if (eng::SceneObject* airship = m_objAirShip.Get()) airship->SetActive(false);
        if (done) done();
        return;
    }
    if (UIScreenBlock* block = UIScreenBlock::Instance()) block->Show();
    animator->SetTrigger(airship::kCloseTrigger);
    // The block is lifted before done runs, and the airship is switched off only after it.
    events->AddEventOnce("airship_takeoff", AniCallback([this, done] {
                             if (UIScreenBlock* block = UIScreenBlock::Instance()) block->Hide();
                             if (done) done();
                             if (eng::SceneObject* airship = m_objAirShip.Get()) airship->SetActive(false);
                         }));
}

// Heals once per level gained, with a pause after each. Every way out calls done, so the flow
// can't stall on a missing craft or skill.
eng::Routine GameManager::coStartLevelUpHeal(Skill* firstAid, Done done) {
    UnitPlayer* player = GetUnitPlayer();
    const SkillItemValue* value = firstAid ? firstAid->GetSkillItemValue() : nullptr;
    if (!player || !value) {
        if (done) done();
        co_return;
    }
    // The heal skill's share and the bonus skill's are added before scaling: 20000 plus 5000 is
    // 25000, which for 1000 maximum HP heals 250 each time, cut to whole points.
    int64_t n = value->m_nValue1;
    if (Skill* plus = player->GetSkill(CommDefine::SkillType::ST_UseHPHealSkillPlusValue))
        if (const SkillItemValue* p = plus->GetSkillItemValue()) n += p->m_nValue1;
    const auto heal = static_cast<float>(std::trunc(n * 0.00001 * player->GetMaxHp()));
    auto* marker = dynamic_cast<SkillFirstAid*>(firstAid);
    // Zero when the skill is not a SkillFirstAid; the loop is then skipped and done runs without a
    // wait.
    const int32_t count = marker ? marker->GetLevelUpCount() : 0;
    const qlData::rtDataSkill* row = firstAid->GetDataSkill();
    for (int32_t i = 0; i < count; ++i) {
        // If the craft goes away between heals, the rest are dropped but done is still called.
        if (!(player = GetUnitPlayer())) break;
        player->OnHeal(heal);
        if (row && !row->m_strUseEffectName.empty())
            EffectPoolManager::AddEffectObject(row->m_strUseEffectName, player->transform(), "Default");
        co_await eng::WaitSeconds(kHealBeatSeconds);
    }
    if (done) done();
}

// Tells every item on the field to fly in, then waits until the unit manager's item list is empty;
// the callback depends on each item leaving that list.
eng::Routine GameManager::coStartGetAllGameItem(Done done) {
    if (m_UnitManager) {
        for (Unit* item : m_UnitManager->GetAllGameItem()) static_cast<UnitGameItem*>(item)->OnAbsorb();
    }
    // At least one frame, so the zone-done entry has finished before the flow goes on.
    do {
        co_await eng::NextFrame{};
    } while (m_UnitManager && !m_UnitManager->GetAllGameItem().empty());
    if (done) done();
}
