// The battle under load: 60 monsters on a looping path firing a looping ring
// and an aimed shot, the craft with five drones and its shadow clone on
// auto-fire, 100 dropped items, a few hundred bullets on screen, for 3,600 frames of the engine's
// frame at 1/60 s. It reports the mean step (the benchmark's time), the 99th
// percentile, heap allocations per frame after a 120-frame warm-up, the live
// counts and the pools' high-water marks; the same battle with about 4,000
// enemy bullets; and, as the floor, a hand-written loop doing the same
// movement and collision tests over plain arrays.
//
// The global allocation functions of this binary count heap allocations.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataBullet.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Bullet/BeamMissileTemplates.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Bullet/PlayerBulletController.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/Unit/DroneTemplates.h"
#include "Script/Game/Unit/UnitDrone.h"
#include "Script/Resource/GameResourceManager.h"
#include "bench/BenchSupport.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/SerializerJson.h"
#include "framework/core/Tamrel.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/SampleBattle.h"

namespace {

using tamrelData::CommDefine::AbilityType;
using tamrelData::CommDefine::GameModeType;
using tamrelData::rtDataEnum::TABLE;

bench::Ratio g_stress("BM_BattleStress/500", "BM_FloorStress", 5);
bench::Ratio g_heavy("BM_BattleStress/4000", "BM_FloorStress", 10);

constexpr int kMonsters = 60;
constexpr int kItems = 100;
constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 3600;
constexpr float kStep = 1.0f / 60.0f;

// Monsters that outlive the craft's fire, so the load stays steady: every hit
// is taken (number, flash, hit record) but a billion hit points never run out.
class StressMonster : public UnitMonster {
public:
    void OnUpdateBuffAbilityInfo(AbilityInfo& info) override {
        UnitMonster::OnUpdateBuffAbilityInfo(info);
        info.AddAbilityInfo(AbilityType::AT_Hp, 1000000000);
    }
};

// Upgrades that keep the craft alive under every hit and fire it about fourteen times a second.
struct StressPlayerModel : IUnitPlayerModel {
    AbilityInfo upgrade;
    SkillItemValueMap skills;
    StressPlayerModel() {
        upgrade.AddAbilityInfo(AbilityType::AT_Hp, 2000000000);
        upgrade.AddAbilityInfo(AbilityType::AT_AtkSpeed, -0.18f);
    }
    UnitInfoPlayer::ItemList GetEquipedItems() const override { return {}; }
    const AbilityInfo* GetUpgradeAbilityInfo() const override { return &upgrade; }
    const SkillItemValueMap* GetUpgradeSkillItemValue() const override { return &skills; }
};

// Rings (5 hundredths of a second apart) and an aimed shot, again and again
// after the wait, while the monster loops its path.
std::shared_ptr<AIInfo> StressAI(int rings, float loopWait) {
    std::string bullets;
    for (int i = 0; i < rings; ++i)
        bullets += R"({"fireTime": )" + std::to_string(0.05 * i) + R"(, "bullet": "Enemy_Circle8", "target": false}, )";
    const std::string json = R"({"phase": [{"condition": "spawn", "hitable": true, "bodyAttackable": true, "acts": [
        {"actType": "spawn", "path": "Path_Circle_Loop", "bulletLoop": true, "bulletLoopWaitTime": )" +
                             std::to_string(loopWait) + R"(, "bullets": [)" + bullets +
                             R"({"fireTime": 0.3, "bullet": "Enemy_Single", "target": true}]}]}]})";
    auto info = std::make_shared<AIInfo>();
    info->StartJsonDecode(SerializerJson::ParseJson(json));
    return info;
}

// The battle root's frame in the update list before the bullets: the drag,
// the item top-up, then the units (the craft's tick runs its drones and clone).
class StressRoot : public eng::Component {
public:
    UnitManager* units = nullptr;
    UnitPlayer* craft = nullptr;
    const qlData::rtDataGameItem* gold = nullptr;
    int frame = 0;

    void Update() override {
        if (!units) return;
        ++frame;
        const float t = static_cast<float>(frame) * kStep;
        const eng::Vector3 at = craft->GetPosition();
        const float x = 1.8f * std::sin(t * 2.0f * 3.14159265f / 3.0f);
        craft->OnMove({(x - at.x) / 7.5f, (-3.5f - at.y) / 7.5f});
        eng::RandomSource& random = eng::Random();
        for (size_t n = units->GetAllGameItem().size(); n < kItems; ++n) {
            const eng::Vector2 start{random.Range(-2.6f, 2.6f), random.Range(-1.0f, 4.5f)};
            units->OnCreateGameItem(gold, 5, start, start, {0, -1});
        }
        units->OnUpdate();
    }
};

struct PoolMark {
    std::string name;
    size_t made = 0;
};

class StressBattle {
public:
    // One battle for the whole run (pooled units outlive any teardown but the
    // process's); each benchmark starts its monsters afresh with its volley.
    static StressBattle& Get() {
        static auto* battle = new StressBattle();
        return *battle;
    }

    // The monsters go back to their pool and 60 new ones start the loop with the volley.
    void Restart(int rings, float loopWait) {
        while (!m_units->GetAllMonster().empty()) m_units->OnDelUnit(m_units->GetAllMonster().back()->GetCUID());
        m_ai = StressAI(rings, loopWait);
        // Three abreast, twenty rows spaced along the loop.
        for (int32_t i = 0; i < kMonsters; ++i) {
            UnitMonster* monster = m_units->OnCreateMonster(m_spawn, static_cast<float>(i % 3 - 1) * 0.8f, i / 3);
            monster->OnUpdateAbilityInfo();
            monster->GetUnitInfo()->SetHP(monster->GetMaxHp());
        }
    }

private:
    StressBattle() {
        eng::Engine& e = eng::Engine::Get();
        e.settings().Set("/folders/content", std::string(TAMREL_BENCH_CONTENT));
        if (!QLDataManager::IsLoaded()) QLDataManager::LoadLocalData();
        Tamrel::SetResolution(720, 1280, Tamrel::ResolutionStandardType::RST_Base);
        samplebattle::RegisterSampleBattleTemplates(e.resources());
        RegisterDroneTemplates(e.resources());
        RegisterBeamMissileTemplates(e.resources());
        e.resources().AddTemplate("Model/Monster/Normal/Monster_Normal_02", [](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.35f);
            eng::AttachAnimator(root, "Monster_Normal_02");
            root.AddComponent<StressMonster>();
        });
        GameResourceManager* resources = GameResourceManager::Instance();
        resources->InitAndRegister();
        eng::SceneObject* cameraObject = e.CreateObject("GameCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        auto* cam = cameraObject->AddComponent<eng::Camera>();
        m_camera = cameraObject->AddComponent<GameCameraControl>();
        m_camera->m_camera = cam;
        m_root = e.CreateObject("GameManager")->AddComponent<StressRoot>();
        e.Tick(kStep);

        m_units = std::make_unique<UnitManager>(nullptr, nullptr, GameModeType::GM_Stage);
        m_units->SetInfo(m_camera, nullptr);
        m_units->SetPlayerModel(&m_model);
        m_units->SetAIInfoSource([this](const std::string&) { return m_ai; });
        m_bullets = e.CreateObject("BulletManager")->AddComponent<BulletManager>();
        m_bullets->Init(m_camera, m_units.get());
        Reserve();

        const auto* row =
            dynamic_cast<const qlData::rtDataUnitPlayer*>(QLDataManager::GetMethod()->GetData(TABLE::UnitPlayer, 1000));
        UnitPlayer* craft = m_units->OnCreatePlayer(row);
        craft->SetWarp({0, -3.5f, 0}, {0, 1, 0});
        // The fifth level of the main gun, its row slowed to 2.2 a second for this battle, so that
        // about 150 of the craft's and the clone's bullets are on screen at once.
        craft->GetPlayerBulletController().OnChangeBulletLevel(5);
        if (const qlData::rtDataBulletPlayer* weapon = craft->GetPlayerBulletController().GetMainBulletPlayer())
            const_cast<qlData::rtDataBulletPlayer*>(weapon)->m_fSpeed = 2.2f;
        // Five drones (guardian, assault, death bomb, plasma, spinning) and the shadow clone, from
        // the sample skill rows at their top levels.
        for (int32_t index : {51043, 51073, 51313, 51323, 51333, 51341})
            craft->OnAddSkill(dynamic_cast<const qlData::rtDataSkill*>(
                QLDataManager::GetMethod()->GetData(TABLE::SkillPlayer, index)));
        // The ultimate stays locked: its beam would silence the main gun now and then.
        m_ultimateLock.m_eSkillType = tamrelData::CommDefine::SkillType::ST_UltimateLock;
        craft->OnAddSkill(&m_ultimateLock);
        craft->OnGameZoneStart();

        m_spawn.m_nMonsterIndex = 30002;
        m_spawn.m_fMoveInterval = 0.24f;
        m_spawn.m_strAIFileName = "Stress";

        m_root->units = m_units.get();
        m_root->craft = craft;
        m_root->gold =
            dynamic_cast<const qlData::rtDataGameItem*>(QLDataManager::GetMethod()->GetData(TABLE::GameItem, 1));
    }

    // What a stage's load sizes from its content before the first frame: the
    // pools, the attackers and their bullet lists, at this battle's high-water
    // marks (printed as pool:... counters, the heavier load's) and a quarter more.
    void Reserve() {
        ObjectPoolManager* objects = ObjectPoolManager::Instance();
        for (const auto& [name, count] : {std::pair<const char*, size_t>{"Bullet_Enemy_Medium", 6400},
                                          {"Bullet_Enemy_Small", 400},
                                          {"Bullet_Player_01", 320},
                                          {"Bullet_Player_AssaultMissile", 16},
                                          {"Bullet_Player_Spinning", 16},
                                          {"GameItem_Gold", 128}})
            objects->Reserve(name, count);
        EffectPoolManager* effects = EffectPoolManager::Instance();
        for (const auto& [name, count] : {std::pair<const char*, size_t>{"FX_Hit_Small", 320},
                                          {"FX_Plasma_Hit", 128},
                                          {"Guardian_Damage_Effect", 1500}})
            effects->Reserve(name, count);
        // A volley of four rings and the aimed shot is 33 bullets.
        m_bullets->Reserve(1800, 40);
    }

public:
    static void Step() { eng::Engine::Get().Tick(kStep); }

    // The bullet groups are looked up once (by then they exist): a name lookup would allocate.
    void FindBulletGroups() {
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        m_enemyGroups.clear();
        for (const char* name : {"Bullet_Enemy_Small", "Bullet_Enemy_Medium", "Bullet_Enemy_Large"})
            if (PoolGroup* group = pools->GetPoolGroup(name)) m_enemyGroups.push_back(group);
        m_playerGroup = pools->GetPoolGroup("Bullet_Player_01");
    }
    size_t EnemyBullets() const {
        size_t live = 0;
        for (const PoolGroup* group : m_enemyGroups) live += group->UseCount();
        return live;
    }
    size_t PlayerBullets() const { return m_playerGroup ? m_playerGroup->UseCount() : 0; }
    const UnitManager& Units() const { return *m_units; }
    int Attackers() const { return m_bullets->GetActiveAttackerCount(); }
    size_t AttackersMade() const { return m_bullets->GetAttackerPoolSize(); }

    std::vector<PoolMark> PoolMarks() const {
        std::vector<PoolMark> marks;
        for (const std::string& name : ObjectPoolManager::Instance()->GetPoolGroupNames()) {
            PoolGroup* group = ObjectPoolManager::Instance()->GetPoolGroup(name);
            marks.push_back({name, group->UseCount() + group->m_stackUnuseResource.size()});
        }
        for (const std::string& name : EffectPoolManager::Instance()->GetPoolGroupNames()) {
            PoolGroup* group = EffectPoolManager::Instance()->GetPoolGroup(name);
            marks.push_back({"fx:" + name, group->UseCount() + group->m_stackUnuseResource.size()});
        }
        return marks;
    }

private:
    StressPlayerModel m_model;
    qlData::rtDataSkillPlayer m_ultimateLock{TABLE::SkillPlayer, 1};
    GameCameraControl* m_camera = nullptr;
    StressRoot* m_root = nullptr;
    std::unique_ptr<UnitManager> m_units;
    std::shared_ptr<AIInfo> m_ai;
    BulletManager* m_bullets = nullptr;
    SpawnInfo m_spawn;
    std::vector<const PoolGroup*> m_enemyGroups;
    const PoolGroup* m_playerGroup = nullptr;
};

// The rings per volley and the wait between volleys for about the given number of enemy bullets on screen.
struct Volley {
    int rings;
    float wait;
};
Volley VolleyFor(int64_t enemyBullets) { return enemyBullets >= 2000 ? Volley{4, 0.0f} : Volley{1, 0.35f}; }

void BM_BattleStress(benchmark::State& state) {
    const Volley volley = VolleyFor(state.range(0));
    StressBattle& battle = StressBattle::Get();
    battle.Restart(volley.rings, volley.wait);
    for (int i = 0; i < kWarmUpFrames; ++i) StressBattle::Step();
    battle.FindBulletGroups();

    std::vector<double> steps;
    steps.reserve(kFrames);
    double enemy = 0, player = 0, items = 0, monsters = 0, attackers = 0;
    size_t enemyPeak = 0, playerPeak = 0;
    long firstHalf = 0;
    counting_allocator::Start();
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
        const auto start = std::chrono::steady_clock::now();
        StressBattle::Step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        steps.push_back(took.count());
        const size_t liveEnemy = battle.EnemyBullets();
        const size_t livePlayer = battle.PlayerBullets();
        enemy += static_cast<double>(liveEnemy);
        player += static_cast<double>(livePlayer);
        enemyPeak = std::max(enemyPeak, liveEnemy);
        playerPeak = std::max(playerPeak, livePlayer);
        items += static_cast<double>(battle.Units().GetAllGameItem().size());
        monsters += static_cast<double>(battle.Units().GetAllMonster().size());
        attackers += battle.Attackers();
        if (steps.size() == kFrames / 2) firstHalf = counting_allocator::g_allocations.load();
    }
    const long allocations = counting_allocator::Stop();

    const auto frames = static_cast<double>(steps.size());
    std::sort(steps.begin(), steps.end());
    state.counters["p99_us"] = steps[static_cast<size_t>(0.99 * frames)] * 1e6;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    // The second half alone: what is left once the pools have grown to their high-water marks.
    state.counters["allocs/frame_2nd_half"] = static_cast<double>(allocations - firstHalf) / (frames / 2);
    state.counters["enemy"] = enemy / frames;
    state.counters["player"] = player / frames;
    state.counters["items"] = items / frames;
    state.counters["monsters"] = monsters / frames;
    state.counters["attackers"] = attackers / frames;
    state.counters["enemy_peak"] = static_cast<double>(enemyPeak);
    state.counters["player_peak"] = static_cast<double>(playerPeak);
    // Shown at the end (the death-bomb, plasma and spinning drones come and go).
    const auto drones = static_cast<double>(eng::Engine::Get().FindObjectsOfType<UnitDrone>().size());
    state.counters["drones"] = drones;
    for (const PoolMark& mark : battle.PoolMarks())
        state.counters["pool:" + mark.name] = static_cast<double>(mark.made);
    state.counters["pool:attackers"] = static_cast<double>(battle.AttackersMade());
}
BENCHMARK(BM_BattleStress)->Arg(500)->Arg(4000)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- the floor: the same movement and collision tests over plain arrays ----------------

struct FloorBody {
    eng::Vector2 at;
    eng::Vector2 velocity;
    float radius;
};

bool Touch(const FloorBody& a, const FloorBody& b) {
    const float reach = a.radius + b.radius;
    return (a.at - b.at).sqrMagnitude() <= reach * reach;
}

// Per frame: the craft sweeps; 60 monsters walk a circle and are tested
// against the screen rectangle; every enemy bullet moves, is tested against
// the screen and the craft; every player bullet moves and is tested against
// the screen and each monster on screen; every item drifts and is tested
// against the screen and the craft's pick-up distance. A bullet or item
// that leaves or hits comes back at once, so the counts hold.
//
// What the floor leaves out, and the battle does: bullets walking their
// path lines, the attackers' fire timing, animators and effects, the hit
// record, damage numbers and buffs, the drones' and the clone's own logic,
// drops and their pick-up; in the profile that is about a tenth to a
// seventh of the battle's step. The ratio to this floor is therefore a
// measure of the movement and collision machinery, not of the whole frame.
void BM_FloorStress(benchmark::State& state) {
    const float halfWidth = 2.8125f, halfHeight = 5.0f;
    const auto enemyCount = static_cast<size_t>(state.range(0));
    std::vector<FloorBody> monsters(kMonsters), enemy(enemyCount), player(150), items(kItems);
    std::vector<const FloorBody*> onScreen;
    onScreen.reserve(monsters.size());
    std::vector<float> phase(monsters.size());
    for (size_t i = 0; i < monsters.size(); ++i) {
        phase[i] = static_cast<float>(i) * 0.105f;
        monsters[i].radius = 0.35f;
    }
    FloorBody craft{{0, -3.5f}, {}, 0.4f};
    uint32_t seed = 1;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    auto fireEnemy = [&](FloorBody& b, size_t i) {
        const float angle = next() * 6.2831853f;
        b = {monsters[i % monsters.size()].at, {4 * std::cos(angle), 4 * std::sin(angle)}, 0.12f};
    };
    auto firePlayer = [&](FloorBody& b) { b = {craft.at + eng::Vector2(next() - 0.5f, 0.4f), {0, 2.2f}, 0.1f}; };
    auto dropItem = [&](FloorBody& b) { b = {{next() * 5.2f - 2.6f, next() * 5.5f - 1}, {0, -1.5f}, 0.15f}; };
    for (size_t i = 0; i < enemy.size(); ++i) fireEnemy(enemy[i], i);
    for (FloorBody& b : player) firePlayer(b);
    for (FloorBody& b : items) dropItem(b);
    auto outside = [&](const eng::Vector2& at, float margin) {
        return at.x < -halfWidth - margin || at.x > halfWidth + margin || at.y < -halfHeight - margin ||
               at.y > halfHeight + margin;
    };
    int frame = 0, hits = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
        // Timed like the battle's step (the same clock around the same loop).
        const auto start = std::chrono::steady_clock::now();
        const float t = static_cast<float>(++frame) * kStep;
        craft.at = {1.8f * std::sin(t * 2.0f * 3.14159265f / 3.0f), -3.5f};
        onScreen.clear();
        for (size_t i = 0; i < monsters.size(); ++i) {
            const float a = phase[i] + t * 0.6f;
            monsters[i].at = {2.5f * std::cos(a), 2 + 2 * std::sin(a)};
            if (!outside(monsters[i].at, monsters[i].radius)) onScreen.push_back(&monsters[i]);
        }
        for (size_t i = 0; i < enemy.size(); ++i) {
            FloorBody& b = enemy[i];
            b.at += b.velocity * kStep;
            if (outside(b.at, 1)) {
                fireEnemy(b, i);
            } else if (Touch(b, craft)) {
                ++hits;
                fireEnemy(b, i);
            }
        }
        for (FloorBody& b : player) {
            b.at += b.velocity * kStep;
            if (outside(b.at, 1)) {
                firePlayer(b);
                continue;
            }
            for (const FloorBody* m : onScreen)
                if (Touch(b, *m)) {
                    ++hits;
                    firePlayer(b);
                    break;
                }
        }
        for (FloorBody& b : items) {
            b.at += b.velocity * kStep;
            if (outside(b.at, 0) || (b.at - craft.at).sqrMagnitude() <= 1.0f) dropItem(b);
        }
        benchmark::DoNotOptimize(hits);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_FloorStress)->Arg(500)->Arg(4000)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
