#pragma once
// The battle's register of units: it makes the craft, the monsters and bosses
// (also a boss's summons) and the dropped items, hands each unit its allies,
// enemies and report callbacks, ticks them once a frame in a fixed order,
// keeps the on-screen monster list and removes destroyed units.
//
// Units are pooled scene objects with stable addresses. The lists are walked
// by index from a count taken when a pass starts, so a unit appended during
// a pass (a summon, a drop) is first ticked in a later pass, and nothing a
// unit does in its tick can invalidate the walk. A steady battle allocates
// nothing here: the lists keep their capacity.
//
// Every change to the lists counts in one count, which the bullets' tables of
// the enemy lists compare instead of the lists' units: every write to a list
// goes through this class and must count.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Stage/StageManagerSeams.h"
#include "Script/Game/Stage/StageReserve.h"
#include "Script/Game/Unit/Unit.h"
#include "framework/core/AddressIndex.h"
#include "framework/core/PoolGroupNote.h"

class AIInfo;
class SpawnInfo;
class StageInfo;
class StageBackground;
class UnitGameItem;
class UnitMonster;
class UnitPlayer;
namespace qlData {
class rtDataGameItem;
class rtDataUnit;
class rtDataUnitPlayer;
}  // namespace qlData

// What the craft's set-up needs of the player model; without one set, the
// player model itself (PlayerGameInfo) is read.
class IUnitPlayerModel {
public:
    virtual ~IUnitPlayerModel() = default;
    // The equipped items in slot order.
    virtual UnitInfoPlayer::ItemList GetEquipedItems() const = 0;
    virtual const AbilityInfo* GetUpgradeAbilityInfo() const = 0;
    virtual const SkillItemValueMap* GetUpgradeSkillItemValue() const = 0;
};

class UnitManager : public IStageUnitManager {
public:
    using GameModeType = tamrelData::CommDefine::GameModeType;
    using UnitList = Unit::UnitList;
    using UseUltimateEvent = std::function<void(Unit*, bool)>;
    using UpdateUltimateEvent = std::function<void()>;
    // An AI file by name; the resource provider's cache in the game.
    using AIInfoSource = std::function<std::shared_ptr<AIInfo>(const std::string&)>;

    UnitManager(eng::Transform* playerParent, eng::Transform* monsterParent, GameModeType mode);
    ~UnitManager() override;
    // The lists' tables hold this manager's address.
    UnitManager(const UnitManager&) = delete;
    UnitManager& operator=(const UnitManager&) = delete;

    void SetEvent(UseUltimateEvent evtUseUltimate, UpdateUltimateEvent evtUpdateUltimate, Unit::HitEvent evtHit,
                  Unit::DeadEvent evtDead);
    void SetInfo(GameCameraControl* camera, StageBackground* background);
    void SetPlayerModel(const IUnitPlayerModel* model) { m_PlayerModel = model; }
    // The player model's equipped items in slot order and its upgrade totals.
    static const IUnitPlayerModel& DefaultPlayerModel();
    void SetAIInfoSource(AIInfoSource source) { m_AIInfoSource = std::move(source); }
    // The stage background's light direction, the offset of drop shadows (the battle flow reads the background).
    void SetLightDirection(eng::Vector2 direction) { m_vLightDirection = direction; }
    // The unit's drop shadow from the row's shadow template (none for an empty name), at the light offset.
    void CreateShadowUnit(Unit* unit, const qlData::rtDataUnit* row);

    // Parks, ahead of the run, as many monsters (with their drop shadows) of each
    // template as the stage's busiest zone spawns, and the bullets their patterns
    // can have in flight, so that a wave made in one frame and its volleys take
    // parked objects instead of building them. Returns the plan (the attackers
    // and the busiest zone's monster count are for the caller to size).
    StageReserve ReserveForStage(const StageInfo& stage);

    // Once per battle; a second call returns the first craft.
    UnitPlayer* OnCreatePlayer(const qlData::rtDataUnitPlayer* row);
    // A monster (a boss for a boss row) of the spawn's row; none, with an error log, for a row index without a row.
    UnitMonster* OnCreateMonster(const SpawnInfo& spawn, float rowInterval, int32_t index) override;
    UnitMonster* OnCreateSummon(const SpawnInfo& spawn, eng::Vector2 offset, float rowInterval, int32_t index);
    UnitMonster* OnCreateMonster(const SpawnInfo& spawn, std::shared_ptr<AIInfo> ai, const eng::Vector3& pathOffset,
                                 float rowInterval, int32_t index);
    UnitGameItem* OnCreateGameItem(const qlData::rtDataGameItem* row, int32_t count, eng::Vector2 start,
                                   eng::Vector2 target, eng::Vector2 moveDirection);

    // The craft, then the monsters and the items, each list from last to first.
    void OnUpdate();
    // Releases the unit with that id and takes it out of its list (allies, monsters, items).
    void OnDelUnit(int64_t cuid);
    void OnPause(bool pause);
    void OnChangeGameState(int state);

    UnitPlayer* GetUnitPlayer() const { return m_UnitPlayer; }
    // The scene's monster parent (monsters themselves come from the object pool).
    eng::Transform* GetMonsterParent() const { return m_tranMonster; }
    const UnitList& GetAllyUnit() const { return m_listAlly; }
    const UnitList& GetAllMonster() const { return m_listMonster; }
    const UnitList& GetAllMonsterInCamera() const { return m_listMonsterInCamera; }
    const UnitList& GetAllGameItem() const { return m_listGameItem; }
    // Bullets' targets: monsters and bosses hit the allies; the craft and its clone hit every monster.
    const UnitList* GetEnemyListByUnitType(UnitType type) const;

private:
    void UpdatePass(UnitList& list);
    // Releases a unit of the lists found by its address: the lists hold the
    // addresses side by side, where an id is read from each unit in turn.
    void OnDelUnit(Unit* unit);
    // The found unit out of its list, then released.
    void ReleaseAt(UnitList& list, UnitList::iterator found);
    // The parked monsters' AI objects and path cursors for the files the stage's spawns name.
    void StockParkedMonsters(const StageInfo& stage, size_t attackersPerMonster);
    // The craft's side of the plan: its weapon at every level of its group,
    // its ultimate and the skills it holds or the stage's offers can give.
    void PlanCraftFire(StageReserve& plan, float reach);
    // A unit of the row's template (its m_strPrefab) from the object pool.
    template <class T, class Row>
    T* TakeFromPool(const Row& row);
    // The note of the group a row's template text leads to.
    PoolGroupNote& PoolNoteOf(const std::string& rowText);
    std::shared_ptr<AIInfo> GetAIInfo(const std::string& name);

    GameCameraControl* m_CameraControl = nullptr;
    StageBackground* m_StageBackground = nullptr;
    eng::Vector2 m_vLightDirection;
    UnitPlayer* m_UnitPlayer = nullptr;
    UnitList m_listAlly;
    UnitList m_listMonster;
    UnitList m_listMonsterInCamera;
    UnitList m_listGameItem;
    UnitList m_listInactive;
    // One more for every change to the ally or monster list (the enemy lists).
    uint64_t m_nListChanges = 0;
    eng::Transform* m_tranPlayer;
    eng::Transform* m_tranMonster;
    UseUltimateEvent EventUseUltimate;
    UpdateUltimateEvent EventUpdateUltimate;
    Unit::HitEvent EventHit;
    Unit::DeadEvent EventDead;
    GameModeType m_eGameModeType;
    const IUnitPlayerModel* m_PlayerModel = nullptr;
    AIInfoSource m_AIInfoSource;
    std::map<std::string, std::shared_ptr<AIInfo>> m_dicAIInfo;
    // Per template name of a row (the text's address, which a row keeps for the
    // battle), the note of its pool group: spawns, shadows and drops take their
    // units without looking the group up by name.
    AddressIndex<PoolGroupNote> m_dicPoolNote;
};
