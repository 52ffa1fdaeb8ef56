#pragma once
// The sample content's battle, shared by the battle scenario test and the
// battle benchmarks: the templates the sample unit rows and bullet patterns
// name, registered at the resource paths the game's provider searches (each
// unit with the animator of its own name from the content), and a stand-in
// for the stage flow that plays one zone of a stage file. The stand-in is
// only what a battle needs to run without the game flow: the zone clock and
// the zone's pending spawns (the game's `SpawnControl`), each firing spawn
// creating its monsters through the unit manager as the stage would.

#include <bit>
#include <cstdint>
#include <string>

#include "Script/Game/AI/AIBossScript.h"
#include "Script/Game/Bullet/BeamMissileTemplates.h"
#include "Script/Game/Bullet/Bullet.h"
#include "Script/Game/Bullet/BulletNormal.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Stage/SpawnControl.h"
#include "Script/Game/Unit/ShadowUnit.h"
#include "Script/Game/Unit/UnitGameItem.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "framework/core/ClassPoolManager.h"
#include "framework/core/iColliderObject.h"
#include "platform/AnimatorData.h"
#include "platform/Particles.h"
#include "platform/Resources.h"

namespace samplebattle {

// Every model and effect template and every sound the sample battle rows and patterns name.
inline void RegisterSampleBattleTemplates(eng::Resources& store) {
    auto unit = [&store](const std::string& path, const std::string& name, float radius, auto addUnit) {
        store.AddTemplate(path + name, [name, radius, addUnit](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, radius);
            eng::AttachAnimator(root, name);  // none for a name without a description
            addUnit(root);
        });
    };
    const auto player = [](eng::SceneObject& root) { root.AddComponent<UnitPlayer>(); };
    const auto monster = [](eng::SceneObject& root) { root.AddComponent<UnitMonster>(); };
    const auto boss = [](eng::SceneObject& root) { root.AddComponent<UnitBoss>(); };
    const auto summoner = [](eng::SceneObject& root) {
        root.AddComponent<AIBossScriptSummon>();
        root.AddComponent<UnitBoss>();
    };
    unit("Model/Player/", "Player_01", 0.4f, player);
    unit("Model/Player/", "Player_02", 0.4f, player);
    unit("Model/Monster/Normal/", "Monster_Normal_01", 0.3f, monster);
    unit("Model/Monster/Normal/", "Monster_Normal_02", 0.35f, monster);
    unit("Model/Monster/Normal/", "Monster_Wall_01", 0.5f, monster);
    unit("Model/Monster/Elite/", "Monster_Elite_01", 0.5f, monster);
    unit("Model/Monster/Boss/", "Monster_Boss_01", 0.9f, boss);
    unit("Model/Monster/Boss/", "Monster_Boss_02", 1.0f, summoner);

    auto bullet = [&store](const std::string& path, float radius) {
        store.AddTemplate(path, [radius](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, radius);
            root.AddComponent<BulletNormal>();
        });
    };
    bullet("Model/Bullet/Enemy/Bullet_Enemy_Small", 0.08f);
    bullet("Model/Bullet/Enemy/Bullet_Enemy_Medium", 0.12f);
    bullet("Model/Bullet/Enemy/Bullet_Enemy_Large", 0.18f);
    bullet("Model/Bullet/Player/Bullet_Player_01", 0.1f);
    bullet("Model/Bullet/Player/Bullet_Player_Plasma", 0.12f);

    for (const char* name : {"GameItem_Gold", "GameItem_Fuel"})
        store.AddTemplate(std::string("Model/GameItem/") + name, [](eng::SceneObject& root) {
            root.AddComponent<iColliderSphereObject>(stColPosition{root.transform(), {}}, 0.15f);
            root.AddComponent<UnitGameItem>();
        });
    for (const char* path :
         {"Model/Shadow/Enemy_Normal/Shadow_Enemy_Normal_01", "Model/Shadow/Enemy_Normal/Shadow_Enemy_Normal_02",
          "Model/Shadow/Enemy_Elite/Shadow_Enemy_Elite_01", "Model/Shadow/Player/Shadow_Player_01"})
        store.AddTemplate(path, [](eng::SceneObject& root) { root.AddComponent<ShadowUnit>(); });

    // Short one-shot particle systems, so a played effect goes back to its pool.
    for (const char* path : {"Effect/Damage/FX_Hit_Small", "Effect/Damage/FX_Hit_Pierce", "Effect/Damage/FX_Hit_Laser",
                             "Effect/Explotion/FX_Explosion_Small", "Effect/Explotion/FX_Explosion_Medium",
                             "Effect/Explotion/FX_Explosion_Boss", "Effect/Explotion/FX_Explosion_Player",
                             "Effect/Skill/FX_Ultimate_Charge"})
        store.AddTemplate(path, [](eng::SceneObject& root) {
            auto* particles = root.AddComponent<eng::ParticleSystem>();
            particles->main.duration = 0.3f;
            particles->main.loop = false;
            particles->main.startLifetime = 0.2f;
        });
    // The game's own beam and missile templates (the ultimate laser among them).
    RegisterBeamMissileTemplates(store);
    for (const char* name : {"sfx_player_shot", "sfx_missile", "sfx_ultimate_laser", "sfx_explosion_01",
                             "sfx_explosion_02", "sfx_explosion_03", "sfx_explosion_boss", "sfx_explosion_player"})
        store.AddAudioClip(std::string("Sound/Effect/") + name, 0.5f);
}

// Plays the spawns of one zone: the zone clock counts the scaled frame time
// while ticked, and every pending spawn whose time has come creates all its
// monsters in that frame (the pending list is walked from last to first).
class StageZoneDriver {
public:
    explicit StageZoneDriver(UnitManager& units) : m_units(units) {}

    // Drops what was pending and arms every spawn of the zone; false when the stage has no such zone.
    bool StartZone(const StageInfo& stage, int32_t zoneIndex) {
        m_fZoneClock = 0;
        m_nSpawnMonsterCount = 0;
        m_poolSpawnControl.Init();
        const ZoneInfo* zone = stage.GetZoneInfo(zoneIndex);
        if (!zone) return false;
        for (const SpawnInfo& spawn : zone->m_listSpawnInfo) {
            auto control = m_poolSpawnControl.Pop();
            control->SetEvent([this](const SpawnInfo& entry, float rowOffset, int32_t row) {
                if (m_units.OnCreateMonster(entry, rowOffset, row)) ++m_nSpawnMonsterCount;
            });
            control->SetInfo(&spawn);
        }
        return true;
    }

    void OnUpdate(float deltaTime) {
        m_fZoneClock += deltaTime;
        for (size_t at = m_poolSpawnControl.GetActiveList().size(); at-- > 0;)
            if (m_poolSpawnControl.GetActiveList()[at]->OnUpdate(m_fZoneClock)) m_poolSpawnControl.RemoveAt(at);
    }

    bool IsZonePlayDone() const { return m_poolSpawnControl.GetActiveCount() == 0; }
    float GetZonePlayTime() const { return m_fZoneClock; }
    int32_t GetZoneMonsterCount() const { return m_nSpawnMonsterCount; }

private:
    UnitManager& m_units;
    ClassPoolManager<SpawnControl> m_poolSpawnControl;
    float m_fZoneClock = 0;
    int32_t m_nSpawnMonsterCount = 0;
};

// A 64-bit digest (FNV-1a) of what a battle's frame leaves behind.
class StateHash {
public:
    void Add(uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            m_value ^= (value >> (8 * i)) & 0xff;
            m_value *= 0x100000001b3ULL;
        }
    }
    void Add(float value) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value))); }
    void Add(double value) { Add(std::bit_cast<uint64_t>(value)); }
    void Add(const eng::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 0xcbf29ce484222325ULL;
};

// The craft, every monster and item (place, hit points, state) and every live bullet's place.
inline uint64_t HashBattle(eng::Engine& engine, const UnitManager& units) {
    StateHash hash;
    if (const UnitPlayer* craft = units.GetUnitPlayer()) {
        hash.Add(craft->GetPosition());
        hash.Add(craft->GetHp());
        hash.Add(craft->GetUltimate());
    }
    for (const UnitManager::UnitList* list : {&units.GetAllMonster(), &units.GetAllGameItem()}) {
        hash.Add(static_cast<uint64_t>(list->size()));
        for (const Unit* unit : *list) {
            hash.Add(unit->GetPosition());
            hash.Add(unit->GetHp());
            hash.Add(static_cast<uint64_t>(unit->IsDead()));
        }
    }
    uint64_t live = 0;
    for (const Bullet* bullet : engine.FindObjectsOfType<Bullet>(true)) {
        if (!bullet->IsActive()) continue;
        ++live;
        hash.Add(bullet->transform()->position());
    }
    hash.Add(live);
    return hash.Value();
}

}  // namespace samplebattle
