#pragma once
// Base of the server records: each reads itself from a reply's "data" object
// (or from the member its root names) and writes nothing, since the client
// never sends them back. Missing members leave fields as they were; a member
// of the wrong kind ends that record's decode with the two warnings of the
// JSON record base, and the merge goes on with the next record.
//
// The records have no scene ties, so the local game server can read replies
// with them too. Only the convenience forms that compare with "now" ask the
// game's server clock; each has a form taking the time.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/SerializerJson.h"
#include "platform/DateTime.h"

class GDRecord : public SerializerJson {
public:
    JsonPtr JsonEncode() override { return m_JsonObject; }

    // Decodes the given object (or its root member); a null object changes nothing.
    bool Decode(const JsonPtr& object) { return object ? StartJsonDecode(object) : false; }

protected:
    // A date-time member as UTC (text without a zone counts as UTC, as the
    // server sends it); a missing, null or blank member leaves the value.
    bool GetJsonDate(const std::string& name, eng::DateTime& value) const;
    // The elements of an array member as integers: each element's text read
    // as a decimal integer, 0 when it is not one. False, leaving the list, when
    // the member is missing or not an array.
    bool GetJsonIntList(const std::string& name, std::vector<int32_t>& list) const;
};

// A bit of one of the server's bit sets: bit (n AND 0xFF) modulo 32 tested
// as a signed value, so bit 31 always tests false.
bool IsServerBitSet(int32_t set, int32_t n);

// The game's server-based UTC clock; the device's UTC clock before the clock exists.
eng::DateTime ServerUtcNow();
