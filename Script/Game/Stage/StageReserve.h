#pragma once
// What a stage's content implies its battle holds at once, worked out at the
// stage's load so the pools can be filled before the first frame: per
// template, the monsters (and their drop shadows) of the busiest zone and the
// bullets those monsters can have in flight, the death effects and the drops
// of a zone whose monsters all die at once; the bullet attackers (one a
// volley) and the most bullets one volley releases.
//
// Zones follow one another (a zone's bullets are deleted at its end), so each
// figure is the largest of any one zone. A monster runs one act at a time: its
// bullets are those of its busiest act. A looping act fires a volley every
// period (its last fire time plus its loop wait), and a volley lives while
// its slowest bullet crosses `reach` (the screen and its margins), so
// ceil(lifetime / period) of them fly at once; an act that does not loop
// fires one. Looping spawns and a boss's summons are counted once.
//
// The craft's side is added by the stage root (`AddCraftFire`): what the
// craft's weapon and skills keep in flight, and the hit effects their
// patterns name beside those of the monsters' patterns.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AIInfo;
class BulletAttackInfo;
class StageInfo;
namespace qlData {
class rtDataUnitMonster;
}

struct StageReserve {
    using MonsterRow = std::function<const qlData::rtDataUnitMonster*(int32_t index)>;
    using AIFile = std::function<std::shared_ptr<AIInfo>(const std::string& name)>;
    using BulletFile = std::function<std::shared_ptr<BulletAttackInfo>(const std::string& name)>;
    // The most items of each template one death of that monster drops.
    using Drops = std::function<std::map<std::string, size_t>(const qlData::rtDataUnitMonster& row)>;

    // Template name -> instances to park.
    std::map<std::string, size_t> monsters;
    std::map<std::string, size_t> bullets;
    std::map<std::string, size_t> items;
    // Effect template name -> instances.
    std::map<std::string, size_t> effects;
    size_t busiestZoneMonsters = 0;
    // The most caution icons and red lines one zone shows (one a flagged spawn).
    size_t cautions = 0, redLines = 0;
    size_t attackers = 0;
    size_t bulletsPerVolley = 0;
    // The hit effects the battle's patterns name (a bullet's spark where it hits).
    std::set<std::string> hitEffects;

    static StageReserve Plan(const StageInfo& stage, const MonsterRow& rows, const AIFile& ai,
                             const BulletFile& patterns, const Drops& drops, float reach);

    // One firer of the craft's side firing a volley every `period` seconds
    // (0: now and then, one volley in flight), one of `alternatives` at a time
    // (a weapon's levels): per template the most of them, added to what the
    // monsters fire, one attacker a volley, and the patterns' hit effects.
    // `speed` above 0 is the speed the firer gives every bullet.
    void AddCraftFire(const std::vector<const BulletAttackInfo*>& alternatives, float period, float speed, float reach);
};
