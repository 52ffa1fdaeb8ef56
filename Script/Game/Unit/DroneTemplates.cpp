/*
 * Registers the builders for the companion units and for the shots and markers that go with them.
 * Simple drones share the Follower helper, while those with a special shape or extra wiring have a
 * builder of their own. Each builder starts from an empty root and adds shapes and animator ahead
 * of the behaviour component, then fills in that component's fields where it needs any. No sprite
 * renderers are added here.
 */
#include "Script/Game/Unit/DroneTemplates.h"

#include <string>

#include "Script/Common/PlaceholderResources.h"
#include "Script/Game/Bullet/BulletDeathBombTarget.h"
#include "Script/Game/Bullet/BulletGuardianShield.h"
#include "Script/Game/Bullet/BulletNormal.h"
#include "Script/Game/Unit/UnitDroneAssault.h"
#include "Script/Game/Unit/UnitDroneDeathBomb.h"
#include "Script/Game/Unit/UnitDroneGuardian.h"
#include "Script/Game/Unit/UnitDroneHunter.h"
#include "Script/Game/Unit/UnitDronePlasma.h"
#include "Script/Game/Unit/UnitDroneSpinning.h"
#include "Script/Game/Unit/UnitShadow.h"
#include "framework/core/iColliderObject.h"
#include "platform/AnimatorData.h"
#include "platform/Engine.h"
#include "platform/Resources.h"

namespace {

// The sphere is centred on the root's own transform, so it moves with the object.
void Sphere(eng::SceneObject& root, float radius) {
    root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, radius);
}

// A drone that follows its anchor: a small body, its animator, its component.
template <class T>
void Follower(eng::SceneObject& root, const char* animator) {
    // The shape and animator come first so that they are already on the object when the component
    // is added, whatever it looks up on waking.
    Sphere(root, 0.25f);
    eng::AttachAnimator(root, animator);
    root.AddComponent<T>();
}

void BuildSpinning(eng::SceneObject& root) {
    Sphere(root, 0.3f);
    eng::AttachAnimator(root, "Drone_Spinning");
    auto* drone = root.AddComponent<UnitDroneSpinning>();
    // Makes two muzzles, 0.3 to the left and right and 0.2 ahead along local y. They are children
    // of the root, so they move and turn with the drone. The list holds the left one first.
    for (float x : {-0.3f, 0.3f}) {
        eng::SceneObject* point = root.engine().CreateObject("FirePoint", root.transform());
        point->transform()->SetLocalPosition({x, 0.2f, 0});
        drone->m_arrTranFire.push_back(point->transform());
    }
}

// The capsule's ends lie at x -2.8 and 2.8 and its radius adds 0.3, so with the drone at the
// centre it reaches 3.1 to each side, past the half width of 2.8125.
void BuildPlasma(eng::SceneObject& root) {
    // The beam spans the screen's width (half width 2.8125), so the sweep touches every row it passes.
    root.AddComponent<iColliderCapsuleObject>(stColPosition{root.transform(), {-2.8f, 0, 0}},
                                              stColPosition{root.transform(), {2.8f, 0, 0}}, 0.3f);
    eng::AttachAnimator(root, "Drone_Plasma");
    root.AddComponent<UnitDronePlasma>();
}

void BuildShield(eng::SceneObject& root) {
    auto* capsule = root.AddComponent<iColliderCapsuleObject>(stColPosition{root.transform(), {-0.6f, 0, 0}},
                                                              stColPosition{root.transform(), {0.6f, 0, 0}}, 0.3f);
    eng::Animator* animator = eng::AttachAnimator(root, "Guardian_Shield");
    auto* shield = root.AddComponent<BulletGuardianShield>();
    // The shield is handed its collider and animator directly. Both are set only after
    // AddComponent has returned, so code that runs while the component is being added cannot count
    // on them.
    shield->m_collider = capsule;
    shield->m_ani = animator;
}

}  // namespace

void RegisterDroneTemplates(eng::Resources& store) {
    store.AddTemplate("Model/Drone/Drone_Guardian",
                      [](eng::SceneObject& root) { Follower<UnitDroneGuardian>(root, "Drone_Guardian"); });
    store.AddTemplate("Model/Drone/Drone_Assault",
                      [](eng::SceneObject& root) { Follower<UnitDroneAssault>(root, "Drone_Assault"); });
    store.AddTemplate("Model/Drone/Drone_Hunter",
                      [](eng::SceneObject& root) { Follower<UnitDroneHunter>(root, "Drone_Hunter"); });
    // The firebug plays the hunter's animator data, so a change to that data shows on both drones;
    // only the component differs.
    store.AddTemplate("Model/Drone/Drone_Firebug",
                      [](eng::SceneObject& root) { Follower<UnitDroneFirebug>(root, "Drone_Hunter"); });
    store.AddTemplate("Model/Drone/Drone_DeathBomb", [](eng::SceneObject& root) {
        Follower<UnitDroneDeathBomb>(root, "Drone_DeathBomb");
        // Follower has just added this component, so the lookup finds it. The bare name is the
        // last part of the marker template's path registered below, so the two names have to be
        // changed together.
        root.GetComponent<UnitDroneDeathBomb>()->m_strTargetPrefab = "DeathBomb_Target";
    });
    store.AddTemplate("Model/Drone/Drone_Plasma", BuildPlasma);
    store.AddTemplate("Model/Drone/Drone_Spinning", BuildSpinning);
    store.AddTemplate("Model/Bullet/Player/Skill/Guardian_Shield", BuildShield);
    // The spinning drone fires plain bullets.
    store.AddTemplate("Model/Bullet/Player/Skill/Bullet_Player_Spinning", [](eng::SceneObject& root) {
        // Only a hit shape and the bullet component are added.
        Sphere(root, 0.1f);
        root.AddComponent<BulletNormal>();
    });
    // The marker has no collider or animator, only its component.
    store.AddTemplate("Model/Bullet/Player/Skill/DeathBomb_Target",
                      [](eng::SceneObject& root) { root.AddComponent<BulletDeathBombTarget>(); });
    store.AddTemplate("Model/Player/Shadow_Clone_01", [](eng::SceneObject& root) {
        // The clone borrows the animator data of the first player craft and carries no collision
        // shape.
        eng::AttachAnimator(root, "Player_01");
        root.AddComponent<UnitShadow>();
    });
    // Placeholder effects (short one-shot systems, so they go back to their pool) and sounds; the
    // explosion is the hit effect of the buff the sample death-bomb rows link.
    placeholder::AddOneShotEffects(
        store, {"Effect/Skill/Guardian_Damage_Effect", "Effect/Skill/FX_Plasma_Hit", "Effect/Explotion/FX_Explosion"});
    placeholder::AddEffectSounds(store, {"sfx_skill_guardiandrone", "sfx_skill_deathbombdrone", "sfx_skill_plasmadrone",
                                         "sfx_skill_assaultdrone", "sfx_skill_spinningdrone", "sfx_skill_shadow"});
}
