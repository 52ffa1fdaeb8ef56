#pragma once
// The title images of the sample notices, served on the HTTPS port under
// "/notice/<name>" (the notice URL of the game information).

#include <optional>
#include <string>

namespace server {

// The image's bytes, or none for a name the server does not hold.
std::optional<std::string> NoticeImage(const std::string& name);

}  // namespace server
