#include "TitleTestSupport.h"

#include <fstream>
#include <mutex>
#include <random>

#include "Script/Common/GamePopupManager.h"
#include "Script/GameApp.h"
#include "Script/GameServices.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Title/TitleLoading.h"
#include "Script/Title/TitleManager.h"
#include "platform/Settings.h"
#include "tests/support/ProtocolTestServer.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {

void RecordingWebBackend::Start(const std::shared_ptr<eng::WebRequest>& request) {
    std::string url = request->url();
    size_t host = url.find("://");
    size_t slash = host == std::string::npos ? std::string::npos : url.find('/', host + 3);
    paths.push_back(slash == std::string::npos ? url : url.substr(slash + 1));
    std::string field;
    for (const auto& [name, value] : request->fields())
        if (name == "data") field = value;
    // Pushed even when there is no such field, so that data[i] belongs to paths[i].
    data.push_back(std::move(field));
    // The hook runs after the recording and before the send. A hook that stops the server
    // therefore makes this very request fail, and Count already includes it.
    if (beforeStart) beforeStart(paths.back());
    m_inner->Start(request);
}

// Trades the refresh token for an identity token. On any failure it just ends: *ok keeps the
// caller's false and the previous token stays.
eng::Routine ServerIdentity::coFetchToken(std::shared_ptr<bool> ok) {
    auto request = eng::WebRequest::PostForm(m_address + "token", {{"userId", m_userId}, {"refreshToken", m_refresh}});
    request->Send();
    co_await eng::WaitUntil([request] { return request->isDone(); });
    if (request->result() != eng::WebResult::Success) co_return;
    // With exceptions turned off, text that is not JSON gives a discarded value, which is_object()
    // then refuses.
    Json reply = Json::parse(request->downloadedText(), nullptr, false);
    if (!reply.is_object() || !reply.contains("idToken")) co_return;
    m_idToken = reply["idToken"];
    *ok = true;
}

// Succeeds only after a guest sign-in has left a user id here. With no user, or when the token is
// refused, it ends without a callback, so the caller must take the routine's end without success
// as "no session".
eng::Routine ServerIdentity::coCheckForExistingSession(SuccessEvent success) {
    if (m_userId.empty()) co_return;
    auto ok = std::make_shared<bool>(false);
    co_await coFetchToken(ok);
    if (*ok && success) success(1 << 0);
}

eng::Routine ServerIdentity::coGuestLogin(SuccessEvent success, FailEvent fail) {
    // Counts attempts, including the one that failGuest makes fail.
    ++guestSignIns;
    if (failGuest) {
        // One failure per setting: the next attempt goes to the server.
        failGuest = false;
        if (fail) fail();
        co_return;
    }
    auto request = eng::WebRequest::PostForm(m_address + "signInAnonymously", {});
    request->Send();
    co_await eng::WaitUntil([request] { return request->isDone(); });
    Json reply = Json::parse(request->downloadedText(), nullptr, false);
    if (request->result() != eng::WebResult::Success || !reply.is_object()) {
        if (fail) fail();
        co_return;
    }
    // Kept for the life of this object, so a second start-up can restore the session without
    // another guest sign-in.
    m_userId = reply["userId"];
    m_refresh = reply["refreshToken"];
    auto ok = std::make_shared<bool>(false);
    co_await coFetchToken(ok);
    if (*ok) {
        if (success) success(1 << 0);
    } else if (fail) {
        fail();
    }
}

void RecordingBoxes::OpenMessageBox(const std::string& title, const std::string& text, std::function<void()> ok) {
    // Recorded before the OK runs, since the callback may itself open the next box and events must
    // stay in order.
    events.push_back("box: " + title + " | " + text);
    if (pressOk && ok) ok();
}

void RecordingBoxes::OnNetworkErrorMessage(int code, const std::string&, std::function<void()> ok,
                                           std::function<void()>) {
    events.push_back("error " + std::to_string(code));
    if (pressOk && ok) ok();
}

// When the tap is not made at once it is kept in retry, and the test calls it at the moment it
// chooses, such as after starting the server again.
void RecordingBoxes::OnServerUnreachable(const std::string& address, std::function<void()> retryTap) {
    events.push_back("unreachable: " + address);
    if (pressOk && retryTap)
        retryTap();
    else
        retry = std::move(retryTap);
}

bool RecordingBoxes::Has(const std::string& prefix) const {
    // Matches the start of an event: "error " finds any code, while "error -2" would also find
    // "error -20".
    for (const auto& e : events)
        if (e.rfind(prefix, 0) == 0) return true;
    return false;
}

TitleFixture::TitleFixture(std::function<void(Json&)> tweak) {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("tamrel_title_" + std::to_string(rd()));
    std::filesystem::create_directories(folder / "persistent");
    // Each fixture works on its own copy, so WriteMaintenance leaves the shared document alone.
    std::filesystem::copy_file(std::filesystem::path(TAMREL_SERVER_CONFIG).parent_path() / "maintenance.json",
                               folder / "maintenance.json");
    std::filesystem::path maintenance = folder / "maintenance.json";
    // Must run before the settings are filled in, because they need its port and certificate
    // folder.
    server = std::make_unique<TestServer>(
        [&](Json& config) {
            config["maintenanceFile"] = maintenance.string();
            // Comes last, so a test can override the maintenance path too.
            if (tweak) tweak(config);
        },
        true, TestClockStart::RealTime);

    eng::test::TestEngineOptions options;
    options.settings = *eng::Settings::LoadFile(TAMREL_SETTINGS_FILE);
    std::string base = "http://127.0.0.1:" + std::to_string(server->port()) + "/";
    options.settings.Set("/network/gameServerAddress", base);
    options.settings.Set("/network/analyticsAddress", base);
    options.settings.Set("/identity/address", base + "identity/");
    options.settings.Set("/store/address", base + "store/");
    options.settings.Set("/maintenance/url",
                         "https://127.0.0.1:" + std::to_string(server->server().httpsPort()) + "/maintenance.json");
    // The maintenance document is fetched over https, and without this certificate in the bundle
    // that fetch fails.
    options.settings.Set("/network/caBundle", (server->dataFolder() / "cert.pem").string());
    options.settings.Set("/folders/content", TAMREL_CONTENT_DIR);
    options.settings.Set("/folders/persistentData", (folder / "persistent").string());
    // Real time for the server's tokens; the engine's clock only drives the client.
    options.utcStart = eng::DateTime::FromUnixSeconds(static_cast<double>(std::time(nullptr)));
    t = std::make_unique<eng::test::TestEngine>(std::move(options));
    auto recording = std::make_unique<RecordingWebBackend>(eng::MakeCurlWebBackend(eng::WebTimeouts{}));
    // Taken before the move. The pointer is usable only while the engine keeps the backend.
    web = recording.get();
    (*t)->SetWebBackend(std::move(recording));
    (*t)->device().uniqueIdentifier = "title-device-1";
    identity = std::make_shared<ServerIdentity>(base + "identity/");
    LoginIdentity::Set(identity);
    GameBoxes::Set(boxes);
    game::InstallPlayerModelServices();
    WebNetworkServices::SetPopup(boxes);
    game::RegisterGameScenes(t->engine());
}

TitleFixture::~TitleFixture() {
    LoginIdentity::Set(nullptr);
    GameBoxes::Set(nullptr);
    WebNetworkServices::Clear();
    t.reset();
    server.reset();
    std::error_code ec;
    // The error_code form does not throw, so a folder that can't be removed does not end the run
    // from a destructor.
    std::filesystem::remove_all(folder, ec);
}

void TitleFixture::StartTitle() {
    // Every account, also one the client makes now, counts these tutorials done and contents unlocked (the
    // triggers belong to this test connection only).
    if ((doneTutorials || unlockedContents) && server->IsRunning()) {
        server::ServerDatabase& db = server->server().database();
        // Held for all the statements of this block and released before the scene loads.
        std::lock_guard<std::mutex> lock(db.Lock());
        const std::string tutorials = std::to_string(doneTutorials), contents = std::to_string(unlockedContents);
        const std::string set =
            "tutorial = tutorial | " + tutorials + ", unlock_contents = unlock_contents | " + contents;
        // True while a wanted bit is missing. With tutorials 6, a row holding 2 gives 2 & 6 = 2,
        // so the trigger writes 2 | 6 = 6. Now 6 & 6 = 6, and the trigger's own update does not
        // set it off again.
        const std::string missing = "(NEW.tutorial & " + tutorials + ") != " + tutorials +
                                    " OR (NEW.unlock_contents & " + contents + ") != " + contents;
        // Covers the accounts that exist already; the triggers cover later writes. They are
        // created once per connection and keep the masks of that moment, so set both masks before
        // the first call.
        db.Query("UPDATE accounts SET " + set);
        for (const char* when : {"INSERT", "UPDATE"})
            db.Query(std::string("CREATE TEMP TRIGGER IF NOT EXISTS test_marks_") + when + " AFTER " + when +
                     " ON accounts WHEN " + missing + " BEGIN UPDATE accounts SET " + set + " WHERE id = NEW.id; END");
    }
    (*t)->LoadSceneNow("Title");
}

bool TitleFixture::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    return tamrel_test::RunDeviceFrames(
        *t,
        [&] {
            // The client's model too, for an account the client made during this run.
            if (PlayerGameInfo* p = PlayerGameInfo::Instance(); p && p->GetGameData()) {
                // Done ahead of the predicate, so it sees the marks. The OR only adds bits and
                // keeps what the server sent.
                p->GetGameData()->m_infoMy.m_nTutorial |= static_cast<int32_t>(doneTutorials);
                p->GetGameData()->m_infoMy.m_nUnlockContents |= static_cast<int32_t>(unlockedContents);
            }
            return pred();
        },
        maxFrames);
}

void TitleFixture::WriteMaintenance(const Json& document) {
    // The temporary stream closes at the end of the statement, so the whole document has been
    // written out on return.
    std::ofstream(folder / "maintenance.json") << document.dump(2);
}

// Leaves out the identity, maintenance, "ae/" and "store/" requests. Order and repeats are kept,
// so a step sent twice shows twice.
std::vector<std::string> TitleFixture::GamePaths() const {
    std::vector<std::string> out;
    for (const auto& p : web->paths)
        if (p.rfind("identity/", 0) != 0 && p != "maintenance.json" && p.rfind("ae/", 0) != 0 &&
            p.rfind("store/", 0) != 0)
            out.push_back(p);
    return out;
}

int TitleFixture::Count(const std::string& path) const {
    int n = 0;
    // Compares the whole recorded path, so a query string would make it a different one.
    for (const auto& p : web->paths) n += p == path ? 1 : 0;
    return n;
}

bool TitleFixture::FinishArrival(int maxFrames) {
    return RunUntil(
        [&] {
            auto* manager = t->engine().FindObjectOfType<UILobbyManager>();
            // Until the lobby's manager exists there is nothing to close or ask.
            if (!manager) return false;
            if (GamePopupManager* popups = GamePopupManager::Instance())
                for (int id : {PopupId(GAME_UI_ID::UI_UNLOCK_CONTENTS), PopupId(GAME_UI_ID::UI_ACCOUNT_LEVEL_UP),
                               PopupId(GAME_UI_ID::UI_STARTER_PACK), PopupId(GAME_UI_ID::UI_PREMIUM_PACK)})
                    if (UIPopup* p = popups->GetPopup(id); p && popups->IsOpenedPopup(id)) p->Close();
            if (!manager->IsFirstProcessDone()) return false;
            // Then the home window's own start-of-lobby popups, each closed as it comes.
            const UILobby* home = manager->m_UILobby.Get();
            // A missing home window or block counts as finished, the same as an inactive block.
            if (!home || !home->m_objLobbyBlock || !home->m_objLobbyBlock->activeSelf()) return true;
            if (GamePopupManager* popups = GamePopupManager::Instance())
                for (GAME_UI_ID id : {GAME_UI_ID::UI_RATE_US, GAME_UI_ID::UI_DAILY_BONUS, GAME_UI_ID::UI_WELCOME_BONUS,
                                      GAME_UI_ID::UI_NOTICE})
                    if (UIPopup* p = popups->GetPopup(PopupId(id)); p && popups->IsOpenedPopup(PopupId(id))) p->Close();
            return false;
        },
        maxFrames);
}

}  // namespace server_test
