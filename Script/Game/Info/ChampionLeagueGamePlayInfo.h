#pragma once
// The champion league run's record: besides the common counts, the damage
// dealt to the league's bosses, the normal and elite kills and the seconds
// survived, which make the league score.

#include <cstdint>

#include "Script/Game/Info/GamePlayInfo.h"

class ChampionLeagueGamePlayInfo : public GamePlayInfo {
public:
    static constexpr int64_t kNormalKillPoint = 3000;
    static constexpr int64_t kEliteKillPoint = 300000;

    // The common count, and normal and elite kills into their own counts.
    void AddMonsterKillCount(MonsterType type) override;
    // The league offers no shuffle paid by an advertisement.
    virtual bool IsUsableShuffleAds() const { return false; }

    void AddMonsterBossHit(float damage) { m_fMonsterBossHitDealt += damage; }
    void AddLifeTime(float seconds) { m_fLifeTime += seconds; }
    // The boss damage truncated to a whole number.
    int64_t GetMonsterBossHitDealt() const;
    float GetLiefTime() const { return m_fLifeTime; }
    int64_t GetMonsterNormalKillPoint() const { return m_nMonsterNormalKillCount * kNormalKillPoint; }
    int64_t GetMonsterEliteKillPoint() const { return m_nMonsterEliteKillCount * kEliteKillPoint; }
    int64_t GetMonsterKillPoint() const { return GetMonsterNormalKillPoint() + GetMonsterEliteKillPoint(); }
    // The league score: truncated boss damage plus the kill points.
    int64_t GetTotalPoint() const { return GetMonsterBossHitDealt() + GetMonsterKillPoint(); }
    int32_t GetMonsterNormalKillCount() const { return m_nMonsterNormalKillCount; }
    int32_t GetMonsterEliteKillCount() const { return m_nMonsterEliteKillCount; }

private:
    float m_fMonsterBossHitDealt = 0;
    int32_t m_nMonsterNormalKillCount = 0;
    int32_t m_nMonsterEliteKillCount = 0;
    float m_fLifeTime = 0;
};
