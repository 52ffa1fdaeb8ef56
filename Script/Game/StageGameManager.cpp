/*
 * Acts as the host a stage battle's flow state machine works through: the machine decides what
 * happens next, and the methods here carry it out on the craft, the stage, the monsters, the
 * battle UI, the sounds, the popups and the server. CreateGameModeInit makes the play record and
 * the machine that share this root. PrepareStage fills the pools from the stage's plan and hands
 * the stage to the stage manager, through which the zone queries and background speeds go. Popups
 * and requests take the flow's continuations as callbacks, and where a choice popup cannot be
 * opened a fallback continuation runs instead, so the flow does not stall.
 */
#include "Script/Game/StageGameManager.h"

#include <algorithm>
#include <cmath>

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/Background/StageBackground.h"
#include "Script/Game/BattleRootSupport.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Bullet/EnemyShapes.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/FSM/Game/FSMStageGameManager.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Skill/SkillMarkers.h"
#include "Script/Game/Stage/StageManager.h"
#include "Script/Game/UI/StagePopupRules.h"
#include "Script/Game/UI/StageZoneClearSkillOffer.h"
#include "Script/Game/UI/UIGameBonusSkillSelect.h"
#include "Script/Game/UI/UIGameBonusZone.h"
#include "Script/Game/UI/UIGameContinue.h"
#include "Script/Game/UI/UIGameManager.h"
#include "Script/Game/UI/UIGameResult.h"
#include "Script/Game/UI/UIGameSkillSelect.h"
#include "Script/Game/UI/UIGameZoneClear.h"
#include "Script/Game/UI/UIHUDManager.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/ItemInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/Tamrel.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/HeapPages.h"
#include "platform/Log.h"

namespace CommDefine = tamrelData::CommDefine;
using tamrelData::rtDataEnum::TABLE;

using battleroot::AsList;
using battleroot::OpenPopup;
using battleroot::SkillEntries;
using battleroot::SkillEntry;

namespace {

// The craft's row without an equipped flight item.
constexpr int32_t kDefaultPlayerRow = 1000;
// Fades of the music the flow starts: the old one out in 0.5 s, the new one at once.
constexpr float kBGMFadeOut = 0.5f;

}  // namespace

StageGameManager::StageGameManager() = default;
StageGameManager::~StageGameManager() = default;

// Ownership of the record and the flow goes to m_GamePlayInfo and m_FSMGameManager, while the
// stage-typed pointers beside them own nothing. Each raw pointer is taken before the move, since
// the local unique_ptr is empty afterwards. Replacing an owner later means refreshing its
// stage-typed pointer as well, or that one dangles.
void StageGameManager::CreateGameModeInit() {
    // The cast gives null when the battle UI is of another type, so this pointer can be null while
    // m_UIGameManager is set.
    m_UIStageGameManager = dynamic_cast<UIStageGameManager*>(m_UIGameManager.Get());
    auto record = std::make_unique<StageGamePlayInfo>();
    m_StageGamePlayInfo = record.get();
    m_GamePlayInfo = std::move(record);
    auto flow = std::make_unique<FSMStageGameManager>();
    m_FSMStageGameManager = flow.get();
    m_FSMGameManager = std::move(flow);
    // The machine receives the record as a raw pointer, so the record has to exist by now and live
    // as long as the machine uses it.
    m_FSMStageGameManager->Init(static_cast<IGameFlowHost*>(this), m_StageGamePlayInfo);
    m_FSMStageGameManager->SetEvent([this](bool pause) { OnPause(pause); }, [this] { GameManager::GoToLobby(); });
}

void StageGameManager::SetGameToLobby() {
    PlayerGameInfo::Instance()->SetGameToLobby(GameToLobbyType::GTLT_FromStageGame);
}

// A dead boss ends the game even with the craft alive, and so does the result state. A missing
// craft does not count as dead here, unlike in IsPlayerDead. Without a flow the state is -1, and
// the craft's death alone decides.
bool StageGameManager::IsGameOver() const {
    const UnitPlayer* player = GetUnitPlayer();
    const int state = m_FSMGameManager ? m_FSMGameManager->GetActiveStateType() : -1;
    return (player && player->IsDead()) || state == static_cast<int>(StageGameStateType::SGST_BossDead) ||
           state == static_cast<int>(StageGameStateType::SGST_Result);
}

// ---- the craft -----------------------------------------------------------------------------

UnitPlayer* StageGameManager::CreatePlayer() {
    // The default row stays in use when no flight item is equipped; otherwise the item's index is
    // the row index.
    int32_t rowIndex = kDefaultPlayerRow;
    if (auto flight = PlayerGameInfo::Instance()->GetItemEquipedFlightInfo()) rowIndex = flight->GetItemIndex();
    // Null both for an index the table lacks and for a row of another type; either way no craft is
    // made.
    const auto* row =
        dynamic_cast<const qlData::rtDataUnitPlayer*>(QLDataManager::GetMethod()->GetData(TABLE::UnitPlayer, rowIndex));
    if (!row) eng::Log::Error("No craft row " + std::to_string(rowIndex));
    UnitPlayer* player = row ? m_UnitManager->OnCreatePlayer(row) : nullptr;
    // The UI is wired even when no craft could be made, in which case it is given a null player.
    if (UIGameManager* ui = m_UIGameManager.Get()) {
        ui->SetEvent([this](bool pause) { OnPause(pause); }, [this] { GameManager::GoToLobby(); });
        ui->SetVirtualControlEvent(
            [this](const eng::Vector2& delta) {
                // The craft is looked up at each move rather than captured, so the callback
                // neither holds a stale pointer nor runs into a missing craft.
                UnitPlayer* craft = GetUnitPlayer();
                if (!craft) return;
                craft->OnMove(delta);
                // The background is told the drag delta together with the craft's position as read
                // after OnMove, so swapping the two calls would pass it the position from before
                // the move.
                if (StageBackground* background = m_StageBackground.Get())
                    background->OnPlayerMove({delta.x, delta.y, 0}, craft->GetPosition());
            },
            nullptr);
        ui->SetUnitPlayer(player);
    }
    return player;
}

const qlData::rtDataMode* StageGameManager::GetModeData() const { return PlayerGameInfo::Instance()->GetModeData(); }

// The craft arrives facing up the screen's y axis, the direction passed with the position.
void StageGameManager::WarpPlayer(const eng::Vector3& position) {
    if (UnitPlayer* p = GetUnitPlayer()) p->SetWarp(position, {0, 1, 0});
}
// No craft counts as dead, so a caller that goes on only with a living craft also stops when there
// is none.
bool StageGameManager::IsPlayerDead() const {
    const UnitPlayer* p = GetUnitPlayer();
    return !p || p->IsDead();
}
// The three figures read 0 without a craft, which a caller cannot tell from a true 0; IsPlayerDead
// covers that case.
double StageGameManager::GetPlayerHp() const { return GetUnitPlayer() ? GetUnitPlayer()->GetHp() : 0; }
double StageGameManager::GetPlayerMaxHp() const { return GetUnitPlayer() ? GetUnitPlayer()->GetMaxHp() : 0; }
double StageGameManager::GetPlayerUltimate() const { return GetUnitPlayer() ? GetUnitPlayer()->GetUltimate() : 0; }
void StageGameManager::SetPlayerHp(double hp) {
    if (UnitPlayer* p = GetUnitPlayer()) p->SetHP(hp);
}
void StageGameManager::SetPlayerUltimate(float value) {
    if (UnitPlayer* p = GetUnitPlayer()) p->SetUltimate(value);
}
void StageGameManager::AddPlayerSkill(int32_t index) {
    if (UnitPlayer* p = GetUnitPlayer()) p->OnAddSkill(index);
}
bool StageGameManager::HasPlayerSkill(SkillType type) const {
    const UnitPlayer* p = GetUnitPlayer();
    return p && p->GetSkill(type);
}
// Empty when the craft, the skill or its value record is missing, so a caller can tell "no such
// skill" from a skill whose value is 0.
std::optional<int32_t> StageGameManager::GetPlayerSkillValue1(SkillType type) const {
    const UnitPlayer* p = GetUnitPlayer();
    const Skill* skill = p ? p->GetSkill(type) : nullptr;
    const SkillItemValue* value = skill ? skill->GetSkillItemValue() : nullptr;
    if (!value) return std::nullopt;
    return value->m_nValue1;
}
void StageGameManager::ForceEndPlayerSkill(SkillType type) {
    if (UnitPlayer* p = GetUnitPlayer())
        if (Skill* skill = p->GetSkill(type)) skill->OnForceEnd();
}
void StageGameManager::OnPlayerZoneStart() {
    if (UnitPlayer* p = GetUnitPlayer()) p->OnGameZoneStart();
}
void StageGameManager::OnPlayerZoneDone() {
    if (UnitPlayer* p = GetUnitPlayer()) p->OnGameZoneDone();
}
void StageGameManager::OnPlayerStop() {
    if (UnitPlayer* p = GetUnitPlayer()) p->OnAniPlayStop();
}
void StageGameManager::OnPlayerOpenSkillEffect() {
    if (UnitPlayer* p = GetUnitPlayer()) p->OnOpenSkillEffectStart();
}
void StageGameManager::OnPlayerSkillLevelUp(SkillRow row) {
    if (UnitPlayer* p = GetUnitPlayer()) p->OnSkillLevelUp(row);
}
void StageGameManager::OnPlayerHeal(int32_t amount) {
    if (UnitPlayer* p = GetUnitPlayer()) p->OnHeal(static_cast<float>(amount));
}
void StageGameManager::OnPlayerEffect(const std::string& name) {
    if (UnitPlayer* p = GetUnitPlayer()) EffectPoolManager::AddEffectObject(name, p->transform(), "Default");
}
// False for a missing craft, a missing skill, or a skill object that is not a SkillRebirth, since
// the cast turns each of these into null.
bool StageGameManager::IsRebirthUsable() const {
    const UnitPlayer* p = GetUnitPlayer();
    const auto* rebirth = p ? dynamic_cast<const SkillRebirth*>(p->GetSkill(SkillType::ST_Rebirth)) : nullptr;
    return rebirth && rebirth->IsUsableRebirth();
}
void StageGameManager::OnPlayerRebirth() {
    UnitPlayer* p = GetUnitPlayer();
    if (!p) return;
    p->OnRebirthEffect();
    // The skill's first value is a share of the maximum HP in units of 0.00001, so 100000 means
    // all of it. With 1234 maximum HP and a value of 30000 the product is 370.2, and the craft
    // comes back with 370, the fraction being cut rather than rounded. A missing skill value
    // counts as 0.
    const int32_t value1 = GetPlayerSkillValue1(SkillType::ST_Rebirth).value_or(0);
    p->OnRebirth(static_cast<float>(std::trunc(p->GetMaxHp() * value1 * 0.00001)));
}
int32_t StageGameManager::GetAddStageChipRewardRate() const {
    return GetUnitPlayer() ? GetUnitPlayer()->GetAddStageChipRewardRate() : 0;
}
void StageGameManager::OnChangeGameState(int state) {
    if (m_UnitManager) m_UnitManager->OnChangeGameState(state);
}

// ---- the stage -----------------------------------------------------------------------------

void StageGameManager::PrepareStage() {
    // Held by reference, and its address is given to the stage manager below, so the player info's
    // stage must stay in place for as long as the battle uses it.
    const StageInfo& stage = PlayerGameInfo::Instance()->GetStageInfo();
    // Without a unit manager the plan is an empty StageReserve whose counts are all 0, and the
    // reserves below that depend on it ask for nothing.
    const StageReserve plan = m_UnitManager ? m_UnitManager->ReserveForStage(stage) : StageReserve{};
    if (BulletManager* bullets = BulletManager::Instance()) bullets->Reserve(plan.attackers, plan.bulletsPerVolley);
    EnemyShapes::Reserve(plan.busiestZoneMonsters);
    // The unit names of large numbers (the counters' texts) are built at the
    // first large number: one now.
    (void)TamrelFunction::GetNumberUnitString(1e6, 3);
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->ReserveAlerts(plan.cautions, plan.redLines);
    // HP gauges for every monster of three full waves hit at once, damage
    // numbers for a steady hundred monsters under fire (about 270 shown at once
    // at the peak) and a few of the rarer kinds; more are made on demand.
    if (UIHUDManager* hud = UIHUDManager::Instance()) {
        constexpr size_t kGaugesAhead = 160, kNumbersAhead = 320;
        // The plan's busiest zone is capped, so a huge zone does not fill memory with widgets. A
        // zone of 500 monsters reserves 160 gauges, 320 damage numbers and 16 of each rarer kind;
        // a zone of 10 reserves 10 of each.
        hud->Reserve(HUDType::HDUT_EnemyHpGage, std::min(plan.busiestZoneMonsters, kGaugesAhead));
        hud->Reserve(HUDType::HUDT_Damage, std::min(plan.busiestZoneMonsters, kNumbersAhead));
        for (const auto kind : {HUDType::HUDT_DamageCritical, HUDType::HUDT_DamageAP, HUDType::HDUT_Miss})
            hud->Reserve(kind, std::min<size_t>(plan.busiestZoneMonsters, 16));
        hud->Reserve(HUDType::HUDT_Heal, 4);
    }
    // Sound sources for a zone's pick-ups and deaths played together (each source stays taken for its clip).
    constexpr size_t kSoundSourcesAhead = 128;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->GetEffectSound().Reserve(kSoundSourcesAhead);
        PrepareSoundSettings(*audio);
    }
    // Each enabled clip player runs a frame hook: room for one a player the
    // scene holds (the parked ones included), besides the hooks there now.
    constexpr size_t kHooksAhead = 64;
    eng::Engine& engine = eng::Engine::Get();
    // The room asked for is a total, not an addition, hence the current count in the sum: 40 hooks
    // now and 200 clip players give 40 + 200 + 64 = 304.
    engine.ReserveFrameHooks(engine.FrameHookCount() + engine.FindObjectsOfType<eng::ClipPlayer>(true).size() +
                             kHooksAhead);
    if (StageBackground* background = m_StageBackground.Get()) background->ReserveDelete();
    // The zone-clear popup and its cards (a bonus zone's card popup too) and the
    // result popup are made now, hidden, rather than in the frame they open.
    if (GamePopupManager* popups = GamePopupManager::Instance()) {
        std::vector<GAME_UI_ID> ahead{GAME_UI_ID::UI_GAME_ZONE_CLEAR, GAME_UI_ID::UI_GAME_RESULT};
        // The bonus card popup is prepared only for a stage that lists bonus zones; the other two
        // are prepared for any stage.
        if (!stage.m_listBonusZoneInfo.empty()) ahead.push_back(GAME_UI_ID::UI_GAME_BONUS_SKILL_SELECT);
        for (GAME_UI_ID id : ahead)
            if (UIPopup* popup = popups->GetPopupSystem().Prepare(PopupId(id))) {
                // Both card popups carry UIGameSkillSelect components and the result popup needs
                // slots, so one loop serves them all: the searches and casts simply find nothing
                // on a popup of another kind.
                for (UIGameSkillSelect* cards : popup->sceneObject()->GetComponentsInChildren<UIGameSkillSelect>(true))
                    cards->EnsureSkillItems();
                if (auto* zoneClear = dynamic_cast<UIGameZoneClear*>(popup))
                    StageZoneClearSkillOffer::Prepare(*zoneClear);
                // A row of reward slots: the experience and the rewards a stage gives.
                if (auto* result = dynamic_cast<UIGameResult*>(popup))
                    result->EnsureSlots(static_cast<size_t>(stagepopup::kResultSlotsInRow));
            }
    }
    // The stage manager takes a pointer to the stage. It is used without a null check here and in
    // the zone methods below, so it must have been created before this call.
    m_StageManager->SetInfo(&stage);
    // Last: the heap now holds what the battle's frames read (see HeapPages.h).
    eng::BackHeapWithLargePages();
}
void StageGameManager::PrepareSoundSettings(AudioManager& audio) const {
    // A sound's setting (its overlap limit, 3 wherever one is made) is made at
    // its first play: the battle music and the skills' use sounds, now.
    constexpr int kOverlapLimit = 3;
    // The boss music and this stage's own music. An empty name is skipped before the clip lookup,
    // as is a name with no clip, and the setting is registered under the clip's own name rather
    // than the requested one.
    for (const std::string& name : {std::string("bgm_bossBattle"), GetStageBGM()})
        if (const eng::AudioClip* clip = name.empty() ? nullptr : Tamrel::GetAudioClip(name))
            audio.AddSoundSetting(clip->name(), kOverlapLimit);
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    // Walks the whole player skill table, not just the skills the craft holds, because skills can
    // be picked up during the battle. Rows of another type and skills without a use sound are
    // passed over, and a missing table leaves the loop out.
    if (const tamrelData::rtDataRowMap* rows = method ? method->GetTable(TABLE::SkillPlayer) : nullptr)
        for (const auto& entry : *rows)
            if (const auto* row = dynamic_cast<const qlData::rtDataSkillPlayer*>(entry.second);
                row && !row->m_strUseSoundName.empty())
                audio.AddSoundSetting(row->m_strUseSoundName, kOverlapLimit);
}

int32_t StageGameManager::GetZoneIndex() const { return m_StageManager->GetZoneIndex(); }
int32_t StageGameManager::GetMaxZoneIndex() const { return m_StageManager->GetMaxZoneIndex(); }
bool StageGameManager::IsLastZone() const { return m_StageManager->IsLastZone(); }
bool StageGameManager::IsBossZone() const { return m_StageManager->IsBossZone(); }
bool StageGameManager::IsZonePlayDone() const { return m_StageManager->IsZonePlayDone(); }
// A null bonus record for the index means that no bonus zone follows that zone.
bool StageGameManager::HasBonusZoneAfter(int32_t zoneIndex) const {
    return m_StageManager->GetBonusZoneInfo(zoneIndex) != nullptr;
}
void StageGameManager::StartNextZone() { m_StageManager->OnStartNextZone(); }
void StageGameManager::StartStageClock() { m_StageManager->OnStart(); }
void StageGameManager::UpdateStage() { m_StageManager->OnUpdate(); }

// Sets the background's scroll multiplier at four moments of the flow, where 1 is normal speed and
// the second argument is the fade. Each setting counts only when present and flagged active;
// otherwise the background keeps the speed it has.
void StageGameManager::ApplySpeed(FlowSpeedMoment moment) {
    StageBackground* background = m_StageBackground.Get();
    if (!background) return;
    const StageSpeedInfo* zone = m_StageManager->GetCurZoneSpeedInfo();
    const StageStartSpeedInfo* start = m_StageManager->GetStageStartSpeedInfo();
    const StageEndSpeedInfo* end = m_StageManager->GetStageEndSpeedInfo();
    switch (moment) {
        case FlowSpeedMoment::Ready:
            // The opening speed is applied without a fade, so the stage is already moving at it
            // when it is first seen.
            if (start && start->m_bActive) background->OnStageSpeed(start->m_fSpeedMul, 0);
            break;
        case FlowSpeedMoment::PlayStart:
            // The zone's own speed wins over the return from the opening speed. With an opening of
            // 3 and an active zone speed of 1.5, the background goes from 3 to 1.5 over the zone's
            // fade-in and never heads for 1; with no active zone speed it goes from 3 to 1 over
            // the opening's fade-out.
            if (zone && zone->m_bActive)
                background->OnStageSpeed(zone->m_fSpeedMul, zone->m_fSpeedFadeIn);
            else if (start && start->m_bActive)
                background->OnStageSpeed(1, start->m_fSpeedFadeOut);
            break;
        case FlowSpeedMoment::ZoneEnd:
            // Returns to normal only if this zone had changed the speed, so it must run while the
            // ended zone is still the current one.
            if (zone && zone->m_bActive) background->OnStageSpeed(1, zone->m_fSpeedFadeOut);
            break;
        case FlowSpeedMoment::Disappear:
            if (end && end->m_bActive) background->OnStageSpeed(end->m_fSpeedMul, end->m_fSpeedFadeIn);
            break;
    }
}

std::string StageGameManager::GetStageBGM() const { return m_GamePlayInfo->GetStageBGM(); }
const GDStageSaveGameInfo* StageGameManager::GetStageSave() const {
    return PlayerGameInfo::Instance()->GetStageSaveGameInfo();
}
// A save record can be present yet marked as not existing, so both the pointer and its flag are
// checked.
bool StageGameManager::HasStageSave() const {
    const GDStageSaveGameInfo* save = GetStageSave();
    return save && save->m_bExist;
}

// ---- the units -----------------------------------------------------------------------------

void StageGameManager::UpdateUnits() { m_UnitManager->OnUpdate(); }
int32_t StageGameManager::GetMonsterCount() const {
    return static_cast<int32_t>(m_UnitManager->GetAllMonster().size());
}
bool StageGameManager::HasBossMonster() const {
    for (const Unit* unit : m_UnitManager->GetAllMonster())
        if (unit->GetMonsterType() == CommDefine::MonsterType::MT_Boss) return true;
    return false;
}

// Clears the field in two passes: monsters in the camera die from a hit, and those still live
// afterwards are removed through the unit manager without one. Liveness is tested at each unit's
// turn rather than when the list is copied, so a unit that died in the meantime is not handled
// twice.
void StageGameManager::ClearMonstersAfterBoss() {
    auto live = [](const Unit* u) { return u->IsActive() && !u->IsDead() && !u->IsDestroy(); };
    // Copies: a hit that kills takes the unit out of the lists.
    const std::vector<Unit*> inCamera(m_UnitManager->GetAllMonsterInCamera().begin(),
                                      m_UnitManager->GetAllMonsterInCamera().end());
    // The damage equals the unit's remaining HP, and the hit names no attacker type, so it is not
    // dealt in the craft's name.
    for (Unit* unit : inCamera)
        if (live(unit))
            unit->OnHit(UnitType::UT_None, CommDefine::MonsterType::MT_None, static_cast<float>(unit->GetHp()), false,
                        false, true);
    // Copied after the first pass, so units which the hits took out of the list are not in it. The
    // copy is also needed because OnDelUnit may change the manager's list during the loop.
    const std::vector<Unit*> rest(m_UnitManager->GetAllMonster().begin(), m_UnitManager->GetAllMonster().end());
    for (auto it = rest.rbegin(); it != rest.rend(); ++it)
        if (live(*it)) m_UnitManager->OnDelUnit((*it)->GetCUID());
}

void StageGameManager::DeleteAllBullets() {
    if (BulletManager* bullets = BulletManager::Instance()) bullets->OnDeleteAllBullet();
}

// ---- the root's routines -------------------------------------------------------------------

float StageGameManager::GetCameraHalfHeight() const {
    return m_CameraControl ? m_CameraControl->GetCameraHalfHeight() : 0;
}

// The heal routine is started even without a craft or a first aid skill, with a null skill, and
// the continuation is handed on to it in both cases.
void StageGameManager::StartLevelUpHeal(Done done) {
    UnitPlayer* p = GetUnitPlayer();
    OnStartLevelUpHeal(p ? p->GetSkill(SkillType::ST_FirstAid) : nullptr, std::move(done));
}

// ---- the battle UI -------------------------------------------------------------------------

void StageGameManager::UIUpdateUltimate() {
    // The calls in this section do nothing without a battle UI, so the flow can make them at any
    // time without asking first.
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnUpdateUltimate();
}
void StageGameManager::UIChangeZone(int32_t current, int32_t max) {
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnChangeZone(current, max);
}
void StageGameManager::UIActivePlayerInfo(bool shown) {
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnActiveUIGamePlayerInfo(shown);
}
void StageGameManager::UIUpdateHp() {
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnUpdateHp();
}
void StageGameManager::UIUpdateExpCount() {
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnUpdateExpCount();
}
void StageGameManager::UIUpdateGoldCount() {
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnUpdateGoldCount();
}
void StageGameManager::UISetBossBattleTime(float remaining, float total) {
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->SetBossBattleTime(remaining, total);
}
void StageGameManager::UIShowBossGauge() {
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnShowBossGauge();
}
void StageGameManager::UIHideBossGauge() {
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnHideBossGauge();
}
void StageGameManager::UIBossAlert(bool shown) {
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->OnBossAlert(shown);
}
// The callback is moved into the UI under the event's name. With no UI it is dropped without being
// called.
void StageGameManager::UIAddBossAlertEvent(const std::string& name, Done callback) {
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->AddBossAlertEvent(name, std::move(callback));
}
void StageGameManager::UIAddGaugeEvent(const std::string& name, Done callback) {
    if (UIGameManager* ui = m_UIGameManager.Get()) ui->AddGaugeEvent(name, std::move(callback));
}

// ---- sounds --------------------------------------------------------------------------------

void StageGameManager::PlayBGM(const std::string& name) {
    // The old track fades out over kBGMFadeOut, and the 0 starts the new one at full volume.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM(name, kBGMFadeOut, 0);
}
void StageGameManager::PlaySfx(const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot(name);
}

// ---- popups --------------------------------------------------------------------------------

void StageGameManager::OpenStartSkillSelect(std::function<void(SkillRow)> levelUp, Done start) {
    // If the popup cannot be opened, the run starts without a pick: start is called and levelUp is
    // not.
    auto* popup = OpenPopup<UIGameBonusSkillSelect>(GAME_UI_ID::UI_GAME_BONUS_SKILL_SELECT);
    if (!popup) {
        if (start) start();
        return;
    }
    popup->SetEvent(std::move(levelUp), std::move(start));
    // The popup is given the address of this root's list of usable skills, not a list of its own,
    // so that member has to outlive the popup's use of it.
    popup->SetInfo(GetGameModeType(), GetZoneIndex(), GetUnitPlayer(), m_GamePlayInfo.get(),
                   &m_listUsableSkillPlayerInStage);
}

// Opens the card choice after a zone. Without a popup the flow goes straight on to next and no
// skill is levelled.
void StageGameManager::OpenZoneClear(std::function<void(SkillRow)> levelUp, Done next) {
    auto* popup = OpenPopup<UIGameZoneClear>(GAME_UI_ID::UI_GAME_ZONE_CLEAR);
    if (!popup) {
        if (next) next();
        return;
    }
    // The pick's level-up is kept here, so the popup's callback holds only
    // this root (a callable held inside it would take heap memory at every opening).
    m_zoneClearLevelUp = std::move(levelUp);
    popup->SetEvent(
        [this](UIGameZoneClear* self, SkillRow row) {
            // The level-up comes first, so the popup moves on to its next pick with the craft's
            // skills already changed. The member is overwritten at each opening, so one zone-clear
            // popup at a time can rely on it.
            if (m_zoneClearLevelUp) m_zoneClearLevelUp(row);
            if (self) self->OnNextSkillLevelUp();
        },
        [this] { UIUpdateExpCount(); }, std::move(next));
    StageZoneClearSkillOffer::Attach(*popup, GetGameModeType(), GetZoneIndex(), GetUnitPlayer(), m_GamePlayInfo.get(),
                                     &m_listUsableSkillPlayerInStage);
    popup->SetInfo(GetGameModeType(), GetZoneIndex(), GetUnitPlayer(), m_GamePlayInfo.get());
}

void StageGameManager::OpenBonusZone(std::function<void(const qlData::rtDataBonusZone*, int32_t)> claim) {
    auto* popup = OpenPopup<UIGameBonusZone>(GAME_UI_ID::UI_GAME_BONUS_ZONE);
    if (!popup) {
        // A null row with a count of 0 tells the flow that nothing was claimed, so the callback
        // has to accept null.
        if (claim) claim(nullptr, 0);
        return;
    }
    popup->SetEvent(std::move(claim));
    popup->SetInfo(GetUnitPlayer(), GameModeType::GM_Stage, m_GamePlayInfo->GetStageNumber());
}

// Offers a dead craft another life; if the popup cannot be opened, the answer is game over.
void StageGameManager::OpenContinue(Done rebirth, Done gameOver) {
    auto* popup = OpenPopup<UIGameContinue>(GAME_UI_ID::UI_GAME_CONTINUE);
    if (!popup) {
        if (gameOver) gameOver();
        return;
    }
    UnitPlayer* p = GetUnitPlayer();
    // The rebirth callback is called without a check for an empty one, and calling an empty
    // std::function throws, so callers must pass a real one.
    popup->SetEvent([rebirth = std::move(rebirth)](SkillRebirth*) { rebirth(); }, std::move(gameOver));
    // The entries are kept in a member rather than a local, so they are still there after this
    // method returns, while the popup is open.
    m_listContinueSkill = SkillEntries(p);
    popup->SetInfo(GetGameModeType(), GetZoneIndex(),
                   IsBossZone() ? CommDefine::ZoneType::ZT_Boss : CommDefine::ZoneType::ZT_Normal, m_GamePlayInfo.get(),
                   p, p ? dynamic_cast<SkillRebirth*>(p->GetSkill(SkillType::ST_Rebirth)) : nullptr,
                   AsList(m_listContinueSkill));
}

// Applies the server's reply to the player's data and then shows the result. The data is updated
// even if the popup cannot be opened.
void StageGameManager::OnShowGameResult(const JsonPtr& reply, CommDefine::GameResultType result) {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    // Read before UpdateGameInfo, which changes the player's data; read later, there would be no
    // earlier figure to compare with.
    const uint32_t before = player->GetMyExp();
    std::vector<ChangeItemInfo> changes = player->UpdateGameInfo(reply);
    // When the update has opened a new stage, it becomes the selected one.
    if (const GDUserGameStageInfo* stage = player->GetUserGameStageInfo(); stage && stage->m_bNewStage)
        player->SetSelectedStageData(stage->m_dataStage);
    const uint32_t after = player->GetOrgMyExp();
    auto* popup = OpenPopup<UIGameResult>(GAME_UI_ID::UI_GAME_RESULT);
    if (!popup) return;
    popup->SetEvent([this] { GameManager::GoToLobby(); });
    // The comparison guards the unsigned subtraction: 900 before and 850 after shows a gain of 0,
    // where a plain difference would wrap to 4294967246.
    popup->SetInfo(*m_StageManager, *m_StageGamePlayInfo, std::move(changes), after > before ? after - before : 0,
                   result);
}

// Asks whether to send the result again or leave for the lobby. An empty error text is replaced by
// the general text for code -1, so the box is not blank.
void StageGameManager::OpenResultRetry(const std::string& error, Done retry, Done lobby) {
    UIMessageBoxGame* box = GamePopupManager::OnMessageBox(
        TamrelDataManager::ToLocalize("$strKey_UI_NOTICE"), error.empty() ? GamePopupManager::GetErrorText(-1) : error,
        TamrelDataManager::ToLocalize("$strKey_UI_Retry"),
        TamrelDataManager::ToLocalize("$strKey_UI_Ingame_Trials_Main_Stage_Back_To_Lobby"),
        // Either answer closes the box: left open, it stayed under the result (or a second box) for good.
        [retry = std::move(retry)](UIMessageBox* box) {
            if (box) box->Close();
            if (retry) retry();
        },
        [lobby = std::move(lobby)](UIMessageBox* box) {
            if (box) box->Close();
            if (lobby) lobby();
        },
        MessageBoxType::MBT_Error, MessageBoxButtonType::MBBT_YesNo);
    // Only its two answers leave it: a plain close would leave the run in its result.
    if (box) {
        box->SetExitActive(false);
        box->SetDisableAndroidBackKey(true);
    }
}

void StageGameManager::ShowLoading() { GamePopupManager::ShowLoading(false); }
void StageGameManager::HideLoading() { GamePopupManager::HideLoading(); }

// ---- clock and reports ---------------------------------------------------------------------

float StageGameManager::GetDeltaTime() const { return eng::Time().deltaTime; }

// False without a network object, in which case done is not called and the caller has to act on
// the return value. Otherwise the send call's own result is returned, and done receives true when
// the report is settled or false when it should be sent again.
bool StageGameManager::SendZoneClear(const ZoneClearReport& r, std::function<void(bool)> done) {
    WebNetworkGame* net = WebNetworkGame::Instance();
    if (!net) return false;
    const std::vector<SkillEntry> skills = SkillEntries(GetUnitPlayer());
    return net->sendGameStageZoneClear(
        r.stageNum, r.zoneNum, r.zoneType, r.result, r.zoneMilliseconds, r.inGameLevel, r.earnedExp, r.exp, r.gold,
        r.remainHp, r.ultimate, AsList(skills), [done](const JsonPtr&) { done(true); },
        [done](int code, const JsonPtr& data) {
            // A refusal by the server's rules stands; only a request lost in transport is sent again.
            if (data) eng::Log::Warning("Zone clear refused by the server, code " + std::to_string(code));
            // Data that comes with an error means the server answered, so the report counts as
            // settled (true). Null data means no answer came, and false asks for another try.
            done(data != nullptr);
        });
}

// Follows the same pattern as SendZoneClear: false without a network object, with neither callback
// called. A failure passes on only the text for its code, which suits OpenResultRetry's error
// argument.
bool StageGameManager::SendResult(const StageResultReport& r, std::function<void(const JsonPtr&)> reply,
                                  std::function<void(const std::string&)> fail) {
    WebNetworkGame* net = WebNetworkGame::Instance();
    if (!net) return false;
    const std::vector<SkillEntry> skills = SkillEntries(GetUnitPlayer());
    WebNetworkGame::BonusItemMap bonus;
    // Bonus items may list one index several times, so their counts are summed per index: (7, 2),
    // (9, 1), (7, 3) is sent as 7 with 5 and 9 with 1.
    for (const auto& [index, count] : r.bonusItems)
        if (int32_t* held = bonus.Find(index))
            *held += count;
        else
            bonus.Add(index, count);
    return net->sendGameStageResult(
        r.stageNum, r.zoneNum, r.result, r.normalKills, r.eliteKills, r.bossKills, r.gold, r.accountExp, r.inGameLevel,
        r.exp, r.totalExp, r.remainHp, r.continued, AsList(skills), r.chipRewardRate, bonus,
        [reply](const JsonPtr& data) { reply(data); },
        [fail](int code, const JsonPtr&) { fail(GamePopupManager::GetErrorText(code)); });
}
