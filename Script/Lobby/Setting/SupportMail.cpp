#include "Script/Lobby/Setting/SupportMail.h"

#include "Script/Info/PlayerGameInfo.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UrlOpener.h"

std::string MailEscape(std::string_view text) {
    // The escape of the unreserved set never makes a "+", but a mail program
    // would read one as a space: any that a caller's text carries is escaped too.
    std::string escaped = eng::PercentEscape(text);
    std::string out;
    out.reserve(escaped.size());
    for (char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string SupportMailBody() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const std::string name = player ? player->GetMyNickname() : std::string();
    const std::string puid = player ? player->GetMyPUID() : std::string();
    eng::Engine* engine = eng::Engine::Current();
    const std::string model = engine ? engine->device().model : std::string();
    return "Name : " + name + "\n" + "PUID : " + puid + "\n" + "Device Model : " + model + "\n";
}

std::string SupportMailUrl(const std::string& email, const std::string& title, const std::string& body) {
    if (!eng::LooksLikeMailAddress(email)) return {};
    // Each side of the "@" escaped on its own, so the address stays one address.
    const size_t at = email.find('@');
    const std::string address = MailEscape(email.substr(0, at)) + "@" + MailEscape(email.substr(at + 1));
    return "mailto:" + address + "?subject=" + MailEscape(title) + "&body=" + MailEscape(body);
}

bool ContactUs(const std::string& email, const std::string& title, const std::string& body) {
    const std::string url = SupportMailUrl(email, title, body);
    if (url.empty()) {
        eng::Log::Error("[ContactUs] the support address is not a mail address: " + email);
        return false;
    }
    eng::Engine* engine = eng::Engine::Current();
    return engine && engine->OpenURL(url);
}
