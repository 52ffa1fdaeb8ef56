/*
 * Registers builder functions under template names, so that each named bullet object can be put
 * together from components in code. Beams get a sprite, a capsule and a beam component that is
 * given pointers to both; missiles get a sphere and their bullet component.
 */
#include "Script/Game/Bullet/BeamMissileTemplates.h"

#include "Script/Game/Bullet/BulletLaser.h"
#include "Script/Game/Bullet/BulletMissile.h"
#include "framework/core/iColliderObject.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"

namespace {

// A beam: a stretched sprite, a capsule from the origin to the far point, the beam component.
template <class T>
void BuildBeam(eng::SceneObject& root, float width, float radius) {
    auto* sprite = root.AddComponent<eng::SpriteRenderer>();
    sprite->SetDrawSize({width, 0.2f});
    // The capsule runs from the origin to 0.2 below it, as long as the sprite is high.
    auto* capsule = root.AddComponent<iColliderCapsuleObject>(stColPosition{root.transform(), {}},
                                                              stColPosition{root.transform(), {0, -0.2f, 0}}, radius);
    auto* beam = root.AddComponent<T>();
    // The beam receives its sprite and main collider here, so both must be added before it is
    // wired.
    beam->m_sprite = sprite;
    beam->m_colliderMain = capsule;
}

template <class T>
void BuildMissile(eng::SceneObject& root) {
    root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.12f);
    root.AddComponent<T>();
}

}  // namespace

void RegisterBeamMissileTemplates(eng::Resources& store) {
    store.AddTemplate("Model/Bullet/Enemy/Bullet_Enemy_Laser",
                      [](eng::SceneObject& root) { BuildBeam<BulletLaser>(root, 0.4f, 0.15f); });
    store.AddTemplate("Model/Bullet/Player/Bullet_Player_UltimateLaser",
                      [](eng::SceneObject& root) { BuildBeam<BulletLaser>(root, 0.8f, 0.3f); });
    // The builder takes no sizes, so the function itself serves as the callback, where the beams
    // need a lambda to pass theirs.
    store.AddTemplate("Model/Bullet/Enemy/Bullet_Enemy_Missile", BuildMissile<BulletMissile>);
    store.AddTemplate("Model/Bullet/Player/Skill/Bullet_Player_Missile", BuildMissile<BulletMissileSkillHoming>);
    store.AddTemplate("Model/Bullet/Player/Skill/Bullet_Player_AssaultMissile",
                      BuildMissile<BulletMissileSkillAssault>);
}
