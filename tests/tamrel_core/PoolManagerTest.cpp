/*
 * Follows pooled instances through their whole life: made or reserved, handed out, parked under
 * the node of their group, reused, and destroyed with the group or behind its back. A manager
 * finds a group by name, and the group keeps its in-use records in order and its parked ones on a
 * stack. A preload pass runs from StartPreLoad to EndPreLoad and drops groups it did not name,
 * unless they are marked to stay. Destroyed objects leave the scene at the next Step, so the tests
 * step before they count.
 */
#include <gtest/gtest.h>

#include <map>

#include "ResourceTestKit.h"
#include "framework/core/PoolManagers.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

// An empty marker: counting components of this type counts the instances in the scene, whether in
// use or parked.
struct Unit : Component {};
// A component that notices being shown and hidden.
struct Loud : Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// The engine is declared first, so it exists before the provider and the managers are used and is
// destroyed after the other members.
struct PoolTest : ::testing::Test {
    test::TestEngine t;
    std::map<std::string, std::shared_ptr<Template>> models;
    testkit::FakeResourceManager provider;

    void SetUp() override {
        models["mon"] = std::make_shared<Template>("mon", [](SceneObject& root) { root.AddComponent<Unit>(); });
        // The loader returns a plain pointer; the map keeps the template alive. Null for an
        // unknown name becomes a logged error and a null instance.
        ObjectPoolManager::Instance()->Init([this](const std::string& name) -> const Template* {
            auto it = models.find(name);
            return it == models.end() ? nullptr : it->second.get();
        });
        provider.effects["fx_burst"] = std::make_shared<Template>("fx_burst", [](SceneObject& root) {
            auto* ps = root.AddComponent<ParticleSystem>();
            // A short burst that does not loop ends by itself, which the tests of returning
            // effects wait for.
            ps->main.loop = false;
            ps->main.duration = 0.1f;
            ps->main.startLifetime = 0.1f;
            root.AddComponent<ParticleSystemRenderer>();
        });
        provider.effects["fx_plain"] = std::make_shared<Template>("fx_plain", [](SceneObject&) {});
    }
    ObjectPoolManager& objects() { return *ObjectPoolManager::Instance(); }
};

TEST_F(PoolTest, AFullGroupRefusesAndReusesTheInstanceHandedBack) {
    ObjectPoolManager& pool = objects();
    pool.StartPreLoad();
    // The arguments after the name are the limit, whether it may be exceeded, and whether the
    // group outlives passes that do not name it.
    pool.CreatePreResource("mon", 2, false, false);
    pool.EndPreLoad();
    PoolGroup* group = pool.GetPoolGroup("mon");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_tranParent->name(), "POOL_Object_mon");
    EXPECT_EQ(group->m_tranParent->parent(), pool.transform());

    SceneObject* a = pool.CreateObject("mon");
    SceneObject* b = pool.CreateObject("mon");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool.CreateObject("mon"), nullptr);  // limit 2, no over-creation, no log
    EXPECT_EQ(t.log().Count(LogLevel::Error, ""), 0);

    pool.SubResource(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), group->m_tranParent.Get());
    // Parking hides the instance, hangs it under the node of its group and moves it far down.
    EXPECT_EQ(a->transform()->localPosition(), Vector3(0, -2000, 0));
    pool.SubResource(a);  // already parked: nothing
    EXPECT_EQ(group->m_stackUnuseResource.size(), 1u);
    // The full group has one instance parked again, so it can serve this request without making
    // another.
    EXPECT_EQ(pool.CreateObject("mon"), a);

    // Limit 0 always allows more.
    group->Init(0, false, false);
    EXPECT_NE(pool.CreateObject("mon"), nullptr);
    EXPECT_EQ(pool.CreateObject("none"), nullptr);
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "Create Unit Resource Failed. name = none"));
    EXPECT_EQ(pool.AddResource(""), nullptr);
}

TEST_F(PoolTest, PreloadStocksToTheLimitAndDestroysWhatIsNotNamed) {
    ObjectPoolManager& pool = objects();
    // Outside a preload pass the call is refused, and not even an empty group is left behind.
    EXPECT_EQ(pool.CreatePreResource("mon", 2, false, false), nullptr);
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "PreLoading Not Ready!!!! Please StartPreLoad() Call"));
    EXPECT_EQ(pool.GetPoolGroup("mon"), nullptr);

    // A group made on demand by CreateObject has no limit of 2 yet, so all four are created.
    for (int i = 0; i < 4; ++i) pool.CreateObject("mon");
    PoolGroup* group = pool.GetPoolGroup("mon");
    pool.SubResource(group->UseResources().back()->GetGameObject());
    ASSERT_EQ(group->UseResources().size(), 3u);

    // 3 in use and 1 parked against a limit of 2: all parked, 2 destroyed, none made.
    pool.StartPreLoad();
    // The result is the first instance newly made. Here the stock already exceeds the limit, so
    // there is none to return.
    EXPECT_EQ(pool.CreatePreResource("mon", 2, false, false), nullptr);
    EXPECT_TRUE(group->UseResources().empty());
    EXPECT_EQ(group->m_stackUnuseResource.size(), 2u);
    t.log().Clear();
    SceneObject* first = pool.CreatePreResource("missing", 3, false, false);
    EXPECT_EQ(first, nullptr);
    // Each of the three instances is tried and logged on its own; the group exists and counts as
    // preloaded even though it stays empty.
    EXPECT_EQ(t.log().Count(LogLevel::Error, "Create Unit Resource Failed. name = missing"), 3);
    EXPECT_TRUE(pool.GetPoolGroup("missing")->m_bPreLoadDone);
    pool.EndPreLoad();
    // Destroy takes effect with the frame, so the count below would still include the two surplus
    // instances without this step.
    t.Step();
    EXPECT_EQ(t->FindObjectsOfType<Unit>(true).size(), 2u);

    // A group not named by the next pass goes with its node, unless it is non-destroy.
    models["boss"] = models["mon"];
    pool.StartPreLoad();
    // The last argument marks the group to stay, so it survives the next pass, which names just
    // "mon".
    pool.CreatePreResource("boss", 1, false, true);
    pool.EndPreLoad();
    EXPECT_EQ(pool.GetPoolGroup("mon"), nullptr);
    EXPECT_EQ(pool.GetPoolGroup("missing"), nullptr);
    pool.StartPreLoad();
    SceneObject* made = pool.CreatePreResource("mon", 1, false, false);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->activeSelf());
    pool.EndPreLoad();
    t.Step();
    EXPECT_NE(pool.GetPoolGroup("boss"), nullptr);
    // The mark belongs to one pass: the group that stayed was not named in the second, so it is
    // cleared.
    EXPECT_FALSE(pool.GetPoolGroup("boss")->m_bPreLoadDone);
    EXPECT_EQ(t->FindObjectsOfType<Unit>(true).size(), 2u);  // one boss, one mon
    EXPECT_EQ(pool.GetPoolGroupNames(), (std::vector<std::string>{"boss", "mon"}));
}

TEST_F(PoolTest, ReleasingForgetsInstancesDestroyedElsewhere) {
    ObjectPoolManager& pool = objects();
    SceneObject* holder = t->CreateObject("Holder");
    SceneObject* a = pool.CreateObject("mon", holder->transform());
    SceneObject* b = pool.CreateObject("mon", holder->transform());
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    // The pool is not told of this; its record still points to b until the pool next looks through
    // its instances.
    t->Destroy(b);
    t.Step();
    // Parks a and drops the record of b, which leaves one parked and none in use.
    pool.SetAllUnuseResource();
    PoolGroup* group = pool.GetPoolGroup("mon");
    EXPECT_TRUE(group->UseResources().empty());
    EXPECT_EQ(group->m_stackUnuseResource.size(), 1u);
    // Destroys the instances but keeps the group itself, ready for further requests.
    pool.AllDeleteObject();
    t.Step();
    EXPECT_NE(pool.GetPoolGroup("mon"), nullptr);
    EXPECT_TRUE(t->FindObjectsOfType<Unit>(true).empty());
}

TEST_F(PoolTest, AReservationCountsOnlyInstancesStillAlive) {
    // A scene that ends destroys what it held (handed-out instances under it, a
    // parked one destroyed by hand): the next stage's reservation makes them again.
    ObjectPoolManager& pool = objects();
    pool.Reserve("mon", 3);
    SceneObject* holder = t->CreateObject("Scene");
    pool.CreateObject("mon", holder->transform());
    pool.CreateObject("mon", holder->transform());
    PoolGroup* group = pool.GetPoolGroup("mon");
    ASSERT_EQ(group->m_stackUnuseResource.size(), 1u);
    t->Destroy(group->m_stackUnuseResource.front()->GetGameObject());
    // The two instances handed out are children of the holder and go with it, so all three
    // reserved ones are gone.
    t->Destroy(holder);
    t.Step();
    ASSERT_EQ(t->FindObjectsOfType<Unit>(true).size(), 0u);
    // The group still has three records, but none of them has a living object. Counting records
    // would make nothing here; counting live ones makes three.
    pool.Reserve("mon", 3);
    EXPECT_EQ(group->UseCount(), 0u);
    EXPECT_EQ(group->m_stackUnuseResource.size(), 3u);
    EXPECT_EQ(t->FindObjectsOfType<Unit>(true).size(), 3u);
    // Taking the three makes none and hands out live ones.
    for (int i = 0; i < 3; ++i) EXPECT_NE(pool.CreateObject("mon"), nullptr);
    EXPECT_EQ(t->FindObjectsOfType<Unit>(true).size(), 3u);
}

TEST_F(PoolTest, EffectPlacementsAndTemplatesWithoutParticles) {
    SceneObject* parent = t->CreateObject("Parent");
    // The turn of 30 degrees tells the two placements apart: with an identity local rotation the
    // effect turns with its parent, with an identity world rotation it stays upright.
    parent->transform()->SetEulerAngles({0, 0, 30});
    ManagedParticleRes* world = EffectPoolManager::AddEffectParticle("fx_burst", parent->transform(), "UI");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->GetResourceName(), "fx_burst");
    EXPECT_EQ(world->transform()->localRotation(), Quaternion::identity());
    EXPECT_EQ(world->sceneObject()->layer(), 5);
    ManagedParticleRes* canvas = CanvasEffectPoolManager::AddEffectParticle("fx_burst", parent->transform(), "");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->transform()->rotation(), Quaternion::identity());  // world rotation on the canvas
    EXPECT_EQ(canvas->transform()->parent(), parent->transform());

    ManagedParticleRes* placed =
        EffectPoolManager::AddEffectParticle("fx_burst", Vector3(1, 2, 3), Vector3(0, 0, 1), "");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetPosition(), Vector3(1, 2, 3));

    // A template without particle systems is taken and shown, but yields no effect.
    EXPECT_EQ(EffectPoolManager::AddEffectParticle("fx_plain", parent->transform(), ""), nullptr);
    PoolGroup* plain = EffectPoolManager::Instance()->GetPoolGroup("fx_plain");
    ASSERT_EQ(plain->UseResources().size(), 1u);
    EXPECT_TRUE(plain->UseResources()[0]->GetGameObject()->activeSelf());
    EXPECT_EQ(EffectPoolManager::AddEffectParticle("", parent->transform(), ""), nullptr);
    EXPECT_EQ(EffectPoolManager::AddEffectObject("fx_none", parent->transform(), ""), nullptr);
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "ResourcePool.DoLoadFailed() - failed. name = fx_none"));

    CanvasObjectPoolManager* ui = CanvasObjectPoolManager::Instance();
    ui->Init([this](const std::string& name) -> const Template* {
        // The count comes first because indexing a map with an unknown name would insert an empty
        // entry.
        return models.count(name) ? models[name].get() : nullptr;
    });
    SceneObject* canvasRoot = t->CreateObject("Canvas");
    // AddObject takes no parent below, so the instance goes under the transform set here.
    ui->SetCanvasParent(canvasRoot->transform());
    SceneObject* panel = CanvasObjectPoolManager::AddObject("mon", Vector3(4, 0, 0), Quaternion::identity(), "UI");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->parent(), canvasRoot->transform());
    EXPECT_EQ(panel->layer(), 5);
    EXPECT_EQ(ui->GetPoolGroup("mon")->m_tranParent->name(), "POOL_Canvas_Object_mon");
}

TEST_F(PoolTest, AnEffectGoesBackInTheFirstFrameNoSystemPlays) {
    int destroyed = 0;
    ManagedParticleRes* fx = EffectPoolManager::AddEffectParticle("fx_burst", Vector3(), Quaternion(), "");
    ASSERT_NE(fx, nullptr);
    // Runs when the effect goes back, not when its last particle dies.
    fx->SetEvent([&](ManagedParticleRes*) { ++destroyed; });
    SceneObject* object = fx->sceneObject();
    auto* system = object->GetComponent<ParticleSystem>();
    EXPECT_EQ(object->GetComponent<ParticleSystemRenderer>()->sortOrder(), 1);
    // The system ends during a frame; the next frame's step finds none playing and hands it back.
    ASSERT_TRUE(t.RunUntil([&] { return !system->isPlaying(); }, 100));
    // The system has just ended, but the effect checks this in its own step, so for now it is
    // still shown and its event has not run.
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(destroyed, 0);
    t.Step();
    ASSERT_FALSE(object->activeSelf());
    EXPECT_EQ(destroyed, 1);
    // The callback is cleared once it has run, so the next user of this instance does not trigger
    // the one of the previous user.
    EXPECT_FALSE(fx->EventDestroy);
    PoolGroup* group = EffectPoolManager::Instance()->GetPoolGroup("fx_burst");
    EXPECT_EQ(group->m_stackUnuseResource.size(), 1u);

    // Shown again it plays again; Stop(true) clears it and it goes back next frame.
    ManagedParticleRes* again = EffectPoolManager::AddEffectParticle("fx_burst", Vector3(), Quaternion(), "");
    // The one parked instance is reused, so the pointer is the same as before.
    EXPECT_EQ(again, fx);
    EXPECT_TRUE(fx->IsPlaying());
    t.Step();
    fx->Stop(true);
    EXPECT_FALSE(fx->IsAlive());
    t.Step();
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(destroyed, 1);  // the event was cleared after its one run
}

TEST_F(PoolTest, AnEffectWhoseGroupIsGoneDestroysItself) {
    EffectPoolManager* pool = EffectPoolManager::Instance();
    ManagedParticleRes* fx = pool->AddEffectParticle("fx_burst");
    ASSERT_NE(fx, nullptr);
    // Watches the object without owning it; fx must not be used once this turns null.
    Ref<SceneObject> object(fx->sceneObject());
    pool->StartPreLoad();
    pool->EndPreLoad();  // the group was not named: it goes, the effect in use stays
    EXPECT_EQ(pool->GetPoolGroup("fx_burst"), nullptr);
    // When the burst ends there is no group to take the effect back, so it is destroyed instead of
    // parked.
    EXPECT_TRUE(t.RunUntil([&] { return !object; }, 100));
}

}  // namespace

TEST_F(PoolTest, HandingBackFromTheMiddleKeepsTheInUseOrder) {
    ObjectPoolManager& pool = objects();
    std::vector<SceneObject*> taken;
    for (int i = 0; i < 6; ++i) taken.push_back(pool.CreateObject("mon"));
    PoolGroup* group = pool.GetPoolGroup("mon");
    // Out of order, one of them twice, and a stranger: each instance goes back once.
    for (int i : {3, 1, 3, 4}) pool.SubResource(taken[static_cast<size_t>(i)]);
    // An object that no group made is ignored and neither parked nor counted.
    pool.SubResource(t->CreateObject("Stranger"));
    EXPECT_EQ(group->UseCount(), 3u);
    EXPECT_EQ(group->m_stackUnuseResource.size(), 3u);
    // The most recently parked comes back first and goes to the end of the in-use order.
    EXPECT_EQ(pool.CreateObject("mon"), taken[4]);
    std::vector<SceneObject*> order;
    for (const auto& record : group->UseResources()) order.push_back(record->GetGameObject());
    EXPECT_EQ(order, (std::vector<SceneObject*>{taken[0], taken[2], taken[5], taken[4]}));
    // Index 0 goes from the front of the order to the top of the stack, and the next take puts it
    // at the end. The step between shows that a new frame does not disturb this.
    pool.SubResource(taken[0]);
    t.Step();
    EXPECT_EQ(pool.CreateObject("mon"), taken[0]);
    order.clear();
    for (const auto& record : group->UseResources()) order.push_back(record->GetGameObject());
    EXPECT_EQ(order, (std::vector<SceneObject*>{taken[2], taken[5], taken[4], taken[0]}));
}

// The note spares the lookup by name while the group lives. With false a missing group is reported
// as null, with true it is made.
TEST_F(PoolTest, ANoteKeepsItsGroupUntilAGroupGoes) {
    PoolGroupNote note;
    EXPECT_EQ(ObjectPoolManager::GroupOf("mon", note, false), nullptr);  // none yet, none made
    PoolGroup* group = ObjectPoolManager::GroupOf("mon", note, true);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group, objects().GetPoolGroup("mon"));
    EXPECT_EQ(note.group, group);
    EXPECT_EQ(ObjectPoolManager::GroupOf("mon", note, true), group);
    // A preload pass that does not name the group destroys it: the note looks again.
    objects().StartPreLoad();
    objects().EndPreLoad();
    EXPECT_EQ(objects().GetPoolGroup("mon"), nullptr);
    // The pointer in the note would dangle by now. The call notices that a group has gone, looks
    // again by name, finds none and clears the note.
    EXPECT_EQ(ObjectPoolManager::GroupOf("mon", note, false), nullptr);
    EXPECT_EQ(note.group, nullptr);
    PoolGroup* again = ObjectPoolManager::GroupOf("mon", note, true);
    EXPECT_EQ(again, objects().GetPoolGroup("mon"));
}

// A note lets a record go back without a search for its object. It is valid until the group drops
// any record, not just its own.
TEST_F(PoolTest, ARecordNoteHandsBackAsTheObjectWouldUntilARecordGoes) {
    PoolGroupNote groupNote;
    PoolGroup* group = ObjectPoolManager::GroupOf("mon", groupNote, true);
    ASSERT_NE(group, nullptr);
    std::vector<Pool*> taken;
    std::vector<PoolRecordNote> notes;
    for (int i = 0; i < 3; ++i) {
        taken.push_back(group->AddResource("mon"));
        notes.push_back(group->NoteOf(*taken.back()));
    }
    SceneObject* middle = taken[1]->GetGameObject();
    EXPECT_TRUE(PoolGroup::HandBack(notes[1], *middle));
    // True says that the note was still good, not that something was moved; the counts below are
    // the same as after one call.
    EXPECT_TRUE(PoolGroup::HandBack(notes[1], *middle));  // already parked: nothing more
    EXPECT_EQ(group->UseCount(), 2u);
    ASSERT_EQ(group->m_stackUnuseResource.size(), 1u);
    EXPECT_FALSE(middle->activeSelf());
    EXPECT_EQ(middle->transform()->parent(), group->m_tranParent.Get());
    EXPECT_EQ(middle->transform()->localPosition(), Vector3(0, -2000, 0));
    std::vector<SceneObject*> order;
    for (const auto& record : group->UseResources()) order.push_back(record->GetGameObject());
    EXPECT_EQ(order, (std::vector<SceneObject*>{taken[0]->GetGameObject(), taken[2]->GetGameObject()}));
    // The parked one destroyed elsewhere is forgotten at the next take: every note taken before
    // is stale and does nothing; the object still goes back by its address.
    t->Destroy(middle);
    t.Step();
    // The dead record is dropped before a new instance is made, so two in use become three and
    // nothing is parked.
    Pool* fresh = group->AddResource("mon");
    ASSERT_NE(fresh, nullptr);
    SceneObject* first = taken[0]->GetGameObject();
    // The record of this note is still in use, but the drop above made every earlier note stale,
    // so the caller must fall back on the object itself.
    EXPECT_FALSE(PoolGroup::HandBack(notes[0], *first));
    EXPECT_EQ(group->UseCount(), 3u);
    // Returning by object does not need a note. With the fresh record below, two of three go back
    // and one stays in use.
    group->PopUseResource(first);
    EXPECT_TRUE(PoolGroup::HandBack(group->NoteOf(*fresh), *fresh->GetGameObject()));
    EXPECT_EQ(group->UseCount(), 1u);
}

TEST_F(PoolTest, AKeptComponentIsTheFirstOfItsTypeStillThere) {
    models["pair"] = std::make_shared<Template>("pair", [](SceneObject& root) {
        root.AddComponent<Unit>();
        root.AddComponent<Unit>();
    });
    PoolGroup* group = objects().CreateObject("pair") ? objects().GetPoolGroup("pair") : nullptr;
    ASSERT_NE(group, nullptr);
    Pool& record = *group->UseResources().front();
    const std::vector<Unit*> units = record.GetGameObject()->GetComponents<Unit>();
    ASSERT_EQ(units.size(), 2u);
    // The first call looks the component up, the second gets the one kept; both must give the
    // first of the two.
    EXPECT_EQ(record.KeptComponent<Unit>(), units[0]);
    EXPECT_EQ(record.KeptComponent<Unit>(), units[0]);
    EXPECT_EQ(record.KeptComponent<Loud>(), nullptr);  // another type is looked for afresh
    t->Destroy(units[0]);
    // There is no step in between: a component marked for destruction is passed over at once, not
    // when the frame ends.
    EXPECT_EQ(record.KeptComponent<Unit>(), units[1]);
    t.Step();
    EXPECT_EQ(record.KeptComponent<Unit>(), units[1]);
}

TEST_F(PoolTest, AHiddenTakeLeavesHiddenOnlyWhatNobodyWouldNotice) {
    models["loud"] = std::make_shared<Template>("loud", [](SceneObject& root) { root.AddComponent<Loud>(); });
    // One instance of each is made and parked, so the takes below reuse them; a new one would be
    // shown anyway.
    for (const char* name : {"mon", "loud"}) objects().SubResource(objects().CreateObject(name));
    PoolGroup* quiet = objects().GetPoolGroup("mon");
    PoolGroup* loud = objects().GetPoolGroup("loud");

    // With false the group may leave the instance hidden, provided that showing it would run no
    // hook and affect no child.
    Pool* parked = quiet->AddResource("mon", false);
    ASSERT_NE(parked, nullptr);
    EXPECT_TRUE(parked->GetGameObject()->TogglesQuietly());
    EXPECT_FALSE(parked->GetGameObject()->activeSelf());
    // A component with an enable hook is shown, as by any take.
    Pool* noticed = loud->AddResource("loud", false);
    ASSERT_NE(noticed, nullptr);
    auto* hook = noticed->GetGameObject()->GetComponent<Loud>();
    EXPECT_FALSE(noticed->GetGameObject()->TogglesQuietly());
    EXPECT_TRUE(noticed->GetGameObject()->activeSelf());
    // One run comes from the first creation, the other from this take; a take that skipped the
    // hook would leave 1.
    EXPECT_EQ(hook->enables, 2);
    // Parking puts back rotation and scale, whatever they were.
    Transform* turned = parked->GetGameObject()->transform();
    turned->SetLocalRotation(Quaternion::AngleAxis(30, Vector3::forward()));
    turned->SetLocalScale({2, 2, 2});
    quiet->PopUseResource(parked->GetGameObject());
    EXPECT_EQ(turned->localRotation(), Quaternion::identity());
    EXPECT_EQ(turned->localScale(), Vector3::one());
    EXPECT_TRUE(turned->OnlyMoves());
    // The same record returns, so the checks on its transform below the node are about this
    // instance.
    ASSERT_EQ(quiet->AddResource("mon", false), parked);
    // A new instance comes as it was made; an object with a child is never left hidden.
    EXPECT_TRUE(quiet->AddResource("mon", false)->GetGameObject()->activeSelf());
    t->CreateObject("Child", parked->GetGameObject()->transform());
    EXPECT_FALSE(parked->GetGameObject()->TogglesQuietly());
}
