#pragma once
// A stored reference to a pooled unit (a target, a marker, a periodic-hit
// entry). It keeps the unit's use count from when it was taken: once the unit
// has gone back to its pool the reference reads as gone, so a reused unit
// never passes for the old one. A unit whose scene object was destroyed reads
// as gone too.

#include <cstdint>

#include "Script/Game/Unit/Unit.h"

class UnitRef {
public:
    UnitRef() = default;
    UnitRef(Unit* unit) : m_unit(unit), m_nUseCount(unit ? unit->GetUseCount() : 0) {}  // NOLINT

    Unit* Get() const {
        Unit* unit = m_unit.Get();
        return unit && unit->GetUseCount() == m_nUseCount ? unit : nullptr;
    }
    Unit* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { m_unit.Reset(); }

private:
    eng::Ref<Unit> m_unit;
    uint32_t m_nUseCount = 0;
};
