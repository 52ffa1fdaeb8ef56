#pragma once
// A replay: one run of the client written down so that a later run on a new
// device, against a fresh server on its test clock, plays it again frame for
// frame. A short header, then the events by frame, then the end:
//
//   tamrel replay 1                       format and its version
//   seed 7                                the client's random seed
//   content 3f2a...                       digest of the built content the run read
//   clock 2026-01-01T00:00:00Z            where the client's and the server's clocks start
//   12 down 0 225 400                     finger and key events (platform/InputRecording.h)
//   12 hit 0 Lobby/Play                   the widget that down reached ("-": none)
//   40 reply 3 200 /game/stage/enter      request 3 (in the order sent) handed over in frame 40,
//                                         with its HTTP status (or the failure's name) and path
//   41 error 8007                         an error box shown in that frame, with its code
//   5000 end                              the last frame
//   hash 9a0c...                          the end-state hash
//
// "#" starts a comment line. Unlike a hand-written input script, a replay is
// read strictly: any line that does not read, a missing header line or a
// missing end makes the whole file refused.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/InputRecording.h"

namespace eng {

struct ReplayReply {
    int64_t index = 0;  // the request's place in the order sent, from 0
    int64_t frame = 0;  // the frame its reply was handed over in; 0: never
    std::string status;
    std::string path;
};

struct ReplayHit {
    int pointerId = 0;
    std::string path;  // empty: no widget
};

struct ReplayFile {
    static constexpr int kVersion = 1;
    static constexpr const char* kMagic = "tamrel replay";

    int version = kVersion;
    uint64_t seed = 0;
    std::string content;
    std::string clock;
    std::map<int64_t, std::vector<RecordedInput>> inputs;
    std::map<int64_t, std::vector<ReplayHit>> hits;
    // By index (the file lists them by frame); a request whose reply was
    // never handed over (still under way at the end) has frame 0.
    std::vector<ReplayReply> replies;
    std::map<int64_t, std::vector<int>> errors;
    int64_t endFrame = 0;
    std::string hash;

    // False, with `error` naming the line, when the text is not a whole replay.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::filesystem::path& file, std::string& error);
    // Whether the text starts as a replay does (else it is a plain input script).
    static bool LooksLikeReplay(const std::string& text);

    // The lines of the header, and of the marks, as the parser reads them.
    static std::string HeaderText(uint64_t seed, const std::string& content, const std::string& clock);
    static std::string HitLine(int64_t frame, const ReplayHit& hit);
    static std::string ReplyLine(const ReplayReply& reply);
    static std::string ErrorLine(int64_t frame, int code);
    static std::string EndLines(int64_t frame, const std::string& hash);
};

}  // namespace eng
