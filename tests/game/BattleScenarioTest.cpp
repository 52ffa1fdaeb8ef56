// A headless battle from the sample content, in the stage mode: the first
// stage's first zone and then its boss zone at a fixed 1/60 s with a seeded
// random source and a scripted drag path for the craft. Monsters spawn from
// the stage file, follow their paths, fire their patterns and die under the
// craft's fire with drops that are collected; the boss runs its phases to its
// death. The same seed must end in the same state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIControl.h"
#include "Script/Game/AI/AIUnitMonster.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Resource/GameResourceManager.h"
#include "tests/support/BattleTestBed.h"
#include "tests/support/SampleBattle.h"

namespace {

using tamrelData::CommDefine::GameModeType;
using tamrelData::CommDefine::ZoneType;
using tamrelData::rtDataEnum::TABLE;

// The battle root's frame as the game flow will run it: the craft's drag
// input, the zone clock with its spawns, then the units. It sits in the
// update list before the bullet manager and the bullets, as the battle
// scene's root does.
class ScenarioRoot : public eng::Component {
public:
    std::function<void()> EventFrame;
    void Update() override {
        if (EventFrame) EventFrame();
    }
};

struct ZoneReport {
    int32_t spawned = 0;
    int kills = 0;
    int frames = 0;
};

class StageScenario {
public:
    explicit StageScenario(uint64_t seed) : m_bed(battletest::BattleTestBedOptions{720, 1280, seed}) {
        TamrelDataManager::Unload();
        QLDataManager::Clear();
        m_bed.engine().device().systemLanguage = "English";
        m_loaded = QLDataManager::LoadLocalData();
        if (!m_loaded) return;
        samplebattle::RegisterSampleBattleTemplates(m_bed.engine().resources());
        GameResourceManager::Instance()->InitAndRegister();

        const auto* mode =
            dynamic_cast<const qlData::rtDataMode*>(QLDataManager::GetMethod()->GetData(TABLE::ModeStage, 1));
        m_level.LoadLevelInfo(mode);

        m_root = m_bed.engine().CreateObject("GameManager")->AddComponent<ScenarioRoot>();
        m_units = std::make_unique<UnitManager>(nullptr, nullptr, GameModeType::GM_Stage);
        m_units->SetEvent(nullptr, nullptr, nullptr, [this](Unit* unit) { OnUnitDead(unit); });
        m_units->SetInfo(&m_bed.cameraControl(), nullptr);
        m_units->SetPlayerModel(&m_model);
        m_bullets = m_bed.engine().CreateObject("BulletManager")->AddComponent<BulletManager>();
        m_bullets->Init(&m_bed.cameraControl(), m_units.get());
        m_zone = std::make_unique<samplebattle::StageZoneDriver>(*m_units);

        const auto* row =
            dynamic_cast<const qlData::rtDataUnitPlayer*>(QLDataManager::GetMethod()->GetData(TABLE::UnitPlayer, 1000));
        m_craft = m_units->OnCreatePlayer(row);
        if (m_craft) m_craft->SetWarp({0, -3.5f, 0}, {0, 1, 0});
        m_root->EventFrame = [this] { OnFrame(); };
        m_bed.Step();
    }
    ~StageScenario() {
        if (m_root) m_root->EventFrame = nullptr;
        m_units.reset();
        QLDataManager::Clear();
        TamrelDataManager::Unload();
    }

    bool IsReady() const { return m_loaded && m_craft && m_level.GetStageInfo().IsLoaded(); }
    const StageInfo& GetStageInfo() const { return m_level.GetStageInfo(); }

    // Plays the zone until its spawns are done and no monster is left, then
    // ends it as the zone-done state does: bullets deleted, the craft's zone
    // ended, every item pulled in until the item list is empty.
    ZoneReport PlayZone(int32_t zoneIndex, int maxFrames) {
        ZoneReport report;
        const int killsBefore = m_nKills;
        m_craft->OnGameZoneStart();
        m_zone->StartZone(GetStageInfo(), zoneIndex);
        m_bPlaying = true;
        while (report.frames < maxFrames && !m_craft->IsDead()) {
            Step();
            ++report.frames;
            if (m_zone->IsZonePlayDone() && m_units->GetAllMonster().empty()) break;
        }
        m_bPlaying = false;
        report.spawned = m_zone->GetZoneMonsterCount();
        report.kills = m_nKills - killsBefore;
        m_bullets->OnDeleteAllBullet();
        m_craft->OnGameZoneDone();
        for (Unit* item : m_units->GetAllGameItem()) static_cast<UnitGameItem*>(item)->OnAbsorb();
        for (int frame = 0; frame < 600 && !m_units->GetAllGameItem().empty(); ++frame) Step();
        return report;
    }

    void Step() { m_bed.Step(); }
    std::vector<std::string> Errors() { return m_bed.log().Texts(eng::LogLevel::Error); }
    uint64_t Hash() {
        samplebattle::StateHash hash;
        hash.Add(samplebattle::HashBattle(m_bed.engine(), *m_units));
        hash.Add(static_cast<uint64_t>(m_nKills));
        hash.Add(static_cast<uint64_t>(m_nItems));
        hash.Add(static_cast<uint64_t>(m_nGold));
        hash.Add(static_cast<uint64_t>(m_nFrame));
        hash.Add(static_cast<uint64_t>(eng::Random().NextU64()));
        return hash.Value();
    }

    UnitPlayer* m_craft = nullptr;
    std::unique_ptr<UnitManager> m_units;
    UnitMonster* m_boss = nullptr;
    std::vector<PhaseConditionType> m_bossPhases;
    bool m_bBossKilled = false;
    int m_nKills = 0;
    int m_nItems = 0;
    int m_nGold = 0;
    int m_nFrame = 0;
    int m_nDrops = 0;

private:
    struct EmptyPlayerModel : IUnitPlayerModel {
        AbilityInfo upgrade;
        SkillItemValueMap skills;
        UnitInfoPlayer::ItemList GetEquipedItems() const override { return {}; }
        const AbilityInfo* GetUpgradeAbilityInfo() const override { return &upgrade; }
        const SkillItemValueMap* GetUpgradeSkillItemValue() const override { return &skills; }
    };

    void OnFrame() {
        ++m_nFrame;
        if (m_bPlaying) {
            Drag();
            m_zone->OnUpdate(eng::Time().deltaTime);
        }
        m_units->OnUpdate();
        WatchBoss();
        CountDrops();
    }

    // An item in the list that was not there a frame before is a new drop (a
    // pooled item comes back only after it left the list).
    void CountDrops() {
        const auto& items = m_units->GetAllGameItem();
        for (Unit* item : items)
            if (std::find(m_lastItems.begin(), m_lastItems.end(), item) == m_lastItems.end()) ++m_nDrops;
        m_lastItems.assign(items.begin(), items.end());
    }

    // The scripted finger: a sweep across the lower screen, three seconds a
    // lap, from where the craft stands to where the script wants it (the drag
    // moves the craft 7.5 times the finger's travel).
    void Drag() {
        const float t = static_cast<float>(m_nFrame) / 60.0f;
        const eng::Vector3 target{1.8f * std::sin(t * 2.0f * 3.14159265f / 3.0f), -1.5f + 0.5f * std::sin(t), 0};
        const eng::Vector3 at = m_craft->GetPosition();
        m_craft->OnMove({(target.x - at.x) / 7.5f, (target.y - at.y) / 7.5f});
    }

    void WatchBoss() {
        if (!m_boss)
            for (Unit* unit : m_units->GetAllMonster())
                if (unit->GetUnitType() == UnitType::UT_Boss) m_boss = static_cast<UnitMonster*>(unit);
        if (!m_boss || m_bBossGone) return;
        const auto& monsters = m_units->GetAllMonster();
        if (std::find(monsters.begin(), monsters.end(), m_boss) == monsters.end()) {
            m_bBossGone = true;
            return;
        }
        const PhaseConditionType phase = m_boss->GetAIUnitMonster()->GetAIPhaseConditionType();
        if (m_bossPhases.empty() || m_bossPhases.back() != phase) m_bossPhases.push_back(phase);
    }

    void OnUnitDead(Unit* unit) {
        switch (unit->GetUnitType()) {
            case UnitType::UT_Monster: ++m_nKills; break;
            case UnitType::UT_Boss:
                ++m_nKills;
                m_bBossKilled = true;
                break;
            case UnitType::UT_GameItem: {
                auto* item = static_cast<UnitGameItem*>(unit);
                ++m_nItems;
                m_nGold += item->GetItemCount();
                break;
            }
            default: break;
        }
    }

    battletest::BattleTestBed m_bed;
    battletest::RecordingHud m_hud;
    bool m_loaded = false;
    Levelnfo m_level;
    EmptyPlayerModel m_model;
    ScenarioRoot* m_root = nullptr;
    BulletManager* m_bullets = nullptr;
    std::unique_ptr<samplebattle::StageZoneDriver> m_zone;
    bool m_bPlaying = false;
    bool m_bBossGone = false;
    std::vector<Unit*> m_lastItems;
};

struct Outcome {
    ZoneReport first, boss;
    int kills = 0, drops = 0, items = 0, gold = 0;
    double craftHp = 0;
    bool bossKilled = false;
    std::vector<PhaseConditionType> bossPhases;
    bool bossGone = false;
    std::vector<std::string> errors;
    uint64_t hash = 0;
};

Outcome PlayFirstAndBossZones(uint64_t seed) {
    Outcome out;
    StageScenario battle(seed);
    EXPECT_TRUE(battle.IsReady());
    if (!battle.IsReady()) return out;
    const StageInfo& stage = battle.GetStageInfo();
    int32_t bossZone = 0;
    for (const auto& [index, zone] : stage.m_dicZoneInfo)
        if (zone.m_eType == ZoneType::ZT_Boss) bossZone = index;
    EXPECT_GT(bossZone, 1);
    out.first = battle.PlayZone(1, 60 * 60);
    out.boss = battle.PlayZone(bossZone, 120 * 60);
    out.kills = battle.m_nKills;
    out.drops = battle.m_nDrops;
    out.items = battle.m_nItems;
    out.gold = battle.m_nGold;
    out.craftHp = battle.m_craft->GetHp();
    out.bossKilled = battle.m_bBossKilled;
    out.bossPhases = battle.m_bossPhases;
    out.bossGone =
        battle.m_boss && std::find(battle.m_units->GetAllMonster().begin(), battle.m_units->GetAllMonster().end(),
                                   battle.m_boss) == battle.m_units->GetAllMonster().end();
    EXPECT_TRUE(battle.m_units->GetAllGameItem().empty());
    out.errors = battle.Errors();
    out.hash = battle.Hash();
    return out;
}

TEST(BattleScenarioTest, FirstZoneThenBossZoneKillsCollectsAndEndsTheSameForTheSameSeed) {
    const Outcome run = PlayFirstAndBossZones(20261229);
    SCOPED_TRACE(testing::Message() << "first zone: " << run.first.kills << " of " << run.first.spawned << " killed in "
                                    << run.first.frames << " frames; boss zone: " << run.boss.frames
                                    << " frames; drops " << run.drops << ", collected " << run.items << "; craft HP "
                                    << run.craftHp);
    EXPECT_EQ(run.errors, std::vector<std::string>{});
    // Kept in the test's output (--gtest_output=xml), so a change of the battle's outcome is seen when
    // the battle's code is only meant to get faster.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(run.hash));
    RecordProperty("digest", digest);
    // Zone 1: four scouts on each side and three rows of two raiders; most fall to the craft's fire.
    EXPECT_EQ(run.first.spawned, 14);
    EXPECT_GE(run.first.kills, 7);
    // The enemy fire reached the craft, which lived.
    EXPECT_GT(run.craftHp, 0);
    EXPECT_LT(run.craftHp, 1000);
    // The boss entered unhittable, ran its attack loop, died under fire and stayed for its death clip.
    EXPECT_EQ(run.boss.spawned, 1);
    EXPECT_TRUE(run.bossKilled);
    EXPECT_TRUE(run.bossGone);
    EXPECT_EQ(run.bossPhases,
              (std::vector<PhaseConditionType>{PhaseConditionType::PCT_Spawn, PhaseConditionType::PCT_None,
                                               PhaseConditionType::PCT_Dead}));
    EXPECT_EQ(run.kills, run.first.kills + 1);
    // One item per normal kill and four or eight for the boss, each worth 5, every one collected.
    EXPECT_TRUE(run.drops == run.first.kills + 4 || run.drops == run.first.kills + 8) << run.drops;
    EXPECT_EQ(run.items, run.drops);
    EXPECT_EQ(run.gold, 5 * run.items);

    // The same seed plays the same battle; another seed another one.
    const Outcome again = PlayFirstAndBossZones(20261229);
    EXPECT_EQ(again.first.frames, run.first.frames);
    EXPECT_EQ(again.boss.frames, run.boss.frames);
    EXPECT_EQ(again.kills, run.kills);
    EXPECT_EQ(again.items, run.items);
    EXPECT_EQ(again.hash, run.hash);
    EXPECT_NE(PlayFirstAndBossZones(7).hash, run.hash);
}

}  // namespace
