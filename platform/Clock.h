#pragma once
// The wall clock (device date and time), replaceable so tests move it
// independently of frame time.

#include "platform/DateTime.h"

namespace eng {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime NowUtc() const = 0;
    // The device's local time (kind Local).
    virtual DateTime NowLocal() const = 0;
    // Offset of local time from UTC at the given UTC instant.
    virtual TimeSpan LocalOffset(const DateTime& utc) const = 0;
};

// The operating system's clock and time zone.
class SystemClock : public WallClock {
public:
    DateTime NowUtc() const override;
    DateTime NowLocal() const override;
    TimeSpan LocalOffset(const DateTime& utc) const override;
};

// A clock that only moves when told to; local time is UTC plus a fixed offset.
class ManualClock : public WallClock {
public:
    explicit ManualClock(DateTime utc = DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
                         TimeSpan offset = TimeSpan())
        : m_utc(utc.WithKind(DateTimeKind::Utc)), m_offset(offset) {}
    DateTime NowUtc() const override { return m_utc; }
    DateTime NowLocal() const override { return (m_utc + m_offset).WithKind(DateTimeKind::Local); }
    TimeSpan LocalOffset(const DateTime&) const override { return m_offset; }

    void SetUtc(const DateTime& utc) { m_utc = utc.WithKind(DateTimeKind::Utc); }
    void SetOffset(TimeSpan offset) { m_offset = offset; }
    void Advance(TimeSpan span) { m_utc = m_utc + span; }

private:
    DateTime m_utc;
    TimeSpan m_offset;
};

}  // namespace eng
