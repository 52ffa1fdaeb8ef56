#pragma once
// Shared game functions: the unit id counter, directions, patrol earnings, the
// constants of the game, and the one shared text builder.
//
// strLocal is not re-entrant: a function clears it, appends, and takes the
// text out before it calls anything else that may use it. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "platform/Math.h"

class Unit;
namespace qlData {
class rtDataItemChip;
}
struct ChangeItemInfo;
class AbilityInfo;
class ItemEquipInfo;
struct SkillItemValue;
namespace tamrelData {
template <class K, class V>
class rtDataOrderedMap;
}
using SkillItemValueMap = tamrelData::rtDataOrderedMap<int32_t, SkillItemValue>;
using EquipSlotMap = tamrelData::rtDataOrderedMap<tamrelData::CommDefine::EquipType, std::shared_ptr<ItemEquipInfo>>;

class GlobalFunction {
public:
    GlobalFunction() = delete;

    // The design resolution every screen is laid out for (portrait).
    static constexpr int RESOLUTION_SCREEN_WIDTH = 720;
    static constexpr int RESOLUTION_SCREEN_HEIGHT = 1280;
    // Seconds after which the game-server client refreshes its access token.
    static constexpr float WEB_ACCESS_TOKEN_REFRESH_TIME = 1500.0f;
    // Stored-preference keys nothing reads back (the live settings are Option's).
    static constexpr const char* AUDIO_BGM_KEY = "AUDIO_BGM";
    static constexpr const char* AUDIO_SFX_KEY = "AUDIO_SFX";
    static constexpr const char* HAPTIC_KEY = "HAPTIC_KEY";
    static constexpr const char* NOTIFICATION_KEY = "NOTIFICATION_KEY";
    // Base pick-up distance of dropped items in a unit's abilities.
    static constexpr float ABSORB_GET_ITEM_DIST = 1.0f;

    // The next client-unique unit id; only grows, from 100.
    static int64_t gCUID;
    static std::string strLocal;

    static int64_t GetCreateCUID() { return gCUID++; }
    static void ApplicationQuit();

    // Rotation angles (0, 0, a) that turn a sprite pointing down toward the direction.
    static eng::Vector3 ConvertDirection2D(const eng::Vector3& direction);
    // The same turn as a rotation, made straight from the direction (half-angle forms, no
    // inverse cosine, no angle and back): for what faces its direction every frame.
    static eng::Quaternion RotationFromDown2D(const eng::Vector3& direction);

    // The first chip row (table order) of the equipment type; null when none.
    static const qlData::rtDataItemChip* GetDataItemChipByEquipType(tamrelData::CommDefine::EquipType type);
    // Whether the normal upgrades by account level have an entry for the level.
    static bool IsExistUpgradeLevel(int32_t level);

    // One line per currency and per chip: a currency or chip row whose item
    // index an earlier row of the result has is added into that earlier row,
    // which is the input's own row (so the input changes too); every other row
    // is appended. The result holds copies in that order.
    static std::vector<ChangeItemInfo> CombineChangeItemInfo(std::vector<ChangeItemInfo>& items);

    // How many equipped items carry the set id.
    static int32_t GetEquipedSetItemCount(int32_t setId, const EquipSlotMap& equiped);
    // Adds the set-item skill bonuses the equipped sets reach into the map (by
    // skill index); in the champion league a set skill whose buff heals is left out.
    static void GetEquipedSetSkillItemValue(SkillItemValueMap& values,
                                            const std::vector<std::shared_ptr<ItemEquipInfo>>& equiped,
                                            tamrelData::CommDefine::GameModeType mode);
    // The player's attack and hit points from the craft, the equipment, its
    // options and set bonuses, and the bought upgrades. Both records are work
    // space (made when null) and are left reset.
    static std::pair<int32_t, int32_t> GetMyStatusInfo(AbilityInfo* baseWork, AbilityInfo* optionWork);

    // time x (stage + added stages) x the gold (or experience) factor of the
    // patrol setting, through a single-precision float as the server figures it.
    static int32_t GetPatrolGoldCount(int32_t stageNum, int32_t patrolTime);
    static int32_t GetPatrolExpCount(int32_t stageNum, int32_t patrolTime);
    // The figure for a given factor; products past the 32-bit range are clamped with a warning.
    static int32_t GetPatrolCount(int32_t stageNum, int32_t patrolTime, int32_t factor);

    // ---- target queries (GlobalFunctionTarget.cpp) ---------------------------------------
    // Candidates are taken in list order. A candidate in the except list is
    // skipped, a dead one unless withDead, an inactive one when onlyActive.
    // Distances are between unit positions; "near" queries subtract the
    // candidate's radius, "random" ones do not.
    using UnitList = std::vector<Unit*>;

    // (distance - radius) below a bound that starts at the range and becomes
    // each taken unit's plain distance; the last unit taken, or null.
    static Unit* GetFindNearPointUnit(const UnitList& units, const eng::Vector3& point, float range,
                                      const UnitList* except = nullptr, bool onlyActive = true, bool withDead = false);
    // (distance - radius) <= range, in candidate order.
    static UnitList GetFindNearPointUnits(const UnitList& units, const eng::Vector3& point, float range,
                                          const UnitList* except = nullptr, bool onlyActive = true,
                                          bool withDead = false);
    static UnitList& GetFindNearPointUnits(const UnitList& units, UnitList& result, const eng::Vector3& point,
                                           float range, const UnitList* except = nullptr, bool onlyActive = true,
                                           bool withDead = false);
    // As above, by plain distance ascending.
    static UnitList GetSortFindNearPointUnits(const UnitList& units, const eng::Vector3& point, float range,
                                              const UnitList* except = nullptr, bool onlyActive = true,
                                              bool withDead = false);
    // Also within half the angle of the direction; an angle of 0 or of 360 or more gives the plain, unsorted list.
    static UnitList GetSortFindNearPointUnitsInAngle(const UnitList& units, const eng::Vector3& point,
                                                     const eng::Vector3& direction, float range, float angle,
                                                     const UnitList* except = nullptr, bool onlyActive = true,
                                                     bool withDead = false);
    // Plain distance <= range and (distance - radius) above a bound that starts at 0.
    static Unit* GetFindFarPointUnit(const UnitList& units, const eng::Vector3& point, float range,
                                     const UnitList* except = nullptr, bool onlyActive = true, bool withDead = false);
    // One of the candidates within the plain range, drawn with the engine's random source.
    static Unit* GetFindRandomUnit(const UnitList& units, const Unit* owner, int count, float range,
                                   const UnitList* except = nullptr, bool exceptMe = true, bool onlyActive = true,
                                   bool withDead = false);
    static Unit* GetFindRandomUnit(const UnitList& units, const eng::Vector3& point, int count, float range,
                                   const UnitList* except = nullptr, bool onlyActive = true, bool withDead = false);
    // min(count, kept) distinct random picks; none for a count of 0 or less.
    static UnitList GetFindRandomUnitList(const UnitList& units, const Unit* owner, int count, float range,
                                          const UnitList* except = nullptr, bool exceptMe = true,
                                          bool onlyActive = true, bool withDead = false);
    // The same into the caller's lists (`kept` is a work list), for a caller that asks every cool-down.
    static UnitList& GetFindRandomUnitList(const UnitList& units, const Unit* owner, int count, float range,
                                           UnitList& kept, UnitList& picked, const UnitList* except = nullptr,
                                           bool exceptMe = true, bool onlyActive = true, bool withDead = false);
    static UnitList GetFindRandomUnitList(const UnitList& units, const eng::Vector3& point, int count, float range,
                                          const UnitList* except = nullptr, bool onlyActive = true,
                                          bool withDead = false);
    // By the distance to the nearest point of the segment, minus the radius.
    static Unit* GetFindNearLineUnit(const UnitList& units, const eng::Vector3& point1, const eng::Vector3& point2,
                                     float range, const UnitList* except = nullptr, bool onlyActive = true,
                                     bool withDead = false);
    static UnitList& GetFindNearLineUnits(const UnitList& units, UnitList& result, const eng::Vector3& point1,
                                          const eng::Vector3& point2, float range, const UnitList* except = nullptr,
                                          bool onlyActive = true, bool withDead = false);
};
