#include "Script/Common/GlobalFunction.h"

#include <cmath>
#include <limits>

#include "Script/Data/QLDataManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"

int64_t GlobalFunction::gCUID = 100;
std::string GlobalFunction::strLocal = [] {
    std::string s;
    s.reserve(1024);
    return s;
}();

void GlobalFunction::ApplicationQuit() { eng::Engine::Get().Quit(); }

eng::Vector3 GlobalFunction::ConvertDirection2D(const eng::Vector3& direction) {
    const eng::Vector3 down = eng::Vector3::down();
    const float lengths = direction.magnitude() * down.magnitude();
    float angle = 0;
    if (lengths >= 1e-15f) {
        float cosine = std::clamp(eng::Vector3::Dot(direction, down) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosine) * (180.0f / 3.14159265358979f);
    }
    if (direction.x < 0) angle = -angle;
    return {0, 0, angle};
}

const qlData::rtDataItemChip* GlobalFunction::GetDataItemChipByEquipType(tamrelData::CommDefine::EquipType type) {
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* rows = method ? method->GetTable(tamrelData::rtDataEnum::TABLE::ItemChip) : nullptr;
    if (!rows) return nullptr;
    for (const auto& entry : *rows) {
        const auto* chip = dynamic_cast<const qlData::rtDataItemChip*>(entry.second);
        if (chip && chip->m_eEquipType == type) return chip;
    }
    return nullptr;
}

bool GlobalFunction::IsExistUpgradeLevel(int32_t level) {
    return QLDataManager::m_dicUpgradeNormalList.Contains(level);
}

int32_t GlobalFunction::GetPatrolGoldCount(int32_t stageNum, int32_t patrolTime) {
    return GetPatrolCount(stageNum, patrolTime, QLDataManager::m_PatrolSetting.m_nRewardItemConst_1);
}

int32_t GlobalFunction::GetPatrolExpCount(int32_t stageNum, int32_t patrolTime) {
    return GetPatrolCount(stageNum, patrolTime, QLDataManager::m_PatrolSetting.m_nRewardItemConst_2);
}

int32_t GlobalFunction::GetPatrolCount(int32_t stageNum, int32_t patrolTime, int32_t factor) {
    // A long patrol on a late stage overflows 32 bits; the product is taken
    // wide and clamped rather than wrapped into a negative reward.
    const int64_t stages = static_cast<int64_t>(stageNum) + QLDataManager::m_PatrolSetting.m_nRewardStageAddCount;
    int64_t product = 0;
    bool overflow = __builtin_mul_overflow(static_cast<int64_t>(patrolTime), stages, &product) ||
                    __builtin_mul_overflow(product, static_cast<int64_t>(factor), &product);
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    if (overflow || product > kMax || product < kMin) {
        const bool negative = overflow ? ((patrolTime < 0) != (stages < 0)) != (factor < 0) : product < 0;
        const int32_t clamped = negative ? static_cast<int32_t>(kMin) : static_cast<int32_t>(kMax);
        eng::Log::Warning("Patrol earnings of stage " + std::to_string(stageNum) + " over " +
                          std::to_string(patrolTime) + " exceed the 32-bit range; clamped to " +
                          std::to_string(clamped));
        return clamped;
    }
    // The float pass keeps 24 significant bits, as the server's figure does.
    const float rounded = static_cast<float>(product);
    if (rounded >= 2147483648.0f) return static_cast<int32_t>(kMax);
    return static_cast<int32_t>(rounded);
}
