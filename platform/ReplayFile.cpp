/*
 * Turns the text of a replay into a filled object and writes the lines such a text is made of.
 * Parse walks the lines once through a fixed chain of states (magic, seed, content, clock, events,
 * hash), so each header line is accepted only in its own place, and the checks across events run
 * after the last line. The static writers put their words in the order Parse takes them, with the
 * path last, so a change of format has to be made on both sides.
 */
#include "platform/ReplayFile.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// Digests count only as 64 lower-case digits, so equal digests are equal as strings too. The casts
// are needed because the cctype calls take no negative char.
bool IsHexDigest(const std::string& text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}

bool ReadNumber(const std::string& text, int64_t& out) {
    // At most 18 digits: the largest such value, 999999999999999999, fits int64_t, so stoll cannot
    // throw. A sign is not a digit, so every number read here is zero or more.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = std::stoll(text);
    return true;
}

// The rest of the line after `words` words, without the space before it.
std::string RestAfter(const std::string& line, int words) {
    // Each round skips spaces and stops at the space behind one word. For "12 hit 0 Lobby/Play"
    // and 3 words `at` ends at 8 and the rest starts at 9, which keeps spaces inside a path. Too
    // few words, or nothing behind them, gives an empty string.
    size_t at = 0;
    for (int i = 0; i < words; ++i) {
        at = line.find_first_not_of(' ', at);
        at = at == std::string::npos ? at : line.find(' ', at);
        if (at == std::string::npos) return {};
    }
    return at + 1 < line.size() ? line.substr(at + 1) : std::string();
}

}  // namespace

// Tests the prefix at position 0 only; the version is left to Parse.
bool ReplayFile::LooksLikeReplay(const std::string& text) { return text.rfind(kMagic, 0) == 0; }

bool ReplayFile::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream text;
    // An empty file leaves `text` empty, which Parse refuses as "empty: not a replay".
    text << in.rdbuf();
    if (!Parse(text.str(), error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// Starts from a fresh object, so nothing of an earlier parse remains. After false the fields read
// before the bad line are still filled, so use them only after true.
bool ReplayFile::Parse(const std::string& text, std::string& error) {
    *this = ReplayFile();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // The header's lines in their order, then the events, then the hash after the end.
    enum class Next { Magic, Seed, Content, Clock, Events, Hash, Nothing } next = Next::Magic;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the one an editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first, second, third;
        // `third` is left unread: a later `words >> third` either fetches a needed word or, where
        // it must fail, proves that the line has no surplus word.
        words >> first >> second;
        switch (next) {
            case Next::Magic: {
                const std::string magic = kMagic;
                int64_t v = 0;
                // The magic holds a space itself, so the whole line is compared, not `first`. It
                // is 13 characters long, and the version starts at position 14.
                if (line.rfind(magic + " ", 0) != 0 || !ReadNumber(line.substr(magic.size() + 1), v))
                    return fail("not a replay (it must start with \"" + magic + " " + std::to_string(kVersion) + "\")");
                if (v != kVersion)
                    return fail("replay format version " + std::to_string(v) + ", this client reads version " +
                                std::to_string(kVersion));
                version = static_cast<int>(v);
                next = Next::Seed;
                continue;
            }
            case Next::Seed: {
                int64_t s = 0;
                if (first != "seed" || !ReadNumber(second, s) || (words >> third)) return fail("expected \"seed N\"");
                seed = static_cast<uint64_t>(s);
                next = Next::Content;
                continue;
            }
            case Next::Content:
                if (first != "content" || !IsHexDigest(second) || (words >> third))
                    return fail("expected \"content\" and the content's digest (64 hex digits)");
                content = second;
                next = Next::Clock;
                continue;
            case Next::Clock:
                // The form 2026-01-01T00:00:00Z has 20 characters; length and final Z are what is
                // tested.
                if (first != "clock" || second.size() != 20 || second.back() != 'Z' || (words >> third))
                    return fail("expected \"clock\" and a UTC moment (2026-01-01T00:00:00Z)");
                clock = second;
                next = Next::Events;
                continue;
            case Next::Hash:
                if (first != "hash" || !IsHexDigest(second) || (words >> third))
                    return fail("expected \"hash\" and the end-state hash (64 hex digits) after the end");
                hash = second;
                next = Next::Nothing;
                continue;
            case Next::Nothing: return fail("nothing may follow the hash");
            // The one state that leaves the switch; the others continue with the next line or
            // return.
            case Next::Events: break;
        }
        int64_t frame = 0;
        // Frames count from 1, which keeps 0 free to mean "never" in ReplayReply.
        if (!ReadNumber(first, frame) || frame < 1) return fail("expected a frame number");
        if (second == "end") {
            if (words >> third) return fail("expected \"FRAME end\"");
            endFrame = frame;
            next = Next::Hash;
        } else if (second == "hit") {
            int64_t id = 0;
            if (!(words >> third) || !ReadNumber(third, id) || id > 1000) return fail("expected \"FRAME hit ID PATH\"");
            std::string path = RestAfter(line, 3);
            if (path.empty()) return fail("a hit names the widget it reached, or \"-\"");
            // "-" becomes the empty path, the reverse of what HitLine does.
            hits[frame].push_back({static_cast<int>(id), path == "-" ? std::string() : path});
        } else if (second == "reply") {
            ReplayReply reply;
            reply.frame = frame;
            std::string status;
            if (!(words >> third >> status) || !ReadNumber(third, reply.index))
                return fail("expected \"FRAME reply N STATUS PATH\"");
            reply.status = status;
            reply.path = RestAfter(line, 4);
            if (reply.path.empty()) return fail("a reply names its request's path");
            // Bounds the resize below, which makes a slot for each number up to this one.
            if (reply.index > 10000000) return fail("a request number out of range");
            // Lines come by frame, not by number: if reply 3 comes first there are four slots, and
            // 0 to 2 stay blank with frame 0 until their own lines fill them.
            if (reply.index >= static_cast<int64_t>(replies.size()))
                replies.resize(static_cast<size_t>(reply.index) + 1);
            ReplayReply& slot = replies[static_cast<size_t>(reply.index)];
            // A path marks a slot as taken. This works because a reply without a path was refused
            // above.
            if (!slot.path.empty()) return fail("request " + std::to_string(reply.index) + " has a second reply");
            slot = std::move(reply);
        } else if (second == "error") {
            int64_t code = 0;
            if (!(words >> third)) return fail("expected \"FRAME error CODE\"");
            // ReadNumber takes no sign, so "-5" is read as "5" and negated. A lone "-" does not
            // count as negative and fails as a number.
            bool negative = third.size() > 1 && third[0] == '-';
            if (!ReadNumber(negative ? third.substr(1) : third, code) || code > 1000000000)
                return fail("expected \"FRAME error CODE\"");
            errors[frame].push_back(static_cast<int>(negative ? -code : code));
        } else {
            RecordedInput event;
            int64_t at = 0;
            // Gets the whole line, frame included; the event is filed under `frame`, and `at` is
            // not used further.
            if (!ParseInputLine(line, at, event)) return fail("not an event: " + line);
            inputs[frame].push_back(event);
        }
    }
    if (next == Next::Magic) return (error = "empty: not a replay"), false;
    // The state reached tells which part is lacking.
    if (next != Next::Nothing)
        return (error = "truncated: the file ends before its " + std::string(next == Next::Hash     ? "hash"
                                                                             : next == Next::Events ? "end"
                                                                                                    : "header")),
               false;
    // The map is sorted, so its last key is the latest frame. With "5000 end" a hit in frame 5000
    // passes and one in 5001 is refused.
    auto beyond = [&](const auto& byFrame) { return !byFrame.empty() && byFrame.rbegin()->first > endFrame; };
    bool lateReply = false;
    // Replies are ordered by number, not by frame, so each one has to be looked at.
    for (const ReplayReply& r : replies) lateReply = lateReply || r.frame > endFrame;
    if (beyond(inputs) || beyond(hits) || beyond(errors) || lateReply)
        return (error = "an event comes after the end frame " + std::to_string(endFrame)), false;
    return true;
}

// Ends without a line break, which is left to the caller. Parse skips the two "#" lines.
std::string ReplayFile::HeaderText(uint64_t seed, const std::string& content, const std::string& clock) {
    return std::string(kMagic) + " " + std::to_string(kVersion) + "\nseed " + std::to_string(seed) + "\ncontent " +
           content + "\nclock " + clock +
           "\n# frame event: down|move|up|scroll ID X Y, key down|up NAME, close; FRAME hit ID WIDGET;\n"
           "# FRAME reply N STATUS PATH; FRAME error CODE; FRAME end; then the end-state hash";
}

std::string ReplayFile::HitLine(int64_t frame, const ReplayHit& hit) {
    return std::to_string(frame) + " hit " + std::to_string(hit.pointerId) + " " +
           (hit.path.empty() ? std::string("-") : hit.path);
}

std::string ReplayFile::ReplyLine(const ReplayReply& reply) {
    // The path goes last because Parse takes the rest of the line after four words as the path.
    return std::to_string(reply.frame) + " reply " + std::to_string(reply.index) + " " + reply.status + " " +
           reply.path;
}

std::string ReplayFile::ErrorLine(int64_t frame, int code) {
    return std::to_string(frame) + " error " + std::to_string(code);
}

std::string ReplayFile::EndLines(int64_t frame, const std::string& hash) {
    // Two lines in one string: Parse accepts the hash only after the end.
    return std::to_string(frame) + " end\nhash " + hash;
}

}  // namespace eng
