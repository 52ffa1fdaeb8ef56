// The craft, its auto-fire, monster path movement, drops and dropped items,
// the shadow clone and drop shadows, on the battle test bed.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIUnitPlayer.h"
#include "Script/Game/Bullet/PlayerBulletController.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Level/PathInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Move/MoveUnitMonster.h"
#include "Script/Game/Move/MoveUnitPlayer.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Skill/SkillUltimate.h"
#include "Script/Game/Unit/ShadowUnit.h"
#include "Script/Game/Unit/UnitGameItem.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Game/Unit/UnitShadow.h"
#include "Script/Info/GDItemInfo.h"
#include "Script/Info/ItemEquipInfo.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/iColliderObject.h"
#include "platform/Animation.h"
#include "platform/AnimatorData.h"
#include "tests/support/BattleTestBed.h"

namespace {

using tamrelData::CommDefine::GameModeType;
using tamrelData::CommDefine::MonsterType;
using tamrelData::CommDefine::SkillType;
using tamrelData::rtDataEnum::TABLE;

// A monster whose path attack reports, hold and body-attack phase a test sees and sets.
class PathMonster : public UnitMonster {
public:
    // Kept in call order, so a test can compare the whole sequence. The two overrides below
    // replace the base versions without calling them, which leaves the record as their single
    // effect.
    std::vector<std::string> attacks;
    bool held = false;
    bool IsHoldConditionBuff() const override { return held; }
    void OnPathAttackStart(eng::Transform*) override { attacks.push_back("start"); }
    void OnPathAttackEnd() override { attacks.push_back("end"); }
};

// Hands out pointers to its own members, so it has to outlive the unit manager it is set on. Items
// are returned by value and set by a test before it makes the craft. With nothing filled in, the
// craft runs on its default equipment.
struct EmptyPlayerModel : IUnitPlayerModel {
    UnitInfoPlayer::ItemList items;
    AbilityInfo upgrade;
    SkillItemValueMap skills;
    UnitInfoPlayer::ItemList GetEquipedItems() const override { return items; }
    const AbilityInfo* GetUpgradeAbilityInfo() const override { return &upgrade; }
    const SkillItemValueMap* GetUpgradeSkillItemValue() const override { return &skills; }
};

class CraftBattle : public ::testing::Test {
protected:
    // Data is loaded first, then the models are registered, and UseModels follows once the list is
    // complete. The manager is made last, when the templates its units are built from exist.
    // Monster models carry a PathMonster, which is what lets MakeMonster cast to it.
    void SetUp() override {
        ASSERT_TRUE(m_kit.LoadData());
        for (const char* name : {"Monster_Normal_01", "Monster_Normal_02", "Monster_Elite_01", "Monster_Wall_01"})
            AddModel(name, [](eng::SceneObject& root) { root.AddComponent<PathMonster>(); });
        for (const char* name : {"GameItem_Gold", "GameItem_Fuel"})
            AddModel(name, [](eng::SceneObject& root) { root.AddComponent<UnitGameItem>(); });
        AddModel("Shadow_Enemy_Normal_01", [](eng::SceneObject& root) { root.AddComponent<ShadowUnit>(); });
        m_kit.UseModels();
        // The craft's template goes straight to the engine's resources and not through the kit.
        // The sphere's 0.4 differs on purpose from the radius of the unit's data row, so that a
        // test can tell which of the two wins.
        m_bed.engine().resources().AddTemplate("Model/Player/Player_01", [](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.4f);
            eng::AttachAnimator(root, "Player_01");
            root.AddComponent<UnitPlayer>();
        });
        m_manager = m_kit.MakeUnits(m_root);
        m_manager->SetPlayerModel(&m_model);
        // Read by the drop shadow test: a shadow sits this far from its unit, right by 0.3 and
        // down by 0.4.
        m_manager->SetLightDirection({0.3f, -0.4f});
    }
    void TearDown() override {
        // The manager goes before the kit releases what the units were made from.
        m_manager.reset();
        battletest::BattleUnitsKit::Release();
    }

    // The callback is copied into the lambda, so it stays valid after this function returns,
    // whenever the model is built. The collider is added before the unit component, as in the
    // craft's template.
    void AddModel(const std::string& name, std::function<void(eng::SceneObject&)> unit) {
        m_kit.AddModel(name, [unit](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.3f);
            unit(root);
        });
    }
    UnitPlayer* MakeCraft() { return battletest::BattleUnitsKit::MakeCraft(*m_manager); }
    // The index and row interval are in the opposite order to OnCreateMonster, so that tests can
    // leave both out. The result is null when no monster was made or its model carries another
    // unit class.
    PathMonster* MakeMonster(const SpawnInfo& spawn, int32_t index = 0, float rowInterval = 0) {
        return dynamic_cast<PathMonster*>(m_manager->OnCreateMonster(spawn, rowInterval, index));
    }
    // One engine frame, then the battle's unit tick.
    void Frame(int frames = 1) {
        // The order is fixed: the engine steps first, then the manager ticks the units. The tests
        // count 60 frames to a second, and a count of 0 does nothing at all.
        for (int i = 0; i < frames; ++i) {
            m_bed.Step();
            m_manager->OnUpdate();
        }
    }

    // The declaration order sets the lifetimes. The kit is built on the bed and so follows it, and
    // the manager is last, so it is destroyed before the model it points to.
    battletest::BattleTestBed m_bed;
    battletest::BattleUnitsKit m_kit{m_bed};
    battletest::RecordingHud m_hud;
    battletest::RecordingBattleRoot m_root;
    EmptyPlayerModel m_model;
    std::unique_ptr<UnitManager> m_manager;
};

// ---- the craft ------------------------------------------------------------------------

TEST_F(CraftBattle, DragMovesInPlayOnlyAndClampsTheBodyInsideTheCamera) {
    // The cases run on one craft, which is warped back before each, so drags do not add up. A drag
    // is scaled by 7.5: 0.1 moves the craft 0.75. Limits are the camera's half size less the
    // body's radius, so the centre stops short of the edge.
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    const float w = m_bed.rect().GetHalfWidth();
    const float h = m_bed.rect().GetHalfHeight();
    const float r = craft->GetColliderRadius();
    EXPECT_FLOAT_EQ(r, 0.5f);  // the template radius beats the 0.4 sphere
    eng::Animator* animator = craft->GetAnimator();
    ASSERT_NE(animator, nullptr);

    // Between zones a drag stops the craft and lowers both bank bools.
    craft->SetWarp({0, 0, 0}, {0, 1, 0});
    // Raised by hand, because the check after the drag would mean little if the bool had been down
    // from the start.
    animator->SetBool("Left", true);
    craft->OnMove({0.1f, 0});
    EXPECT_EQ(craft->GetPosition(), eng::Vector3(0, 0, 0));
    EXPECT_FALSE(animator->GetBool("Left"));

    craft->OnGameZoneStart();
    struct Case {
        eng::Vector3 from;
        eng::Vector2 drag;
        eng::Vector3 to;
        bool left, right;
    };
    // The fourth case is a purely vertical drag, which banks to neither side while still counting
    // as movement. The last one has no drag, so the movement flag is down and the craft stays at
    // (1, 1), where the check after the loop expects it.
    for (const Case& c : {
             Case{{0, 0, 0}, {0.1f, 0}, {0.75f, 0, 0}, true, false},  // x 7.5, no frame time; right raises "Left"
             Case{{0, 0, 0}, {-0.1f, 0.2f}, {-0.75f, 1.5f, 0}, false, true},
             Case{{0, 0, 0}, {100, 0}, {w - r, 0, 0}, true, false},  // the body touches the edge exactly
             Case{{0, 0, 0}, {0, -100}, {0, -h + r, 0}, false, false},
             Case{{1, 1, 0}, {0, 0}, {1, 1, 0}, false, false},  // no drag: stopped where it was
         }) {
        craft->SetWarp(c.from, {0, 1, 0});
        craft->OnMove(c.drag);
        EXPECT_NEAR(craft->GetPosition().x, c.to.x, 1e-4f);
        EXPECT_NEAR(craft->GetPosition().y, c.to.y, 1e-4f);
        EXPECT_EQ(craft->GetDirection(), eng::Vector3(0, 1, 0));  // the warp's facing holds
        EXPECT_EQ(animator->GetBool("Left"), c.left);
        EXPECT_EQ(animator->GetBool("Right"), c.right);
        EXPECT_EQ(craft->GetMoveUnitPlayer().IsMove(), c.drag.sqrMagnitude() > 0);
    }
    // The craft's own movement tick leaves it where the drag put it.
    Frame(3);
    EXPECT_NEAR(craft->GetPosition().x, 1, 1e-5f);
}

TEST_F(CraftBattle, AutoFireOnTheFirstPlayFrameThenEveryAttackInterval) {
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    // The frame numbers below rest on this value: 0.25 s at 60 frames a second is one shot per 15
    // frames. If the sample data changes, the test stops here instead of failing on every
    // interval.
    ASSERT_FLOAT_EQ(craft->GetAtkSpeed(), 0.25f);
    PlayerBulletController& gun = craft->GetPlayerBulletController();
    ASSERT_NE(gun.GetMainBulletPlayer(), nullptr);

    // Waiting between zones: the cool-down stands still and nothing fires.
    Frame(30);
    EXPECT_EQ(gun.GetFireCount(), 0);

    craft->OnGameZoneStart();
    std::vector<int> fireFrames;
    std::vector<int32_t> volleys;
    for (int frame = 1; frame <= 600; ++frame) {
        const int32_t before = gun.GetFireCount();
        Frame();
        // The shot counter is compared around a single frame, which gives the frame of the shot
        // and the volley index it left behind. The index starts from 0, goes up by one with a shot
        // and wraps after 9, so the tenth shot records 0.
        if (gun.GetFireCount() != before) {
            fireFrames.push_back(frame);
            volleys.push_back(gun.GetBulletTenIndex());
        }
    }
    ASSERT_FALSE(fireFrames.empty());
    EXPECT_EQ(fireFrames.front(), 1);
    EXPECT_NEAR(static_cast<int>(fireFrames.size()), 40, 1);  // 10 s at one shot per 15 frames
    for (size_t i = 1; i < fireFrames.size(); ++i) EXPECT_NEAR(fireFrames[i] - fireFrames[i - 1], 15, 1);
    EXPECT_EQ(std::vector<int32_t>(volleys.begin(), volleys.begin() + 11),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));

    // The ultimate silences the main gun without advancing the volley.
    gun.SetAttackUltimate(true);
    const int32_t count = gun.GetFireCount();
    const int32_t volley = gun.GetBulletTenIndex();
    Frame(60);
    EXPECT_EQ(gun.GetFireCount(), count);
    EXPECT_EQ(gun.GetBulletTenIndex(), volley);
    gun.SetAttackUltimate(false);
    // Called directly, so the step is seen without waiting for the interval. The index goes on
    // from where the ultimate stopped it: had it been 9, it would now be 0.
    gun.OnFireAttack();
    EXPECT_EQ(gun.GetBulletTenIndex(), (volley + 1) % 10);

    // A level without a row keeps the weapon.
    const auto* row = gun.GetMainBulletPlayer();
    // The row pointer is compared before and after, so a level that is not found must not leave
    // the gun with a null bullet or a default one.
    gun.OnChangeBulletLevel(999);
    EXPECT_EQ(gun.GetMainBulletPlayer(), row);
}

TEST_F(CraftBattle, TheEquippedWeaponIsTheGunAndTheSpeedBoostStepsItsGroup) {
    auto equip = [](int32_t index) {
        auto record = std::make_shared<GDItemInfo>();
        record->m_nItemIndex = index;
        record->m_nLevel = 1;
        auto item = std::make_shared<ItemEquipInfo>();
        item->SetData(
            dynamic_cast<const qlData::rtDataItem*>(QLDataManager::GetMethod()->GetData(TABLE::ItemEquip, index)),
            record);
        return item;
    };
    // The items must be in the model before the craft is made, since the gun is chosen while the
    // craft is set up. Item 101007 leads to bullet row 10200, and both the unit info and the gun
    // have to agree on it.
    m_model.items = {equip(101007)};
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    PlayerBulletController& gun = craft->GetPlayerBulletController();
    ASSERT_NE(gun.GetMainBulletPlayer(), nullptr);
    EXPECT_EQ(craft->GetUnitInfoPlayer().GetDataBulletMain()->Index, 10200);
    EXPECT_EQ(gun.GetMainBulletPlayer()->Index, 10200);
    ASSERT_NE(gun.GetMainBulletAttackInfo(), nullptr);

    // The first second fires the weapon's pattern at the weapon's interval.
    craft->OnGameZoneStart();
    Frame(60);
    EXPECT_NEAR(gun.GetFireCount(), 4, 1);

    // The speed boost, started and levelled, steps group 3 (rows 10200..10204), not the default group.
    const auto* boost1 =
        dynamic_cast<const qlData::rtDataSkillPlayer*>(QLDataManager::GetMethod()->GetData(TABLE::SkillPlayer, 51011));
    const auto* boost3 =
        dynamic_cast<const qlData::rtDataSkillPlayer*>(QLDataManager::GetMethod()->GetData(TABLE::SkillPlayer, 51013));
    // Both rows are checked together before either is used. The first starts the skill and the
    // second raises it, which takes the bullet from row 10200 to 10202, and again the unit info
    // and the gun must name the same row.
    ASSERT_TRUE(boost1 && boost3);
    ASSERT_NE(craft->OnAddSkill(boost1), nullptr);
    craft->OnSkillLevelUp(boost3);
    EXPECT_EQ(gun.GetMainBulletPlayer()->Index, 10202);
    EXPECT_EQ(craft->GetUnitInfoPlayer().GetDataBulletMain()->Index, 10202);
}

TEST_F(CraftBattle, TheDefaultCraftFiresTheDefaultBulletAndTheNextRunTakesTheNewWeapon) {
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(craft->GetPlayerBulletController().GetMainBulletPlayer()->Index, 10000);

    // The next run (a new battle's unit manager) with a weapon now equipped fires that weapon.
    auto record = std::make_shared<GDItemInfo>();
    record->m_nItemIndex = 101007;
    record->m_nLevel = 1;
    auto weapon = std::make_shared<ItemEquipInfo>();
    weapon->SetData(
        dynamic_cast<const qlData::rtDataItem*>(QLDataManager::GetMethod()->GetData(TABLE::ItemEquip, 101007)), record);
    // Changing the model does nothing to the craft already made. The new weapon shows in the craft
    // of the next manager.
    m_model.items = {weapon};
    // The new manager exists before the assignment destroys the old one. Camera and player model
    // are then set by hand, because this manager does not come from the kit. The first craft is
    // not touched again after this line.
    m_manager = std::make_unique<UnitManager>(nullptr, nullptr, GameModeType::GM_Stage);
    m_manager->SetInfo(&m_bed.cameraControl(), nullptr);
    m_manager->SetPlayerModel(&m_model);
    UnitPlayer* next = MakeCraft();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetPlayerBulletController().GetMainBulletPlayer()->Index, 10200);
}

TEST_F(CraftBattle, RevivalGivesThreeSecondsOfInvincibility) {
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    craft->OnGameZoneStart();
    const double hp = craft->GetHp();
    craft->OnRebirthEffect();
    EXPECT_FLOAT_EQ(craft->GetInvincibilityTime(), 3.0f);
    // 170 frames are about 2.83 s, so the protection still holds and both hits are refused without
    // any loss of HP.
    Frame(170);
    EXPECT_FALSE(craft->OnHit(UnitType::UT_Monster, MonsterType::MT_Normal, 50, false, false, true));
    EXPECT_FALSE(craft->OnHit(UnitType::UT_Boss, MonsterType::MT_Boss, 50, false, false, true));
    EXPECT_EQ(craft->GetHp(), hp);
    // Makes 181 frames in all, one more than the 180 of three seconds, which leaves room for
    // rounding in the summed frame times. The effect must be gone together with the protection.
    Frame(11);
    EXPECT_EQ(craft->GetInvincibilityTime(), 0.0f);
    EXPECT_EQ(craft->GetRebirthEffect(), nullptr);
    EXPECT_TRUE(craft->OnHit(UnitType::UT_Boss, MonsterType::MT_Boss, 50, false, false, true));
    EXPECT_LT(craft->GetHp(), hp);
}

TEST_F(CraftBattle, AnchorsAreHandedOutFirstFreeThenTheCraftItself) {
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    std::vector<eng::Transform*> anchors;
    for (int i = 0; i < 3; ++i) anchors.push_back(m_bed.engine().CreateObject("Anchor")->transform());
    craft->m_arrBotTran = anchors;
    // The same three transforms serve both lists, yet the lists are used up separately: handing
    // all of them to drones leaves the launch points free.
    craft->m_arrSpawnTran = anchors;
    for (eng::Transform* expected : anchors) EXPECT_EQ(craft->GetDroneTransform(), expected);
    EXPECT_EQ(craft->GetDroneTransform(), craft->transform());

    // Takes the three launch points and drops the results, so that the next request finds none and
    // falls back to the craft. A point given back is then handed out again before that fallback is
    // used.
    for (int i = 0; i < 3; ++i) craft->GetSpawnTransform();
    EXPECT_EQ(craft->GetSpawnTransform(), craft->transform());
    craft->SetSpawnTransform(anchors[1]);  // a launch point comes free again
    EXPECT_EQ(craft->GetSpawnTransform(), anchors[1]);
}

TEST_F(CraftBattle, UltimatePointsFromKillsFireAtAFullGaugeAndNotWhileRunningOrLocked) {
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    auto* ultimate = dynamic_cast<SkillUltimate*>(craft->GetSkillUltimate());
    ASSERT_NE(ultimate, nullptr);
    EXPECT_FALSE(ultimate->IsActive());  // it waits for a full gauge
    ASSERT_DOUBLE_EQ(craft->GetMaxUltimate(), 100);
    std::vector<bool> used;
    int updates = 0;
    craft->EventUseUltimate = [&](Unit*, bool on) { used.push_back(on); };
    craft->EventUpdateUltimate = [&] { ++updates; };

    craft->OnAddUltimate(MonsterType::MT_Normal);
    craft->OnAddUltimate(MonsterType::MT_Elite);
    // A normal and an elite kill give 11 together. Two boss kills then take it to 111, which means
    // 50 for a boss, and the gauge stops at its maximum of 100.
    EXPECT_DOUBLE_EQ(craft->GetUltimate(), 11);
    craft->OnAddUltimate(MonsterType::MT_Boss);
    craft->OnAddUltimate(MonsterType::MT_Boss);  // 111 clamps to the full gauge and fires at once
    EXPECT_DOUBLE_EQ(craft->GetUltimateRate(), 1);
    EXPECT_TRUE(ultimate->IsActive());
    EXPECT_EQ(used, (std::vector<bool>{true}));
    EXPECT_EQ(updates, 4);

    // Empties the gauge by hand while the skill is running, so any point added by the next kill
    // would show. Neither this nor a refused kill raises the update count, which is still 4 at the
    // end.
    craft->SetUltimate(0);
    craft->OnAddUltimate(MonsterType::MT_Boss);  // running: nothing
    EXPECT_DOUBLE_EQ(craft->GetUltimate(), 0);
    ultimate->StopUltiamte();  // its stop turns the craft's ultimate effect off
    EXPECT_EQ(used, (std::vector<bool>{true, false}));

    // A row made on the stack with nothing but its type set is enough here, because the lock works
    // through the skill's type. It is declared in the test body and so lives until the test's last
    // check.
    qlData::rtDataSkillPlayer lock(TABLE::SkillPlayer, 1);
    lock.m_eSkillType = SkillType::ST_UltimateLock;
    craft->OnAddSkill(&lock);
    craft->OnAddUltimate(MonsterType::MT_Boss);  // locked: nothing
    EXPECT_DOUBLE_EQ(craft->GetUltimate(), 0);
    EXPECT_EQ(updates, 4);
}

TEST_F(CraftBattle, RankSkillsChangeDamageTakenByTheAttackersRank) {
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    // The sample rank skill: half the damage of boss-rank monsters.
    SkillItemValue armour;
    armour.m_dataSkill =
        dynamic_cast<const qlData::rtDataSkill*>(QLDataManager::GetMethod()->GetData(TABLE::SkillItem, 54012));
    ASSERT_NE(armour.m_dataSkill, nullptr);
    // The value counts in hundred-thousandths, so 50000 is one half and a hit of 40 arrives as 20.
    armour.m_nValue1 = 50000;
    ASSERT_NE(craft->OnAddSkill(armour), nullptr);
    craft->OnGameZoneStart();
    // The attacker's rank decides: a boss unit's hit (always boss rank) is halved, a normal
    // monster's is not, and a source that is no monster keeps its value.
    ASSERT_TRUE(craft->OnHit(UnitType::UT_Boss, MonsterType::MT_Boss, 40, false, false, true));
    ASSERT_TRUE(craft->OnHit(UnitType::UT_Monster, MonsterType::MT_Normal, 40, false, false, true));
    ASSERT_TRUE(craft->OnHit(UnitType::UT_Monster, MonsterType::MT_Boss, 40, false, false, true));
    ASSERT_TRUE(craft->OnHit(UnitType::UT_None, MonsterType::MT_Boss, 40, false, false, true));
    // The recorded hits are in call order, so the second and fourth entries show which attackers
    // the skill leaves alone.
    EXPECT_EQ(m_root.hits, (std::vector<float>{20, 40, 20, 40}));
}

TEST_F(CraftBattle, SetBonusesOfTwoSetsApplyTogether) {
    auto equip = [](int32_t index) {
        auto record = std::make_shared<GDItemInfo>();
        record->m_nItemIndex = index;
        record->m_nLevel = 1;
        auto item = std::make_shared<ItemEquipInfo>();
        item->SetData(
            dynamic_cast<const qlData::rtDataItem*>(QLDataManager::GetMethod()->GetData(TABLE::ItemEquip, index)),
            record);
        return item;
    };
    // Two pieces of the common set and two of the S-class set.
    m_model.items = {equip(101003), equip(102003), equip(103101), equip(104101)};
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    // The set bonuses are looked up twice: as values in the unit info, then as a skill running on
    // the craft. A value that was stored but not turned into a skill would pass the first check
    // and fail the second.
    const SkillItemValueMap& values = craft->GetUnitInfoPlayer().GetSkillItemValue();
    EXPECT_NE(values.Find(54015), nullptr);  // set 1, two pieces
    EXPECT_NE(values.Find(54005), nullptr);  // set 2, two pieces
    EXPECT_EQ(values.Find(54012), nullptr);  // set 2, four pieces: not reached
    EXPECT_NE(craft->GetSkill(SkillType::ST_MonsterTypeAttack), nullptr);
}

// ---- the shadow clone and drop shadows -----------------------------------------------

TEST_F(CraftBattle, TheCloneMirrorsAndFiresWithTheCraft) {
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    auto* clone = m_bed.engine().CreateObject("Clone")->AddComponent<UnitShadow>();
    // Gives the new component an engine frame before the craft takes it on as its clone.
    m_bed.Step();
    craft->SetUnitShadow(clone);
    EXPECT_EQ(clone->GetPlayerBulletController().GetMainBulletPlayer(),
              craft->GetPlayerBulletController().GetMainBulletPlayer());
    // An address comparison: the clone reads the craft's own ability totals instead of holding a
    // copy, so later changes to the craft reach it without being passed on.
    EXPECT_EQ(clone->GetTotalAbilityInfo(), &craft->GetTotalAbilityInfo());
    EXPECT_FALSE(clone->IsHitable());

    for (float x : {2.5f, 0.0f}) {
        craft->SetWarp({x, -3, 0}, {0.6f, 0.8f, 0});
        // Ticked by hand because the warp happens outside Frame. Only x changes sign, so a craft
        // at 2.5 puts the clone at -2.5, and at 0 the two are in the same place. The direction is
        // copied as it is, not mirrored.
        clone->OnUpdate();
        EXPECT_EQ(clone->GetPosition(), eng::Vector3(-x, -3, 0));
        EXPECT_EQ(clone->GetDirection(), craft->GetDirection());
    }
    craft->OnGameZoneStart();
    // Shots fall on frames 1 and 16, so 16 frames is the shortest run that shows two. Equal counts
    // alone would also hold if neither gun had fired, hence the fixed number as well.
    Frame(16);
    EXPECT_EQ(clone->GetPlayerBulletController().GetFireCount(), craft->GetPlayerBulletController().GetFireCount());
    EXPECT_EQ(clone->GetPlayerBulletController().GetFireCount(), 2);
}

TEST_F(CraftBattle, DropShadowsFollowWithTheLightOffsetAndGoBackWithTheirUnit) {
    SpawnInfo spawn;
    spawn.m_nMonsterIndex = 30001;  // names "Shadow_Enemy_Normal_01"
    PathMonster* monster = MakeMonster(spawn);
    ASSERT_NE(monster, nullptr);
    ShadowUnit* shadow = monster->GetShadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->GetUnitTarget(), monster);
    monster->SetWarp({1, 2, 0}, {1, 0, 0});
    // An engine step without the manager's tick is enough for the shadow to follow. With the light
    // at (0.3, -0.4), a unit at (1, 2) has its shadow at (1.3, 1.6).
    m_bed.Step();
    EXPECT_NEAR(shadow->GetPosition().x, 1.3f, 1e-5f);
    EXPECT_NEAR(shadow->GetPosition().y, 1.6f, 1e-5f);
    EXPECT_EQ(shadow->GetEulerAngles(), monster->GetEulerAngles());

    // The craft's template names a shadow the pool does not know: it has none.
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(craft->GetShadow(), nullptr);

    // The unit is only marked here, and the manager's next tick takes it away. Afterwards both
    // sides of the link must be clear, as either object may be reused with another partner.
    monster->SetDestroy(true);
    Frame();
    EXPECT_EQ(shadow->GetUnitTarget(), nullptr);
    EXPECT_EQ(monster->GetShadow(), nullptr);
}

TEST_F(CraftBattle, AShadowWhoseUnitIsDestroyedGoesBackToItsPoolWithoutReadingIt) {
    // A scene change destroys a unit that is not pooled (the craft) while its pooled shadow lives on.
    SpawnInfo spawn;
    spawn.m_nMonsterIndex = 30001;
    PathMonster* monster = MakeMonster(spawn);
    ASSERT_NE(monster, nullptr);
    ShadowUnit* shadow = monster->GetShadow();
    ASSERT_NE(shadow, nullptr);
    // Destroyed through the engine, so the manager's way of returning a unit with its shadow is
    // not taken and the shadow has to notice by itself. The monster pointer must not be used after
    // this.
    m_bed.engine().Destroy(monster->sceneObject());
    m_bed.Step(2);  // the frame that frees the unit, then one in which the shadow updates
    EXPECT_EQ(shadow->GetUnitTarget(), nullptr);
    EXPECT_FALSE(shadow->sceneObject()->activeSelf());  // handed back
}

// ---- monster path movement -----------------------------------------------------------

std::shared_ptr<PathInfo> MakePath(std::initializer_list<std::shared_ptr<PathBaseInfo>> nodes, bool loop = false) {
    // Nodes are joined by straight lines, which makes lengths easy to work out by hand. The
    // transform call comes last because it works on the finished list of nodes and the loop flag.
    auto path = std::make_shared<PathInfo>();
    for (const auto& node : nodes) {
        node->m_bStraight = true;
        path->m_listPathInfo.push_back(node);
    }
    path->m_bLoop = loop;
    path->OnStartPathInfoTransform(3.6f, 6.4f);
    return path;
}
template <class T>
std::shared_ptr<PathBaseInfo> Node(eng::Vector2 at, float speed = 6, float wait = 0, bool attack = false) {
    // Speed is set for move nodes and the types derived from them, and the wait for wait nodes
    // only. Values passed for another type are dropped without notice. With no speed fade, the
    // default of 6 is an even 0.1 per frame, which the expected positions are based on.
    auto node = std::make_shared<T>();
    node->m_vPos = at;
    if constexpr (std::is_base_of_v<PathMoveInfo, T>) {
        node->m_fSpeed = speed;
        node->m_fSpeedFadeTime = 0;
    }
    if constexpr (std::is_same_v<T, PathWaitInfo>) node->m_fWaitTime = wait;
    node->m_bAttackStart = attack;
    return node;
}

TEST_F(CraftBattle, PathMovementEdges) {
    struct Case {
        const char* name;
        std::shared_ptr<PathInfo> path;
        // How far behind the first node the monster starts, against the direction of travel. On a
        // path going down, 1.5 places it at y 1.5, and at 0.1 per frame it reaches the node after
        // 15 frames.
        float startMove;
        // Sideways shift to the right of travel. For a path going down that is towards negative x,
        // so an interval of 1 walks the line x = -1.
        float rowInterval;
        bool looping;
        // Seconds the monster rests at the first node before it walks the path again. The looping
        // path is 1 long and takes 10 frames, and with a delay of 1 s the next walk begins near
        // frame 70.
        float loopingDelay;
        // At 60 frames a second the 2 s wait lasts 120 frames: frame 119 still finds the monster
        // at the node, and frame 130 finds it 10 steps further on, at y -1.
        int frames;
        eng::Vector2 at;  // where the monster is after the frames
        bool moving;
        std::vector<std::string> attacks;
        // Wider for one case only. Around frame 77 the monster has made 6 or 7 steps, so it is at
        // -0.6 or -0.7, and 0.06 about -0.65 admits both.
        float tolerance = 1e-3f;
    };
    // The screen edge cases are laid out from the real half width. Going from w - 1 to w + 1 takes
    // 20 frames and coming back to w - 1 another 20, so frame 40 is after both crossings.
    const float w = m_bed.rect().GetHalfWidth();
    const std::vector<Case> cases = {
        // 0.1 per frame: 21 frames cover 2.1 of a 2.05 stretch, 0.05 carried into the next.
        {"overshoot carried",
         MakePath({Node<PathStartInfo>({0, 0}), Node<PathMoveInfo>({0, -2.05f}), Node<PathEndInfo>({3, -2.05f})}),
         0,
         0,
         false,
         0,
         21,
         {0.05f, -2.05f},
         true,
         {}},
        {"lead-in behind the first node",
         MakePath({Node<PathStartInfo>({0, 0}), Node<PathEndInfo>({0, -5})}),
         1.5f,
         0,
         false,
         0,
         0,
         {0, 1.5f},
         true,
         {}},
        {"lead-in arrives at the first node",
         MakePath({Node<PathStartInfo>({0, 0}), Node<PathEndInfo>({0, -5})}),
         1.5f,
         0,
         false,
         0,
         15,
         {0, 0},
         true,
         {}},
        {"row offset right of travel",
         MakePath({Node<PathStartInfo>({0, 0}), Node<PathEndInfo>({0, -5})}),
         0,
         1,
         false,
         0,
         10,
         {-1, -1},
         true,
         {}},
        {"wait node holds 2 s",
         MakePath({Node<PathWaitInfo>({0, 0}, 6, 2), Node<PathEndInfo>({0, -5})}),
         0,
         0,
         false,
         0,
         119,
         {0, 0},
         true,
         {}},
        {"wait node then moves",
         MakePath({Node<PathWaitInfo>({0, 0}, 6, 2), Node<PathEndInfo>({0, -5})}),
         0,
         0,
         false,
         0,
         130,
         {0, -1.0f},
         true,
         {}},
        {"stop node keeps still",
         MakePath({Node<PathStartInfo>({0, 0}), Node<PathStopInfo>({0, -1})}),
         0,
         0,
         false,
         0,
         200,
         {0, -1},
         false,
         {}},
        {"looping spawn back at its first node",
         MakePath({Node<PathStartInfo>({0, 0}), Node<PathMoveInfo>({0, -1})}),
         0,
         0,
         true,
         1,
         20,
         {0, 0},
         true,
         {}},
        {"looping spawn waits its delay",
         MakePath({Node<PathStartInfo>({0, 0}), Node<PathMoveInfo>({0, -1})}),
         0,
         0,
         true,
         1,
         70,
         {0, 0},
         true,
         {}},
        // The delay's end falls on one frame or the next, so the distance is known to a frame's step.
        {"looping spawn moves again",
         MakePath({Node<PathStartInfo>({0, 0}), Node<PathMoveInfo>({0, -1})}),
         0,
         0,
         true,
         1,
         77,
         {0, -0.65f},
         true,
         {},
         0.06f},
        // The first node's mark starts at once and again as the monster is first seen on screen; the
        // last node's mark at the path's end.
        {"attack marks at start and end",
         MakePath({Node<PathStartInfo>({0, 0}, 6, 0, true), Node<PathMoveInfo>({0, -1}, 6, 0, true)}),
         0,
         0,
         false,
         0,
         20,
         {0, -1},
         false,
         {"start", "start", "start"}},
        // Leaves the screen to the right and comes back: the first node's mark starts the attack again.
        {"camera edges",
         MakePath({Node<PathStartInfo>({w - 1, 0}, 6, 0, true), Node<PathMoveInfo>({w + 1, 0}),
                   Node<PathEndInfo>({w - 2, 0})}),
         0,
         0,
         false,
         0,
         40,
         {w - 1, 0},
         true,
         {"start", "start", "end", "start"}},
        // Never marked: entering the screen starts nothing, leaving it still ends the attack.
        {"unmarked edges",
         MakePath({Node<PathStartInfo>({w - 1, 0}), Node<PathMoveInfo>({w + 1, 0}), Node<PathEndInfo>({w - 2, 0})}),
         0,
         0,
         false,
         0,
         40,
         {w - 1, 0},
         true,
         {"end"}},
    };
    for (const Case& c : cases) {
        SpawnInfo spawn;
        spawn.m_nMonsterIndex = 30001;
        spawn.m_fMoveInterval = c.startMove;
        spawn.m_bLooping = c.looping;
        spawn.m_fLoopingStartDelay = c.loopingDelay;
        // The lead-in grows with the monster's place in its row, so index 1 is needed for one
        // whole interval to apply. Cases without a lead-in use index 0.
        PathMonster* monster = MakeMonster(spawn, c.startMove > 0 ? 1 : 0, c.rowInterval);
        ASSERT_NE(monster, nullptr) << c.name;
        monster->attacks.clear();  // a pooled monster comes back with the last case's record
        // The path is set after the record is cleared, since a marked first node reports its
        // attack at once. In the case of 0 frames, this call alone has to put the monster in its
        // place.
        monster->OnMove(c.path);
        Frame(c.frames);
        EXPECT_NEAR(monster->GetPosition().x, c.at.x, c.tolerance) << c.name;
        EXPECT_NEAR(monster->GetPosition().y, c.at.y, c.tolerance) << c.name;
        EXPECT_EQ(monster->IsMove(), c.moving) << c.name;
        EXPECT_EQ(monster->attacks, c.attacks) << c.name;
        // Each case gives its monster back and runs one frame for the manager to remove it, so the
        // next case does not start with a second monster on the field.
        monster->SetDestroy(true);
        Frame();
    }
}

// Hostile monster paths, 600 frames each: a path that cannot be walked to its end ends as a path
// end does (removed without a kill), and one the format clamps is walked to its end.
TEST_F(CraftBattle, HostilePathsEndAsAPathEnd) {
    struct Case {
        const char* what;
        std::shared_ptr<PathInfo> path;
    };
    const std::vector<Case> cases = {
        {"an empty path", MakePath({})},
        {"a negative speed", MakePath({Node<PathStartInfo>({0, 0}, -6), Node<PathEndInfo>({0, -5})})},
        {"speed 0", MakePath({Node<PathStartInfo>({0, 0}, 0), Node<PathEndInfo>({0, -5})})},
        {"a speed of 1e30", MakePath({Node<PathStartInfo>({0, 0}, 1e30f), Node<PathEndInfo>({0, -5})})},
        {"a negative wait", MakePath({Node<PathWaitInfo>({0, 0}, 6, -3), Node<PathEndInfo>({0, -5})})},
        {"a wait of 1e30", MakePath({Node<PathWaitInfo>({0, 0}, 6, 1e30f), Node<PathEndInfo>({0, -5})})},
    };
    SpawnInfo spawn;
    spawn.m_nMonsterIndex = 30001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathMonster* monster = MakeMonster(spawn);
        ASSERT_NE(monster, nullptr);
        monster->OnMove(c.path);
        // The branch is chosen by the description, so the text here and in the list must stay the
        // same. This case needs its own timing because the monster is supposed to be there still
        // after 10 s.
        if (std::string(c.what) == "a wait of 1e30") {
            // Clamped to the longest wait the format allows, then walked.
            Frame(600);
            ASSERT_EQ(m_manager->GetAllMonster().size(), 1u);
            // Together with the frames before it this makes 70 s. That has to cover the clamped
            // wait and the walk of 5 units, which takes 50 frames.
            Frame(60 * 60);
        } else {
            Frame(600);
        }
        EXPECT_TRUE(m_manager->GetAllMonster().empty());
        // The event list is not cleared between the cases, so a kill reported by an earlier one
        // would show here too.
        EXPECT_TRUE(m_root.events.empty());  // no dead report: no kill
    }
}

TEST_F(CraftBattle, AFinishedPathEndRemovesWithoutAKillAndLoopsReuseTheirStretches) {
    SpawnInfo spawn;
    spawn.m_nMonsterIndex = 30001;
    PathMonster* leaving = MakeMonster(spawn);
    ASSERT_NE(leaving, nullptr);
    leaving->OnMove(MakePath({Node<PathStartInfo>({0, 0}), Node<PathEndInfo>({0, -1})}));
    ASSERT_NE(leaving->GetBuffManager().OnAddBuff(101, leaving, nullptr), nullptr);  // endless
    // The path is 1 long and is walked in 10 frames, which leaves 2 for the removal. The pointer
    // can still be read below because the monster went back to its pool and was not freed.
    Frame(12);
    EXPECT_TRUE(m_manager->GetAllMonster().empty());
    EXPECT_TRUE(leaving->GetBuffManager().GetBuffList().empty());  // buffs do not ride along into the pool
    EXPECT_TRUE(m_root.events.empty());                            // no dead report, so no kill and no drop
    EXPECT_TRUE(m_manager->GetAllGameItem().empty());

    PathMonster* looping = MakeMonster(spawn);
    ASSERT_NE(looping, nullptr);
    looping->OnMove(
        MakePath({Node<PathStartInfo>({0, 0}), Node<PathMoveInfo>({1, 0}), Node<PathMoveInfo>({1, 1})}, true));
    // A reference, so the loop below sees the movement's current stretches and not a copy taken
    // before the first lap.
    const MoveUnitMonster& move = looping->GetMoveUnitMonster();
    // Held, so a stretch the pool let go could not come back at the same address.
    std::set<std::shared_ptr<MovePath>> seen;
    for (int frame = 0; frame < 600; ++frame) {  // about 20 laps of 3 stretches
        Frame();
        // The set holds shared pointers and compares them by address. Three stretches make a lap,
        // so a total of 4 at most over many laps means they are reused. New ones for each lap
        // would add three to the set every time round.
        for (const auto& stretch : move.GetMovePathPool().GetActiveList()) seen.insert(stretch);
    }
    EXPECT_TRUE(looping->IsMove());
    EXPECT_LE(seen.size(), 4u);
}

TEST_F(CraftBattle, BodyHitsAtMostEveryFifthOfASecondAndNoneWhileStunned) {
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    craft->OnGameZoneStart();
    craft->SetWarp({0, 0, 0}, {0, 1, 0});
    SpawnInfo spawn;
    spawn.m_nMonsterIndex = 30001;
    PathMonster* monster = MakeMonster(spawn);
    ASSERT_NE(monster, nullptr);
    // Start and stop are the same point and the speed is 0, so the monster stays right on the
    // craft and the contact lasts the whole test. That leaves the hold flag and the time between
    // hits as the only things that change.
    monster->OnMove(MakePath({Node<PathStartInfo>({0, 0}, 0), Node<PathStopInfo>({0, 0})}));
    // A full second of contact while held, long enough for five hits otherwise, shows that the
    // hold blocks them and not the waiting time.
    monster->held = true;
    Frame(60);
    EXPECT_TRUE(m_root.hits.empty());
    EXPECT_EQ(monster->GetPosition(), eng::Vector3(0, 0, 0));

    monster->held = false;
    Frame(60);
    // A hit, then 12 frames of immunity before the next test: 5 in the second.
    EXPECT_EQ(m_root.hits.size(), 5u);
}

// ---- drops and dropped items ---------------------------------------------------------

TEST(DropRulesTest, CountsAndScatterRadius) {
    // The count is divided by 5 and rounded to the nearest whole number, with 1 as the least: 7
    // gives 1.4 and so one item, 8 gives 1.6 and so two, 12 gives 2.4 and stays at two, and 0
    // still drops one.
    for (auto [count, items] :
         std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {7, 1}, {8, 2}, {12, 2}, {0, 1}})
        EXPECT_EQ(UnitMonster::GetDropItemCount(count), items) << count;
    // The radius is 0.66 of the size passed in, so 2 gives 1.32. A size of 0 falls back to 0.5,
    // which keeps items from landing on one point.
    EXPECT_FLOAT_EQ(UnitMonster::GetDropScatterRadius(0), 0.5f);
    EXPECT_FLOAT_EQ(UnitMonster::GetDropScatterRadius(2), 1.32f);
}

TEST_F(CraftBattle, AKilledStageMonsterDropsItemsWorthFiveAroundIt) {
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    SpawnInfo spawn;
    spawn.m_nMonsterIndex = 30001;  // drop group 1: counts 1 and 2, one item either way
    // Repeated because the drop is drawn at random. A single kill would try only one of the counts
    // and one landing point.
    for (int i = 0; i < 10; ++i) {
        PathMonster* monster = MakeMonster(spawn);
        ASSERT_NE(monster, nullptr);
        monster->SetWarp({1, 4, 0}, {0, -1, 0});
        monster->GetFSMUnitManager().OnDead();
        ASSERT_FALSE(m_manager->GetAllGameItem().empty());
        // The newest item is at the end of the list. Items of earlier rounds are still there,
        // since ten frames are too few for them to be gone, and the final count of 10 relies on
        // that.
        auto* item = dynamic_cast<UnitGameItem*>(m_manager->GetAllGameItem().back());
        EXPECT_EQ(item->GetItemCount(), 5);
        EXPECT_EQ(item->m_vStart, eng::Vector2(1, 4));
        // The landing point is random, so it is held to the scatter radius and not to a position.
        // The small extra takes up rounding at the rim.
        EXPECT_LE((item->m_vTarget - eng::Vector2(1, 4)).magnitude(), monster->GetColliderRadius() * 0.66f + 1e-5f);
        EXPECT_EQ(item->GetState(), UnitGameItemState::UGIS_Spawn);
        Frame();
    }
    EXPECT_EQ(m_manager->GetAllGameItem().size(), 10u);
}

TEST_F(CraftBattle, TheFuelSkillsChanceDecidesTheFuelDrop) {
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    const auto* fuelSkill =
        dynamic_cast<const qlData::rtDataSkill*>(QLDataManager::GetMethod()->GetData(TABLE::SkillItem, 54003));
    ASSERT_NE(fuelSkill, nullptr);
    SpawnInfo spawn;
    spawn.m_nMonsterIndex = 30002;  // two fuel items worth 2 each
    SkillItemValue value;
    value.m_dataSkill = fuelSkill;
    Skill* skill = craft->OnAddSkill(value);
    ASSERT_NE(skill, nullptr);
    // The two ends of the range make a random draw certain: 0 cannot succeed and 100000 cannot
    // fail. The test is therefore repeatable without fixing the random numbers.
    for (int32_t chance : {0, 100000}) {
        value.m_nValue1 = chance;
        // The changed value is handed to the skill again for each chance. The skill itself is
        // added once, before the loop.
        skill->SetSkillItemValue(&value);
        for (int i = 0; i < 5; ++i) {
            PathMonster* monster = MakeMonster(spawn);
            ASSERT_NE(monster, nullptr);
            monster->SetWarp({0, 3, 0}, {0, -1, 0});
            // Drops of earlier kills may still be in the list, so the size before this kill marks
            // where its own items begin. Other items can fall with the fuel, which is why the rows
            // are filtered by index 2.
            const size_t before = m_manager->GetAllGameItem().size();
            monster->GetFSMUnitManager().OnDead();
            std::vector<UnitGameItem*> fuel;
            for (size_t at = before; at < m_manager->GetAllGameItem().size(); ++at) {
                auto* item = dynamic_cast<UnitGameItem*>(m_manager->GetAllGameItem()[at]);
                if (item->GetData()->Index == 2) fuel.push_back(item);
            }
            ASSERT_EQ(fuel.size(), chance > 0 ? 2u : 0u) << chance;
            for (UnitGameItem* item : fuel) {
                EXPECT_EQ(item->GetItemCount(), 2);
                EXPECT_EQ(item->GetState(), UnitGameItemState::UGIS_Move);  // starts where it falls
                // The cosine of 15 degrees is about 0.966, so a direction within that angle of
                // straight down has a y below -0.96.
                EXPECT_LT(item->m_vMoveDirection.y, -0.96f);                // downward, within 15 degrees
            }
            Frame();
        }
    }
}

TEST_F(CraftBattle, AWallRefusesEveryHit) {
    SpawnInfo spawn;
    spawn.m_nMonsterIndex = 30301;
    PathMonster* wall = MakeMonster(spawn);
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->GetMonsterType(), MonsterType::MT_Wall);
    const double hp = wall->GetHp();
    // The smallest and the largest damage are both refused, so the wall's protection does not
    // depend on how many HP it has.
    for (float damage : {1.0f, 1e9f})
        EXPECT_FALSE(wall->OnHit(UnitType::UT_Player, MonsterType::MT_None, damage, true, true, true));
    EXPECT_EQ(wall->GetHp(), hp);
    EXPECT_FALSE(wall->IsDead());
}

// The HUD's side of a monster: the gauge it was handed goes back when the monster goes back to its
// pool (the reused object starts without one), the gauge sits at the template's anchor, and a hit
// plays the monster's hit flash.
TEST_F(CraftBattle, AMonsterHandsBackItsGaugeAndShowsItsAnchorAndHitFlash) {
    struct GaugeHud : battletest::RecordingHud {
        int token = 0;
        std::vector<std::pair<Unit*, UIHUDEnemyHpGauge*>> returned;
        // A made-up gauge: the address of a member stands in for the object and is compared, not
        // dereferenced. It differs from null, which is what tells a monster with a gauge from one
        // without.
        UIHUDEnemyHpGauge* Gauge() { return reinterpret_cast<UIHUDEnemyHpGauge*>(&token); }
        void OnShowHPGauge(Unit& unit) override {
            // The base call keeps the normal recording. Handing the gauge to the unit is what
            // later gives the monster something to return.
            RecordingHud::OnShowHPGauge(unit);
            unit.SetUIHUDEnemyHpGauge(Gauge());
        }
        void OnReleaseHPGauge(Unit& unit, UIHUDEnemyHpGauge* gauge) override { returned.push_back({&unit, gauge}); }
    } hud;
    SpawnInfo spawn;
    spawn.m_nMonsterIndex = 30001;
    PathMonster* monster = MakeMonster(spawn);
    ASSERT_NE(monster, nullptr);
    monster->SetWarp({1, 2, 0});
    // Without an anchor the gauge sits at the monster's own position. This is checked before the
    // anchor is set, so the later check shows that the anchor moved it.
    EXPECT_EQ(monster->GetHpGaugePosition(), monster->GetPosition());
    eng::SceneObject* anchor = m_bed.engine().CreateObject("HpGauge");
    // Passing false keeps the local values instead of the world position, so the offset of 0.5 set
    // next is measured from the monster.
    anchor->transform()->SetParent(monster->GetTransform(), false);
    anchor->transform()->SetLocalPosition({0, 0.5f, 0});
    monster->m_tranHpGauge = anchor->transform();
    EXPECT_EQ(monster->GetHpGaugePosition(), anchor->transform()->position());

    ASSERT_TRUE(monster->OnHit(UnitType::UT_Player, MonsterType::MT_None, 1, false, false, true));
    EXPECT_TRUE(monster->GetEffectHit().IsDoing());
    ASSERT_EQ(monster->GetUIHUDEnemyHpGauge(), hud.Gauge());

    // The anchor belongs to this test and not to the monster's model, so it is taken off before
    // the monster goes back to the pool and is used again.
    monster->m_tranHpGauge = nullptr;
    ASSERT_TRUE(monster->OnHit(UnitType::UT_Player, MonsterType::MT_None, 1e9f, false, false, true));
    Frame(3);
    ASSERT_EQ(hud.returned.size(), 1u);
    EXPECT_EQ(hud.returned[0].first, monster);
    EXPECT_EQ(hud.returned[0].second, hud.Gauge());
    EXPECT_EQ(monster->GetUIHUDEnemyHpGauge(), nullptr);
    PathMonster* reused = MakeMonster(spawn);
    // The same object has to come back from the pool. With a new one, the empty gauge in the next
    // check would prove nothing about the clean-up.
    ASSERT_EQ(reused, monster);
    EXPECT_EQ(reused->GetUIHUDEnemyHpGauge(), nullptr);
}

TEST_F(CraftBattle, ItemsSlideDriftArePulledInAndCollected) {
    UnitPlayer* craft = MakeCraft();
    ASSERT_NE(craft, nullptr);
    craft->SetWarp({0, -4, 0}, {0, 1, 0});
    const auto* gold =
        dynamic_cast<const qlData::rtDataGameItem*>(QLDataManager::GetMethod()->GetData(TABLE::GameItem, 1));
    ASSERT_NE(gold, nullptr);

    // Dropped right under the craft: collected on the next tick, with its dead report and count.
    UnitGameItem* under = m_manager->OnCreateGameItem(gold, 5, {0, -4}, {0, -4}, {0, -1});
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->GetState(), UnitGameItemState::UGIS_Move);
    Frame();
    EXPECT_EQ(under->GetState(), UnitGameItemState::UGIS_Done);
    EXPECT_EQ(m_root.events.size(), 1u);
    EXPECT_TRUE(m_manager->GetAllGameItem().empty());

    // Above the craft: slides 0.7 s, drifts down at 1.5/s, is pulled in within the pick-up distance.
    UnitGameItem* item = m_manager->OnCreateGameItem(gold, 5, {0, 2}, {0, 1}, {0, -1});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetState(), UnitGameItemState::UGIS_Spawn);
    // The slide of 0.7 s is 42 frames, and one more carries the item into its drift. The next 60
    // frames at 1.5 a second take it from y 1 to -0.5, which is still too far from the craft at -4
    // to be pulled.
    Frame(43);
    EXPECT_EQ(item->GetState(), UnitGameItemState::UGIS_Move);
    EXPECT_NEAR(item->GetPosition().y, 1, 0.03f);
    Frame(60);
    EXPECT_NEAR(item->GetPosition().y, -0.5f, 0.05f);
    int frames = 0;
    // The limit of 600 frames keeps an item that is not pulled in from hanging the test. The check
    // after the loop then fails instead.
    while (item->GetState() != UnitGameItemState::UGIS_Done && frames < 600) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(item->GetState(), UnitGameItemState::UGIS_Done);
    EXPECT_EQ(m_root.events.size(), 2u);

    // Never on screen: not lost by the screen check.
    UnitGameItem* away = m_manager->OnCreateGameItem(gold, 5, {0, 30}, {0, 30}, {0, 1});
    Frame(30);
    EXPECT_FALSE(away->IsDestroy());
    // On screen, then out: lost, not collected.
    UnitGameItem* leaving = m_manager->OnCreateGameItem(gold, 5, {3, 0}, {3, 0}, {1, 0});
    Frame(60);
    EXPECT_TRUE(leaving->IsInScreen() || leaving->IsDestroy());
    Frame(120);
    // Looks for the address in the list without reading the item, which may have gone back to its
    // pool by now. The event count staying at 2 shows that an item lost this way is not reported
    // as collected.
    EXPECT_EQ(std::find(m_manager->GetAllGameItem().begin(), m_manager->GetAllGameItem().end(), leaving),
              m_manager->GetAllGameItem().end());
    EXPECT_EQ(m_root.events.size(), 2u);
}

}  // namespace
