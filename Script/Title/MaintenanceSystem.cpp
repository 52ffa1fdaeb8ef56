/*
 * Fetches the maintenance document, decodes it into nested records and decides whether the
 * start-up may go on. Loading repeats while the host cannot be reached, and stops for good on a
 * bad reply. The check then looks at the service state, the maintenance window and last the app
 * version. A refusal is a routine that never ends: it shows a box and waits, so the caller's next
 * step is never reached. Load before checking, since the check reads the stored document.
 */
#include "Script/Title/MaintenanceSystem.h"

#include <cstdio>
#include <limits>

#include "Script/Common/GameBoxes.h"
#include "Script/Common/GlobalFunction.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "Script/Title/StartupRetry.h"
#include "Script/Title/TitleManager.h"
#include "framework/core/TextFormat.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WebRequest.h"

namespace {

constexpr const char* kNoticeTitleKey = "$strKey_UI_NOTICE";
constexpr const char* kStorePrefix = "market://search?q=pname:";

// Parks the calling routine for good. Returning instead would let the start-up run on behind a box
// that is meant to stop it.
eng::Routine coWaitForever() {
    for (;;) co_await eng::NextFrame{};
}

}  // namespace

// ---- records ----

void MaintenanceMessage::JsonDecode() {
    std::string en;
    GetJsonValue("en", en);
    // emplace keeps an entry that is already there, so a second decode into the same record would
    // not change the text. The loader avoids this by starting from a new MaintenanceConfig.
    m_dicMessage.emplace("en", en);
}

std::string MaintenanceMessage::GetMaintenanceMessage() const {
    auto it = m_dicMessage.find("en");
    return it == m_dicMessage.end() ? std::string() : it->second;
}

void Maintenance::JsonDecode() {
    eng::DateTime date;
    // A date that cannot be read leaves its optional as it was, so an unset start or end stays
    // distinct from a real time.
    if (GetJsonDate("start_at", date)) m_dateStart = date;
    if (GetJsonDate("end_at", date)) m_dateEnd = date;
    m_Message.Decode(GetJsonObjectValue(m_JsonObject, "message"));
    int32_t state = 0;
    GetJsonValue("service_state", state);
    // Only 1 and 2 are taken over; an absent key or an unknown number such as 7 counts as active,
    // so the enum never holds an undeclared value.
    m_eServiceState = state == 1 || state == 2 ? static_cast<ServiceStateType>(state) : ServiceStateType::SST_Active;
}

bool Maintenance::IsMaintenanceNotice(const eng::DateTime& now) const {
    // With a start at 10:00 this holds from 08:00 up to, but not including, 09:30, where
    // IsMaintenanceNoticeExit takes over until 10:00. The windows touch without overlapping.
    return m_dateStart && *m_dateStart - eng::TimeSpan::FromHours(2) <= now &&
           now < *m_dateStart - eng::TimeSpan::FromMinutes(30);
}

bool Maintenance::IsMaintenanceNoticeExit(const eng::DateTime& now) const {
    return m_dateStart && *m_dateStart - eng::TimeSpan::FromMinutes(30) <= now && now < *m_dateStart;
}

bool Maintenance::IsMaintenanceDoing(const eng::DateTime& now) const {
    return (!m_dateStart || *m_dateStart <= now) && m_dateEnd && now < *m_dateEnd;
}

void TargetVersion::JsonDecode() {
    std::string text;
    // A key the document lacks leaves its bound at 0. Without patch_target the upper bound is 0,
    // so any app version above 0 falls outside the range.
    if (GetJsonValue("min_target", text)) m_MinVersion = MaintenanceSystem::ParsingVersion(text);
    text.clear();
    if (GetJsonValue("patch_target", text)) m_PatchVersion = MaintenanceSystem::ParsingVersion(text);
}

void MaintenanceConfig::JsonDecode() {
    m_Maintenance.Decode(GetJsonObjectValue(m_JsonObject, "maintenance"));
    m_TargetVersion.Decode(GetJsonObjectValue(m_JsonObject, "target_version"));
    m_bLoaded = true;
}

eng::Routine MaintenanceConfig::coLoadMaintenanceInfo(std::string address, std::string caFile) {
    m_bLoaded = false;
    std::shared_ptr<eng::WebRequest> request;
    while (true) {
        // Each try needs a new request object; the wait below captures it by value, which keeps it
        // alive until it is done.
        request = eng::WebRequest::Get(address);
        request->caFile = caFile;
        request->Send();
        co_await eng::WaitUntil([request] { return request->isDone(); });
        // A host that cannot be reached is asked again when the player taps Retry.
        if (request->result() != eng::WebResult::ConnectionError) break;
        co_await StartupRetry::coAskRetry({address, request->error()});
    }

    // The tests run from transport to content, so status and size are looked at only for a request
    // that succeeded. The first that fails sets the text, and an empty text means the body may be
    // parsed.
    std::string error;
    if (request->result() == eng::WebResult::ProtocolError) {
        error = request->error();
    } else if (request->result() != eng::WebResult::Success) {
        error = eng::WebResultName(request->result());
    } else if (request->responseCode() < 200 || request->responseCode() >= 300) {
        // Redirects are not followed: a document that moved (to plain HTTP or anywhere) is refused.
        error = "HTTP/1.1 " + std::to_string(request->responseCode());
    } else if (request->downloadedText().size() > kMaxDocumentBytes) {
        error = "maintenance document larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
    }
    if (!error.empty()) {
        eng::Log::Error("[MaintenanceSystem] " + error);
        if (const auto& popup = WebNetworkServices::Popup()) popup->OnNetworkErrorMessage(error);
        co_await coWaitForever();
    }

    // A fresh document each time: a key it lacks takes its default, not the last document's value.
    *this = MaintenanceConfig();
    // A null object is tested before decoding. On failure the record goes back to its defaults, so
    // no half-read document stays behind, and m_bLoaded stays false.
    JsonPtr object = ParseJson(request->downloadedText());
    if (!object || !StartJsonDecode(object)) {
        eng::Log::Error("[MaintenanceSystem] the maintenance document is not a JSON object");
        *this = MaintenanceConfig();
        if (const auto& popup = WebNetworkServices::Popup()) {
            popup->OnNetworkErrorMessage(
                static_cast<int>(iWebErrorCodeType::ECT_WEB_SERVER_ERROR), "maintenance document",
                [] { TitleManager::RestartTitle(); }, nullptr);
        }
        co_await coWaitForever();
    }
}

// ---- the gate ----

MaintenanceSystem::MaintenanceSystem() {
    m_strMaintenanceUrl = eng::Engine::Get().settings().GetString("/maintenance/url", "");
}

eng::Routine MaintenanceSystem::coLoadMaintenanceInfo() {
    const eng::Settings& settings = eng::Engine::Get().settings();
    std::string ca = settings.Has("/network/caBundle") ? settings.GetPath("/network/caBundle").string() : "";
    // The member routine runs on the caller's component; the document it fills lives here.
    co_await m_MaintenanceConfig.coLoadMaintenanceInfo(m_strMaintenanceUrl, ca);
}

eng::Routine MaintenanceSystem::coNoticeBox(std::string text) {
    // Shared with the box's callback, so the flag outlives this routine if the routine is dropped
    // while the box is still open.
    auto closed = std::make_shared<bool>(false);
    GameBoxes::OpenMessageBox(TamrelDataManager::ToLocalize(kNoticeTitleKey), text, [closed] { *closed = true; });
    while (!*closed) co_await eng::NextFrame{};
}

// Callers rely on this never returning: the lines after a co_await of it run only when its
// condition did not hold.
eng::Routine MaintenanceSystem::coFinalBox(std::string text, std::function<void()> action) {
    GameBoxes::OpenMessageBox(TamrelDataManager::ToLocalize(kNoticeTitleKey), text, std::move(action));
    co_await coWaitForever();
}

// The service state outranks the dates: a shut-down or unopened game is refused whatever the
// window says. Ending normally means no maintenance applies, only the early notice was due, or the
// player is a tester.
eng::Routine MaintenanceSystem::coMaintenanceProcess(bool bGotoTitle) {
    const Maintenance& m = m_MaintenanceConfig.m_Maintenance;
    auto quit = [] { GlobalFunction::ApplicationQuit(); };
    if (m.m_eServiceState == ServiceStateType::SST_ShutDown)
        co_await coFinalBox(TamrelDataManager::ToLocalize("$strKey_Message_Shut_Down_Message"), quit);
    if (m.m_eServiceState == ServiceStateType::SST_GrandOpenReady)
        co_await coFinalBox(TamrelDataManager::ToLocalize("$strKey_Message_Grand_Open_Message"), quit);

    // Read once, so the three window tests below judge the same moment and a boundary cannot slip
    // between them. Comparisons use UTC, while the texts show the device's local time.
    const eng::DateTime now = ServerUtcNow();
    std::string start = m.m_dateStart ? GetMaintenanceTimeString(m.m_dateStart->ToLocalTime()) : "";
    std::string end = m.m_dateEnd ? GetMaintenanceTimeString(m.m_dateEnd->ToLocalTime()) : "";
    auto window = [&](const char* key) { return textformat::Format(TamrelDataManager::ToLocalize(key), start, end); };
    if (m.IsMaintenanceNotice(now)) {
        co_await coNoticeBox(window("$strKey_Maintenance_Notice"));
        co_return;
    }
    if (m.IsMaintenanceNoticeExit(now)) co_await coFinalBox(window("$strKey_Maintenance_Exit"), quit);
    if (m.IsMaintenanceDoing(now)) {
        // Both flags are shared with the reply, which may arrive after this routine is gone. The
        // result is stored before the answer is marked, so the loop below never sees an answer
        // without its result.
        auto answered = std::make_shared<bool>(false);
        auto tester = std::make_shared<bool>(false);
        if (WebNetworkGame* client = WebNetworkGame::Instance()) {
            client->sendTestUserCheck([answered, tester](bool isTester) {
                *tester = isTester;
                *answered = true;
            });
        }
        // A failed check shows the client's error box; its OK starts the title again during start-up.
        while (!*answered) co_await eng::NextFrame{};
        if (*tester) co_return;
        std::string text = m.m_Message.GetMaintenanceMessage() + "\n\n" + start + " ~ " + end;
        // Both boxes show the same text; bGotoTitle only picks what OK does, a restart of the
        // title or a quit. The first never returns, so the second is not opened after it.
        if (bGotoTitle) co_await coFinalBox(text, [] { TitleManager::RestartTitle(); });
        co_await coFinalBox(text, quit);
    }
}

eng::Routine MaintenanceSystem::coCheckMaintenance(bool bGotoTitle) {
    const int32_t version = ParsingVersion(eng::Engine::Get().device().appVersion);
    co_await coMaintenanceProcess(bGotoTitle);
    // Despite its name, IsValidateVersion is true for a version outside the range. With min 1.2.0
    // (1002000) and patch 1.4.5 (1004005), app 1.5.0 gives 1005000 and is sent to the store.
    if (!m_MaintenanceConfig.IsValidateVersion(version)) co_return;
    std::string url = GetStoreUrl();
    co_await coFinalBox(TamrelDataManager::ToLocalize("$strKey_Update_New"), [url] {
        eng::Engine::Get().OpenURL(url);
        GlobalFunction::ApplicationQuit();
    });
}

std::string MaintenanceSystem::GetStoreUrl() { return kStorePrefix + eng::Engine::Get().device().appIdentifier; }

std::string MaintenanceSystem::GetMaintenanceTimeString(const eng::DateTime& date) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d", date.Year(), date.Month(), date.Day(), date.Hour(),
                  date.Minute());
    return buf;
}

// "1.12.3" gives 1012003, "2.1" gives 2001000 and "1.x.3" gives 1000003. Numbers compare in
// version order only while the second and third parts stay below 1000: "1.1000.0" equals "2.0.0".
int32_t MaintenanceSystem::ParsingVersion(const std::string& text) {
    int64_t parts[3] = {0, 0, 0};
    size_t begin = 0;
    for (int i = 0; i < 3 && begin <= text.size(); ++i) {
        size_t dot = text.find('.', begin);
        // A text ending in a dot leaves begin equal to the size, where substr gives an empty part
        // that counts 0.
        std::string part = text.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin);
        bool digits = !part.empty() && part.size() <= 9 && part.find_first_not_of("0123456789") == std::string::npos;
        parts[i] = digits ? std::stoll(part) : 0;
        if (dot == std::string::npos) break;
        begin = dot + 1;
    }
    // Parts are at most nine digits; the sum is kept inside 32 bits so a hostile text cannot overflow.
    int64_t number = parts[0] * 1000000 + parts[1] * 1000 + parts[2];
    // "3000.0.0" would be 3000000000 and is held at 2147483647.
    return static_cast<int32_t>(std::min<int64_t>(number, std::numeric_limits<int32_t>::max()));
}
