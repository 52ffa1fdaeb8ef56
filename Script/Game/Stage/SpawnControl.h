#pragma once
// One pending spawn of the current zone (or of a boss's summon): when the
// zone clock reaches the spawn's time, every unit of it is created in that
// frame, row by row, each position of a row centred on the path.

#include <cstdint>
#include <functional>

class SpawnInfo;

class SpawnControl {
public:
    // The spawn, the offset across the path and the row number.
    using CreateMonsterEvent = std::function<void(const SpawnInfo&, float, int32_t)>;

    virtual ~SpawnControl() = default;
    void SetEvent(CreateMonsterEvent evt) { EventCreateMonster = std::move(evt); }
    virtual void SetInfo(const SpawnInfo* spawn) { m_SpawnInfo = spawn; }
    // False before the spawn's time; then every row and position, and true (done; it may be released).
    bool OnUpdate(float zoneClock);
    const SpawnInfo* GetSpawnInfo() const { return m_SpawnInfo; }

    CreateMonsterEvent EventCreateMonster;

private:
    const SpawnInfo* m_SpawnInfo = nullptr;
};
