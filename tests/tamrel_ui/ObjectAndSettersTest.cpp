/*
 * Checks two layers over the engine's scene objects: iObject, a component that wraps placement,
 * and IUITools, static setters that write text, colour, sprites, visibility and positions to
 * widgets. The setter tests build a SetterRig, which registers a FakeResources through
 * Tamrel::Init, so that setters given a sprite name find their sprites there. Most then call a
 * setter and read the result from the widget itself. Null targets, alone or inside a list, run
 * through the cases: the call must return, and some calls must also log an error that names the
 * method.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "framework/ui/IUITools.h"
#include "framework/ui/iObject.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

// --- iObject ---

TEST(iObjectTest, PlacementReadsBackAsSet) {
    TestEngine t;
    auto* obj = t->CreateObject("unit")->AddComponent<iObject>();
    ASSERT_EQ(obj->GetTransform(), obj->transform());
    obj->SetScale(2.0f);
    EXPECT_EQ(obj->GetScale(), Vector3(2, 2, 2));
    obj->SetEulerAngles({0, 0, -90});
    Vector3 e = obj->GetEulerAngles();
    // Compared with a tolerance because rotations pick up rounding. -90 about z reads back as 270,
    // the same turn, so callers can't expect the number they set.
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.y, 0, 1e-3f);
    EXPECT_NEAR(e.z, 270, 1e-3f);
    // A quarter turn about y carries the forward axis (0, 0, 1) to (1, 0, 0), which shows that
    // GetDirection is the object's forward axis.
    obj->SetLocalEulerAngles({0, 90, 0});
    Vector3 d = obj->GetDirection();
    EXPECT_NEAR(d.x, 1, 1e-5f);
    EXPECT_NEAR(d.y, 0, 1e-5f);
    EXPECT_NEAR(d.z, 0, 1e-5f);
    // The vector overload takes a direction to look along, not Euler angles; as angles, (0, 0, -1)
    // would be a one-degree turn that leaves forward at +z.
    obj->SetRotation(Vector3(0, 0, -1));  // look backwards
    EXPECT_NEAR(obj->GetDirection().z, -1, 1e-5f);
    obj->SetAlpha(0.2f);
    // On a plain iObject the alpha reads 1 even after 0.2 was set.
    EXPECT_EQ(obj->GetAlpha(), 1);
}

TEST(iObjectTest, ChangeParentResetsThePlacementOnlyWhenAsked) {
    TestEngine t;
    SceneObject* parent = t->CreateObject("parent");
    parent->transform()->SetPosition({10, 0, 0});
    auto* obj = t->CreateObject("child")->AddComponent<iObject>();
    obj->SetPosition({3, 4, 5});
    obj->SetScale(2.0f);
    // With false the world position is kept, so the local one is worked out against the parent: 3
    // - 10 = -7 on x.
    obj->ChangeParent(parent->transform(), false);
    EXPECT_EQ(obj->GetPosition(), Vector3(3, 4, 5));
    EXPECT_EQ(obj->GetLocalPosition(), Vector3(-7, 4, 5));

    auto* ui = uitest::MakeUI(t.engine(), "widget")->AddComponent<iObject>();
    ui->transform()->SetLocalPosition({1, 2, 9});
    ui->SetScale(3.0f);
    // With true the object snaps to its new parent: x and y go to 0, scale to one and rotation to
    // identity, whatever was set before. The z value is left open.
    ui->ChangeParent(parent->transform(), true);
    EXPECT_EQ(ui->GetLocalPosition(), Vector3(0, 0, ui->GetLocalPosition().z));
    EXPECT_EQ(ui->GetScale(), Vector3::one());
    EXPECT_EQ(ui->GetLocalRotation(), Quaternion::identity());
}

// --- IUITools ---

class FakeResources : public IResourceManager {
public:
    // Two separate tables, so that a lookup in the wrong one finds nothing: the rig puts "icon"
    // only in sprites and "gem" only in atlas. The maps own the sprites, and the getters lend out
    // raw pointers that last as long as the rig.
    std::map<std::string, std::unique_ptr<Sprite>> sprites, atlas;
    void Init() override {}
    void InitUIPopup() override {}
    void InitSpriteAtlas() override {}
    void InitAudioClip() override {}
    const Template* GetUIPrefab(const std::string&) override { return nullptr; }
    const Template* GetUIPopupPrefab(int) override { return nullptr; }
    const Sprite* GetUISprite(const std::string& n) override { return Find(sprites, n); }
    const Sprite* GetUISpriteAtlas(const std::string& n) override { return Find(atlas, n); }
    const Template* GetEffectPrefab(const std::string&) override { return nullptr; }
    const AudioClip* GetAudioClip(const std::string&) override { return nullptr; }
    void DelUISprite(const std::string&) override {}
    void DelUIPrefab(const std::string&) override {}
    void DelEffectPrefab(const std::string&) override {}
    void DelAudioClip(const std::string&) override {}

private:
    // An unknown name gives null and leaves the map as it was; operator[] would add an empty
    // entry.
    static const Sprite* Find(const std::map<std::string, std::unique_ptr<Sprite>>& m, const std::string& n) {
        auto it = m.find(n);
        return it == m.end() ? nullptr : it->second.get();
    }
};

struct SetterRig {
    TestEngine t;
    FakeResources res;
    SetterRig() {
        res.sprites["icon"] = std::make_unique<Sprite>("icon", Rect(0, 0, 64, 48));
        res.atlas["gem"] = std::make_unique<Sprite>("gem", Rect(0, 0, 20, 30));
        Tamrel::Init(&res);
    }
    // The destructor body runs before the members are destroyed, so the registered pointer is
    // cleared while res still exists.
    ~SetterRig() { Tamrel::Init(nullptr); }
    template <class T>
    T* Widget(const char* name = "w") {
        // A new object is made for each call, so a test can ask for several widgets under the same
        // default name.
        return uitest::MakeUI(t.engine(), name, nullptr, {1, 1})->AddComponent<T>();
    }
};

TEST(IUIToolsTest, LabelTextReplacesEscapes) {
    SetterRig r;
    auto* text = r.Widget<TextLabel>();
    auto* rich = r.Widget<RichTextLabel>();
    // The literal holds a backslash followed by n, two characters, which the setter turns into one
    // real line break.
    IUITools::SetLabelText(text, "A\\nB");
    EXPECT_EQ(text->text(), "A\nB");
    // A double backslash is not an escape of its own: in \\n the first backslash stays and the
    // second joins the n, which leaves a backslash and a line break.
    IUITools::SetLabelText(rich, std::string("x\\ty\\\\n"));
    EXPECT_EQ(rich->text(), "x\ty\\\n");
    // A null string clears the text, while a null label is passed over. The casts are needed to
    // choose an overload.
    IUITools::SetLabelText(text, static_cast<const char*>(nullptr));
    EXPECT_EQ(text->text(), "");
    IUITools::SetLabelText(static_cast<TextLabel*>(nullptr), "ignored");

    std::string builder = "x\\ty";
    // Given a pointer, the setter also rewrites the caller's own string, as the check on builder
    // shows.
    IUITools::SetLabelText(text, &builder);
    EXPECT_EQ(builder, "x\ty");
    EXPECT_EQ(text->text(), "x\ty");

    // The null sits in the middle so that the last label proves the loop goes on past it.
    std::vector<Ref<TextLabel>> labels = {text, nullptr, r.Widget<TextLabel>()};
    IUITools::SetLabelText(labels, 7);
    EXPECT_EQ(labels[2]->text(), "7");
}

TEST(IUIToolsTest, NumbersTakeTheirDefaultTextForm) {
    SetterRig r;
    auto* text = r.Widget<TextLabel>();
    struct Case {
        // A closure for each case keeps the argument's static type, which picks the overload. 0.1f
        // must give "0.1"; printed with a double's full precision it would show the float's
        // rounding error. The switch to an exponent differs as well: the float 1e7 already has
        // one, while the double 100000 is written out. The largest uint64_t would come out as -1
        // if it passed through a signed type.
        std::function<void()> set;
        const char* expected;
    };
    const Case cases[] = {
        {[&] { IUITools::SetLabelText(text, 1.5); }, "1.5"},
        {[&] { IUITools::SetLabelText(text, 0.1); }, "0.1"},
        {[&] { IUITools::SetLabelText(text, 100000.0); }, "100000"},
        {[&] { IUITools::SetLabelText(text, 1e15); }, "1E+15"},
        {[&] { IUITools::SetLabelText(text, 0.0001); }, "0.0001"},
        {[&] { IUITools::SetLabelText(text, 0.00001); }, "1E-05"},
        {[&] { IUITools::SetLabelText(text, -2.25); }, "-2.25"},
        {[&] { IUITools::SetLabelText(text, 0.1f); }, "0.1"},
        {[&] { IUITools::SetLabelText(text, 1234567.0f); }, "1234567"},
        {[&] { IUITools::SetLabelText(text, 1e7f); }, "1E+07"},
        {[&] { IUITools::SetLabelText(text, -3); }, "-3"},
        {[&] { IUITools::SetLabelText(text, uint64_t{18446744073709551615u}); }, "18446744073709551615"},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(text->text(), c.expected);
    }
}

TEST(IUIToolsTest, ColorAlphaAndFill) {
    SetterRig r;
    auto* img = r.Widget<Image>();
    // Integer channels run from 0 to 255, so alpha 128 becomes 128 / 255, about 0.502.
    IUITools::SetColor(img, 255, 0, 0, 128);
    EXPECT_FLOAT_EQ(img->color().r, 1);
    EXPECT_NEAR(img->color().a, 0.502f, 1e-3f);
    IUITools::SetColor(img, Color(0.2f, 0.4f, 0.6f, 1));
    IUITools::SetAlpha(img, 0.5f);
    EXPECT_EQ(img->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_FLOAT_EQ(IUITools::GetAlpha(img), 0.5f);
    // A Vector3 carries no alpha, so the colour becomes opaque: the 0.5 set just before is
    // replaced by 1.
    IUITools::SetColor(img, Vector3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(img->color(), Color(0.1f, 0.2f, 0.3f, 1));
    IUITools::SetColor(img, Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(img->color(), Color(0.1f, 0.2f, 0.3f, 0.4f));

    auto* sr = r.Widget<SpriteRenderer>();
    auto* group = r.Widget<CanvasGroup>();
    IUITools::SetAlpha(std::vector<SpriteRenderer*>{sr, nullptr}, 0.25f);
    IUITools::SetAlpha(group, 0.75f);
    EXPECT_FLOAT_EQ(sr->color().a, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);

    // The amount is the first number over the second: 3 / 4 = 0.75.
    IUITools::SetFillAmount(img, 3, 4);
    EXPECT_FLOAT_EQ(IUITools::GetFillAmount(img), 0.75f);
    IUITools::FillAmount(img, 0.5f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
    EXPECT_EQ(IUITools::GetFillAmount(static_cast<Image*>(nullptr)), 0);

    // Reading from a null target gives 0, and here an error is logged too.
    EXPECT_EQ(IUITools::GetAlpha(static_cast<Graphic*>(nullptr)), 0);
    EXPECT_TRUE(r.t.log().Contains(LogLevel::Error, "IUITools.GetAlpha"));
}

TEST(IUIToolsTest, SpritesByNameAtlasAndTexture) {
    SetterRig r;
    auto* img = r.Widget<Image>();
    // The flag resizes the widget to the sprite's own 64 x 48; the overload with two floats sets
    // the size given instead.
    IUITools::SetSprite(img, "icon", true);
    ASSERT_NE(img->sprite(), nullptr);
    EXPECT_EQ(img->uiRect()->size(), Vector2(64, 48));
    IUITools::SetSprite(img, "icon", 10.0f, 12.0f);
    EXPECT_EQ(img->uiRect()->size(), Vector2(10, 12));
    // A failed lookup clears the image; the earlier icon does not stay.
    IUITools::SetSprite(img, "no such sprite");
    EXPECT_EQ(img->sprite(), nullptr);
    IUITools::SetSpriteAtlas(img, "gem", true);
    EXPECT_EQ(img->sprite()->name(), "gem");
    EXPECT_EQ(img->uiRect()->size(), Vector2(20, 30));

    Texture tex("photo", 256, 128);
    // A bare texture is wrapped in a sprite that covers all of it, with its pivot at (0, 0).
    IUITools::SetSprite(img, &tex, true);
    EXPECT_EQ(img->sprite()->rect(), Rect(0, 0, 256, 128));
    EXPECT_EQ(img->sprite()->pivot(), Vector2(0, 0));
    EXPECT_EQ(img->uiRect()->size(), Vector2(256, 128));

    auto* sr = r.Widget<SpriteRenderer>();
    IUITools::SetSprite(std::vector<SpriteRenderer*>{sr}, "icon");
    EXPECT_EQ(sr->sprite()->name(), "icon");

    auto* raw = r.Widget<RawImage>();
    IUITools::SetRawImage(raw, &tex, true);
    EXPECT_EQ(raw->texture(), &tex);
    EXPECT_EQ(raw->uiRect()->size(), Vector2(256, 128));
}

TEST(IUIToolsTest, ShowAndEnableIgnoreEmptyAndDestroyedTargets) {
    SetterRig r;
    SceneObject* o = r.t->CreateObject("panel");
    // The Ref can still be asked about its object after that object is destroyed, which the raw
    // pointer o can't.
    Ref<SceneObject> ref(o);
    IUITools::SetActive(ref, false);
    EXPECT_FALSE(IUITools::GetActive(ref));
    EXPECT_FALSE(o->activeSelf());
    SceneObject* child = r.t->CreateObject("child", o->transform());
    EXPECT_TRUE(IUITools::GetActive(child));  // its own state, under an inactive parent

    auto* img = r.Widget<Image>();
    IUITools::SetEnable(img, false);
    EXPECT_FALSE(IUITools::GetEnable(img));
    IUITools::SetEnable(std::vector<Component*>{img, nullptr}, true);
    EXPECT_TRUE(img->enabled());

    r.t->Destroy(o);
    // The step lets the destruction take effect before the Ref is read again.
    r.t.Step();
    EXPECT_FALSE(IUITools::GetActive(ref));
    IUITools::SetActive(ref, true);  // destroyed: nothing happens
    EXPECT_FALSE(IUITools::GetActive(static_cast<Transform*>(nullptr)));

    SceneObject* a = r.t->CreateObject("a");
    // The null entry must not keep the rest of the list from being switched.
    IUITools::SetActive(std::vector<SceneObject*>{a, nullptr}, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(r.t.log().Contains(LogLevel::Error, "IUITools.SetActive"));
}

TEST(IUIToolsTest, AxisSetters) {
    SetterRig r;
    Transform* a = r.t->CreateObject("a")->transform();
    Transform* b = r.t->CreateObject("b")->transform();
    std::vector<Transform*> both = {a, b};
    // An axis setter leaves the other two axes alone: a gets x = 3, then y = 0 + 2, and ends at
    // (3, 2, 0), while b stays at y = 0.
    IUITools::SetPositionX(both, 3);
    IUITools::AddPositionY(a, 2);
    IUITools::SetScaleZ(both, 4);
    EXPECT_EQ(a->position(), Vector3(3, 2, 0));
    EXPECT_EQ(b->position(), Vector3(3, 0, 0));
    EXPECT_EQ(b->localScale(), Vector3(1, 1, 4));

    std::vector<Vector3> points = {{1, 1, 1}, {2, 2, 2}};
    // Lists of plain vectors are changed in place: (1, 1, 1) becomes (1, 1, 9), then (2, 1, 9).
    IUITools::SetPositionZ(points, 9);
    IUITools::AddPositionX(points, 1);
    EXPECT_EQ(points[0], Vector3(2, 1, 9));
    EXPECT_EQ(points[1], Vector3(3, 2, 9));

    UIRect* rect = UIRect::Of(r.t->CreateObject("r"));
    IUITools::SetAnchoredPositionX(rect, 5);
    // The list form takes a std::array as well as a std::vector.
    IUITools::AddAnchoredPositionY(std::array<UIRect*, 1>{rect}, -2);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(5, -2));

    IUITools::SetPositionX(static_cast<Transform*>(nullptr), 1);  // required: logged
    EXPECT_TRUE(r.t.log().Contains(LogLevel::Error, "IUITools.SetPositionX"));
}

}  // namespace
