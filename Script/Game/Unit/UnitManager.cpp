#include "Script/Game/Unit/UnitManager.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataBullet.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIBossScript.h"
#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/AI/AIUnitMonster.h"
#include "Script/Game/Bullet/Bullet.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Bullet/BulletController.h"
#include "Script/Game/Bullet/BulletGuardianShield.h"
#include "Script/Game/Bullet/EnemyShapes.h"
#include "Script/Game/Bullet/PlayerBulletController.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Level/PathInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Move/MoveUnitMonster.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Skill/SkillManager.h"
#include "Script/Game/Skill/SkillModifiers.h"
#include "Script/Game/Unit/PooledTake.h"
#include "Script/Game/Unit/ShadowUnit.h"
#include "Script/Game/Unit/UnitGameItem.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Info/ItemEquipInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/SerializerLib.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/UIPopup.h"
#include "platform/Log.h"

using tamrelData::CommDefine::MonsterType;

namespace {
constexpr size_t kListCapacity = 256;
// Template texts (of monster, shadow and item rows) whose pool groups a battle notes.
constexpr size_t kPoolNotes = 64;
// Hit effects made ahead for each kind the battle can play.
constexpr size_t kHitEffectsAhead = 256;

class PlayerGameInfoModel : public IUnitPlayerModel {
public:
    UnitInfoPlayer::ItemList GetEquipedItems() const override {
        UnitInfoPlayer::ItemList items;
        PlayerGameInfo* player = PlayerGameInfo::Instance();
        if (!player) return items;
        for (const auto& [slot, item] : player->GetEquipedItemEquipInfo())
            if (item) items.push_back(item);
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return a->GetEquipType() < b->GetEquipType(); });
        return items;
    }
    const AbilityInfo* GetUpgradeAbilityInfo() const override {
        PlayerGameInfo* player = PlayerGameInfo::Instance();
        return player ? player->GetUpgradeAbilityInfo() : nullptr;
    }
    const SkillItemValueMap* GetUpgradeSkillItemValue() const override {
        PlayerGameInfo* player = PlayerGameInfo::Instance();
        return player ? player->GetUpgradeSkillItemValue() : nullptr;
    }
};

}  // namespace

const IUnitPlayerModel& UnitManager::DefaultPlayerModel() {
    static const PlayerGameInfoModel model;
    return model;
}

UnitManager::UnitManager(eng::Transform* playerParent, eng::Transform* monsterParent, GameModeType mode)
    : m_tranPlayer(playerParent), m_tranMonster(monsterParent), m_eGameModeType(mode) {
    for (UnitList* list : {&m_listAlly, &m_listMonster, &m_listMonsterInCamera, &m_listGameItem, &m_listInactive})
        list->reserve(kListCapacity);
    // Room for the template texts of a stage's rows: a row's first spawn or drop notes its group without growing it.
    m_dicPoolNote.Reserve(kPoolNotes);
    for (const UnitList* list : {&m_listAlly, &m_listMonster}) EnemyShapes::CountChanges(*list, &m_nListChanges);
}

UnitManager::~UnitManager() {
    for (const UnitList* list : {&m_listAlly, &m_listMonster}) EnemyShapes::StopCounting(*list);
}

void UnitManager::SetEvent(UseUltimateEvent evtUseUltimate, UpdateUltimateEvent evtUpdateUltimate,
                           Unit::HitEvent evtHit, Unit::DeadEvent evtDead) {
    EventUseUltimate = std::move(evtUseUltimate);
    EventUpdateUltimate = std::move(evtUpdateUltimate);
    EventHit = std::move(evtHit);
    EventDead = std::move(evtDead);
}

void UnitManager::SetInfo(GameCameraControl* camera, StageBackground* background) {
    m_CameraControl = camera;
    m_StageBackground = background;
}

UnitPlayer* UnitManager::OnCreatePlayer(const qlData::rtDataUnitPlayer* row) {
    if (m_UnitPlayer) return m_UnitPlayer;
    if (!row) return nullptr;
    GameResourceManager* resources = GameResourceManager::Instance();
    const eng::Template* tpl = resources ? resources->GetModelPrefab(row->m_strPrefab) : nullptr;
    eng::SceneObject* object = tpl ? TamrelFunction::CreateObject(tpl, m_tranPlayer) : nullptr;
    UnitPlayer* player = object ? object->GetComponent<UnitPlayer>() : nullptr;
    if (!player) {
        eng::Log::Error("[UnitManager] the craft's model \"" + row->m_strPrefab + "\" has no player unit");
        return nullptr;
    }
    player->SetEvent(
        EventUseUltimate, EventUpdateUltimate, EventHit, EventDead, [this] { return &m_listAlly; },
        [this] { return &m_listMonsterInCamera; });
    player->InitInfo(row, m_CameraControl, m_eGameModeType);
    UnitInfoPlayer& info = player->GetUnitInfoPlayer();
    const IUnitPlayerModel& model = m_PlayerModel ? *m_PlayerModel : DefaultPlayerModel();
    info.SetItemEquipInfo(model.GetEquipedItems());
    info.SetUpgradeAbilityInfo(model.GetUpgradeAbilityInfo(), model.GetUpgradeSkillItemValue());
    player->StartSkillItem();
    player->SetActive(true);
    CreateShadowUnit(player, row);
    m_UnitPlayer = player;
    m_listAlly.push_back(player);
    ++m_nListChanges;
    return player;
}

std::shared_ptr<AIInfo> UnitManager::GetAIInfo(const std::string& name) {
    if (m_AIInfoSource) return m_AIInfoSource(name);
    // The provider's cache shares one record per file between battles (and checks the name).
    if (GameResourceManager* resources = GameResourceManager::Instance()) return resources->GetAIInfo(name);
    // Without the provider (the application is closing): each file is read once per battle.
    auto& cached = m_dicAIInfo[name];
    if (!cached) {
        cached = std::make_shared<AIInfo>();
        if (!name.empty()) SerializerLib::LoadResourceToBinaryJson(std::string(AIInfo::kFolder) + name, *cached, true);
    }
    return cached;
}

UnitMonster* UnitManager::OnCreateMonster(const SpawnInfo& spawn, float rowInterval, int32_t index) {
    return OnCreateMonster(spawn, GetAIInfo(spawn.m_strAIFileName), spawn.m_vPos, rowInterval, index);
}

UnitMonster* UnitManager::OnCreateSummon(const SpawnInfo& spawn, eng::Vector2 offset, float rowInterval,
                                         int32_t index) {
    return OnCreateMonster(spawn, GetAIInfo(spawn.m_strAIFileName), offset + spawn.m_vPos, rowInterval, index);
}

namespace {

// Of the drop rows of the monster's group, the largest drop of each item one death gives.
std::map<std::string, size_t> MostDrops(const tamrelData::rtDataMethod& store, const qlData::rtDataUnitMonster& row) {
    std::map<std::string, size_t> most;
    const auto* table =
        row.m_nDropGameItemGroupId ? store.GetTable(tamrelData::rtDataEnum::TABLE::MonsterDropGameItem) : nullptr;
    if (!table) return most;
    for (const auto& [index, data] : *table) {
        const auto* drop = dynamic_cast<const qlData::rtDataMonsterDropGameItem*>(data);
        if (!drop || drop->m_nGroupId != row.m_nDropGameItemGroupId || drop->m_nItemCount <= 0) continue;
        const qlData::rtDataGameItem* item = drop->linkGameItem.m_linkData;
        if (!item) continue;
        const auto n = static_cast<size_t>(UnitMonster::GetDropItemCount(drop->m_nItemCount));
        most[item->m_strPrefab] = std::max(most[item->m_strPrefab], n);
    }
    return most;
}

// The drop rows of the monster's group.
size_t DropRowCount(const tamrelData::rtDataMethod& store, const qlData::rtDataUnitMonster& row) {
    const auto* table = store.GetTable(tamrelData::rtDataEnum::TABLE::MonsterDropGameItem);
    if (!table) return 0;
    size_t count = 0;
    for (const auto& [index, data] : *table)
        if (const auto* drop = dynamic_cast<const qlData::rtDataMonsterDropGameItem*>(data))
            count += drop->m_nGroupId == row.m_nDropGameItemGroupId ? 1 : 0;
    return count;
}

}  // namespace

StageReserve UnitManager::ReserveForStage(const StageInfo& stage) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    const tamrelData::rtDataMethod* store = QLDataManager::GetMethod();
    if (!pool || !store) return {};
    // A volley lives while it crosses the screen and the margins where bullets end.
    const float halfWidth = m_CameraControl ? m_CameraControl->GetCameraHalfWidth() : 0;
    const float halfHeight = m_CameraControl ? m_CameraControl->GetCameraHalfHeight() : 0;
    const float reach = 2 * (std::hypot(halfWidth, halfHeight) + Bullet::kScreenMargin);
    GameResourceManager* resources = GameResourceManager::Instance();
    StageReserve plan = StageReserve::Plan(
        stage,
        [store](int32_t index) {
            return dynamic_cast<const qlData::rtDataUnitMonster*>(
                store->GetData(tamrelData::rtDataEnum::TABLE::UnitMonster, index));
        },
        [this](const std::string& name) { return GetAIInfo(name); },
        [resources](const std::string& name) {
            return resources ? resources->GetBulletAttackInfo(name) : std::shared_ptr<BulletAttackInfo>();
        },
        [store](const qlData::rtDataUnitMonster& row) { return MostDrops(*store, row); }, reach);
    const size_t monsterAttackers = plan.attackers;
    PlanCraftFire(plan, reach);
    // The craft's controller lists its own attackers: room for its share.
    if (m_UnitPlayer) m_UnitPlayer->GetPlayerBulletController().Reserve(plan.attackers - monsterAttackers);
    for (const auto& [name, count] : plan.monsters) pool->Reserve(name, count);
    for (const auto& [name, count] : plan.bullets) pool->Reserve(name, count);
    size_t items = 0;
    for (const auto& [name, count] : plan.items) {
        pool->Reserve(name, count);
        items += count;
    }
    m_listGameItem.reserve(m_listGameItem.size() + items);
    if (EffectPoolManager* effects = EffectPoolManager::Instance()) {
        for (const auto& [name, count] : plan.effects) effects->Reserve(name, count);
        // A spark for each monster of the busiest zone hit at once (a beam
        // crossing a wave, a spread landing), as many as the damage numbers.
        const size_t sparks = std::min(plan.busiestZoneMonsters, kHitEffectsAhead);
        for (const std::string& name : plan.hitEffects) effects->Reserve(name, sparks);
    }
    // Each monster's share of the attackers in flight: its controller's list
    // of them then grows in no battle frame.
    const size_t perMonster =
        plan.busiestZoneMonsters ? (monsterAttackers + plan.busiestZoneMonsters - 1) / plan.busiestZoneMonsters : 0;
    StockParkedMonsters(stage, perMonster);
    m_listMonster.reserve(plan.busiestZoneMonsters);
    m_listMonsterInCamera.reserve(plan.busiestZoneMonsters);
    return plan;
}

void UnitManager::PlanCraftFire(StageReserve& plan, float reach) {
    UnitPlayer* craft = m_UnitPlayer;
    GameResourceManager* resources = GameResourceManager::Instance();
    if (!craft || !resources) return;
    auto pattern = [resources](const std::string& name) {
        return name.empty() ? std::shared_ptr<BulletAttackInfo>() : resources->GetBulletAttackInfo(name);
    };
    // The main weapon fires every attack interval, one level of its group at a time.
    if (const qlData::rtDataBulletPlayer* main = craft->GetPlayerBulletController().GetMainBulletPlayer()) {
        std::vector<std::shared_ptr<BulletAttackInfo>> kept;
        std::vector<const BulletAttackInfo*> levels;
        // The level it fires now, whatever the group's numbering, then the group from level 1.
        if (auto now = craft->GetPlayerBulletController().GetMainBulletAttackInfo()) {
            levels.push_back(now.get());
            kept.push_back(now);
        }
        for (int32_t level = 1;; ++level) {
            const qlData::rtDataBulletPlayer* row = QLDataManager::GetDataBulletPlayer(main->m_nGroup, level);
            if (!row) break;
            if (auto file = pattern(row->m_strBulletFileName)) {
                levels.push_back(file.get());
                kept.push_back(std::move(file));
            }
        }
        plan.AddCraftFire(levels, craft->GetAtkSpeed(), main->m_fSpeed, reach);
    }
    size_t homingShots = 0;
    // Skills fire now and then: one volley each. Which field names the
    // pattern (or the effect) goes by the kind of skill.
    auto addSkill = [&](const qlData::rtDataSkill& row) {
        using tamrelData::CommDefine::SkillType;
        switch (row.m_eSkillType) {
            case SkillType::ST_HomingMissile:
                // The missiles its busiest level keeps in the air (as the skill itself parks when taken).
                if (auto file = pattern(row.m_strValue1)) {
                    plan.AddCraftFire({file.get()}, 0, 0, reach);
                    std::map<std::string, int> uses;
                    file->GetPreLoadingData(uses);
                    const size_t missiles = SkillHomingMissile::MissilesInFlight(row);
                    for (const auto& [prefab, each] : uses)
                        plan.bullets[prefab] = std::max(plan.bullets[prefab], missiles * static_cast<size_t>(each));
                    homingShots = std::max(homingShots, missiles);  // one attacker a shot
                }
                break;
            case SkillType::ST_SpecialBullet:
            case SkillType::ST_ArmorPiercing:
            case SkillType::ST_Splinter:
            case SkillType::ST_UltimateLaser:
                if (auto file = pattern(row.m_strValue1)) plan.AddCraftFire({file.get()}, 0, 0, reach);
                break;
            case SkillType::ST_AssaultDrone:
            case SkillType::ST_SpinningDrone:
            case SkillType::ST_HunterDrone:
                if (auto file = pattern(row.m_strValue2)) plan.AddCraftFire({file.get()}, 0, 0, reach);
                break;
            case SkillType::ST_PlasmaDrone:
                if (!row.m_strValue2.empty()) plan.hitEffects.insert(row.m_strValue2);
                break;
            case SkillType::ST_GuardianDrone: plan.hitEffects.insert(BulletGuardianShield::kDamageEffect); break;
            default: break;
        }
    };
    std::set<const qlData::rtDataSkill*> seen;
    for (const std::shared_ptr<Skill>& skill : craft->GetSkillManager().GetSkillList())
        if (const qlData::rtDataSkill* row = skill ? skill->GetDataSkill() : nullptr; row && seen.insert(row).second)
            addSkill(*row);
    // What the zone-clear and bonus offers can give: the first level of each group is enough (the levels share
    // their patterns), every level of the homing missile (its levels fire more at once).
    std::set<int32_t> groups;
    if (const tamrelData::rtDataMethod* store = QLDataManager::GetMethod())
        if (const auto* rows = store->GetTable(tamrelData::rtDataEnum::TABLE::SkillPlayer))
            for (const auto& [index, data] : *rows)
                if (const auto* row = dynamic_cast<const qlData::rtDataSkillPlayer*>(data)) {
                    const bool counts = row->m_eSkillType == tamrelData::CommDefine::SkillType::ST_HomingMissile;
                    if ((groups.insert(row->m_nGroupId).second || counts) && seen.insert(row).second) addSkill(*row);
                }
    plan.attackers += homingShots;
}

void UnitManager::StockParkedMonsters(const StageInfo& stage, size_t attackersPerMonster) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    const tamrelData::rtDataMethod* store = QLDataManager::GetMethod();
    GameResourceManager* resources = GameResourceManager::Instance();
    if (!pool || !store) return;
    // Each pair of template and AI file once: its parked monsters get the AI
    // objects and the path cursors the file's acts take.
    std::set<std::pair<std::string, std::string>> stocked;
    for (const auto& [index, zone] : stage.m_dicZoneInfo)
        for (const SpawnInfo& spawn : zone.m_listSpawnInfo) {
            const auto* row = dynamic_cast<const qlData::rtDataUnitMonster*>(
                store->GetData(tamrelData::rtDataEnum::TABLE::UnitMonster, spawn.m_nMonsterIndex));
            PoolGroup* group = row ? pool->GetPoolGroup(row->m_strPrefab) : nullptr;
            if (!group || !stocked.emplace(row->m_strPrefab, spawn.m_strAIFileName).second) continue;
            const std::shared_ptr<AIInfo> ai = GetAIInfo(spawn.m_strAIFileName);
            if (!ai) continue;
            // Acts read their paths only with a camera (the path is laid out over its size).
            std::vector<std::shared_ptr<PathInfo>> paths;
            for (const auto& phase : ai->m_listAIPhaseInfo) {
                if (!phase || !resources || !m_CameraControl) continue;
                for (const auto& act : phase->m_listAIActInfo)
                    if (act && !act->m_strPathFileName.empty())
                        if (auto path =
                                resources->GetPathInfo(act->m_strPathFileName, m_CameraControl->GetCameraHalfWidth(),
                                                       m_CameraControl->GetCameraHalfHeight()))
                            paths.push_back(std::move(path));
            }
            const size_t dropRows = DropRowCount(*store, *row);
            std::vector<AIBossScriptType> moveScripts;
            for (const auto& phase : ai->m_listAIPhaseInfo)
                if (phase)
                    for (const auto& act : phase->m_listAIActInfo)
                        if (act && act->m_AIBossScriptInfo)
                            moveScripts.push_back(act->m_AIBossScriptInfo->GetAIBossScriptType());
            if (PoolGroup* shadows =
                    row->m_strShadowPrefab.empty() ? nullptr : pool->GetPoolGroup(row->m_strShadowPrefab))
                for (const std::shared_ptr<Pool>& parked : shadows->m_stackUnuseResource)
                    if (eng::SceneObject* object = parked ? parked->GetGameObject() : nullptr)
                        if (auto* shadow = object->GetComponent<ShadowUnit>())
                            shadow->SetPoolName(row->m_strShadowPrefab);
            for (const std::shared_ptr<Pool>& parked : group->m_stackUnuseResource) {
                eng::SceneObject* object = parked ? parked->GetGameObject() : nullptr;
                auto* monster = object ? object->GetComponent<UnitMonster>() : nullptr;
                if (!monster) continue;
                // What a spawn would make on the unit's first use: its name, its
                // state machine's states and room for its drop rows.
                monster->SetPoolName(row->m_strPrefab);
                monster->GetFSMUnitManager().Init(monster, monster->GetMoveUnit());
                if (auto* info = dynamic_cast<UnitInfoMonster*>(monster->GetUnitInfo())) info->ReserveDrops(dropRows);
                if (AIUnitMonster* brain = monster->GetAIUnitMonster()) {
                    brain->Reserve(&monster->GetFSMUnitManager(), *ai);
                    // A boss's or an elite's move scripts, which its acts would add at its first spawn.
                    if (row->m_eMosnterType == MonsterType::MT_Boss || row->m_eMosnterType == MonsterType::MT_Elite)
                        for (const AIBossScriptType type : moveScripts)
                            if (!monster->GetAIBossScript(type)) brain->AddBossScript(type);
                    // The template's scripts join after those, as at the first spawn, but now.
                    brain->GatherScripts();
                }
                if (BulletController* shots = monster->GetBulletController()) shots->Reserve(attackersPerMonster);
                for (const auto& path : paths) monster->GetMoveUnitMonster().Reserve(*path);
            }
        }
}

PoolGroupNote& UnitManager::PoolNoteOf(const std::string& rowText) {
    if (PoolGroupNote* note = m_dicPoolNote.Find(&rowText)) return *note;
    m_dicPoolNote.Set(&rowText, {});
    return *m_dicPoolNote.Find(&rowText);
}

template <class T, class Row>
T* UnitManager::TakeFromPool(const Row& row) {
    const std::string& prefab = row.m_strPrefab;
    const PooledTake<T> taken = TakePooled<T>(prefab, PoolNoteOf(prefab));
    if (taken.object && !taken.component) {
        eng::Log::Error("[UnitManager] the template \"" + prefab + "\" has no unit of the kind asked for");
        taken.group->PopUseResource(taken.object);
    }
    if (taken.component) taken.component->SetPoolName(prefab);
    return taken.component;
}

UnitMonster* UnitManager::OnCreateMonster(const SpawnInfo& spawn, std::shared_ptr<AIInfo> ai,
                                          const eng::Vector3& pathOffset, float rowInterval, int32_t index) {
    const tamrelData::rtDataMethod* store = QLDataManager::GetMethod();
    const auto* row = store ? dynamic_cast<const qlData::rtDataUnitMonster*>(
                                  store->GetData(tamrelData::rtDataEnum::TABLE::UnitMonster, spawn.m_nMonsterIndex))
                            : nullptr;
    if (!row) {
        eng::Log::Error("Monster index(" + std::to_string(spawn.m_nMonsterIndex) + ") is incorrect.");
        return nullptr;
    }
    const float startMove = spawn.m_fMoveInterval * static_cast<float>(index);
    const bool boss = row->m_eMosnterType == MonsterType::MT_Boss;
    UnitMonster* monster = boss ? TakeFromPool<UnitBoss>(*row) : TakeFromPool<UnitMonster>(*row);
    if (!monster) return nullptr;
    monster->SetEvent(
        EventHit, EventDead, nullptr, [this]() -> Unit* { return m_UnitPlayer; },
        [this] { return &m_listMonsterInCamera; }, [this] { return &m_listAlly; },
        [this](const qlData::rtDataGameItem* item, int32_t count, eng::Vector2 start, eng::Vector2 target,
               eng::Vector2 direction) { OnCreateGameItem(item, count, start, target, direction); });
    if (boss)
        static_cast<UnitBoss*>(monster)->EventSummon = [this](const SpawnInfo& summon, eng::Vector2 offset,
                                                              float interval, int32_t at) -> Unit* {
            return OnCreateSummon(summon, offset, interval, at);
        };
    monster->InitInfo(row, m_CameraControl, m_eGameModeType, &spawn, std::move(ai), pathOffset, rowInterval, startMove);
    monster->SetScale(spawn.m_fMonsterScale);
    monster->SetActive(true);
    CreateShadowUnit(monster, row);
    m_listMonster.push_back(monster);
    ++m_nListChanges;
    return monster;
}

UnitGameItem* UnitManager::OnCreateGameItem(const qlData::rtDataGameItem* row, int32_t count, eng::Vector2 start,
                                            eng::Vector2 target, eng::Vector2 moveDirection) {
    if (!row) return nullptr;
    UnitGameItem* item = TakeFromPool<UnitGameItem>(*row);
    if (!item) return nullptr;
    item->SetEvent(
        EventHit, EventDead, [this]() -> Unit* { return m_UnitPlayer; }, [this] { return &m_listGameItem; });
    item->InitInfo(row, start, target, count, m_UnitPlayer, m_CameraControl);
    item->SetActive(true);
    item->SetWarp(eng::Vector3(start), {0, 1, 0});
    item->m_vMoveDirection = eng::Vector3(moveDirection);
    m_listGameItem.push_back(item);
    return item;
}

void UnitManager::CreateShadowUnit(Unit* unit, const qlData::rtDataUnit* row) {
    if (!unit || !row) return;
    ShadowUnit* shadow =
        row->m_strShadowPrefab.empty()
            ? nullptr
            : ShadowUnit::CreateShadowUnit(row->m_strShadowPrefab, &PoolNoteOf(row->m_strShadowPrefab));
    if (!shadow) return;
    shadow->SetInfo(unit, {m_vLightDirection.x, m_vLightDirection.y, 0});
    shadow->SetScale(unit->GetScale());
}

void UnitManager::OnUpdate() {
    if (m_UnitPlayer && m_UnitPlayer->IsRunning()) m_UnitPlayer->OnUpdate();
    m_listMonsterInCamera.clear();
    UpdatePass(m_listMonster);
    UpdatePass(m_listGameItem);
}

namespace {
constexpr size_t kCacheLine = 64;
// Asks the memory for the lines of a unit's own part of its object (what the pass and the kind's
// frame read first) two places on in a pass: the units lie spread over the heap.
void ReadAhead(const Unit* unit) {
    const char* at = reinterpret_cast<const char*>(unit);
    for (size_t offset = 0; offset < sizeof(Unit); offset += kCacheLine) __builtin_prefetch(at + offset);
}
}  // namespace

void UnitManager::UpdatePass(UnitList& list) {
    // The item list holds items alone: only the monster list's units can be monsters in the camera.
    const RectPoint* rect =
        m_CameraControl && &list != &m_listGameItem ? &m_CameraControl->GetCameraRectPoint() : nullptr;
    // Units appended during the pass lie past the count and wait for the next pass.
    for (size_t at = list.size(); at-- > 0;) {
        // A unit taken out by a callback during the pass shortens the list.
        if (at >= list.size()) continue;
        Unit* unit = list[at];
        // Read ahead: the object two units on, and the transform of the next one (its address comes
        // from the object asked for one unit earlier).
        if (at >= 2) ReadAhead(list[at - 2]);
        if (at >= 1) __builtin_prefetch(list[at - 1]->GetTransform());
        if (unit->IsRunning()) unit->OnUpdate();
        if (unit->IsDestroy()) {
            m_listInactive.push_back(unit);
            continue;
        }
        if (!rect) continue;
        const UnitType type = unit->GetUnitType();
        if ((type == UnitType::UT_Monster || type == UnitType::UT_Boss) &&
            rect->CheckInRect(unit->GetPosition(), unit->GetColliderRadius()))
            m_listMonsterInCamera.push_back(unit);
    }
    for (Unit* unit : m_listInactive) OnDelUnit(unit);
    m_listInactive.clear();
}

void UnitManager::OnDelUnit(int64_t cuid) {
    for (UnitList* list : {&m_listAlly, &m_listMonster, &m_listGameItem}) {
        auto found = std::find_if(list->begin(), list->end(), [cuid](Unit* u) { return u->GetCUID() == cuid; });
        if (found != list->end()) return ReleaseAt(*list, found);
    }
}

void UnitManager::OnDelUnit(Unit* unit) {
    // A unit's id is its own for the object's whole life, so its address finds the same entry its id does.
    for (UnitList* list : {&m_listAlly, &m_listMonster, &m_listGameItem})
        if (auto found = std::find(list->begin(), list->end(), unit); found != list->end())
            return ReleaseAt(*list, found);
}

void UnitManager::ReleaseAt(UnitList& list, UnitList::iterator found) {
    Unit* unit = *found;
    list.erase(found);
    // The item list is nobody's enemy list: its changes leave the enemy tables as they are.
    if (&list != &m_listGameItem) ++m_nListChanges;
    if (unit == m_UnitPlayer) m_UnitPlayer = nullptr;
    unit->OnRelease();
}

void UnitManager::OnPause(bool pause) {
    if (m_UnitPlayer) m_UnitPlayer->OnPause(pause);
    for (UnitList* list : {&m_listAlly, &m_listMonster, &m_listGameItem})
        for (size_t i = 0; i < list->size(); ++i) (*list)[i]->OnPause(pause);
}

void UnitManager::OnChangeGameState(int state) {
    if (m_UnitPlayer) m_UnitPlayer->SetGameState(state);
}

const UnitManager::UnitList* UnitManager::GetEnemyListByUnitType(UnitType type) const {
    return UnitHitTarget::EnemyListsOf{&m_listAlly, &m_listMonster}(type);
}

UnitHitTarget::EnemyLookup UnitHitTarget::EnemiesOf(const UnitManager* units) {
    if (!units) return {};
    // The lists are the register's members: their places hold for its lifetime.
    return EnemyListsOf{units->GetEnemyListByUnitType(UnitType::UT_Monster),
                        units->GetEnemyListByUnitType(UnitType::UT_Player)};
}
