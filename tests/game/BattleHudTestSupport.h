#pragma once
// The battle UI headless: the test bed's engine with the popup and battle UI
// templates, the game's resource provider, and the stage canvas of the battle
// UI built and given the bed's camera. HudUnit is a small unit whose HP rate,
// position and life the test sets; its release hands its gauge back to the
// HUD as a pooled monster's does.

#include <string>

#include "Script/Common/GamePopupTemplates.h"
#include "Script/Game/UI/BattleUITemplates.h"
#include "Script/Game/UI/UIGameManager.h"
#include "Script/Game/UI/UIHUDManager.h"
#include "Script/Game/Unit/Unit.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/Tamrel.h"
#include "framework/core/TamrelFunction.h"
#include "platform/Template.h"
#include "tests/support/BattleTestBed.h"

namespace hudtest {

class HudUnit : public Unit {
public:
    UnitType GetUnitType() const override { return UnitType::UT_Monster; }
    void CreateInfo() override {}
    double GetHpRate() const override { return hpRate; }
    double GetHp() const override { return hpRate * 100; }
    eng::Vector3 GetHpGaugePosition() const override { return GetPosition() + eng::Vector3{0, 0.5f, 0}; }
    void SetUIHUDEnemyHpGauge(UIHUDEnemyHpGauge* g) override { gauge = g; }
    void OnRelease() override {
        Unit::OnRelease();
        UIHUDEnemyHpGauge* held = gauge;
        gauge = nullptr;
        if (held && IUnitHud::Get()) IUnitHud::Get()->OnReleaseHPGauge(*this, held);
    }
    void Kill() { m_bDead = true; }

    double hpRate = 1;
    UIHUDEnemyHpGauge* gauge = nullptr;
};

class BattleUiBed {
public:
    explicit BattleUiBed(const char* canvas = "UI_GameStage") {
        RegisterGamePopupTemplates(bed.engine().resources());
        RegisterBattleUITemplates(bed.engine().resources());
        GameResourceManager::Instance()->InitAndRegister();
        eng::SceneObject* root = TamrelFunction::CreateObject(Tamrel::g_res->GetUIPrefab(canvas), nullptr);
        ui = root->GetComponent<UIGameManager>();
        ui->SetInfo(nullptr, bed.cameraControl().GetCamera());
        bed.Step();
    }

    HudUnit* MakeUnit(eng::Vector3 at = {0, 0, 0}) {
        auto* unit = bed.engine().CreateObject("Unit")->AddComponent<HudUnit>();
        unit->SetActive(true);
        unit->SetPosition(at);
        return unit;
    }
    UIHUDManager& hud() { return *UIHUDManager::Instance(); }

    battletest::BattleTestBed bed;
    UIGameManager* ui = nullptr;
};

}  // namespace hudtest

#include "Script/Game/Unit/UnitPlayer.h"

namespace hudtest {

// The craft as the bars read it: HP and the ultimate rate set by the test.
class HudCraft : public UnitPlayer {
public:
    double GetHp() const override { return hp; }
    double GetMaxHp() const override { return maxHp; }
    double GetHpRate() const override { return maxHp > 0 ? hp / maxHp : 0; }
    double GetUltimateRate() const override { return ultimate; }

    double hp = 100, maxHp = 100, ultimate = 0;
};

}  // namespace hudtest
