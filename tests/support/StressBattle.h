#pragma once
// The battle under load, shared by its benchmark and its allocation test: 60
// monsters on a looping path firing a looping ring and an aimed shot, the
// craft with five drones and its shadow clone on auto-fire, 100 dropped items
// and a few hundred bullets on screen (or about 4,000 with the heavier
// volley), at the engine's frame of 1/60 s. The pools are reserved as a
// stage's load would reserve them.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataBuff.h"
#include "Script/Data/rtDataBullet.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Buff/BuffManager.h"
#include "Script/Game/Bullet/BeamMissileTemplates.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Bullet/PlayerBulletController.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/Unit/DroneTemplates.h"
#include "Script/Game/Unit/UnitDrone.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/SerializerJson.h"
#include "framework/core/Tamrel.h"
#include "framework/ui/AudioManager.h"
#include "platform/Engine.h"
#include "platform/HeapPages.h"
#include "tests/support/SampleBattle.h"

namespace stressbattle {

using tamrelData::CommDefine::AbilityType;
using tamrelData::CommDefine::GameModeType;
using tamrelData::rtDataEnum::TABLE;

constexpr int kMonsters = 60;
constexpr int kItems = 100;
constexpr float kStep = 1.0f / 60.0f;
constexpr size_t kSoundSources = 96;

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
    // On the running engine, with the sample content loaded and the battle
    // camera made; the battle's root, units, bullets, craft and drones are made here.
    explicit StressBattle(GameCameraControl* camera) : m_camera(camera) {
        eng::Engine& e = eng::Engine::Get();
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
        for (int32_t index : {51043, 51073, 51313, 51323, 51333, 51341}) {
            const auto* skill = dynamic_cast<const qlData::rtDataSkill*>(
                QLDataManager::GetMethod()->GetData(TABLE::SkillPlayer, index));
            craft->OnAddSkill(skill);
            // A spare for every monster (and a quarter more) of each buff the skill puts on them.
            if (skill)
                for (const qlData::rtDataBuff* buff : skill->linkBuff.ToList())
                    BuffManager::ReserveSpares(buff->m_eBuffType, static_cast<size_t>(kMonsters + kMonsters / 4));
        }
        // The sound sources the plays hold at most (their mark, printed as pool:sound_sources) and a quarter more.
        if (AudioManager* audio = AudioManager::Instance()) audio->GetEffectSound().Reserve(kSoundSources);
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
    StressBattle(const StressBattle&) = delete;
    StressBattle& operator=(const StressBattle&) = delete;
    // Bullets and units end before the engine does (the bullets' callbacks reach the units).
    ~StressBattle() {
        m_root->units = nullptr;
        m_bullets->OnDeleteAllBullet();
        m_units.reset();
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
        // As a stage's load ends.
        eng::BackHeapWithLargePages();
    }

    static void Step() { eng::Engine::Get().Tick(kStep); }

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
        if (AudioManager* audio = AudioManager::Instance())
            marks.push_back({"sound_sources", audio->GetEffectSound().GetAudioSourceInfos().size()});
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
inline Volley VolleyFor(int64_t enemyBullets) { return enemyBullets >= 2000 ? Volley{4, 0.0f} : Volley{1, 0.35f}; }

}  // namespace stressbattle
