#pragma once
// The battle test bed: an engine at a fixed 1/60 s step with a seeded random
// source, the app's settings (the file cipher's key) reading the built sample
// content, the rendering resolution set the way the title scene sets it, and
// the battle camera built for that screen. Battle tests register the
// templates they spawn and step frames; the stage background's light
// direction (the offset of drop shadows) is a value the bed holds.

#include <memory>
#include <string>

#include "Script/Common/GlobalFunction.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "framework/core/Tamrel.h"
#include "platform/Camera.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/testing/TestEngine.h"

namespace battletest {

struct BattleTestBedOptions {
    int screenWidth = 720;
    int screenHeight = 1280;
    uint64_t seed = 12345;
};

class BattleTestBed {
public:
    explicit BattleTestBed(BattleTestBedOptions options = {}) {
        eng::test::TestEngineOptions engineOptions;
        engineOptions.seed = options.seed;
        if (auto settings = eng::Settings::LoadFile(TAMREL_SETTINGS_FILE))
            engineOptions.settings = std::move(*settings);
        engineOptions.settings.Set("/folders/content", std::string(TAMREL_CONTENT_DIR));
        m_test = std::make_unique<eng::test::TestEngine>(std::move(engineOptions));
        eng::Display& display = m_test->engine().display();
        display.screenWidth = options.screenWidth;
        display.screenHeight = options.screenHeight;
        Tamrel::SetResolution(GlobalFunction::RESOLUTION_SCREEN_WIDTH, GlobalFunction::RESOLUTION_SCREEN_HEIGHT,
                              Tamrel::ResolutionStandardType::RST_Base);

        eng::SceneObject* cameraObject = m_test->engine().CreateObject("GameCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        m_camera = cameraObject->AddComponent<eng::Camera>();
        m_cameraControl = cameraObject->AddComponent<GameCameraControl>();
        m_cameraControl->m_camera = m_camera;
        // Wakes the components: the camera control sizes itself.
        m_test->Step();
    }

    eng::test::TestEngine& test() { return *m_test; }
    eng::Engine& engine() { return m_test->engine(); }
    eng::LogCapture& log() { return m_test->log(); }
    GameCameraControl& cameraControl() { return *m_cameraControl; }
    const RectPoint& rect() const { return m_cameraControl->GetCameraRectPoint(); }

    // Declares the template at the resource path with its builder.
    void RegisterTemplate(const std::string& path, eng::Template::Builder builder) {
        engine().resources().AddTemplate(path, std::move(builder));
    }

    void Step(int frames = 1) { m_test->Step(frames); }
    void StepSeconds(float seconds) { m_test->StepSeconds(seconds); }

    eng::Vector2 GetLightDirection() const { return m_vLightDirection; }
    void SetLightDirection(eng::Vector2 direction) { m_vLightDirection = direction; }

private:
    std::unique_ptr<eng::test::TestEngine> m_test;
    eng::Camera* m_camera = nullptr;
    GameCameraControl* m_cameraControl = nullptr;
    eng::Vector2 m_vLightDirection{0.1f, -0.2f};
};

}  // namespace battletest

// ---- recording stand-ins for the battle root's unit callbacks and the HUD ----------------
// The battle flow builds the real ones later; until then tests see what the units report.

#include <vector>

#include "Script/Game/Unit/IUnitHud.h"
#include "Script/Game/Unit/Unit.h"

namespace battletest {

struct RecordingHud : IUnitHud {
    struct Shown {
        std::string what;
        int64_t cuid;
        int value;
        bool critical;
    };
    std::vector<Shown> shown;
    RecordingHud() { IUnitHud::Install(this); }
    ~RecordingHud() override { IUnitHud::Install(nullptr); }
    void OnShowMiss(Unit& unit) override { shown.push_back({"miss", unit.GetCUID(), 0, false}); }
    void OnShowDamage(Unit& unit, int damage, bool critical, bool) override {
        shown.push_back({"damage", unit.GetCUID(), damage, critical});
    }
    void OnShowHPGauge(Unit& unit) override { shown.push_back({"gauge", unit.GetCUID(), 0, false}); }
    void OnShowHeal(Unit& unit, int amount) override { shown.push_back({"heal", unit.GetCUID(), amount, false}); }
    int Count(const std::string& what) const {
        int n = 0;
        for (const Shown& s : shown) n += s.what == what;
        return n;
    }
};

// The battle root's hit and dead handlers, in the order the units raised them.
struct RecordingBattleRoot {
    std::vector<std::string> events;
    std::vector<float> hits;
    Unit::HitEvent Hit() {
        return [this](Unit* unit, float damage) {
            events.push_back("hit " + std::to_string(unit->GetCUID()));
            hits.push_back(damage);
        };
    }
    Unit::DeadEvent Dead() {
        return [this](Unit* unit) { events.push_back("dead " + std::to_string(unit->GetCUID())); };
    }
};

}  // namespace battletest

// ---- the step with units: data, model pool, unit manager, craft, bullet manager ------------
// The set-up every battle fixture shares, in the order the battle makes it.

#include <map>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "framework/core/PoolManagers.h"

namespace battletest {

// A monster that may attack (its AI decides that in the game) and whose hit value a test may fix.
class ShootingMonster : public UnitMonster {
public:
    bool m_bAttackable = true;
    float m_fFixedHit = -1;
    bool IsAttackable() const override { return m_bAttackable && !m_bDead; }
    std::pair<float, bool> GetAttackHitValue() override {
        return m_fFixedHit >= 0 ? std::pair<float, bool>{m_fFixedHit, false} : UnitMonster::GetAttackHitValue();
    }
};

// A monster that may attack; a tough one records the hits it takes instead of losing HP.
class ToughMonster : public UnitMonster {
public:
    bool tough = false;
    std::vector<float> hits;
    bool IsAttackable() const override { return !m_bDead; }
    bool OnHit(UnitType attackerType, MonsterType attackerRank, float value, bool critical, bool armorPiercing,
               bool showHud) override {
        if (!tough) return UnitMonster::OnHit(attackerType, attackerRank, value, critical, armorPiercing, showHud);
        hits.push_back(value);
        return true;
    }
    using UnitMonster::OnHit;
};

class BattleUnitsKit {
public:
    explicit BattleUnitsKit(BattleTestBed& bed) : m_bed(bed) {}
    BattleUnitsKit(const BattleUnitsKit&) = delete;
    BattleUnitsKit& operator=(const BattleUnitsKit&) = delete;
    ~BattleUnitsKit() = default;

    // The built sample data, in English; false when the content target was not built.
    bool LoadData() {
        TamrelDataManager::Unload();
        QLDataManager::Clear();
        m_bed.engine().device().systemLanguage = "English";
        return QLDataManager::LoadLocalData();
    }
    // A model the object pool hands out by name, once UseModels ran.
    void AddModel(const std::string& name, eng::Template::Builder builder) {
        m_models[name] = std::make_shared<eng::Template>(name, std::move(builder));
    }
    // The object pool answers from the kit's models (and from nothing else).
    void UseModels() {
        ObjectPoolManager::Instance()->Init([this](const std::string& name) -> const eng::Template* {
            auto found = m_models.find(name);
            return found == m_models.end() ? nullptr : found->second.get();
        });
    }
    // A unit manager of the mode on the bed's camera, reporting hits and deaths to the root.
    std::unique_ptr<UnitManager> MakeUnits(
        RecordingBattleRoot& root,
        tamrelData::CommDefine::GameModeType mode = tamrelData::CommDefine::GameModeType::GM_Stage) {
        auto units = std::make_unique<UnitManager>(nullptr, nullptr, mode);
        units->SetEvent(nullptr, nullptr, root.Hit(), root.Dead());
        units->SetInfo(&m_bed.cameraControl(), nullptr);
        return units;
    }
    // The craft of the player row; none when the row or its template is missing.
    static UnitPlayer* MakeCraft(UnitManager& units, int32_t playerRow = 1000) {
        const auto* row = dynamic_cast<const qlData::rtDataUnitPlayer*>(
            QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::UnitPlayer, playerRow));
        return units.OnCreatePlayer(row);
    }
    // The scene's bullet manager, asking the units for enemies.
    BulletManager* MakeBullets(UnitManager* units) {
        auto* bullets = m_bed.engine().CreateObject("BulletManager")->AddComponent<BulletManager>();
        bullets->Init(&m_bed.cameraControl(), units);
        return bullets;
    }
    // The data goes; a fixture resets its unit manager first.
    static void Release() {
        QLDataManager::Clear();
        TamrelDataManager::Unload();
    }

private:
    BattleTestBed& m_bed;
    std::map<std::string, std::shared_ptr<eng::Template>> m_models;
};

}  // namespace battletest
