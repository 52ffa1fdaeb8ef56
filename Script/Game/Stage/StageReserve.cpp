#include "Script/Game/Stage/StageReserve.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Script/Data/rtDataUnit.h"
#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/StageInfo.h"

namespace {

// Seconds a bullet of that entry lives while its slowest speed crosses
// `reach` (waits before and between its path's nodes added); 0 when it never
// moves. `speed` above 0 is the speed the firer gives every bullet.
float LifetimeOf(const BulletInfo& bullet, float reach, float speed) {
    float slowest = speed > 0 ? speed : 0;
    float waits = std::max(bullet.m_fStartTime, bullet.m_fRanStartMaxTime);
    auto slower = [&slowest](float s) {
        if (s > 0 && (slowest == 0 || s < slowest)) slowest = s;
    };
    if (speed <= 0 && (bullet.m_fRanMinSpeed != 0 || bullet.m_fRanMaxSpeed != 0)) {
        slower(std::fabs(bullet.m_fRanMinSpeed));
        slower(std::fabs(bullet.m_fRanMaxSpeed));
    } else {
        for (const auto& node : bullet.m_listBulletPathInfo)
            if (node) {
                if (speed <= 0) slower(node->m_fMoveSpeed);
                waits += std::max(node->m_fWaitTime, 0.0f);
            }
    }
    return slowest > 0 ? reach / slowest + waits : 0;
}

// Volleys fired every `period` seconds that fly at once while each lives
// `lifetime`; 1 when the bullets never move or nothing repeats. Counts come
// from data files: held to a sane size.
size_t VolleysInFlight(float period, float lifetime) {
    if (period <= 0 || lifetime <= 0) return 1;
    constexpr double kMostVolleys = 16;
    return static_cast<size_t>(std::clamp(std::ceil(static_cast<double>(lifetime) / period), 1.0, kMostVolleys));
}

// Volleys of one act in flight at once: a looping act fires one every period
// (its last fire time plus its loop wait); an act that does not loop, one.
size_t VolleysInFlight(const AIActInfo& act, const BulletInfo& bullet, float reach) {
    if (!act.m_bBulletLoop) return 1;
    float lastFire = 0;
    for (const AIBulletInfo& entry : act.m_listBulletInfo) lastFire = std::max(lastFire, entry.m_fFireTime);
    return VolleysInFlight(lastFire + act.m_fBulletLoopWaitTime, LifetimeOf(bullet, reach, 0));
}

void KeepLarger(std::map<std::string, size_t>& kept, const std::map<std::string, size_t>& zone) {
    for (const auto& [name, count] : zone) kept[name] = std::max(kept[name], count);
}

void NoteHitEffects(const BulletAttackInfo& pattern, std::set<std::string>& names) {
    for (const auto& bullet : pattern.m_listBulletInfo)
        if (bullet && !bullet->m_strHitEffect.empty()) names.insert(bullet->m_strHitEffect);
}

struct MonsterLoad {
    std::map<std::string, size_t> bullets;
    size_t attackers = 0;
    size_t bulletsPerVolley = 0;
    std::set<std::string> hitEffects;
};

// One monster of that AI: it runs one act at a time, so per template the
// bullets of the act that keeps the most of that template in flight (the
// busiest act of a boss may fire another template than its others), the
// attackers and the largest volley of its busiest act; and the hit effects
// its patterns name.
MonsterLoad LoadOf(const AIInfo& ai, const StageReserve::BulletFile& patterns, float reach) {
    MonsterLoad most;
    for (const auto& phase : ai.m_listAIPhaseInfo) {
        if (!phase) continue;
        for (const auto& act : phase->m_listAIActInfo) {
            if (!act) continue;
            MonsterLoad load;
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
                    if (bullet && !bullet->m_strPrefab.empty()) load.bullets[bullet->m_strPrefab] += volleys;
                NoteHitEffects(*pattern, most.hitEffects);
            }
            KeepLarger(most.bullets, load.bullets);
            most.attackers = std::max(most.attackers, load.attackers);
            most.bulletsPerVolley = std::max(most.bulletsPerVolley, load.bulletsPerVolley);
        }
    }
    return most;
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
            plan.hitEffects.insert(load.hitEffects.begin(), load.hitEffects.end());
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

void StageReserve::AddCraftFire(const std::vector<const BulletAttackInfo*>& alternatives, float period, float speed,
                                float reach) {
    std::map<std::string, size_t> most;
    size_t mostVolleys = 0;
    for (const BulletAttackInfo* pattern : alternatives) {
        if (!pattern) continue;
        size_t volleys = 1;
        for (const auto& bullet : pattern->m_listBulletInfo)
            if (bullet) volleys = std::max(volleys, VolleysInFlight(period, LifetimeOf(*bullet, reach, speed)));
        std::map<std::string, size_t> counts;
        for (const auto& bullet : pattern->m_listBulletInfo)
            if (bullet && !bullet->m_strPrefab.empty()) counts[bullet->m_strPrefab] += volleys;
        KeepLarger(most, counts);
        mostVolleys = std::max(mostVolleys, volleys);
        bulletsPerVolley = std::max(bulletsPerVolley, pattern->m_listBulletInfo.size());
        NoteHitEffects(*pattern, hitEffects);
    }
    for (const auto& [name, count] : most) bullets[name] += count;
    attackers += mostVolleys;
}
