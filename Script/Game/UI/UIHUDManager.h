#pragma once
// The battle scene's floating numbers, miss markers and monster HP gauges:
// the real HUD behind the units' IUnitHud seam (the UI root installs it; it
// takes itself away when the scene ends). Items come from one stack of idle
// items per kind, made from the kind's UI template under the kind's grid the
// first time none is idle, and are never destroyed during the scene, so a
// steady fight allocates nothing once the stacks have grown.
//
// A kind whose template is missing logs the name once and shows nothing; so
// does a number template without its clip.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Script/Game/UI/UIHUD.h"
#include "Script/Game/Unit/IUnitHud.h"
#include "framework/core/AddressIndex.h"
#include "framework/core/WarmObject.h"
#include "platform/Object.h"

namespace eng {
class Template;
}

class UIHUDManager : public eng::Component, public IUnitHud {
public:
    // Set by the scene.
    eng::Ref<eng::Camera> m_CameraGame;
    eng::Ref<eng::Camera> m_CameraUI;
    eng::Ref<eng::Transform> m_tranHUDHPGrid;
    eng::Ref<eng::Transform> m_tranHUDDamageGrid;
    eng::Ref<eng::Transform> m_tranHUDAPGrid;
    eng::Ref<eng::Transform> m_tranHUDCriticalGrid;

    // The scene's manager, found by a scene search on first use and cached.
    static UIHUDManager* Instance();

    void OnDestroy() override;

    void OnShowDamage(Unit& unit, int damage, bool critical, bool armorPiercing) override;
    void OnShowHeal(Unit& unit, int amount) override;
    void OnShowHPGauge(Unit& unit) override;
    void OnShowMiss(Unit& unit) override;
    void OnReleaseHPGauge(Unit& unit, UIHUDEnemyHpGauge* gauge) override;

    // An idle item of the kind, or a new one; null when the kind has no template.
    UIHUD* GetHUD(HUDType kind);
    // Hides the item and stacks it with the idle items of its own kind.
    void HideHUD(UIHUD* item);
    eng::Transform* GetTransformGrid(HUDType kind) const;
    static const char* GetHUDResourceName(HUDType kind);

    // Makes idle items of the kind until it has `count` (a scene's load sizes
    // its HP gauges so the first hits of a wave build none). Taken in the
    // order they were made, as items made on demand would be.
    void Reserve(HUDType kind, size_t count);
    // Idle items of the kind, and every item the manager made of it.
    size_t IdleCount(HUDType kind) const;
    size_t MadeCount(HUDType kind) const;

private:
    static size_t Slot(HUDType kind) { return static_cast<size_t>(kind); }
    UIHUD* Make(HUDType kind);
    void ShowNumber(HUDType kind, Unit& unit, int number, const char* prefix);

    // An idle item, with the lines its next show reads, noted as it was hidden (when they were
    // all in cache): the take before it asks for them at once.
    struct IdleHUD {
        eng::Ref<UIHUD> item;
        ParkedLines lines;
    };

    static inline eng::Ref<UIHUDManager> s_Instance;
    std::array<std::vector<IdleHUD>, kHUDTypeCount> m_dicHUDPool;
    std::array<std::vector<eng::Ref<UIHUD>>, kHUDTypeCount> m_listMade;
    std::array<bool, kHUDTypeCount> m_bMissingLogged{};
    // Where each HP gauge made here stands in its made list, by its address.
    AddressIndex<size_t> m_gaugeSlots;
    // Shared by every item made here: the cameras' mapping read once a frame.
    std::shared_ptr<UIHUDFollow> m_follow = std::make_shared<UIHUDFollow>();
};
