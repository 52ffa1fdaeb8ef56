/*
 * Registers the builders that assemble battle objects from code, each stored under a path and run
 * on an empty root object. The small lambdas in RegisterBattleUnitTemplates declare a flat square
 * sprite, then add a template whose builder attaches the collider, the sprite renderer and the
 * behaviour component. Sprite, template and, for units, animator data are tied together by one
 * shared name. Declaring happens at registration, while loading the sprite waits until a builder
 * runs.
 */
#include "Script/Game/Unit/BattleUnitTemplates.h"

#include <string>

#include "Script/Common/PlaceholderResources.h"
#include "Script/Game/AI/AIBossScript.h"
#include "Script/Game/Bullet/BulletNormal.h"
#include "Script/Game/Unit/ShadowUnit.h"
#include "Script/Game/Unit/UnitGameItem.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "framework/core/iColliderObject.h"
#include "framework/ui/AnimationEvent.h"
#include "platform/AnimatorData.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

namespace {

// Units draw above the background and below the battle canvas.
constexpr int kShadowOrder = -100;
constexpr int kItemOrder = -20;
constexpr int kMonsterOrder = -10;
constexpr int kPlayerOrder = 0;
constexpr int kBulletOrder = 10;

std::string SpritePath(const std::string& name) { return "Battle/Texture/" + name; }

// The texture and the sprite cut from it are stored under the same path. The rect covers the whole
// square and the pivot is its middle, so the picture is centred on the object as the collider is.
void DeclareSprite(eng::Resources& store, const std::string& name, int pixels) {
    store.AddTexture(SpritePath(name), pixels, pixels);
    eng::Resources::SpriteInfo sprite;
    sprite.texture = SpritePath(name);
    sprite.rect = eng::Rect(0, 0, static_cast<float>(pixels), static_cast<float>(pixels));
    sprite.pivot = {0.5f, 0.5f};
    store.AddSprite(SpritePath(name), sprite);
}

// Loads by the path DeclareSprite stored, so the name must have been declared before a builder
// runs. The colour is what tells the kinds apart, since the declared textures carry only a size.
void AddSprite(eng::SceneObject& root, const std::string& name, eng::Color color, int order) {
    auto* renderer = root.AddComponent<eng::SpriteRenderer>();
    renderer->SetSprite(root.engine().resources().Load<eng::Sprite>(SpritePath(name)));
    renderer->SetColor(color);
    renderer->SetSortOrder(order);
}

// What differs between units. The path and name are joined as they stand to form the template's
// key, so the path has to end in a slash. The name alone also picks the sprite and the animator
// data.
struct UnitLook {
    const char* path;
    const char* name;
    float radius;
    int pixels;
    eng::Color color;
    int order;
};

}  // namespace

void RegisterBattleUnitTemplates(eng::Resources& store) {
    auto unit = [&store](const UnitLook& look, auto addUnit) {
        const std::string name = look.name;
        DeclareSprite(store, name, look.pixels);
        // The builder runs after this call has returned, so it captures copies and not references.
        // The copied look still holds raw char pointers, which stay valid because the rows below
        // pass string literals.
        store.AddTemplate(std::string(look.path) + name, [look, name, addUnit](eng::SceneObject& root) {
            // The shape sits on the root's own transform with no offset. It and the animator go on
            // ahead of the unit component because Unit::GatherParts collects them once on wake,
            // and parts added later would be missed.
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, look.radius);
            eng::AttachAnimator(root, name);
            AddSprite(root, name, look.color, look.order);
            addUnit(root);
        });
    };
    const auto player = [](eng::SceneObject& root) {
        // The craft's clip events (the league take-off's) reach the unit through this relay.
        root.AddComponent<AnimationEvent>();
        // Added after the relay, since Unit::GatherParts looks for the AnimationEvent on wake and
        // AddEventOnce drops callbacks when none was found.
        root.AddComponent<UnitPlayer>();
    };
    const auto monster = [](eng::SceneObject& root) { root.AddComponent<UnitMonster>(); };
    const auto boss = [](eng::SceneObject& root) { root.AddComponent<UnitBoss>(); };
    // The same boss component with a summoning script beside it; the script is added first, so it
    // is already on the object when UnitBoss arrives.
    const auto summoner = [](eng::SceneObject& root) {
        root.AddComponent<AIBossScriptSummon>();
        root.AddComponent<UnitBoss>();
    };
    const eng::Color craft(0.35f, 0.8f, 1.0f), normal(0.9f, 0.35f, 0.3f), elite(0.95f, 0.6f, 0.2f),
        chief(0.75f, 0.25f, 0.85f);
    // This row, for example, gives the template Model/Player/Player_01, a 96 by 96 sprite at
    // Battle/Texture/Player_01, a hit radius of 0.4 and the animator data named Player_01.
    unit({"Model/Player/", "Player_01", 0.4f, 96, craft, kPlayerOrder}, player);
    unit({"Model/Player/", "Player_02", 0.4f, 96, craft, kPlayerOrder}, player);
    unit({"Model/Monster/Normal/", "Monster_Normal_01", 0.3f, 72, normal, kMonsterOrder}, monster);
    unit({"Model/Monster/Normal/", "Monster_Normal_02", 0.35f, 80, normal, kMonsterOrder}, monster);
    unit({"Model/Monster/Normal/", "Monster_Wall_01", 0.5f, 110, normal, kMonsterOrder}, monster);
    unit({"Model/Monster/Elite/", "Monster_Elite_01", 0.5f, 110, elite, kMonsterOrder}, monster);
    unit({"Model/Monster/Boss/", "Monster_Boss_01", 0.9f, 200, chief, kMonsterOrder}, boss);
    unit({"Model/Monster/Boss/", "Monster_Boss_02", 1.0f, 220, chief, kMonsterOrder}, summoner);

    // Bullets follow the same pattern as units but get no animator, and all of them share one sort
    // order and one component.
    auto bullet = [&store](const std::string& path, const std::string& name, float radius, int pixels,
                           eng::Color color) {
        DeclareSprite(store, name, pixels);
        store.AddTemplate(path + name, [name, radius, color](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, radius);
            AddSprite(root, name, color, kBulletOrder);
            root.AddComponent<BulletNormal>();
        });
    };
    const eng::Color enemyShot(1.0f, 0.45f, 0.45f), playerShot(0.6f, 1.0f, 0.9f);
    bullet("Model/Bullet/Enemy/", "Bullet_Enemy_Small", 0.08f, 16, enemyShot);
    bullet("Model/Bullet/Enemy/", "Bullet_Enemy_Medium", 0.12f, 24, enemyShot);
    bullet("Model/Bullet/Enemy/", "Bullet_Enemy_Large", 0.18f, 36, enemyShot);
    bullet("Model/Bullet/Player/", "Bullet_Player_01", 0.1f, 20, playerShot);
    bullet("Model/Bullet/Player/", "Bullet_Player_Plasma", 0.12f, 24, playerShot);

    for (const char* name : {"GameItem_Gold", "GameItem_Fuel"}) {
        DeclareSprite(store, name, 28);
        // The builder captures this string copy, so it owns its name and does not depend on the
        // loop variable.
        const std::string item = name;
        store.AddTemplate("Model/GameItem/" + item, [item](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.15f);
            AddSprite(root, item, eng::Color(1.0f, 0.85f, 0.2f), kItemOrder);
            root.AddComponent<UnitGameItem>();
        });
    }
    for (const char* path :
         {"Model/Shadow/Enemy_Normal/Shadow_Enemy_Normal_01", "Model/Shadow/Enemy_Normal/Shadow_Enemy_Normal_02",
          "Model/Shadow/Enemy_Elite/Shadow_Enemy_Elite_01", "Model/Shadow/Player/Shadow_Player_01"}) {
        // All four shadow paths draw the one sprite named Shadow, so each pass declares the same
        // path and size again. Here the loop value is already the full template key, and the
        // builder captures nothing because every shadow looks alike. Shadows get no collider, so
        // they take no part in hit tests.
        DeclareSprite(store, "Shadow", 64);
        store.AddTemplate(path, [](eng::SceneObject& root) {
            AddSprite(root, "Shadow", eng::Color(0, 0, 0, 0.35f), kShadowOrder);
            root.AddComponent<ShadowUnit>();
        });
    }
    placeholder::AddOneShotEffects(
        store, {"Effect/Damage/FX_Hit_Small", "Effect/Damage/FX_Hit_Pierce", "Effect/Damage/FX_Hit_Laser",
                "Effect/Explotion/FX_Explosion_Small", "Effect/Explotion/FX_Explosion_Medium",
                "Effect/Explotion/FX_Explosion_Boss", "Effect/Explotion/FX_Explosion_Player",
                "Effect/Skill/FX_Ultimate_Charge", "Effect/Skill/Skill_Chip", "Effect/Skill/Skill_Heal",
                "Effect/Skill/Skill_Coin"});
    placeholder::AddEffectSounds(store, {"sfx_player_shot", "sfx_missile", "sfx_ultimate_laser", "sfx_explosion_01",
                                         "sfx_explosion_02", "sfx_explosion_03", "sfx_explosion_boss",
                                         "sfx_explosion_player", "sfx_getGold", "sfx_zoneClear", "sfx_bossAlert"});
    placeholder::AddSounds(store, "Sound/BGM/", {"bgm_stage_01", "bgm_stage_02", "bgm_stage_03", "bgm_bossBattle"},
                           60.0f);
}
