// The stage scene under load: the battle scene as the client builds it (the
// root and its flow, the HUD, the top bar, the background, the stage manager)
// playing the stress stage of bench/data for 3,600 frames at 1/60 s, its
// requests answered by an in-process web backend. Both zones open with two
// waves of 5 x 10 monsters a second apart, then send one every 3 s, each on a
// looping path (each firing spreads), its ten ranks entering one after another
// (scripts/stress-stage.py writes the file); zone 2 beside its boss. The
// background cross-fades to another stage's as zone 2 begins. At the start of
// each timed frame the craft's share of the kills takes the oldest monster
// past a hundred alive, one a frame, so the count stays near a hundred. The
// waves' rows are tougher and the boss lives until the driver ends it, so the
// load lasts to the end of the run. A driver between frames plays the
// player: it holds the craft's hit points, sways it under the monsters,
// picks the first card of each skill offer, ends zone 1 after 21 s of play
// by a lethal hit on every monster left and the boss after 29 s of its zone.
//
// It reports the mean step (the benchmark's time), p50, p95, p99 and the
// worst frames with what happened in them; heap allocations per frame after
// the warm-up, split into the frames that send or read a request and the
// rest; the live counts and the pools' high-water marks. Its goals, measured
// in the same run: no allocation in a frame after the warm-up that neither
// sends nor reads a request, and p99 within twice the mean step. Beside the
// wall-clock figures, `cpu_mean_us` and `cpu_p99/mean` take each frame by the
// thread's own CPU time, which leaves out the frames the machine took the
// thread off its core (on a shared machine those make most of the spread),
// and `least_p99/mean` takes each frame's least time over the process's runs
// so far (every run plays the same frames), which leaves out most of what
// the host adds to a few dozen frames of each run.
// `BM_StageStressBreakdown` plays the same run with the time of every
// component's update added to its kind (the observer's own cost included);
// `BM_StageStressAllocationSites` plays it once more and prints the most
// frequent call chains of the allocations in the frames the goal counts (all
// of them with TRACE_ALL set in the environment; run it alone to trace the
// first run of a process). Each run also names the pools (object and effect
// pools, the effect sound sources) that made instances after the load.
//
// The global allocation functions of this binary count heap allocations.

#include <benchmark/benchmark.h>
#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/GlobalFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/Background/BGLooping.h"
#include "Script/Game/Background/BGRandomProp.h"
#include "Script/Game/Background/BackgroundTemplates.h"
#include "Script/Game/Background/StageBG.h"
#include "Script/Game/Background/StageBackground.h"
#include "Script/Game/Bullet/BeamMissileTemplates.h"
#include "Script/Game/Bullet/Bullet.h"
#include "Script/Game/Bullet/BulletAttacker.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/FSM/Game/FSMStageGameManager.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Game/Stage/StageManager.h"
#include "Script/Game/StageGameManager.h"
#include "Script/Game/UI/BattleUITemplates.h"
#include "Script/Game/UI/SkillPopupTemplates.h"
#include "Script/Game/UI/StagePopupTemplates.h"
#include "Script/Game/UI/UIGameManager.h"
#include "Script/Game/UI/UIGameSkillSelectItem.h"
#include "Script/Game/UI/UIHUD.h"
#include "Script/Game/UI/UIHUDManager.h"
#include "Script/Game/Unit/BattleUnitTemplates.h"
#include "Script/Game/Unit/DroneTemplates.h"
#include "Script/Game/Unit/IUnitHud.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/GameServices.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Loading/GameScenes.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/Security.h"
#include "framework/core/SerializerJson.h"
#include "framework/core/Tamrel.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/TamrelTween.h"
#include "platform/Engine.h"
#include "platform/testing/FakeWebBackend.h"
#include "tests/support/CountingAllocator.h"

namespace {

namespace CD = tamrelData::CommDefine;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 3600;
// The flight in, the first wave and the pools' growth to the load.
constexpr int kWarmUpFrames = 600;
constexpr float kStep = 1.0f / 60.0f;
// Zone 1's last wave comes at 18 s; the boss zone's at 27 s.
constexpr float kZoneOneSeconds = 21.0f;
constexpr float kBossSeconds = 29.0f;
// Monsters alive past this many, the oldest die first (see StageStress::Cull),
// at most this many a frame, as a craft's fire takes them: a rank of five
// entering is taken back within five frames.
constexpr size_t kAliveCap = 100;
constexpr size_t kCullPerFrame = 1;
// The boss's hit points for the run: the craft's weapons alone must not end
// its battle before the driver does, near the end of the run.
constexpr int32_t kBossHp = 200000;
constexpr int32_t kBossIndex = 30201;  // the stress stage's boss row
// The waves' rows made this much tougher, so that the craft's fire alone
// does not thin them below the hundred the load asks for.
constexpr int32_t kWaveHpScale = 4;
constexpr std::array<int32_t, 3> kWaveIndices = {30001, 30002, 30101};

// ---- the web backend: every request answered {"code": 0, "data": {}} a frame later ---------

class StandInBackend final : public eng::WebBackend {
public:
    explicit StandInBackend(const std::string& key)
        : m_inner([body = Security::AESEncrypt256(R"({"code":0,"data":{}})", key, key.substr(0, 16))](
                      const eng::WebRequest&) {
              return eng::test::FakeWebReply{eng::WebResult::Success, 200, body, "", 1};
          }) {}
    void Start(const std::shared_ptr<eng::WebRequest>& request) override {
        ++m_sent;
        m_inner.Start(request);
    }
    void Poll() override {
        const size_t before = m_inner.ActiveCount();
        const auto start = Clock::now();
        m_inner.Poll();
        m_pollSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        m_read += before - m_inner.ActiveCount();
    }
    void Abort(eng::WebRequest* request) override { m_inner.Abort(request); }
    size_t ActiveCount() const override { return m_inner.ActiveCount(); }

    size_t m_sent = 0, m_read = 0;
    double m_pollSeconds = 0;
    const std::vector<std::shared_ptr<eng::WebRequest>>& Requests() const { return m_inner.Requests(); }

private:
    eng::test::FakeWebBackend m_inner;
};

// ---- the time of each component's update, by kind ------------------------------------------

enum Kind : int { kFsm, kBullets, kHud, kTopBar, kBackground, kSeqs, kWeb, kOther, kKinds };
constexpr std::array<const char*, kKinds> kKindNames = {"fsm_tick",   "bullets", "hud",      "top_bar",
                                                        "background", "seqs",    "web_pump", "other"};

class KindTimer final : public eng::UpdateObserver {
public:
    void Enter(const eng::Component&) override { m_start = Clock::now(); }
    void Leave(const eng::Component& c) override {
        m_seconds[KindOf(c)] += std::chrono::duration<double>(Clock::now() - m_start).count();
    }
    std::array<double, kKinds> m_seconds{};

private:
    int KindOf(const eng::Component& c) {
        const std::type_index type(typeid(c));
        if (auto found = m_kinds.find(type); found != m_kinds.end()) return found->second;
        int kind = kOther;
        if (dynamic_cast<const StageGameManager*>(&c))
            kind = kFsm;
        else if (dynamic_cast<const BulletManager*>(&c) || dynamic_cast<const Bullet*>(&c) ||
                 dynamic_cast<const BulletAttacker*>(&c))
            kind = kBullets;
        else if (dynamic_cast<const UIHUDManager*>(&c) || dynamic_cast<const UIHUD*>(&c))
            kind = kHud;
        else if (dynamic_cast<const UIGameManager*>(&c) || IsUnder(c, "UI_GameStage"))
            kind = kTopBar;
        else if (dynamic_cast<const StageBackground*>(&c) || dynamic_cast<const StageBG*>(&c) ||
                 dynamic_cast<const BGLooping*>(&c) || dynamic_cast<const BGRandomProp*>(&c))
            kind = kBackground;
        else if (dynamic_cast<const TamrelTween*>(&c))
            kind = kSeqs;
        else if (dynamic_cast<const WebNetworkGame*>(&c))
            kind = kWeb;
        m_kinds.emplace(type, kind);
        return kind;
    }
    static bool IsUnder(const eng::Component& c, const char* root) {
        for (const eng::Transform* t = c.sceneObject()->transform(); t; t = t->parent())
            if (t->sceneObject()->name().rfind(root, 0) == 0) return true;
        return false;
    }
    Clock::time_point m_start;
    std::unordered_map<std::type_index, int> m_kinds;
};

// ---- what happened in a frame ----------------------------------------------------------------

struct FrameNote {
    double seconds = 0;
    double cpuSeconds = 0;  // the thread's own CPU time: the frame without the machine's preemptions
    long allocations = 0;
    int frame = 0;
    int state = 0;
    int spawned = 0, died = 0;
    bool sent = false, read = false, popup = false, fade = false;
    size_t items = 0;
    size_t gauges = 0;
    size_t numbers = 0, effects = 0;
    long hits = 0;
    size_t monsters = 0, bullets = 0;
};

std::string Label(const FrameNote& n) {
    std::string out;
    auto add = [&out](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
    if (n.spawned >= 5) add("spawn burst (" + std::to_string(n.spawned) + ")");
    if (n.state == static_cast<int>(StageGameStateType::SGST_BossDead)) add("BossDead");
    if (n.state == static_cast<int>(StageGameStateType::SGST_ZoneDone) && n.items) add("item sweep");
    if (n.died >= 5) add(std::to_string(n.died) + " deaths");
    if (n.hits >= 8) add(std::to_string(n.hits) + " hits");
    if (n.sent) add("request sent");
    if (n.read) add("reply read");
    if (n.popup) add("popup opens");
    if (n.fade) add("cross-fade starts");
    if (out.empty()) add("state " + std::to_string(n.state));
    return out;
}

// ---- where the allocations of the steady frames come from ----------------------------------

// Each counted allocation's call chain while tracing, in a fixed table (the
// hook runs inside operator new and must not allocate).
namespace alloc_trace {
constexpr int kDepth = 16;  // callers kept, above the allocation functions
constexpr int kSkip = 2;    // the hook, operator new (the counting function is inlined into it)
constexpr size_t kSlots = 4096;
struct Site {
    std::array<void*, kDepth> chain{};
    long count = 0;
};
std::array<Site, kSlots> g_sites;
bool g_on = false;
long g_lost = 0;

using Chain = std::array<void*, kDepth>;
// The frame's chains wait here until the frame is known to send or read nothing.
constexpr size_t kFrameChains = 16384;
std::array<Chain, kFrameChains> g_frame;
size_t g_frameCount = 0;

void OnCounted() {
    if (!g_on) return;
    std::array<void*, kDepth + kSkip> frames{};
    const int n = backtrace(frames.data(), static_cast<int>(frames.size()));
    Chain chain{};
    for (int i = kSkip; i < n; ++i) chain[static_cast<size_t>(i - kSkip)] = frames[static_cast<size_t>(i)];
    if (g_frameCount < kFrameChains)
        g_frame[g_frameCount++] = chain;
    else
        ++g_lost;
}

void Keep(const Chain& chain) {
    size_t hash = 0;
    for (void* f : chain) hash = hash * 1000003u ^ reinterpret_cast<uintptr_t>(f);
    for (size_t probe = 0; probe < kSlots; ++probe) {
        Site& site = g_sites[(hash + probe) % kSlots];
        if (site.count == 0) site.chain = chain;
        if (site.chain == chain) {
            ++site.count;
            return;
        }
    }
    ++g_lost;
}

// The frame's chains counted (keep) or dropped.
void EndFrame(bool keep) {
    if (keep)
        for (size_t i = 0; i < g_frameCount; ++i) Keep(g_frame[i]);
    g_frameCount = 0;
}

std::string Name(void* address) {
    char** symbols = backtrace_symbols(&address, 1);
    std::string text = symbols && symbols[0] ? symbols[0] : "?";
    std::free(symbols);
    // "binary(mangled+0x12) [0x...]": the mangled name demangled, the offset dropped.
    const size_t open = text.find('('), plus = text.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    if (name.size() > 110) name = name.substr(0, 107) + "...";
    return name;
}
}  // namespace alloc_trace

// ---- the hits, counted on their way to the HUD ----------------------------------------------

class HitCountingHud final : public IUnitHud {
public:
    IUnitHud* m_inner = nullptr;
    long m_hits = 0;
    void OnShowMiss(Unit& unit) override { m_inner->OnShowMiss(unit); }
    void OnShowDamage(Unit& unit, int damage, bool critical, bool armorPiercing) override {
        ++m_hits;
        m_inner->OnShowDamage(unit, damage, critical, armorPiercing);
    }
    void OnShowHPGauge(Unit& unit) override { m_inner->OnShowHPGauge(unit); }
    void OnShowHeal(Unit& unit, int amount) override { m_inner->OnShowHeal(unit, amount); }
    void OnReleaseHPGauge(Unit& unit, UIHUDEnemyHpGauge* gauge) override { m_inner->OnReleaseHPGauge(unit, gauge); }
};

// ---- the scene and the player's part -------------------------------------------------------

class StageStress {
public:
    StageStress() {
        eng::Engine& e = eng::Engine::Get();
        e.settings().Set("/folders/content", std::string(TAMREL_BENCH_STAGE_CONTENT));
        e.display().screenWidth = 450;
        e.display().screenHeight = 800;
        e.device().systemLanguage = "English";
        Tamrel::SetResolution(GlobalFunction::RESOLUTION_SCREEN_WIDTH, GlobalFunction::RESOLUTION_SCREEN_HEIGHT,
                              Tamrel::ResolutionStandardType::RST_Base);
        if (!QLDataManager::IsLoaded()) QLDataManager::LoadLocalData();
        eng::Resources& store = e.resources();
        RegisterBattleUnitTemplates(store);
        RegisterDroneTemplates(store);
        RegisterBeamMissileTemplates(store);
        RegisterStageBackgroundTemplates(store);
        RegisterGamePopupTemplates(store);
        RegisterSkillPopupTemplates(store);
        RegisterStagePopupTemplates(store);
        RegisterBattleUITemplates(store);
        GameResourceManager::Instance()->InitAndRegister();
        game::InstallGameServices();
        m_doomed.reserve(1024);  // the driver's own list allocates in no frame
        auto backend = std::make_unique<StandInBackend>(e.settings().GetString("/security/requestKey"));
        m_backend = backend.get();
        e.SetWebBackend(std::move(backend));
        const auto* first = dynamic_cast<const qlData::rtDataMode*>(
            QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::ModeStage, 1));
        m_fadeTo = dynamic_cast<const qlData::rtDataMode*>(
            QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::ModeStage, 2));
        // The first stage's row plays the stress file (rows cannot be copied; the benchmark owns the data).
        if (first) {
            m_mode = const_cast<qlData::rtDataMode*>(first);
            m_mode->m_strStageInfoFileName = "Stage_Stress";
            m_mode->m_nMaxZoneCount = 2;
        }
        if (const auto* boss = dynamic_cast<const qlData::rtDataUnitMonster*>(
                QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::UnitMonster, kBossIndex)))
            const_cast<qlData::rtDataUnitMonster*>(boss)->m_nHP = kBossHp;
        for (int32_t index : kWaveIndices)
            if (const auto* row = dynamic_cast<const qlData::rtDataUnitMonster*>(
                    QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::UnitMonster, index)))
                const_cast<qlData::rtDataUnitMonster*>(row)->m_nHP *= kWaveHpScale;
    }

    bool Ok() const { return m_mode && m_fadeTo; }

    // A fresh scene of the stress stage, the player signed in.
    void Build() {
        eng::Engine& e = eng::Engine::Get();
        PlayerGameInfo* player = PlayerGameInfo::Instance();
        player->Init(true);
        player->SetTitleLoaded(true);
        player->SetMyInfo(SerializerJson::ParseJson(
            R"({"user":{"loginId":"L1","level":2},"accessToken":"tok","userGameStage":{"stageIdx":1,"rebirthState":0},)"
            R"("items":[{"id":2,"idx":2,"itemType":3,"count":120}]})"));
        player->GetLevelInfo().LoadLevelInfo(m_mode);
        // A scene load drops an earlier run's scene first, with its own HUD installed as the game has it.
        if (IUnitHud::Get() == &m_hits) IUnitHud::Install(m_hits.m_inner);
        if (!e.HasScene("StageGame")) e.RegisterScene("StageGame", game_scenes::BuildStageGameScene);
        e.LoadSceneNow("StageGame");
        m_root = e.FindObjectOfType<StageGameManager>();
        m_hud = e.FindObjectOfType<UIHUDManager>();
        m_hits.m_hits = 0;
        if ((m_hits.m_inner = IUnitHud::Get())) IUnitHud::Install(&m_hits);
        m_lastMonsters = 0;
        m_faded = false;
        m_zoneOneEnded = false;
        m_frame = 0;
    }

    // The player's part before a frame; what it did is noted.
    void Drive(FrameNote& note) {
        ++m_frame;
        if (!m_root) return;
        auto* popups = GamePopupManager::Instance();
        const int state = m_root->GetFSMGameManager()->GetActiveStateType();
        note.state = state;
        UnitPlayer* craft = m_root->GetUnitPlayer();
        if (craft && !craft->IsDead()) craft->SetHP(m_root->GetPlayerMaxHp());
        const size_t opened = popups->GetOpenedPopup().size();
        note.popup = opened > m_openedPopups;
        m_openedPopups = opened;
        for (GAME_UI_ID id : {GAME_UI_ID::UI_GAME_ZONE_CLEAR, GAME_UI_ID::UI_GAME_BONUS_SKILL_SELECT})
            if (popups->IsOpenedPopup(PopupId(id))) TapCard(PopupId(id));
        if (popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_GAME_SKILL_DOUBLE_LEVEL_UP)))
            Tap(PopupId(GAME_UI_ID::UI_GAME_SKILL_DOUBLE_LEVEL_UP), "Continue");
        StageManager* stage = m_root->GetStageManager();
        const int zone = stage ? stage->GetZoneIndex() : 0;
        if (zone == 2 && !m_faded) {
            m_faded = true;
            note.fade = true;
            if (StageBackground* background = m_root->GetStageBackground())
                background->SetInfoForInGame(eng::Engine::Get().FindObjectOfType<GameCameraControl>(), m_fadeTo, true);
        }
        if (state != static_cast<int>(StageGameStateType::SGST_Play) || !craft) return;
        const float t = static_cast<float>(m_frame) * kStep;
        const eng::Vector3 at = craft->GetPosition();
        craft->OnMove({(1.8f * std::sin(t * 2.0f * 3.14159265f / 3.0f) - at.x) / 7.5f, (-3.0f - at.y) / 7.5f});
        const UnitManager* units = m_root->GetUnitManager();
        const Unit::UnitList* monsters = units ? units->GetEnemyListByUnitType(UnitType::UT_Player) : nullptr;
        if (!monsters) return;
        const bool endZoneOne = zone == 1 && !m_zoneOneEnded && stage->GetZonePlayTime() >= kZoneOneSeconds;
        // The boss is hit every frame from then on until it dies: between its
        // phases it refuses hits, and one refused hit left some runs in the boss
        // battle to their end.
        const bool endBoss = zone == 2 && stage->GetZonePlayTime() >= kBossSeconds;
        if (!endZoneOne && !endBoss) return;
        if (endZoneOne) m_zoneOneEnded = true;
        // Copied: a death takes the unit out of the list.
        m_doomed.assign(monsters->begin(), monsters->end());
        for (Unit* unit : m_doomed)
            if (endZoneOne || (unit->GetMonsterType() == CD::MonsterType::MT_Boss && !unit->IsDead()))
                unit->OnHit(UnitType::UT_Player, CD::MonsterType::MT_Normal, 1e12f, false, true, false);
    }

    // The craft's share of the kills, inside the timed frame (its hits are
    // the game's work): while the waves come, the oldest monsters past
    // kAliveCap die, so they leave at the rate they come and about that many
    // stay alive; the boss is never one of them.
    void Cull() {
        const UnitManager* units = m_root ? m_root->GetUnitManager() : nullptr;
        const Unit::UnitList* monsters = units ? units->GetEnemyListByUnitType(UnitType::UT_Player) : nullptr;
        if (!monsters) return;
        auto culled = [](const Unit* unit) {
            return !unit->IsDead() && unit->GetMonsterType() != CD::MonsterType::MT_Boss;
        };
        size_t alive = static_cast<size_t>(std::count_if(monsters->begin(), monsters->end(), culled));
        if (alive <= kAliveCap) return;
        m_doomed.clear();
        for (Unit* unit : *monsters)
            if (culled(unit) && alive-- > kAliveCap && m_doomed.size() < kCullPerFrame) m_doomed.push_back(unit);
        for (Unit* unit : m_doomed)
            unit->OnHit(UnitType::UT_Player, CD::MonsterType::MT_Normal, 1e12f, false, true, false);
    }

    // After the frame: spawns and deaths from the change of the monster count.
    void After(FrameNote& note) {
        const UnitManager* units = m_root ? m_root->GetUnitManager() : nullptr;
        const size_t now = units ? units->GetAllMonster().size() : 0;
        note.spawned = now > m_lastMonsters ? static_cast<int>(now - m_lastMonsters) : 0;
        note.died = now < m_lastMonsters ? static_cast<int>(m_lastMonsters - now) : 0;
        m_lastMonsters = now;
        note.items = units ? units->GetAllGameItem().size() : 0;
    }

    size_t Monsters() const {
        const UnitManager* units = m_root ? m_root->GetUnitManager() : nullptr;
        return units ? units->GetAllMonster().size() : 0;
    }
    size_t Gauges() const {
        const auto kind = HUDType::HDUT_EnemyHpGage;
        return m_hud ? m_hud->MadeCount(kind) - m_hud->IdleCount(kind) : 0;
    }
    // Damage, heal and miss numbers shown now (each samples its clip every frame until it ends).
    size_t Numbers() const {
        if (!m_hud) return 0;
        size_t shown = 0;
        for (const HUDType kind : {HUDType::HUDT_Damage, HUDType::HUDT_DamageCritical, HUDType::HUDT_DamageAP,
                                   HUDType::HUDT_Heal, HUDType::HDUT_Miss})
            shown += m_hud->MadeCount(kind) - m_hud->IdleCount(kind);
        return shown;
    }
    // World effects playing now (hits, explosions).
    size_t Effects() const {
        size_t live = 0;
        for (const std::string& name : EffectPoolManager::Instance()->GetPoolGroupNames())
            live += EffectPoolManager::Instance()->GetPoolGroup(name)->UseCount();
        return live;
    }
    size_t Bullets() const {
        size_t live = 0;
        for (const std::string& name : ObjectPoolManager::Instance()->GetPoolGroupNames())
            if (name.rfind("Bullet_", 0) == 0) live += ObjectPoolManager::Instance()->GetPoolGroup(name)->UseCount();
        return live;
    }

    const UIHUDManager* Hud() const { return m_hud; }

    StandInBackend* m_backend = nullptr;
    StageGameManager* m_root = nullptr;
    HitCountingHud m_hits;

private:
    static bool Tap(int popupId, const std::string& button) {
        UIPopup* popup = GamePopupManager::Instance()->GetPopup(popupId);
        if (!popup) return false;
        for (eng::Button* b : popup->sceneObject()->GetComponentsInChildren<eng::Button>())
            if (b->sceneObject()->name() == button && b->IsInteractable()) return b->Click();
        return false;
    }
    static bool TapCard(int popupId) {
        UIPopup* popup = GamePopupManager::Instance()->GetPopup(popupId);
        if (!popup) return false;
        for (UIGameSkillSelectItem* card : popup->sceneObject()->GetComponentsInChildren<UIGameSkillSelectItem>())
            if (auto* b = card->sceneObject()->GetComponent<eng::Button>(); b && b->IsInteractable()) return b->Click();
        return false;
    }

    qlData::rtDataMode* m_mode = nullptr;
    const qlData::rtDataMode* m_fadeTo = nullptr;
    UIHUDManager* m_hud = nullptr;
    std::vector<Unit*> m_doomed;
    size_t m_lastMonsters = 0, m_openedPopups = 0;
    int m_frame = 0;
    bool m_faded = false, m_zoneOneEnded = false;
};

StageStress& Stress() {
    static auto* stress = new StageStress();
    return *stress;
}

struct Run {
    std::vector<FrameNote> notes;
    // Instances each pool made after the load (frame 0): name -> made at the load, made at the end.
    std::map<std::string, std::pair<size_t, size_t>> grown;
    size_t monsterPeak = 0, bulletPeak = 0, gaugePeak = 0;
    double monsters = 0, bullets = 0, gauges = 0;
};

// Requests the client holds: queued, in flight or with a reply not yet handed out.
int QueuedRequests() {
    const WebNetworkGame* client = WebNetworkGame::Instance();
    return client ? client->GetActiveWebDataCount() : 0;
}

// Instances each pool has made (in use and parked), object pools and effect pools ("fx:").
std::map<std::string, size_t> PoolSizes() {
    std::map<std::string, size_t> sizes;
    auto add = [&sizes](const std::string& prefix, const auto& manager) {
        for (const std::string& name : manager.GetPoolGroupNames()) {
            const PoolGroup* group = manager.GetPoolGroup(name);
            sizes[prefix + name] = group->UseCount() + group->m_stackUnuseResource.size();
        }
    };
    add("", *ObjectPoolManager::Instance());
    add("fx:", *EffectPoolManager::Instance());
    if (AudioManager* audio = AudioManager::Instance())
        sizes["sound sources"] = audio->GetEffectSound().GetAudioSourceInfos().size();
    return sizes;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One whole run of the stress stage; each frame timed and its allocations counted.
Run PlayRun(benchmark::State* state, bool trace = false) {
    StageStress& stress = Stress();
    stress.Build();
    Run run;
    run.notes.reserve(kFrames);
    counting_allocator::Start();
    std::map<std::string, size_t> atLoad;
    static const bool writesFrames = std::getenv("TAMREL_STAGE_STRESS_FRAMES") != nullptr;
    auto frame = [&](int n) {
        FrameNote note;
        note.frame = n;
        stress.Drive(note);
        const size_t sent = stress.m_backend->m_sent, read = stress.m_backend->m_read;
        const int queued = QueuedRequests();
        const long allocations = counting_allocator::g_allocations.load();
        const long hitsBefore = stress.m_hits.m_hits;
        alloc_trace::g_on = trace && n >= kWarmUpFrames;
        const double cpuStart = ThreadCpuSeconds();
        const auto start = Clock::now();
        stress.Cull();
        eng::Engine::Get().Tick(kStep);
        note.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        note.cpuSeconds = ThreadCpuSeconds() - cpuStart;
        alloc_trace::g_on = false;
        note.allocations = counting_allocator::g_allocations.load() - allocations;
        // A request is built and queued in one frame and handed to the backend
        // in the next: the frame that queues it is a frame of that request, as is
        // the frame its reply's record leaves the queue.
        const int queuedNow = QueuedRequests();
        note.sent = stress.m_backend->m_sent != sent || queuedNow > queued;
        note.read = stress.m_backend->m_read != read || queuedNow < queued;
        alloc_trace::EndFrame(!note.sent && !note.read);
        if (n == 0) atLoad = PoolSizes();
        stress.After(note);
        const size_t monsters = stress.Monsters(), bullets = stress.Bullets(), gauges = stress.Gauges();
        note.monsters = monsters;
        note.bullets = bullets;
        note.gauges = gauges;
        note.hits = stress.m_hits.m_hits - hitsBefore;
        // Only for the frame file: walking the effect groups between frames moves what the next
        // frame finds in cache (about 2 us a busy frame), so plain runs leave it out.
        if (writesFrames) {
            note.numbers = stress.Numbers();
            note.effects = stress.Effects();
        }
        run.monsterPeak = std::max(run.monsterPeak, monsters);
        run.bulletPeak = std::max(run.bulletPeak, bullets);
        run.gaugePeak = std::max(run.gaugePeak, gauges);
        run.monsters += static_cast<double>(monsters);
        run.bullets += static_cast<double>(bullets);
        run.gauges += static_cast<double>(gauges);
        run.notes.push_back(note);
        return note.seconds;
    };
    int n = 0;
    if (state) {
        for (auto _ : *state)  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
            state->SetIterationTime(frame(n++));
    } else {
        while (n < kFrames) frame(n++);
    }
    counting_allocator::Stop();
    for (const auto& [name, made] : PoolSizes())
        if (made > atLoad[name]) run.grown[name] = {atLoad[name], made};
    return run;
}

double Percentile(std::vector<double> sorted, double p) {
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
}

void BM_StageStress(benchmark::State& state) {
    if (!Stress().Ok()) {
        state.SkipWithError("the stress stage or the second stage's row is missing");
        return;
    }
    const Run run = PlayRun(&state);
    std::vector<double> steps;
    double sum = 0;
    for (const FrameNote& n : run.notes) {
        steps.push_back(n.seconds);
        sum += n.seconds;
    }
    const auto frames = static_cast<double>(steps.size());
    const double mean = sum / frames;
    const double p99 = Percentile(steps, 0.99);
    state.counters["p50_us"] = Percentile(steps, 0.50) * 1e6;
    state.counters["p95_us"] = Percentile(steps, 0.95) * 1e6;
    state.counters["p99_us"] = p99 * 1e6;
    state.counters["max_us"] = *std::max_element(steps.begin(), steps.end()) * 1e6;
    state.counters["p99/mean"] = p99 / mean;
    // Each frame's least time over this process's repetitions so far. Every repetition plays the
    // same run, so the least is the frame's own cost with most of the host's interference taken
    // out: on a shared machine a few dozen frames of each repetition are slowed by the host, and
    // those set a single repetition's 99th percentile. Shown beside the goal's figure, not in it.
    static std::vector<double> least;
    static int leastRuns = 0;
    if (least.size() != steps.size()) {
        least.assign(steps.size(), std::numeric_limits<double>::infinity());
        leastRuns = 0;
    }
    for (size_t i = 0; i < steps.size(); ++i) least[i] = std::min(least[i], steps[i]);
    ++leastRuns;
    const double leastMean = std::accumulate(least.begin(), least.end(), 0.0) / frames;
    const double leastP99 = Percentile(least, 0.99);
    state.counters["least_p99/mean"] = leastP99 / leastMean;
    state.counters["least_runs"] = leastRuns;
    {
        std::vector<double> cpu;
        double cpuSum = 0;
        for (const FrameNote& n : run.notes) {
            cpu.push_back(n.cpuSeconds);
            cpuSum += n.cpuSeconds;
        }
        state.counters["cpu_p99/mean"] = Percentile(cpu, 0.99) / (cpuSum / frames);
        state.counters["cpu_mean_us"] = cpuSum / frames * 1e6;
    }
    // Allocations after the warm-up: in the frames that send or read a request, and in the rest.
    long requestAllocations = 0, otherAllocations = 0;
    int requestFrames = 0, otherFrames = 0, allocatingFrames = 0;
    std::map<std::string, long> byLabel;
    for (const FrameNote& n : run.notes) {
        if (n.frame < kWarmUpFrames) continue;
        const bool request = n.sent || n.read;
        (request ? requestAllocations : otherAllocations) += n.allocations;
        ++(request ? requestFrames : otherFrames);
        if (!request && n.allocations) {
            ++allocatingFrames;
            byLabel[Label(n)] += n.allocations;
        }
    }
    state.counters["allocs/frame"] = static_cast<double>(otherAllocations) / std::max(1, otherFrames);
    state.counters["allocs/request_frame"] = static_cast<double>(requestAllocations) / std::max(1, requestFrames);
    state.counters["allocating_frames"] = allocatingFrames;
    state.counters["monsters"] = run.monsters / frames;
    state.counters["monster_peak"] = static_cast<double>(run.monsterPeak);
    state.counters["bullets"] = run.bullets / frames;
    state.counters["bullet_peak"] = static_cast<double>(run.bulletPeak);
    state.counters["hp_gauges"] = run.gauges / frames;
    state.counters["hp_gauge_peak"] = static_cast<double>(run.gaugePeak);
    state.counters["requests"] = static_cast<double>(Stress().m_backend->m_sent);
    state.counters["damage_numbers/s"] = static_cast<double>(Stress().m_hits.m_hits) / (frames * kStep);
    for (const std::string& name : ObjectPoolManager::Instance()->GetPoolGroupNames()) {
        PoolGroup* group = ObjectPoolManager::Instance()->GetPoolGroup(name);
        state.counters["pool:" + name] = static_cast<double>(group->UseCount() + group->m_stackUnuseResource.size());
    }
    if (const UIHUDManager* hud = Stress().Hud())
        for (int kind = 0; kind < kHUDTypeCount; ++kind)
            state.counters[std::string("hud:") + UIHUDManager::GetHUDResourceName(static_cast<HUDType>(kind))] =
                static_cast<double>(hud->MadeCount(static_cast<HUDType>(kind)));
    for (const std::string& name : EffectPoolManager::Instance()->GetPoolGroupNames()) {
        PoolGroup* group = EffectPoolManager::Instance()->GetPoolGroup(name);
        state.counters["pool:fx:" + name] = static_cast<double>(group->UseCount() + group->m_stackUnuseResource.size());
    }

    // Every frame of the run, one line each, for a look at the percentile's
    // neighbours: TAMREL_STAGE_STRESS_FRAMES=<prefix> writes <prefix>0, 1, ... a repetition.
    if (const char* prefix = std::getenv("TAMREL_STAGE_STRESS_FRAMES")) {
        static int repetition = 0;
        if (FILE* out = std::fopen((prefix + std::to_string(repetition++)).c_str(), "w")) {
            std::fprintf(
                out,
                "frame us allocations state spawned died items monsters bullets sent read popup gauges hits numbers "
                "effects\n");
            for (const FrameNote& n : run.notes)
                std::fprintf(out, "%d %.1f %ld %d %d %d %zu %zu %zu %d %d %d %zu %ld %zu %zu\n", n.frame,
                             n.seconds * 1e6, n.allocations, n.state, n.spawned, n.died, n.items, n.monsters, n.bullets,
                             n.sent, n.read, n.popup, n.gauges, n.hits, n.numbers, n.effects);
            std::fclose(out);
        }
    }
    // The worst frames, the allocating frames' labels, and the run's path.
    std::vector<const FrameNote*> worst;
    for (const FrameNote& n : run.notes) worst.push_back(&n);
    std::partial_sort(worst.begin(), worst.begin() + 8, worst.end(),
                      [](const FrameNote* a, const FrameNote* b) { return a->seconds > b->seconds; });
    std::printf("\nstage stress: mean %.1f us, p99 %.1f us (%.2f x the mean; goal <= 2: %s)\n", mean * 1e6, p99 * 1e6,
                p99 / mean, p99 <= 2 * mean ? "met" : "missed");
    std::printf("  each frame's least time over the %d run(s) so far: mean %.1f us, p99 %.1f us (%.2f x the mean)\n",
                leastRuns, leastMean * 1e6, leastP99 * 1e6, leastP99 / leastMean);
    std::printf(
        "  allocations after frame %d: %ld in %d frames without a request (goal 0: %s), %ld in %d "
        "request frames\n",
        kWarmUpFrames, otherAllocations, otherFrames, otherAllocations == 0 ? "met" : "missed", requestAllocations,
        requestFrames);
    std::printf("  worst frames:\n");
    for (size_t i = 0; i < 8; ++i)
        std::printf("    frame %4d  %8.1f us  %3ld allocations  %s\n", worst[i]->frame, worst[i]->seconds * 1e6,
                    worst[i]->allocations, Label(*worst[i]).c_str());
    std::printf("  pools that grew after the load (made at the load -> at the end):");
    for (const auto& [name, made] : run.grown) std::printf(" %s %zu -> %zu;", name.c_str(), made.first, made.second);
    std::printf("%s\n", run.grown.empty() ? " none" : "");
    std::printf("  allocations after the warm-up, outside request frames, by what the frame held:\n");
    for (const auto& [label, count] : byLabel) std::printf("    %6ld  %s\n", count, label.c_str());
    int lastState = -1;
    std::printf("  states:");
    for (const FrameNote& n : run.notes)
        if (n.state != lastState) {
            lastState = n.state;
            std::printf(" %d@%d", n.state, n.frame);
        }
    // The load through the run, in blocks of five seconds.
    constexpr int kBlock = 300;
    std::printf("\n  by five seconds (frames, mean and max step, mean monsters and bullets alive, states):\n");
    for (int first = 0; first < kFrames; first += kBlock) {
        double blockSum = 0, blockMax = 0, blockMonsters = 0, blockBullets = 0;
        std::string states;
        int count = 0, shown = -1;
        for (int i = first; i < std::min(kFrames, first + kBlock) && i < static_cast<int>(run.notes.size()); ++i) {
            const FrameNote& n = run.notes[static_cast<size_t>(i)];
            blockSum += n.seconds;
            blockMax = std::max(blockMax, n.seconds);
            blockMonsters += static_cast<double>(n.monsters);
            blockBullets += static_cast<double>(n.bullets);
            if (n.state != shown) states += (states.empty() ? "" : " ") + std::to_string(shown = n.state);
            ++count;
        }
        if (!count) break;
        std::printf("    %4d-%4d  %6.1f us  %7.1f us  %5.0f  %5.0f  %s\n", first, first + count - 1,
                    blockSum / count * 1e6, blockMax * 1e6, blockMonsters / count, blockBullets / count,
                    states.c_str());
    }
    std::printf("  requests:");
    for (const auto& request : Stress().m_backend->Requests()) std::printf(" %s", request->url().c_str());
    std::printf("\n");
}
BENCHMARK(BM_StageStress)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same run with every component's update timed by kind, the web backend's
// poll and the routine phases beside them; microseconds per frame.
void BM_StageStressBreakdown(benchmark::State& state) {
    if (!Stress().Ok()) {
        state.SkipWithError("the stress stage or the second stage's row is missing");
        return;
    }
    eng::Engine& e = eng::Engine::Get();
    KindTimer timer;
    Clock::time_point updateEnd;
    double routineSeconds = 0;
    const int afterUpdate = e.AddFrameHook(eng::FramePhase::Update, [&] { updateEnd = Clock::now(); });
    const int afterRoutines = e.AddFrameHook(eng::FramePhase::Routines, [&] {
        routineSeconds += std::chrono::duration<double>(Clock::now() - updateEnd).count();
    });
    const double pollBefore = Stress().m_backend->m_pollSeconds;
    e.SetUpdateObserver(&timer);
    double total = 0;
    std::printf("\nstage stress by kind of work:\n");
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
        state.PauseTiming();
        const Run run = PlayRun(nullptr);
        state.ResumeTiming();
        for (const FrameNote& n : run.notes) total += n.seconds;
    }
    e.SetUpdateObserver(nullptr);
    e.RemoveFrameHook(afterUpdate);
    e.RemoveFrameHook(afterRoutines);
    const double frames = static_cast<double>(kFrames) * static_cast<double>(state.iterations());
    double kinds = 0;
    for (int k = 0; k < kKinds; ++k) {
        double seconds = timer.m_seconds[k];
        if (k == kSeqs) seconds += routineSeconds;
        if (k == kWeb) seconds += Stress().m_backend->m_pollSeconds - pollBefore;
        kinds += seconds;
        state.counters[std::string(kKindNames[k]) + "_us"] = seconds / frames * 1e6;
        std::printf("  %-12s %8.2f us per frame\n", kKindNames[k], seconds / frames * 1e6);
    }
    std::printf("  %-12s %8.2f us per frame (starts, clip sampling, end-of-frame routines, destroys, the timing)\n",
                "rest", (total - kinds) / frames * 1e6);
    std::printf("  %-12s %8.2f us per frame\n", "frame", total / frames * 1e6);
    state.counters["frame_us"] = total / frames * 1e6;
    state.counters["rest_us"] = (total - kinds) / frames * 1e6;
}
BENCHMARK(BM_StageStressBreakdown)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same run once more with the call chain of every allocation in a frame
// after the warm-up that sends and reads nothing; prints the most frequent
// chains (the pools have grown in the runs before, as in a later repetition).
void BM_StageStressAllocationSites(benchmark::State& state) {
    if (!Stress().Ok()) {
        state.SkipWithError("the stress stage or the second stage's row is missing");
        return;
    }
    // backtrace loads its unwinder on first use: not inside operator new.
    std::array<void*, 4> warm{};
    backtrace(warm.data(), static_cast<int>(warm.size()));
    alloc_trace::g_sites = {};
    counting_allocator::g_onCounted = alloc_trace::OnCounted;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
        state.PauseTiming();
        PlayRun(nullptr, true);
        state.ResumeTiming();
    }
    counting_allocator::g_onCounted = nullptr;
    std::vector<const alloc_trace::Site*> sites;
    long total = 0;
    for (const alloc_trace::Site& site : alloc_trace::g_sites)
        if (site.count) {
            sites.push_back(&site);
            total += site.count;
        }
    std::sort(sites.begin(), sites.end(),
              [](const alloc_trace::Site* a, const alloc_trace::Site* b) { return a->count > b->count; });
    state.counters["traced"] = static_cast<double>(total);
    std::printf(
        "\nallocations after frame %d in frames without a request: %ld (%ld not traced); "
        "the most frequent call chains, innermost first:\n",
        kWarmUpFrames, total, alloc_trace::g_lost);
    for (size_t i = 0; i < std::min<size_t>(sites.size(), std::getenv("TRACE_ALL") ? 100000 : 40); ++i) {
        std::printf("  %6ld\n", sites[i]->count);
        for (void* frame : sites[i]->chain)
            if (frame) std::printf("           %s\n", alloc_trace::Name(frame).c_str());
    }
}
BENCHMARK(BM_StageStressAllocationSites)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
