#include "Script/Game/Stage/StageReserve.h"

#include <algorithm>
#include <cmath>

#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/StageInfo.h"

namespace {

// Volleys of one looping act in flight at once; 1 when its bullets never
// move or it does not loop. Counts come from data files: held to a sane size.
size_t VolleysInFlight(const AIActInfo& act, const BulletInfo& bullet, float reach) {
    if (!act.m_bBulletLoop) return 1;
    float lastFire = 0;
    for (const AIBulletInfo& entry : act.m_listBulletInfo) lastFire = std::max(lastFire, entry.m_fFireTime);
    const float period = lastFire + act.m_fBulletLoopWaitTime;
    float slowest = 0;
    float waits = std::max(bullet.m_fStartTime, bullet.m_fRanStartMaxTime);
    auto slower = [&slowest](float speed) {
        if (speed > 0 && (slowest == 0 || speed < slowest)) slowest = speed;
    };
    if (bullet.m_fRanMinSpeed != 0 || bullet.m_fRanMaxSpeed != 0) {
        slower(std::fabs(bullet.m_fRanMinSpeed));
        slower(std::fabs(bullet.m_fRanMaxSpeed));
    } else {
        for (const auto& node : bullet.m_listBulletPathInfo)
            if (node) {
                slower(node->m_fMoveSpeed);
                waits += std::max(node->m_fWaitTime, 0.0f);
            }
    }
    if (slowest <= 0 || period <= 0) return 1;
    constexpr double kMostVolleys = 16;
    const double volleys = std::ceil((static_cast<double>(reach) / slowest + waits) / period);
    return static_cast<size_t>(std::clamp(volleys, 1.0, kMostVolleys));
}

struct MonsterLoad {
    std::map<std::string, size_t> bullets;
    size_t attackers = 0;
    size_t bulletsPerVolley = 0;
};

// One monster of that AI: the bullets and attackers of its busiest act.
MonsterLoad LoadOf(const AIInfo& ai, const StageReserve::BulletFile& patterns, float reach) {
    MonsterLoad most;
    size_t mostBullets = 0;
    for (const auto& phase : ai.m_listAIPhaseInfo) {
        if (!phase) continue;
        for (const auto& act : phase->m_listAIActInfo) {
            if (!act) continue;
            MonsterLoad load;
            size_t bullets = 0;
            for (const AIBulletInfo& entry : act->m_listBulletInfo) {
                const std::shared_ptr<BulletAttackInfo> pattern =
                    entry.m_strBulletInfoFileName.empty() ? nullptr : patterns(entry.m_strBulletInfoFileName);
                if (!pattern || pattern->m_listBulletInfo.empty()) continue;
                size_t volleys = 1;
                for (const auto& bullet : pattern->m_listBulletInfo)
                    if (bullet) volleys = std::max(volleys, VolleysInFlight(*act, *bullet, reach));
                load.attackers += volleys;
                load.bulletsPerVolley = std::max(load.bulletsPerVolley, pattern->m_listBulletInfo.size());
                for (const auto& bullet : pattern->m_listBulletInfo)
                    if (bullet && !bullet->m_strPrefab.empty()) {
                        load.bullets[bullet->m_strPrefab] += volleys;
                        bullets += volleys;
                    }
            }
            if (bullets > mostBullets || (bullets == mostBullets && load.attackers > most.attackers)) {
                mostBullets = bullets;
                most = std::move(load);
            }
        }
    }
    return most;
}

void KeepLarger(std::map<std::string, size_t>& kept, const std::map<std::string, size_t>& zone) {
    for (const auto& [name, count] : zone) kept[name] = std::max(kept[name], count);
}

}  // namespace

StageReserve StageReserve::Plan(const StageInfo& stage, const MonsterRow& rows, const AIFile& ai,
                                const BulletFile& patterns, const Drops& drops, float reach) {
    StageReserve plan;
    std::map<std::string, MonsterLoad> loads;  // by AI file, worked out once
    for (const auto& [index, zone] : stage.m_dicZoneInfo) {
        std::map<std::string, size_t> monsters, bullets, items, effects;
        size_t total = 0, attackers = 0, cautions = 0, redLines = 0;
        for (const SpawnInfo& spawn : zone.m_listSpawnInfo) {
            cautions += spawn.m_bCaution ? 1 : 0;
            redLines += spawn.m_bRedLine ? 1 : 0;
            const qlData::rtDataUnitMonster* row = rows ? rows(spawn.m_nMonsterIndex) : nullptr;
            if (!row) continue;
            const auto units = static_cast<size_t>(std::max(spawn.m_nRowCount, 1) * std::max(spawn.m_nMonsterCount, 0));
            total += units;
            monsters[row->m_strPrefab] += units;
            if (!row->m_strShadowPrefab.empty()) monsters[row->m_strShadowPrefab] += units;
            if (!row->m_strExplotionEffect.empty()) effects[row->m_strExplotionEffect] += units;
            if (drops)
                for (const auto& [name, each] : drops(*row))
                    if (!name.empty()) items[name] += units * each;
            if (spawn.m_strAIFileName.empty() || !ai || !patterns) continue;
            auto found = loads.find(spawn.m_strAIFileName);
            if (found == loads.end()) {
                const std::shared_ptr<AIInfo> file = ai(spawn.m_strAIFileName);
                found =
                    loads.emplace(spawn.m_strAIFileName, file ? LoadOf(*file, patterns, reach) : MonsterLoad{}).first;
            }
            const MonsterLoad& load = found->second;
            for (const auto& [name, count] : load.bullets) bullets[name] += units * count;
            attackers += units * load.attackers;
            plan.bulletsPerVolley = std::max(plan.bulletsPerVolley, load.bulletsPerVolley);
        }
        plan.busiestZoneMonsters = std::max(plan.busiestZoneMonsters, total);
        plan.cautions = std::max(plan.cautions, cautions);
        plan.redLines = std::max(plan.redLines, redLines);
        plan.attackers = std::max(plan.attackers, attackers);
        KeepLarger(plan.monsters, monsters);
        KeepLarger(plan.bullets, bullets);
        KeepLarger(plan.items, items);
        KeepLarger(plan.effects, effects);
    }
    return plan;
}
