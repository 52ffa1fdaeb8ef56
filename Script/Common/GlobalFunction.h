#pragma once
// Shared game functions: the unit id counter, directions, patrol earnings, the
// constants of the game, and the one shared text builder.
//
// strLocal is not re-entrant: a function clears it, appends, and takes the
// text out before it calls anything else that may use it. Main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "platform/Math.h"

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
};
