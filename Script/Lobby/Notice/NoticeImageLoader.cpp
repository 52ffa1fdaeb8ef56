/*
 * Fetches the title images of the listed notices, one request at a time, and attaches each to its
 * notice as an encoded texture. ImageUrl builds the address or refuses it with an empty string,
 * and the routine then polls the request frame by frame under a size limit. A failed image is
 * logged and skipped, so the notices after it still get their turn.
 */
#include "Script/Lobby/Notice/NoticeImageLoader.h"

#include <memory>

#include "Script/Data/QLDataManager.h"
#include "Script/Info/GDUserInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Sprite.h"
#include "platform/WebRequest.h"

namespace {

// Letters, digits, '_', '-' and '.' are allowed, up to 64 characters. A name therefore cannot add
// a folder, a query or an escape to the address.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

}  // namespace

std::string NoticeImageLoader::ImageUrl(const std::string& baseUrl, const std::string& imageName,
                                        const std::string& host) {
    // The closing slash makes the whole host count: without it, host "img" would also accept a
    // base on "img2".
    const std::string prefix = "https://" + host + "/";
    if (host.empty() || baseUrl.rfind(prefix, 0) != 0 || !IsPlainFileName(imageName)) return {};
    // The base's path may not leave its folder or carry a query.
    if (baseUrl.find_first_of("?#@\\") != std::string::npos || baseUrl.find("..") != std::string::npos) return {};
    // Trailing slashes go first, so that a base ending in "news//" and "a.png" join as
    // "news/a.png".
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + imageName;
}

eng::Routine NoticeImageLoader::coDownloadNoticeImages() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const auto* list = player ? player->GetNoticeInfoList() : nullptr;
    if (!list) co_return;
    const eng::Settings& settings = eng::Engine::Get().settings();
    const std::string host = settings.GetString("/notice/host", "");
    const std::string ca = settings.Has("/network/caBundle") ? settings.GetPath("/network/caBundle").string() : "";
    // A copy, because the routine pauses between frames and the model may replace its list
    // meanwhile; the shared pointers keep these notices alive.
    const std::vector<std::shared_ptr<GDNoticeInfo>> notices = *list;
    for (const auto& notice : notices) {
        // Skipping notices that have a texture lets a later run fetch just the missing ones,
        // including those that failed before.
        if (!notice || notice->m_strTitleImage.empty() || notice->m_texTitle) continue;
        const std::string url = ImageUrl(QLDataManager::m_strNoticeUrl, notice->m_strTitleImage, host);
        if (url.empty()) {
            eng::Log::Error("[Notice] image refused (only https to the notice host): " + QLDataManager::m_strNoticeUrl +
                            " / " + notice->m_strTitleImage);
            continue;
        }
        auto request = eng::WebRequest::Get(url);
        request->timeoutSeconds = kTimeoutSeconds;
        request->caFile = ca;
        request->Send();
        while (!request->isDone()) {
            // Checked while the data comes in, so an oversized image is cut off early.
            if (request->downloadedBytes() > kMaxImageBytes) request->Abort();
            co_await eng::NextFrame{};
        }
        if (request->result() != eng::WebResult::Success || request->responseCode() != 200) {
            eng::Log::Error("[Notice] image " + url + " failed: " + request->error());
            continue;
        }
        // Checked again at the end, since the last bytes can arrive after the loop's final look.
        // Exactly kMaxImageBytes still passes.
        if (request->downloadedText().size() > kMaxImageBytes || request->downloadedBytes() > kMaxImageBytes) {
            eng::Log::Error("[Notice] image " + url + " is larger than " + std::to_string(kMaxImageBytes) + " bytes");
            continue;
        }
        auto texture = std::make_shared<eng::Texture>("notice/" + notice->m_strTitleImage, 256, 96);
        texture->SetEncoded(request->downloadedText());
        notice->SetTextureTitle(std::move(texture));
    }
}
