#pragma once
// The nickname rule: 2 to 12 characters, each a Unicode letter or digit
// (general categories L and N), in valid UTF-8. The profile's edit panel
// accepts the same names, so the server keeps no name the client would refuse.

#include <string_view>

namespace server {

bool IsNickname(std::string_view text);

}  // namespace server
