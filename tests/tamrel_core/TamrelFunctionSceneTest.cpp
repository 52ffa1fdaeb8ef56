/*
 * Builds small object trees in a test engine, runs the static scene helpers on them and checks the
 * resulting placements, layers, sibling order, search results and logged errors. The fixture
 * starts each test with an engine of its own, so object counts can be written as absolute numbers.
 * Deletions are checked only after the engine has stepped once. Null arguments are passed on
 * purpose in several tests, because the helpers must answer them with a plain result instead of
 * crashing.
 */
#include <gtest/gtest.h>

#include "framework/core/TamrelFunction.h"
#include "platform/UIRect.h"
#include "platform/testing/TestEngine.h"

using namespace eng;
using TF = TamrelFunction;

namespace {

// Empty component: it gives the searches something to find and the sibling helpers a component to
// start from.
struct Tag : Component {};

struct SceneHelpersTest : ::testing::Test {
    test::TestEngine t;
    // A null parent makes a root object. Through the arrow, t reaches the engine; through the dot,
    // it reaches the test harness with its log and Step.
    SceneObject* Make(const std::string& name, SceneObject* parent = nullptr) {
        return t->CreateObject(name, parent ? parent->transform() : nullptr);
    }
};

TEST_F(SceneHelpersTest, CreateObjectResetsTheLocalPlacement) {
    SceneObject* parent = Make("Parent");
    // The parent is moved and scaled so that a reset of local values can be told from a reset of
    // world values: a correct child sits at world (5, 5, 0) with world scale 2.
    parent->transform()->SetLocalPosition({5, 5, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    // Position, scale and rotation all start away from their defaults, so a reset that misses one
    // of them shows.
    Template plain("Plain", [](SceneObject& root) {
        root.transform()->SetLocalPosition({3, 4, 5});
        root.transform()->SetLocalScale({3, 3, 3});
        root.transform()->SetLocalEulerAngles({0, 0, 45});
    });
    Template ui("Widget", [](SceneObject& root) {
        UIRect::Of(&root)->SetAnchoredPosition({30, 40});
        root.transform()->SetLocalPosition({30, 40, 7});
        root.transform()->SetLocalScale({3, 3, 3});
    });

    SceneObject* a = TF::CreateObject(&plain, parent->transform());
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(a->transform()->localScale(), Vector3::one());
    EXPECT_EQ(a->transform()->localRotation(), Quaternion::identity());

    SceneObject* canvas = Make("Canvas");
    UIRect::Of(canvas);
    // The anchored position goes from (30, 40) to (0, 0) and the scale from 3 to 1, but the depth
    // of 7 set by the template must survive.
    SceneObject* w = TF::CreateObject(&ui, canvas->transform());
    EXPECT_EQ(w->GetComponent<UIRect>()->anchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(w->transform()->localPosition().z, 7);  // z is kept for UI rectangles
    EXPECT_EQ(w->transform()->localScale(), Vector3::one());

    SceneObject* rootless = TF::CreateObject(&plain, nullptr);
    EXPECT_EQ(rootless->transform()->parent(), nullptr);
    EXPECT_EQ(rootless->transform()->localPosition(), Vector3::zero());
    SceneObject* named = TF::CreateObject(parent->transform(), "Named");
    EXPECT_EQ(named->name(), "Named");
    // The typed null selects the template overload. The answer is a null object plus a logged
    // error.
    EXPECT_EQ(TF::CreateObject(static_cast<const Template*>(nullptr), parent->transform()), nullptr);
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "no template"));
}

TEST_F(SceneHelpersTest, AttachWithoutInitKeepsTheWorldPlacement) {
    SceneObject* parent = Make("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    SceneObject* child = Make("Child");
    child->transform()->SetPosition({1, 2, 3});
    child->transform()->SetEulerAngles({0, 0, 90});
    // With false, the world placement is kept and the local values are recomputed. Under a parent
    // at x = 10 with scale 2, world (1, 2, 3) becomes local (-4.5, 1, 1.5) and the local scale
    // becomes 0.5.
    TF::AttachParentObject(child->transform(), parent->transform(), false);
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(child->transform()->lossyScale().x, 1, 1e-5);
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-3);
}

TEST_F(SceneHelpersTest, DeletingReachesEveryDirectChild) {
    SceneObject* parent = Make("Parent");
    // The inner call makes the child and the outer one hangs a grandchild under it, so there are
    // 11 objects with the parent, while childCount reports only the 5 direct children.
    for (int i = 0; i < 5; ++i) Make("g", Make("c" + std::to_string(i), parent));
    ASSERT_EQ(parent->transform()->childCount(), 5);
    TF::ClearChild(parent);
    // The step comes before the counts, so the test does not depend on whether objects vanish at
    // once or later in the frame.
    t.Step();
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(t->ObjectCount(), 1u);

    SceneObject* other = Make("Other");
    // All three children share one name, so removal cannot rely on names being unique. Of these
    // seven objects only Other remains, beside Parent from above.
    for (int i = 0; i < 3; ++i) Make("g", Make("c", other));
    TF::DeleteObjectChilds(other->transform());
    TF::DeleteObject(static_cast<SceneObject*>(nullptr));
    t.Step();
    EXPECT_EQ(t->ObjectCount(), 2u);  // grandchildren went with their parents
}

TEST_F(SceneHelpersTest, ChangeLayersCoversTheWholeSubtree) {
    SceneObject* root = Make("Root");
    SceneObject* leaf = Make("Leaf", Make("Mid", root));
    TF::ChangeLayers(root, 8);
    EXPECT_EQ(root->layer(), 8);
    EXPECT_EQ(leaf->layer(), 8);
    // The text form looks the layer up by name; "UI" is layer 5 here.
    TF::ChangeLayers(root->transform(), "UI");
    EXPECT_EQ(leaf->layer(), 5);
    // An unknown name is not ignored: -1 is written through the whole subtree and replaces the 5
    // set before.
    TF::ChangeLayers(root, "NoSuchLayer");
    EXPECT_EQ(leaf->layer(), -1);
}

TEST_F(SceneHelpersTest, SiblingHelpersIgnoreMissingComponents) {
    SceneObject* parent = Make("Parent");
    Make("a", parent);
    auto* tag = Make("b", parent)->AddComponent<Tag>();
    // The index is that of the component's object among its siblings; "a" was made first and holds
    // 0.
    EXPECT_EQ(TF::GetSiblingIndex(tag), 1);
    TF::SetAsFirstSibling(tag);
    EXPECT_EQ(TF::GetSiblingIndex(tag), 0);
    TF::SetAsLastSibling(tag);
    EXPECT_EQ(TF::GetSiblingIndex(tag), 1);
    TF::SetSiblingIndex(tag, 0);
    EXPECT_EQ(TF::GetSiblingIndex(tag), 0);
    // A null component reads as -1, which no real sibling has, and the two setters below must
    // simply return.
    EXPECT_EQ(TF::GetSiblingIndex(nullptr), -1);
    TF::SetAsFirstSibling(nullptr);
    TF::SetSiblingIndex(nullptr, 3);
}

TEST_F(SceneHelpersTest, SearchesWalkInChildOrder) {
    // The tree is Root with the children Item and Slot_Gold; Item holds a second Item, and
    // Slot_Gold holds Icon.
    SceneObject* root = Make("Root");
    SceneObject* item = Make("Item", root);
    SceneObject* deep = Make("Item", item);
    SceneObject* slot = Make("Slot_Gold", root);
    slot->SetActive(false);  // inactive objects are searched too
    Make("Icon", slot)->AddComponent<Tag>();

    EXPECT_EQ(TF::FindChildTransform(root->transform(), "Icon")->parent(), slot->transform());
    // Two objects match, and the outer one wins because it is met before the one nested in it.
    EXPECT_EQ(TF::FindChildTransform(root->transform(), "Item"), item->transform());
    EXPECT_EQ(TF::FindChildTransform(nullptr, "Item"), nullptr);
    // The partial search ignores case. An empty text finds nothing, although strictly every name
    // contains it.
    EXPECT_EQ(TF::FindChildTransformIncludeName(root->transform(), "GOLD"), slot->transform());
    EXPECT_EQ(TF::FindChildTransformIncludeName(root->transform(), ""), nullptr);

    // The list starts with an entry to show that matches are appended behind what the caller
    // already has, parents before their children.
    std::vector<Transform*> found{root->transform()};
    TF::FindChildsTransform(root->transform(), "Item", found);
    EXPECT_EQ(found, (std::vector<Transform*>{root->transform(), item->transform(), deep->transform()}));
    found.clear();
    EXPECT_TRUE(TF::FindChildsTransformIncludeName(root->transform(), "tEm", found));
    EXPECT_EQ(found.size(), 2u);
    EXPECT_FALSE(TF::FindChildsTransformIncludeName(root->transform(), "", found));
    // The start object is itself called Item but has no children, so false shows that a search
    // looks only below its start.
    EXPECT_FALSE(TF::FindChildsTransformIncludeName(deep->transform(), "item", found));

    // Root gets its tag only now. Root also has a tagged grandchild, Icon, yet the child search
    // from Root must find neither. The parent search from the deep Item climbs past the untagged
    // Item up to Root.
    root->AddComponent<Tag>();
    EXPECT_NE(TF::GetComponentInChildren<Tag>(slot->transform()), nullptr);
    EXPECT_EQ(TF::GetComponentInChildren<Tag>(root->transform()), nullptr);  // direct children only
    EXPECT_EQ(TF::GetComponentInParent<Tag>(deep->transform()), root->GetComponent<Tag>());
    EXPECT_EQ(TF::GetComponentInParent<Tag>(root->transform()), nullptr);  // not the transform itself
}

}  // namespace
