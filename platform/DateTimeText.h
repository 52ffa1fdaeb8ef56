#pragma once
// ISO-8601 text of date-time values and the text form of time spans, as the
// game server and the stored records write them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"

namespace eng {

// "2026-01-31", "2026-01-31T10:20:30", "2026-01-31 10:20:30.1234567", with an
// optional zone designator ("Z", "+09:00", "-0130", "+09"). A designator turns
// the value into UTC (kind Utc); without one the kind is Unspecified. Up to
// seven fraction digits count, further ones are dropped. Surrounding white
// space is ignored. nullopt for anything else, or a date out of range.
std::optional<DateTime> ParseDateTime(std::string_view text);

// "yyyy-MM-ddTHH:mm:ss", then the fraction without trailing zeros (none when
// zero), then "Z" for a UTC value. A local value carries the offset of the
// running engine's wall clock ("+09:00"); an unspecified one has no designator.
std::string ToIsoString(const DateTime& value);

// "[-][d.]hh:mm[:ss[.fffffff]]" or a whole number of days, surrounding white
// space ignored. nullopt for anything else.
std::optional<TimeSpan> ParseTimeSpan(std::string_view text);

// "[-][d.]hh:mm:ss[.fffffff]": the days only when not zero, the fraction only
// when not zero (seven digits).
std::string ToTimeSpanString(const TimeSpan& value);

}  // namespace eng
