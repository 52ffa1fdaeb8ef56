/*
 * Supplies the readers for dates and integer lists that records use while decoding, the server's
 * bit test, and the current time with its fallbacks.
 */
#include "Script/Info/GDRecord.h"

#include "framework/core/TamrelFunction.h"
#include "framework/core/TimeManager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"

bool GDRecord::GetJsonDate(const std::string& name, eng::DateTime& value) const {
    JsonPtr token = GetJsonTokenValue(name);
    if (!token || token->is_null()) return false;
    // Read into a copy, so a failed read leaves the caller's date as it was.
    eng::DateTime read = value;
    if (!GetJsonValue(name, read)) return false;
    value = read.Kind() == eng::DateTimeKind::Unspecified ? read.WithKind(eng::DateTimeKind::Utc) : read;
    return true;
}

bool GDRecord::GetJsonIntList(const std::string& name, std::vector<int32_t>& list) const {
    JsonPtr array = GetJsonArrayValue(name);
    if (!array) return false;
    list.clear();
    for (const auto& element : *array) {
        // A string gives its text without quotes and other kinds their JSON text, so "12" and 12
        // both become 12.
        list.push_back(
            TamrelFunction::ToInt(element.is_string() ? element.get_ref<const std::string&>() : element.dump()));
    }
    return true;
}

bool IsServerBitSet(int32_t set, int32_t n) {
    // Number 33 tests bit 1, and -1 becomes 255 and then 31, which tests false.
    const int32_t bit = (n & 0xFF) & 31;
    if (bit == 31) return false;
    return ((static_cast<uint32_t>(set) >> bit) & 1u) != 0;
}

eng::DateTime ServerUtcNow() {
    if (TimeManager::IsInited()) {
        if (auto* clock = TimeManager::Instance()) return clock->GetCurUtcTime();
    }
    if (auto* engine = eng::Engine::Current()) return engine->clock().NowUtc();
    // With neither clock nor engine, the earliest time is returned, still marked as UTC.
    return eng::DateTime::MinValue().WithKind(eng::DateTimeKind::Utc);
}
