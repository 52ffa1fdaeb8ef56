#pragma once
// The nickname rule: 2 to 12 characters, each a Unicode letter or digit
// (general categories L and N) counted in code points, in valid UTF-8. The
// profile's edit panel and the game server apply this one rule, so neither
// keeps a name the other would refuse; no markup character can pass it.

#include <string_view>

bool IsValidNickname(std::string_view text);
