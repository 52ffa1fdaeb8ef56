#pragma once
// The notices' title images. A notice names its image by file name; the
// address is the notice host's base URL (from the game information) plus "/"
// plus that name. An image is fetched only over HTTPS from the notice host
// the settings name ("/notice/host", host and port), only under a plain file
// name, at most kMaxImageBytes, within kTimeoutSeconds; anything else is a
// failure (logged) that leaves the notice without its image. The bytes are
// kept as they came: only the window renderer decodes them.

#include <cstddef>
#include <string>

#include "platform/Routine.h"

class NoticeImageLoader {
public:
    static constexpr size_t kMaxImageBytes = size_t{1} << 20;
    static constexpr int kTimeoutSeconds = 10;

    // The address to fetch, or "" when the base and name do not make one the rule allows.
    static std::string ImageUrl(const std::string& baseUrl, const std::string& imageName, const std::string& host);
    // Fetches every listed notice's image that it has not yet, one after another.
    static eng::Routine coDownloadNoticeImages();
};
