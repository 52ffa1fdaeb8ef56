#include "Script/Game/Info/ChampionLeagueGamePlayInfo.h"

#include <cmath>

void ChampionLeagueGamePlayInfo::AddMonsterKillCount(MonsterType type) {
    GamePlayInfo::AddMonsterKillCount(type);
    if (type == MonsterType::MT_Normal) ++m_nMonsterNormalKillCount;
    if (type == MonsterType::MT_Elite) ++m_nMonsterEliteKillCount;
}

int64_t ChampionLeagueGamePlayInfo::GetMonsterBossHitDealt() const {
    // A damage sum beyond what 64 bits hold (or not a number) must not reach an undefined conversion.
    constexpr float kLimit = 9.2233715e18f;  // below 2^63, exactly representable
    const float damage = m_fMonsterBossHitDealt;
    if (std::isnan(damage)) return 0;
    if (damage >= kLimit) return static_cast<int64_t>(kLimit);
    if (damage <= -kLimit) return -static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(damage);
}
