// A steady bullet scene allocates nothing per frame once warmed up: every
// attacker, bullet object, path cursor and hit record comes back from a pool;
// nor do the animators, effects and sounds that play beside it.
// This binary replaces the global allocation functions to count heap
// allocations, so it stands alone and touches no other suite.

#include <gtest/gtest.h>

#include <map>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Bullet/BulletController.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Bullet/BulletMissile.h"
#include "Script/Game/Bullet/BulletNormal.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/iColliderObject.h"
#include "framework/ui/AudioManager.h"
#include "tests/support/BattleTestBed.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/SampleBattle.h"

namespace {

using tamrelData::CommDefine::GameModeType;
using tamrelData::rtDataEnum::TABLE;

// Weak shots: the craft takes every hit and lives through the scene.
class SteadyMonster : public UnitMonster {
public:
    bool IsAttackable() const override { return true; }
    std::pair<float, bool> GetAttackHitValue() override { return {1.0f, false}; }
};
class SteadyPlayer : public UnitPlayer {
public:
    bool IsAttackable() const override { return true; }
};

TEST(BulletSteadySceneTest, NoHeapAllocationPerFrameAfterWarmUp) {
    battletest::BattleTestBed bed;
    TamrelDataManager::Unload();
    QLDataManager::Clear();
    bed.engine().device().systemLanguage = "English";
    ASSERT_TRUE(QLDataManager::LoadLocalData());
    std::map<std::string, std::shared_ptr<eng::Template>> models;
    models["Monster_Normal_01"] = std::make_shared<eng::Template>("Monster_Normal_01", [](eng::SceneObject& root) {
        root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.3f);
        root.AddComponent<SteadyMonster>();
    });
    models["Bullet_Enemy_Small"] = std::make_shared<eng::Template>("Bullet_Enemy_Small", [](eng::SceneObject& root) {
        root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.1f);
        root.AddComponent<BulletNormal>();
    });
    ObjectPoolManager::Instance()->Init([&models](const std::string& name) -> const eng::Template* {
        auto found = models.find(name);
        return found == models.end() ? nullptr : found->second.get();
    });
    bed.RegisterTemplate("Model/Player/Player_01", [](eng::SceneObject& root) {
        root.AddComponent<iColliderCapsuleObject>(stColPosition{root.transform(), {0, -0.3f, 0}},
                                                  stColPosition{root.transform(), {0, 0.3f, 0}}, 0.25f);
        root.AddComponent<SteadyPlayer>();
    });
    UnitManager units(nullptr, nullptr, GameModeType::GM_Stage);
    units.SetInfo(&bed.cameraControl(), nullptr);
    const auto* row =
        dynamic_cast<const qlData::rtDataUnitPlayer*>(QLDataManager::GetMethod()->GetData(TABLE::UnitPlayer, 1000));
    UnitPlayer* player = units.OnCreatePlayer(row);
    ASSERT_NE(player, nullptr);
    player->SetWarp({0, -3, 0});
    SpawnInfo spawn;
    spawn.m_nMonsterIndex = 30001;
    std::vector<Unit*> monsters;
    for (float x : {-1.5f, 0.0f, 1.5f}) {
        Unit* monster = units.OnCreateMonster(spawn, 0, 0);
        ASSERT_NE(monster, nullptr);
        monster->SetWarp({x, 3, 0});
        monsters.push_back(monster);
    }
    auto* bullets = bed.engine().CreateObject("BulletManager")->AddComponent<BulletManager>();
    bullets->Init(&bed.cameraControl(), &units);
    // The sample's hit effect has no template here; its error line would allocate on every hit.
    std::shared_ptr<BulletAttackInfo> pattern = GameResourceManager::Instance()->GetBulletAttackInfo("Enemy_Spread3");
    ASSERT_EQ(pattern->m_listBulletInfo.size(), 3u);
    for (auto& entry : pattern->m_listBulletInfo) entry->m_strHitEffect.clear();

    int frame = 0;
    auto runFrames = [&](int count) {
        for (int i = 0; i < count; ++i, ++frame) {
            if (frame % 20 == 0)
                for (Unit* monster : monsters)
                    static_cast<UnitMonster*>(monster)->GetBulletController()->OnFireAttack(
                        pattern.get(), player, nullptr, eng::Vector3::zero());
            bed.Step();
        }
    };
    runFrames(300);  // warm-up: the pools and lists reach their steady sizes
    const double hp = player->GetHp();
    counting_allocator::Start();
    runFrames(600);
    const long allocations = counting_allocator::Stop();
    EXPECT_LT(player->GetHp(), hp);  // the scene really hits
    EXPECT_GT(bullets->GetActiveAttackerCount(), 0);
    EXPECT_EQ(allocations, 0);
    QLDataManager::Clear();
    TamrelDataManager::Unload();
}

}  // namespace

namespace {

// The sample content's boss alone in a stage battle, on the sample templates.
class SampleBossScene : public ::testing::Test {
protected:
    void SetUp() override {
        TamrelDataManager::Unload();
        QLDataManager::Clear();
        m_bed.engine().device().systemLanguage = "English";
        ASSERT_TRUE(QLDataManager::LoadLocalData());
        samplebattle::RegisterSampleBattleTemplates(m_bed.engine().resources());
        GameResourceManager::Instance()->InitAndRegister();
        m_units.SetInfo(&m_bed.cameraControl(), nullptr);
        SpawnInfo spawn;
        spawn.m_nMonsterIndex = 30201;  // the boss: its clips carry the most events
        m_boss = m_units.OnCreateMonster(spawn, 0, 0);
        ASSERT_NE(m_boss, nullptr);
    }
    void TearDown() override {
        QLDataManager::Clear();
        TamrelDataManager::Unload();
    }

    battletest::BattleTestBed m_bed;
    UnitManager m_units{nullptr, nullptr, tamrelData::CommDefine::GameModeType::GM_Stage};
    UnitMonster* m_boss = nullptr;
};

// What plays beside the bullets: unit animators with their clip events, pooled
// one-shot effects and one-shot sounds.
TEST_F(SampleBossScene, AnimatorsEffectsAndSoundsAllocateNothingPerFrame) {
    ASSERT_NE(m_boss->GetAnimator(), nullptr);
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);

    int frame = 0;
    auto runFrames = [&](int count) {
        for (int i = 0; i < count; ++i, ++frame) {
            if (frame % 40 == 0) m_boss->GetAnimator()->Play(frame % 80 == 0 ? "Attack_02" : "Attack_Repeat");
            if (frame % 7 == 0) {
                EffectPoolManager::AddEffectParticle("FX_Hit_Small", eng::Vector3(0, 1, 0), eng::Vector3(0, 1, 0), "");
                audio->SoundPlayOneShot("sfx_player_shot");
            }
            m_bed.Step();
            m_units.OnUpdate();
        }
    };
    runFrames(600);  // the pools and the audio's record of started plays reach their sizes
    counting_allocator::Start();
    runFrames(600);
    EXPECT_EQ(counting_allocator::Stop(), 0);
}

// What drones and skill missiles do at each shot: a random target in range
// and a launch curve, both into storage they keep.
TEST_F(SampleBossScene, TargetPicksAndLaunchCurvesAllocateNothing) {
    m_bed.Step();
    MissileLaunchPath launch;
    auto shoot = [&] {
        Unit* picked = GlobalFunction::GetFindRandomUnit(m_units.GetAllMonster(), eng::Vector3(0, 0, 0), 1, 100.0f);
        EXPECT_EQ(picked, m_boss);
        launch.SetInfo(m_boss, nullptr, -10.0f, false, eng::Vector3(0, 4, 0));
    };
    shoot();  // the curve's buffers reach their size
    counting_allocator::Start();
    for (int i = 0; i < 50; ++i) shoot();
    EXPECT_EQ(counting_allocator::Stop(), 0);
    EXPECT_FALSE(launch.GetLaunchPath().empty());
}

}  // namespace
