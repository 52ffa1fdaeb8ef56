// The battle's floating numbers, miss markers and monster HP gauges, the
// relative-drag stick and the alert layer, on the stage canvas of the battle
// UI with the bed's battle camera.

#include <gtest/gtest.h>

#include <cmath>

#include "BattleHudTestSupport.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Game/UI/UIAlert.h"
#include "Script/Game/UI/UIVirtualStick.h"
#include "framework/core/TamrelMath.h"
#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/PointerEvents.h"
#include "platform/UIRect.h"

namespace {

using hudtest::BattleUiBed;
using hudtest::HudUnit;

template <class T>
T* LastItem(UIHUDManager& hud, HUDType kind) {
    eng::Transform* grid = hud.GetTransformGrid(kind);
    for (int i = grid->childCount() - 1; i >= 0; --i)
        if (auto* item = grid->GetChild(i)->sceneObject()->GetComponent<T>()) return item;
    return nullptr;
}

TEST(BattleHud, EachHitShowsItsKindFromItsOwnTemplateAndPool) {
    struct Case {
        const char* name;
        bool critical, armourPiercing, heal;
        HUDType kind;
        const char* text;
    } cases[] = {
        {"plain", false, false, false, HUDType::HUDT_Damage, "57"},
        {"armour-piercing", false, true, false, HUDType::HUDT_DamageAP, "57"},
        {"critical", true, false, false, HUDType::HUDT_DamageCritical, "57"},
        {"critical and armour-piercing", true, true, false, HUDType::HUDT_DamageCritical, "57"},
        {"heal", false, false, true, HUDType::HUDT_Heal, "+12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleUiBed b;
        HudUnit* unit = b.MakeUnit();
        if (c.heal)
            IUnitHud::Get()->OnShowHeal(*unit, 12);
        else
            IUnitHud::Get()->OnShowDamage(*unit, 57, c.critical, c.armourPiercing);
        auto* item = LastItem<UIHUDDamage>(b.hud(), c.kind);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_textDamage->text(), c.text);
        EXPECT_EQ(item->sceneObject()->name(), std::string(UIHUDManager::GetHUDResourceName(c.kind)) + "(Clone)");
        // The clip's end (0.8 s) hands it back to its own kind's pool, hidden.
        b.bed.StepSeconds(0.9f);
        EXPECT_FALSE(item->IsActive());
        EXPECT_FALSE(item->sceneObject()->activeSelf());
        EXPECT_EQ(b.hud().IdleCount(c.kind), 1u);
        // The next number of the kind reuses it.
        if (c.heal)
            IUnitHud::Get()->OnShowHeal(*unit, 3);
        else
            IUnitHud::Get()->OnShowDamage(*unit, 4, c.critical, c.armourPiercing);
        EXPECT_EQ(b.hud().MadeCount(c.kind), 1u);
        EXPECT_EQ(b.hud().IdleCount(c.kind), 0u);
    }
}

TEST(BattleHud, ADamageNumberStaysWhereItsUnitWasAndEndsOutOfView) {
    BattleUiBed b;
    HudUnit* unit = b.MakeUnit({1, 1, 0});
    IUnitHud::Get()->OnShowDamage(*unit, 9, false, false);
    auto* item = LastItem<UIHUDDamage>(b.hud(), HUDType::HUDT_Damage);
    const eng::Vector3 placed = item->GetPosition();
    unit->SetPosition({-2, -3, 0});
    b.bed.Step(10);
    EXPECT_EQ(item->GetPosition(), placed);
    EXPECT_TRUE(item->IsActive());

    // The number is over its point as the cameras see it: when the battle
    // camera moves, it moves on the screen, exactly where the cameras put it.
    eng::Camera* camera = b.hud().m_CameraGame.Get();
    ASSERT_NE(camera, nullptr);
    const eng::Vector3 cameraAt = camera->transform()->position();
    camera->transform()->SetPosition(cameraAt + eng::Vector3{0.5f, 0, 0});
    b.bed.Step();
    const eng::Vector3 moved = TamrelMath::CalcFollowPosition(camera, b.hud().m_CameraUI.Get(), eng::Vector3{1, 1, 0});
    EXPECT_NEAR(item->GetPosition().x, moved.x, 1e-3f);
    EXPECT_NEAR(item->GetPosition().y, moved.y, 1e-3f);
    EXPECT_GT(std::abs(item->GetPosition().x - placed.x), 1.0f);
    EXPECT_TRUE(item->IsActive());
    // Moved so far that its point leaves the view: it ends in that frame.
    camera->transform()->SetPosition(cameraAt + eng::Vector3{40, 0, 0});
    b.bed.Step();
    EXPECT_FALSE(item->IsActive());
    camera->transform()->SetPosition(cameraAt);
    b.bed.Step();
    IUnitHud::Get()->OnShowDamage(*unit, 9, false, false);
    item = LastItem<UIHUDDamage>(b.hud(), HUDType::HUDT_Damage);

    // Shown at a point outside the camera's view: ended in its first frame,
    // the cameras as they were.
    HudUnit* away = b.MakeUnit({0, 9, 0});
    IUnitHud::Get()->OnShowDamage(*away, 9, false, false);
    auto* outside = LastItem<UIHUDDamage>(b.hud(), HUDType::HUDT_Damage);
    ASSERT_NE(outside, item);
    EXPECT_TRUE(outside->IsActive());
    b.bed.Step();
    EXPECT_FALSE(outside->IsActive());
    EXPECT_EQ(b.hud().IdleCount(HUDType::HUDT_Damage), 1u);
    EXPECT_TRUE(item->IsActive());

    // Shown in view, and the camera moves before its first frame: that frame's view test reads
    // where the cameras put it then, not where the show did.
    IUnitHud::Get()->OnShowDamage(*unit, 9, false, false);
    auto* late = LastItem<UIHUDDamage>(b.hud(), HUDType::HUDT_Damage);
    EXPECT_TRUE(late->IsActive());
    camera->transform()->SetPosition(cameraAt + eng::Vector3{40, 0, 0});
    b.bed.Step();
    EXPECT_FALSE(late->IsActive());
}

TEST(BattleHud, AMissDriftsUpWhileFollowingItsUnitAndEndsWithAReusedUnit) {
    BattleUiBed b;
    HudUnit* unit = b.MakeUnit({0, 0, 0});
    IUnitHud::Get()->OnShowMiss(*unit);
    auto* miss = LastItem<UIHUDMiss>(b.hud(), HUDType::HDUT_Miss);
    ASSERT_NE(miss, nullptr);
    unit->SetPosition({1, -1, 0});
    b.bed.Step(29);
    EXPECT_TRUE(miss->IsActive());
    EXPECT_NEAR(miss->GetTargetPosition().x, 1, 1e-5);
    EXPECT_GT(miss->GetTargetPosition().y, -1 + 0.29f);
    b.bed.Step(2);
    // 0.5 s on: 0.3 above the unit, and back in the miss pool.
    EXPECT_NEAR(miss->GetTargetPosition().y, -1 + UIHUDMiss::kDriftHeight, 1e-4);
    EXPECT_FALSE(miss->IsActive());
    EXPECT_EQ(b.hud().IdleCount(HUDType::HDUT_Miss), 1u);

    // A unit that goes back to its pool (and may come out as another monster) is not followed.
    IUnitHud::Get()->OnShowMiss(*unit);
    unit->OnRelease();
    unit->SetActive(true);
    unit->SetPosition({2, 2, 0});
    b.bed.Step();
    EXPECT_FALSE(miss->IsActive());
    EXPECT_EQ(b.hud().IdleCount(HUDType::HDUT_Miss), 1u);
}

TEST(BattleHud, AnHpGaugeStaysOffScreenAndEndsTheFrameAfterItsUnitDies) {
    BattleUiBed b;
    HudUnit* unit = b.MakeUnit({0, 0, 0});
    unit->hpRate = 0.25;
    IUnitHud::Get()->OnShowHPGauge(*unit);
    auto* gauge = LastItem<UIHUDEnemyHpGauge>(b.hud(), HUDType::HDUT_EnemyHpGage);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(unit->gauge, gauge);
    EXPECT_FLOAT_EQ(gauge->m_imgHpGauge->fillAmount(), 0.25f);
    EXPECT_EQ(gauge->GetTargetPosition(), (eng::Vector3{0, 0.5f, 0}));

    unit->SetPosition({0, 20, 0});
    unit->hpRate = 0.1;
    b.bed.Step(5);
    EXPECT_TRUE(gauge->IsActive());
    EXPECT_FLOAT_EQ(gauge->m_imgHpGauge->fillAmount(), 0.1f);

    unit->Kill();
    b.bed.Step();
    EXPECT_FALSE(gauge->IsActive());
    EXPECT_EQ(unit->gauge, nullptr);
    EXPECT_EQ(b.hud().IdleCount(HUDType::HDUT_EnemyHpGage), 1u);
}

TEST(BattleHud, AReleasedMonsterHandsBackItsGaugeAndAForeignGaugeIsIgnored) {
    BattleUiBed b;
    HudUnit* unit = b.MakeUnit();
    IUnitHud::Get()->OnShowHPGauge(*unit);
    auto* gauge = LastItem<UIHUDEnemyHpGauge>(b.hud(), HUDType::HDUT_EnemyHpGage);
    unit->OnRelease();
    EXPECT_FALSE(gauge->IsActive());
    EXPECT_EQ(b.hud().IdleCount(HUDType::HDUT_EnemyHpGage), 1u);
    // The reused unit is another monster: the idle gauge is not tied to it.
    unit->SetActive(true);
    b.bed.Step();
    EXPECT_EQ(unit->gauge, nullptr);
    // A pointer the HUD never made (an earlier scene's) is left alone.
    IUnitHud::Get()->OnReleaseHPGauge(*unit, reinterpret_cast<UIHUDEnemyHpGauge*>(unit));
    EXPECT_EQ(b.hud().IdleCount(HUDType::HDUT_EnemyHpGage), 1u);
}

TEST(BattleHud, AMissingTemplateOrClipLogsOnceAndShowsNothing) {
    struct Case {
        const char* name;
        const char* prefab;
        HUDType kind;
    } cases[] = {{"no item on the template", "UI_HUD_Miss", HUDType::HDUT_Miss},
                 {"a number without its clip", "UI_HUD_Normal", HUDType::HUDT_Damage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleUiBed b;
        const bool number = c.kind == HUDType::HUDT_Damage;
        b.bed.engine().resources().RegisterBuilder(c.prefab, [number](eng::SceneObject& root) {
            if (number) root.AddComponent<UIHUDDamage>();
        });
        HudUnit* unit = b.MakeUnit();
        for (int i = 0; i < 3; ++i) {
            if (number)
                IUnitHud::Get()->OnShowDamage(*unit, 5, false, false);
            else
                IUnitHud::Get()->OnShowMiss(*unit);
        }
        EXPECT_EQ(b.bed.log().Count(eng::LogLevel::Error, c.prefab), 1);
        auto* shown = LastItem<UIHUD>(b.hud(), c.kind);
        EXPECT_TRUE(!shown || !shown->IsActive());
    }
}

// ---- the stick -----------------------------------------------------------------------------

struct StickRecord {
    std::vector<eng::Vector2> moves;
    std::vector<std::string> order;
};

void Wire(UIVirtualStick& stick, StickRecord& r) {
    stick.SetEvent(
        [&r](const eng::Vector2& d) {
            r.moves.push_back(d);
            r.order.push_back("move");
        },
        [&r] { r.order.push_back("stop"); });
}

eng::PointerEventData At(float x, float y) {
    eng::PointerEventData e;
    e.position = {x, y};
    return e;
}

TEST(BattleStick, RelativeDragReleaseAndPopups) {
    BattleUiBed b;
    UIVirtualStick& stick = *b.ui->m_UIVirtualStick;
    StickRecord r;
    Wire(stick, r);
    b.bed.engine().input().SetTouchCount(1);
    b.bed.Step();

    stick.OnPointDown(At(300, 500));
    stick.OnPointMove(At(400, 500));
    ASSERT_EQ(r.moves.size(), 1u);
    EXPECT_FLOAT_EQ(r.moves[0].x, 0.1f);
    EXPECT_FLOAT_EQ(r.moves[0].y, 0.0f);
    // A drag begun before a popup opened goes on reporting.
    GamePopupManager::ShowLoading(true);
    b.bed.Step();
    stick.OnPointMove(At(400, 450));
    ASSERT_EQ(r.moves.size(), 2u);
    EXPECT_FLOAT_EQ(r.moves[1].y, -0.05f);
    // The release: stop first, then one zero move; a second release does nothing.
    r.order.clear();
    stick.OnPointUp(At(400, 450));
    stick.OnPointUp(At(400, 450));
    EXPECT_EQ(r.order, (std::vector<std::string>{"stop", "move"}));
    EXPECT_EQ(r.moves.back(), eng::Vector2::zero());
    EXPECT_EQ(stick.GetStickDir(), eng::Vector2::zero());
    // A new press under the open popup moves nothing.
    stick.OnPointDown(At(100, 100));
    stick.OnPointMove(At(200, 100));
    EXPECT_EQ(r.moves.size(), 3u);
    EXPECT_EQ(stick.GetTouchState(), TouchState::TS_UP);
}

TEST(BattleStick, TheCanvasTouchAreaDrivesItThroughRealPointerEvents) {
    BattleUiBed b;
    StickRecord r;
    Wire(*b.ui->m_UIVirtualStick, r);
    eng::Input& input = b.bed.engine().input();
    input.PointerDown({360, 400}, 0);
    b.bed.Step();
    for (float x = 380; x <= 480; x += 20) {
        input.PointerMove({x, 400}, 0);
        b.bed.Step();
    }
    input.PointerUp({480, 400}, 0);
    b.bed.Step();
    float sum = 0;
    for (const eng::Vector2& m : r.moves) sum += m.x;
    // The finger went 120 px; the drag's first report covers the way from the press.
    EXPECT_NEAR(sum, 0.12f, 1e-4);
    EXPECT_EQ(r.order.back(), "move");
    EXPECT_EQ(r.order[r.order.size() - 2], "stop");
}

// ---- alerts --------------------------------------------------------------------------------

TEST(BattleAlert, ObjectsArePooledByKindForTheirShowTimeAndOtherTypesShowNothing) {
    BattleUiBed b;
    UIAlert& alert = *b.ui->m_UIAlert;
    b.ui->OnShowAlert(AlertType::AT_Caution, {1, 4, 0}, {0, -1, 0});
    b.bed.StepSeconds(0.5f);
    b.ui->OnShowAlert(AlertType::AT_Caution, {-1, 4, 0}, {1, 0, 0});
    EXPECT_EQ(alert.MadeCount(AlertType::AT_Caution), 2u);
    // 1.5 s after the first it is back; a third at 1.8 s reuses it.
    b.bed.StepSeconds(1.3f);
    EXPECT_EQ(alert.IdleCount(AlertType::AT_Caution), 1u);
    b.ui->OnShowAlert(AlertType::AT_Caution, {0, 4, 0}, {-1, 0, 0});
    EXPECT_EQ(alert.MadeCount(AlertType::AT_Caution), 2u);
    EXPECT_EQ(alert.IdleCount(AlertType::AT_Caution), 0u);
    // Turned from straight down to the direction: (-1, 0) is a quarter turn the other way.
    eng::Transform* first = alert.transform()->GetChild(0);
    EXPECT_NEAR(first->localEulerAngles().z, 270, 1e-3);

    b.ui->OnShowAlert(AlertType::AT_RedLine, {0, 4, 0}, {0, -1, 0});
    EXPECT_EQ(alert.MadeCount(AlertType::AT_RedLine), 1u);
    b.ui->OnShowAlert(static_cast<AlertType>(3), {0, 4, 0}, {0, -1, 0});
    EXPECT_EQ(alert.transform()->childCount(), 3);
}

// A spawn that enters over an edge is marked where it crosses it: the whole
// icon still shows, moved inwards, whichever edge it is.
TEST(BattleAlert, ACautionAtAnEdgeShowsWhollyOnTheScreen) {
    BattleUiBed b;
    UIAlert& alert = *b.ui->m_UIAlert;
    for (const eng::Vector3& at : {eng::Vector3{-50, 0, 0}, {50, 0, 0}, {0, 50, 0}, {0, -50, 0}}) {
        SCOPED_TRACE(at.x + at.y);
        b.ui->OnShowAlert(AlertType::AT_Caution, at, {1, 0, 0});
        eng::Transform* icon = alert.transform()->GetChild(alert.transform()->childCount() - 1);
        const eng::Camera* camera = eng::EventSystem::CameraOf(icon->sceneObject());
        ASSERT_NE(camera, nullptr);
        for (const eng::Vector3& corner : icon->sceneObject()->GetComponent<eng::UIRect>()->WorldCorners()) {
            const eng::Vector3 v = camera->WorldToViewportPoint(corner);
            EXPECT_GE(v.x, -1e-3f);
            EXPECT_LE(v.x, 1 + 1e-3f);
            EXPECT_GE(v.y, -1e-3f);
            EXPECT_LE(v.y, 1 + 1e-3f);
        }
    }
}

}  // namespace
