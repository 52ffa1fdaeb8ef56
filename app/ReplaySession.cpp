/*
 * Records a run, or replays one and checks that it went the same way. Prepare settles seed, start
 * moment and content digest and refuses a run that could not be compared; Attach then puts a
 * manual clock and a scheduled web backend into the engine. During the run FeedInput moves the
 * clock and feeds recorded events, AfterInput compares finger downs and error boxes, and requests,
 * replies and errors are added to m_hashLines in the order they happen. Finish joins those lines
 * with the journal's notes and the server's account digest into one hash. The first difference
 * goes through Fault, which quits the engine and makes Finish return 1.
 */
#include "app/ReplaySession.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <span>
#include <sstream>

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/Engine/rtDataMethod.h"
#include "framework/core/Security.h"
#include "platform/Log.h"
#include "platform/ReplayJournal.h"

namespace app {

namespace {

using Json = nlohmann::json;
// Upper bound for one clock or digest request to the server, apart from the wait for game replies.
constexpr auto kControlWait = std::chrono::seconds(10);

// Ignores case. "token" matches anywhere in the name, as in "accessToken", while the others must
// match whole: "UserId" is secret, "userIds" is not.
bool IsSecretName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.find("token") != std::string::npos) return true;
    for (const char* secret : {"loginid", "userid", "puid", "receipt", "receiptid", "signature", "password"})
        if (name == secret) return true;
    return false;
}

// Replaces a secret member's whole value, even an object or array, but keeps its key, so the hash
// still shows that the member was sent.
void MaskSecrets(Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (IsSecretName(it.key()))
                it.value() = "*";
            else
                MaskSecrets(it.value());
        }
    } else if (value.is_array()) {
        for (Json& v : value) MaskSecrets(v);
    }
}

// "2026-01-01T00:00:00Z" as milliseconds since the epoch; false when it is not one.
bool ParseUtcMs(const std::string& text, int64_t& ms) {
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%SZ");
    // get_time stops after the Z and would let trailing text pass; the fixed length of 20 rules
    // that out.
    if (in.fail() || text.size() != 20) return false;
    // timegm reads the fields as UTC, so the result does not depend on the machine's time zone.
    ms = static_cast<int64_t>(timegm(&tm)) * 1000;
    return true;
}

const std::regex& BuildStamp() {
    // The stamp with its two-byte length before it (the fraction's digits vary).
    static const std::regex stamp(R"([\s\S]{2}\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?([+-]\d\d:\d\d|Z))");
    return stamp;
}

// A folder that does not exist yet counts as empty. A path that names a plain file does not.
bool FolderIsEmpty(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) return true;
    return std::filesystem::is_directory(folder, ec) && std::filesystem::is_empty(folder, ec);
}

}  // namespace

ReplaySession::ReplaySession(ReplayOptions options) : m_o(std::move(options)) {}

ReplaySession::~ReplaySession() {
    // The observer captured this object, so it must be gone before the members are.
    GamePopupManager::SetErrorBoxObserver(nullptr);
    eng::ReplayJournal::Stop();
    // The engine may already be destroyed. Only when it is still the current one is the hook
    // removed from it.
    if (m_hook && m_engine && eng::Engine::Current() == m_engine) m_engine->RemoveFrameHook(m_hook);
}

// Hashes a list of "path hash" lines, one per file, so a renamed, added or changed file gives
// another digest. Failure is an empty result with the reason in `error`.
std::string ReplaySession::ContentDigest(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "no built content at " + folder.string();
        return {};
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(std::filesystem::relative(it->path(), folder, ec));
    // Directory iteration has no defined order, so the paths are sorted to give equal folders
    // equal digests.
    std::sort(files.begin(), files.end());
    std::string list;
    const tamrelData::rtDataMethod templates;
    for (const auto& f : files) {
        std::ifstream in(folder / f, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        std::string bytes = read.str();
        // A template file is enciphered under a key drawn anew at each build
        // and stamped with the build's time: what it holds is its plain text
        // without the stamp.
        std::vector<uint8_t> plain;
        try {
            // The signature test is for a prefix, so other files are never passed to DecryptData.
            // If decryption returns false, the file is hashed as it stands.
            if (bytes.rfind(tamrelData::rtDataMethod::m_strSignature, 0) == 0 &&
                templates.DecryptData(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), plain))
                bytes = std::regex_replace(std::string(plain.begin(), plain.end()), BuildStamp(), "");
        } catch (const std::exception&) {
            // Not a template file after all: its bytes stand for it.
        }
        list += f.generic_string() + " " + Security::MakeSHA256HashToString(bytes) + "\n";
    }
    if (files.empty()) {
        error = "the content folder " + folder.string() + " is empty";
        return {};
    }
    return Security::MakeSHA256HashToString(list);
}

// Describes a request as its path followed by " name=value" parts, in the order they were added.
// This text enters the hash, so values that differ between equal runs would break the comparison
// unless they are masked.
std::string ReplaySession::RequestText(const eng::WebRequest& request) {
    std::string text = eng::ReplayWebBackend::PathOf(request.url());
    auto field = [&](const std::string& name, const std::string& value) {
        text += " " + name + "=";
        if (IsSecretName(name)) {
            text += "*";
            return;
        }
        // The game's body is enciphered JSON: its members are hashed, its secrets left out.
        if (name == "data") {
            const std::string plain = Security::AESDecrypt256(value, Security::GetDefaultKey());
            // Parsing without exceptions gives a discarded value for text that is not JSON, and
            // the field is then written unchanged below. dump() writes object members sorted by
            // key, so their order in the body does not matter.
            Json body = Json::parse(plain, nullptr, false);
            if (!body.is_discarded()) {
                MaskSecrets(body);
                text += body.dump();
                return;
            }
        }
        text += value;
    };
    for (const auto& [name, value] : request.fields()) field(name, value);
    // A file section contributes the hash of its data instead of the data itself, which keeps the
    // line short.
    for (const auto& s : request.sections())
        field(s.name, s.isFile ? Security::MakeSHA256HashToString(s.data) : s.data);
    return text;
}

// Runs before the engine exists and changes nothing on disk or on the server. It must succeed
// before Attach, which uses the start moment and the server address set here.
bool ReplaySession::Prepare() {
    m_replaying = !m_o.replayFile.empty();
    auto settings = eng::Settings::LoadFile(m_o.settingsFile);
    if (!settings) return false;
    if (m_replaying) {
        std::string error;
        if (!m_file.Load(m_o.replayFile, error)) {
            eng::Log::Error("Replay refused: " + error);
            return false;
        }
        // The recording's seed and start moment replace the ones given in the options, since
        // another value of either would lead to another run.
        m_seed = m_file.seed;
        m_o.clock = m_file.clock;
    } else {
        // The option comes first, then the settings, then 1, so a recording never carries seed 0.
        m_seed = m_o.seed ? m_o.seed : static_cast<uint64_t>(settings->GetInt("/random/seed", 0));
        if (m_seed == 0) m_seed = 1;
    }
    if (!ParseUtcMs(m_o.clock, m_startMs)) {
        eng::Log::Error("Replay refused: the start moment " + m_o.clock + " is not a UTC time");
        return false;
    }
    std::string error;
    m_content = ContentDigest(settings->GetPath("/folders/content", "content"), error);
    if (m_content.empty()) {
        eng::Log::Error("Replay refused: " + error);
        return false;
    }
    if (m_replaying && m_content != m_file.content) {
        eng::Log::Error("Replay refused: " + m_o.replayFile.string() +
                        " was recorded on other content (its content digest " + m_file.content.substr(0, 12) +
                        "... is not this build's " + m_content.substr(0, 12) + "...); record it again with " +
                        kRecordCommand);
        return false;
    }
    // Saved data from an earlier run would change what the client does, so this applies to
    // recording as well as replaying.
    const std::filesystem::path persistent = settings->GetPath("/folders/persistentData", "persistent");
    if (!FolderIsEmpty(persistent)) {
        eng::Log::Error("Replay refused: a replay starts on a new device, and the persistent folder " +
                        persistent.string() + " is not empty");
        return false;
    }
    m_server = settings->GetString("/network/gameServerAddress");
    // Paths such as "test/clock" are appended directly, so the address must end in a slash.
    if (m_server.empty() || m_server.back() != '/') m_server += '/';
    return true;
}

bool ReplaySession::Attach(eng::Engine& engine) {
    m_engine = &engine;
    auto clock =
        std::make_unique<eng::ManualClock>(eng::DateTime::FromUnixSeconds(static_cast<double>(m_startMs) / 1000));
    // The engine takes ownership of the clock, and of the web backend below. The plain pointers
    // kept here are valid only while the engine holds them.
    m_clock = clock.get();
    engine.SetClock(std::move(clock));

    eng::ReplayWebBackend::Hooks hooks;
    hooks.frame = [&engine] { return engine.time().frameCount; };
    hooks.beforeSend = [this](int64_t index, const eng::WebRequest& request) {
        // The server's clock moves only while no request waits, so each is handled at a known moment.
        if (m_web->Idle()) MoveServerClock();
        m_hashLines.push_back("request " + std::to_string(index) + " " + RequestText(request));
    };
    // Replies are noted when they are handed to the game, so the hash covers where they fall among
    // requests and error boxes.
    hooks.handedOver = [this](const eng::ReplayReply& reply) {
        m_hashLines.push_back("reply " + std::to_string(reply.index) + " " + reply.status);
        if (m_recorder) m_recorder->Write(eng::ReplayFile::ReplyLine(reply));
    };
    hooks.fault = [this](const std::string& why) { Fault(why); };
    auto web = std::make_unique<eng::ReplayWebBackend>(engine.MakeDefaultWebBackend(), std::move(hooks));
    m_web = web.get();
    if (m_replaying)
        m_web->SetSchedule(m_file.replies, std::chrono::seconds(m_o.replyWaitSeconds));
    else if (m_o.fast)
        m_web->SetRecordWait(std::chrono::milliseconds(50));
    engine.SetWebBackend(std::move(web));
    // Must follow the creation of m_web, through which the check sends its request.
    if (!CheckServerClock()) return false;

    // AfterInput reads the presses noted because of this switch, when recording as well as when
    // replaying.
    engine.eventSystem().SetNotePresses(true);
    eng::ReplayJournal::Start();
    if (m_replaying) {
        m_script = std::make_shared<eng::InputScript>();
        for (const auto& [frame, events] : m_file.inputs)
            for (const auto& e : events) m_script->Add(frame, e);
    } else {
        m_recorder = std::make_unique<eng::InputRecorder>(engine, m_o.recordFile,
                                                          eng::ReplayFile::HeaderText(m_seed, m_content, m_o.clock));
        if (!m_recorder->ok()) return false;
    }
    GamePopupManager::SetErrorBoxObserver([this](int code) {
        const int64_t frame = m_engine->time().frameCount;
        m_errorsSeen.emplace_back(frame, code);
        m_hashLines.push_back("error " + std::to_string(code));
        if (m_recorder) {
            m_recorder->Write(eng::ReplayFile::ErrorLine(frame, code));
            return;
        }
        auto it = m_file.errors.find(frame);
        // The box just shown is already in m_errorsSeen, so the count is its position in the frame
        // starting from one: the second box of a frame is compared with entry 1 of the recorded
        // codes.
        size_t shownHere = 0;
        for (const auto& [f, c] : m_errorsSeen) shownHere += f == frame ? 1 : 0;
        if (it == m_file.errors.end() || it->second.size() < shownHere || it->second[shownHere - 1] != code)
            Fault("an error box with code " + std::to_string(code) + " in frame " + std::to_string(frame) +
                  ", which the recording did not have");
    });
    m_hook = engine.AddFrameHook(eng::FramePhase::Input, [this] { AfterInput(); });
    return true;
}

// Runs as the first input source, so the clock is set before other sources feed the frame. Each
// frame's time is rounded to whole ticks of 100 ns and summed as an integer: 0.5 s adds 5,000,000.
void ReplaySession::FeedInput(eng::Engine& engine) {
    // The client's clock is the frame time, from the run's start moment.
    m_elapsedTicks += std::llround(static_cast<double>(engine.time().unscaledDeltaTime) * 1e7);
    m_clock->SetUtc(eng::DateTime::FromUnixSeconds(static_cast<double>(m_startMs) / 1000) +
                    eng::TimeSpan(m_elapsedTicks));
    if (m_script) m_script->FeedInput(engine);
}

void ReplaySession::AfterInput() {
    const int64_t frame = m_engine->time().frameCount;
    const auto& presses = m_engine->eventSystem().presses();
    if (m_recorder) {
        for (const auto& p : presses) m_recorder->Write(eng::ReplayFile::HitLine(frame, {p.pointerId, p.path}));
        return;
    }
    auto it = m_file.hits.find(frame);
    const size_t recorded = it == m_file.hits.end() ? 0 : it->second.size();
    // Paths are compared before the counts, so a tap that reached the wrong widget is reported as
    // such even when the number of taps differs too.
    for (size_t i = 0; i < presses.size() && i < recorded; ++i) {
        const eng::ReplayHit& want = it->second[i];
        if (presses[i].path != want.path)
            return Fault("the tap in frame " + std::to_string(frame) + " was meant for " +
                         (want.path.empty() ? std::string("no widget") : want.path) + " and reached " +
                         (presses[i].path.empty() ? std::string("no widget") : presses[i].path));
    }
    if (presses.size() != recorded)
        Fault("frame " + std::to_string(frame) + " has " + std::to_string(presses.size()) +
              " finger downs; the recording had " + std::to_string(recorded));
    // An error box the recording had in an earlier frame and this run did not show.
    for (const auto& [f, codes] : m_file.errors) {
        // The current frame may still show its boxes, so only earlier frames are judged. The break
        // relies on the entries coming in rising frame order.
        if (f >= frame) break;
        size_t shown = 0;
        for (const auto& [sf, sc] : m_errorsSeen) shown += sf == f ? 1 : 0;
        // With two boxes recorded in frame 50 and one shown, shown is 1 and codes[1] is reported
        // as missing.
        if (shown < codes.size())
            return Fault("the recording showed an error box with code " + std::to_string(codes[shown]) + " in frame " +
                         std::to_string(f) + "; this run did not");
    }
}

void ReplaySession::Fault(const std::string& why) {
    // Later differences mostly follow from the first, so only that one is logged.
    if (m_faulted) return;
    m_faulted = true;
    eng::Log::Error("Replay desync: " + why);
    if (m_engine) m_engine->Quit();
}

// Sends only the difference between the run's time and what the server was already told. At 2.5 s
// elapsed with 1000 ms sent before, advanceMs is 1500. Nothing is sent when no whole millisecond
// has been added.
bool ReplaySession::MoveServerClock() {
    const int64_t target = m_elapsedTicks / eng::TimeSpan::kTicksPerMillisecond;
    if (target <= m_serverMovedMs) return true;
    auto request =
        eng::WebRequest::PostForm(m_server + "test/clock", {{"advanceMs", std::to_string(target - m_serverMovedMs)}});
    if (!m_web->SendNow(request, kControlWait)) {
        Fault("the server's test clock did not move (" + request->error() + ")");
        return false;
    }
    // Updated only after SendNow succeeded, so a failed move is not counted as done.
    m_serverMovedMs = target;
    return true;
}

// Posts to the clock without advanceMs and expects nowMs to equal the start moment exactly. A
// server already used by another run has moved on and is refused.
bool ReplaySession::CheckServerClock() {
    auto request = eng::WebRequest::PostForm(m_server + "test/clock", {});
    const bool answered = m_web->SendNow(request, kControlWait);
    const Json reply = Json::parse(request->downloadedText(), nullptr, false);
    const bool atStart = answered && request->responseCode() == 200 && reply.is_object() &&
                         reply.value("nowMs", int64_t{-1}) == m_startMs;
    if (!atStart) {
        eng::Log::Error("Replay refused: the server at " + m_server + " is not a fresh test-clock server at " +
                        m_o.clock + " (start one with --test-clock " + m_o.clock + " on a new data folder)" +
                        (answered ? "; its clock answered " + request->downloadedText()
                                  : "; it did not answer: " + request->error()));
        return false;
    }
    return true;
}

// On failure returns "none", which still goes into the hashed text, so Finish can complete its
// report after the fault.
std::string ReplaySession::ServerDigest() {
    auto request =
        eng::WebRequest::PostForm(m_server + "test/digest", {{"deviceId", m_engine->device().uniqueIdentifier}});
    if (!m_web->SendNow(request, kControlWait) || request->responseCode() != 200) {
        Fault("the server did not give the account's digest (" + StatusOf(*request) + ")");
        return "none";
    }
    const Json reply = Json::parse(request->downloadedText(), nullptr, false);
    return reply.is_object() ? reply.value("digest", std::string("none")) : std::string("none");
}

std::string ReplaySession::StatusOf(const eng::WebRequest& request) {
    return eng::ReplayWebBackend::StatusOf(request) + " " + request.error();
}

// Returns 0 only for a run without a fault. Without a completed backend setup there is nothing to
// hash, and it returns 1 at once.
int ReplaySession::Finish(int64_t framesRun) {
    if (!m_web) return 1;
    if (m_replaying && !m_faulted && framesRun != m_file.endFrame)
        Fault("the run ended in frame " + std::to_string(framesRun) + "; the recording in frame " +
              std::to_string(m_file.endFrame));
    // Every request sent is answered before the account is read, and the server's clock reads the end.
    for (int i = 0; i < 2000 && !m_web->Idle(); ++i)
        m_web->WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
    // Brings the server up to the final frame's time before ServerDigest reads the account.
    MoveServerClock();
    std::string text;
    for (const std::string& line : m_hashLines) text += line + "\n";
    for (const std::string& note : eng::ReplayJournal::Notes()) text += "note " + note + "\n";
    text += "account " + ServerDigest() + "\n";
    text += "end " + std::to_string(framesRun) + "\n";
    const std::string hash = Security::MakeSHA256HashToString(text);
    // Writes the exact text that was hashed, so the files of two runs can be compared line by line
    // to find where they part.
    if (!m_o.hashText.empty()) std::ofstream(m_o.hashText, std::ios::trunc) << text;
    std::cout << "Replay end-state hash: " << hash << std::endl;
    eng::Log::Info("Replay end-state hash: " + hash);
    if (m_recorder) {
        m_recorder->Write(eng::ReplayFile::EndLines(framesRun, hash));
    } else if (!m_faulted && hash != m_file.hash) {
        Fault("the end-state hash " + hash + " differs from the recording's " + m_file.hash);
    }
    return m_faulted ? 1 : 0;
}

}  // namespace app
