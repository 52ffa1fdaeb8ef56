#pragma once
// A nesting bound for JSON that comes from outside (replies, downloaded
// bundles and lists, record files). The parser itself keeps its own stack,
// but copying, comparing and writing a value recurse once per level, so a
// hostile text nested a few hundred thousand levels deep would overflow the
// stack long after it parsed. Such text is refused before it is parsed.

#include <cstddef>
#include <string_view>

namespace eng {

// The deepest nesting allowed: the root object or array is level 1.
inline constexpr int kMaxJsonDepth = 64;

// Whether the objects and arrays of the text nest deeper than maxDepth. One
// linear pass that skips string contents; text that is not JSON is judged
// only by its brackets (the parser refuses it on its own).
bool JsonNestedDeeperThan(std::string_view text, int maxDepth = kMaxJsonDepth);

// The most members one object may hold. The tree builder takes an object's
// members in linear time, but a reader still finds a member by scanning the
// object, so no object grows past a bound well above any real reply.
inline constexpr size_t kMaxJsonObjectMembers = 100000;

// Whether some object of the text holds more than maxMembers members. The same
// linear pass as the depth check, counting the commas at each object's own level.
bool JsonObjectWiderThan(std::string_view text, size_t maxMembers = kMaxJsonObjectMembers);

// The position just past the JSON string whose opening quote is at `quote`
// (an escape hides the character after it); the text's end when it is not closed.
size_t SkipJsonString(std::string_view text, size_t quote);

}  // namespace eng
