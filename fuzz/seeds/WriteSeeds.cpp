// Writes the seed corpora of the fuzz targets with the project's own writers:
//   tamrel_fuzz_seeds <corpus folder>
// Each target's seeds go to <corpus folder>/<target>/; files of the same name
// are replaced, others are left alone.

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Security.h"
#include "framework/core/SerializerLib.h"
#include "fuzz/CodecRow.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/ProtocolTestServer.h"
#include "tests/support/SampleRecords.h"
#include "tests/support/SampleStore.h"
#include "tests/support/SampleXmlRecords.h"

namespace fs = std::filesystem;
using fuzz::Bytes;
using namespace tamrelData;

namespace {

// Root of the output tree. main fills it from the command line before the first seed function
// runs, because Write joins its paths to it.
fs::path g_corpus;

// Makes one seed at <corpus>/<target>/<name>. The target's folder is created on demand, and one
// that already exists is accepted. A failure ends the whole run with status 1, leaving the seeds
// written so far in place.
void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(g_corpus / target);
    std::ofstream out(g_corpus / target / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open stays failed through write, so this one test catches that case
    // too.
    if (!out) {
        std::fprintf(stderr, "cannot write %s/%s\n", target.c_str(), name.c_str());
        std::exit(1);
    }
}

// Copies the string by its length, not up to a terminator, so zero bytes and bytes that are not
// UTF-8 survive. ReplySeeds needs this for its leading '\0'.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A file that cannot be opened gives an empty buffer, not an error. Callers that need the file
// must test for empty, as ContentSeeds and BattleFileSeeds do.
Bytes ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gets the stream behind a container by asking a throwaway store to decipher it. Only the cipher
// step is used here, so a store with the test row classes also serves for the game's content.
// Failure ends the run, since the framed seeds are built from this result.
Bytes Plain(const Bytes& container) {
    Bytes plain;
    auto store = fuzz::MakeFuzzStore();
    if (!store->DecryptData(container, plain)) {
        std::fprintf(stderr, "a written template file does not decipher\n");
        std::exit(1);
    }
    return plain;
}

// Template files of a sample store: the containers, and the plain streams in the stream target's framing.
void TemplateSeeds(const std::string& name, int32_t rows) {
    auto store = fuzz::MakeFuzzStore();
    samples::FillSampleStore(*store, rows);
    // The scratch folder is emptied by this call, so a language file found further down comes from
    // this save and not from the sample store before it. Another call before the files are read
    // would delete them.
    const fs::path& folder = fuzz::FreshScratch();
    const fs::path mainFile = folder / "TemplateData.bytes";
    if (!store->SaveToBinary(mainFile)) {
        std::fprintf(stderr, "the sample store does not save\n");
        std::exit(1);
    }
    const Bytes main = ReadAll(mainFile);
    Write("data_container", name + "-main", main);
    const Bytes mainPlain = Plain(main);
    // The data_stream framing has two length bytes, so 65535 is the longest main stream it can
    // describe. A longer one would be cut to its low 16 bits and the target would split the input
    // in the wrong place.
    if (mainPlain.size() > 0xFFFF) {
        std::fprintf(stderr, "the %s stream is too long for the stream target's 16-bit length\n", name.c_str());
        std::exit(1);
    }
    // Low byte first, as the target reads it: a stream of 300 bytes gives 44 and 1, and 44 | (1 <<
    // 8) is 300 again.
    Bytes framed = {static_cast<uint8_t>(mainPlain.size() & 0xFF), static_cast<uint8_t>(mainPlain.size() >> 8)};
    framed.insert(framed.end(), mainPlain.begin(), mainPlain.end());
    // With nothing after the main stream, the target finds an empty language part and skips the
    // language load.
    Write("data_stream", name + "-main", framed);

    const fs::path languageFile = rtDataMethod::LanguageFileName(mainFile, rtDataEnum::TABLE::LanguageKorean);
    // Without a Korean language file, the store gets its main seeds only.
    if (!fs::exists(languageFile)) return;
    const Bytes language = ReadAll(languageFile);
    Write("data_container", name + "-language", language);
    const Bytes languagePlain = Plain(language);
    // The buffer is extended, but its length prefix still counts the main stream alone. That is
    // how the target knows where the language stream starts.
    framed.insert(framed.end(), languagePlain.begin(), languagePlain.end());
    Write("data_stream", name + "-main-language", framed);
}

void CodecSeeds() {
    // Codes one row with a coder of its own, so the buffer returned holds that row's fields and
    // nothing from the row before.
    auto encode = [](fuzz::CodecRow& row) {
        rtDataEncodeDecode coder;
        row.EncodeDecode(ENCODEDECODE::Encode, coder);
        return coder.m_dataEncoder.GetBuffer();
    };
    fuzz::CodecRow empty(rtDataEnum::TABLE::Buff, 1);
    Write("row_codec", "defaults", encode(empty));

    fuzz::CodecRow row(rtDataEnum::TABLE::Buff, 2);
    // The numbers are picked to need their field's full width or sign: -9,000,000,000 does not fit
    // in 32 bits, 4,000,000,000 is above the signed 32-bit maximum, 65000 above the signed 16-bit
    // one, and 200 above 127.
    row.m_lValue = -9'000'000'000LL;
    row.m_ulValue = 0xFFFF'FFFF'FFFF'FFFEULL;
    row.m_nValue = -123456;
    row.m_uValue = 4'000'000'000U;
    row.m_sValue = -32000;
    row.m_usValue = 65000;
    row.m_dValue = 3.141592653589793;
    row.m_fValue = -0.125f;
    row.m_byValue = 200;
    row.m_bValue = true;
    row.m_strValue = "text 텍스트";
    row.m_dtValue = eng::DateTime(2026, 2, 3, 4, 5, 6, 0, eng::DateTimeKind::Utc);
    row.m_eTable = rtDataEnum::TABLE::ItemEquip;
    row.m_eKind = fuzz::CodecKind::CK_Two;
    row.m_eSigned = fuzz::CodecSigned::CS_Low;
    // The arrays differ in length, from one to three elements, and the text array has an empty
    // string between two filled ones, so counts and zero lengths both occur in the seed.
    row.m_arrLong = {1, -2};
    row.m_arrULong = {3};
    row.m_arrInt = {4, 5, 6};
    row.m_arrUInt = {7};
    row.m_arrShort = {-8};
    row.m_arrUShort = {9};
    row.m_arrDouble = {1.5, -2.5};
    row.m_arrFloat = {0.25f};
    row.m_arrByte = {1, 2, 3};
    row.m_arrBool = {true, false};
    row.m_arrText = {"a", "", "ü"};
    row.m_arrKind = {fuzz::CodecKind::CK_One};
    Write("row_codec", "filled", encode(row));
}

// A record file in each of the record-file targets' modes (RecordFileTarget.h),
// from the store's bytes of the record enciphered and clear.
void RecordFileSeeds(const std::string& target, const std::string& name, const Bytes& enciphered, const Bytes& clear) {
    // The number becomes the seed's first byte, which RecordFileInput reads as its mode. The
    // suffix keeps the three files of one record apart.
    const std::pair<uint8_t, const char*> modes[] = {{0, "-file"}, {1, "-text"}, {2, "-clear-file"}};
    for (const auto& [mode, suffix] : modes) {
        Bytes file = {mode};
        // Mode 1 also takes the clear body, because the target enciphers it before loading. An
        // enciphered body there would be enciphered twice.
        const Bytes& body = mode == 0 ? enciphered : clear;
        file.insert(file.end(), body.begin(), body.end());
        Write(target, name + suffix, file);
    }
}

// JSON texts an attacker would try, as the value of one member between
// `head` and `tail`: nesting at the depth bound and past it (arrays and
// objects), very deep nesting, and text that is not UTF-8.
std::vector<std::pair<std::string, std::string>> HostileJson(const std::string& head, const std::string& tail) {
    auto arrays = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // Counts the innermost {} as one level, so the loop adds depth - 1 openings: depth 3 gives
    // {"a":{"a":{}}}. The depth must be at least 1, since depth - 1 is unsigned and would wrap at
    // 0.
    auto objects = [](size_t depth) {
        std::string text;
        for (size_t i = 1; i < depth; ++i) text += R"({"a":)";
        return text + "{}" + std::string(depth - 1, '}');
    };
    // The opposite shape to the deep texts: 5001 elements side by side, nested only two arrays
    // deep.
    std::string wide = "[0";
    for (int i = 0; i < 5000; ++i) wide += ",[1,2]";
    wide += "]";
    // Both callers pass a head that opens one object, so 63 arrays make 64 levels in all and 64
    // make 65. The bad UTF-8 literal is split after \xFF because a hex escape takes in all hex
    // digits that follow, and the next letter, b, is one.
    return {
        {"hostile-arrays-63", head + arrays(63) + tail},
        {"hostile-arrays-64", head + arrays(64) + tail},
        {"hostile-objects-64", head + objects(64) + tail},
        {"hostile-arrays-20000", head + arrays(20000) + tail},
        {"hostile-bad-utf8", head +
                                 "{\"s\":\"a\xFF"
                                 "b\xC0\xAF\xED\xA0\x80\",\"n\":1}" +
                                 tail},
        {"hostile-wide-array", head + wide + tail},
    };
}

void RecordSeeds() {
    for (const auto& [name, text] : HostileJson(R"({"name":"x","items":)", "}")) {
        Write("json_record", name, Text(text));
        const Bytes clear = Text(text);
        // These texts are enciphered directly as bytes, without passing through a record, so their
        // odd nesting and bytes reach the seed unchanged.
        RecordFileSeeds("file_store", name, SerializerLib::EncryptByte(clear), clear);
    }
    // No items, a single one and several, so the list member is seen empty, without a separator
    // and with separators.
    for (int32_t items : {0, 1, 3}) {
        samples::PlayerRecord record = samples::MakePlayer(items);
        const std::string name = "player-" + std::to_string(items);
        const std::string indented = record.StartJsonEncodeToString();
        Write("json_record", name, Text(indented));
        Write("json_record", name + "-compact", Text(SerializerJson::GetJsonString(record.StartJsonEncode(), 0)));
        RecordFileSeeds("file_store", name, SerializerLib::GetBinaryDataJson(record, true),
                        SerializerLib::GetBinaryDataJson(record, false));

        samples::XmlPlayer xml = samples::MakeXmlPlayer(items);
        RecordFileSeeds("xml_record", name, SerializerLib::GetBinaryDataXml(xml, true),
                        SerializerLib::GetBinaryDataXml(xml, false));
    }
}

// The built sample content (the content tool's output, through the same writer):
// its files as containers, and the main file with each language in the whole-load framing.
void ContentSeeds() {
    const fs::path folder = TAMREL_FUZZ_CONTENT;
    const Bytes main = ReadAll(folder / "TemplateData.bytes");
    // ReadAll gives an empty buffer for a missing file, so this test stands for "not built yet" as
    // well as for an empty file.
    if (main.empty()) {
        std::fprintf(stderr, "the built sample content is missing: %s\n", folder.string().c_str());
        std::exit(1);
    }
    Write("data_container", "content-main", main);
    const Bytes mainPlain = Plain(main);
    // The order of a directory listing is unspecified. It does not matter here, as each seed takes
    // its name from its own file.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        const std::string prefix = "TemplateData_Language";
        // Searching backwards from position 0 can match only at the start, so this is a "begins
        // with" test. It also passes over TemplateData.bytes, which is already in mainPlain.
        if (file.rfind(prefix, 0) != 0) continue;
        // The stem drops the extension, so TemplateData_LanguageKorean.bytes leaves "Korean".
        const std::string language = entry.path().stem().string().substr(prefix.size());
        const Bytes container = ReadAll(entry.path());
        Write("data_container", "content-" + language, container);
        const Bytes languagePlain = Plain(container);
        rtDataEnum::TABLE table = rtDataEnum::TABLE::None;
        // Turns the file's language back into a table id by comparing names. The 11 ids from 21 to
        // 31 match the target's data[0] % 11.
        for (int32_t id = 21; id < 32; ++id)
            if (EnumText(static_cast<rtDataEnum::TABLE>(id)) == "Language" + language)
                table = static_cast<rtDataEnum::TABLE>(id);
        const auto size = static_cast<uint32_t>(mainPlain.size());
        // The first byte is the offset from id 21, so table 23 is written as 2. The target adds it
        // to LanguageBegin + 1, which must therefore stay equal to 21. The length follows in four
        // bytes, low byte first: 70000 becomes 112, 17, 1, 0. Main streams too long for the
        // data_stream framing fit here.
        Bytes framed = {static_cast<uint8_t>(static_cast<int32_t>(table) - 21), static_cast<uint8_t>(size),
                        static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size >> 16),
                        static_cast<uint8_t>(size >> 24)};
        framed.insert(framed.end(), mainPlain.begin(), mainPlain.end());
        framed.insert(framed.end(), languagePlain.begin(), languagePlain.end());
        Write("data_whole_load", "content-" + language, framed);
    }
}

// Reply envelopes as the server stand-in writes them, sealed and plain.
void ReplySeeds() {
    using tamrel_test::ProtocolReply;
    samples::PlayerRecord player = samples::MakePlayer(2);
    const JsonValue data = *player.StartJsonEncode();
    // Covers the combinations of the two envelope parts: a code with an object, array or text as
    // data, a code alone, and data with no code at all.
    const std::vector<std::pair<std::string, ProtocolReply>> replies = {
        {"ok-player", ProtocolReply::Ok(data)},
        {"ok-empty", ProtocolReply::Ok()},
        {"code-with-object", ProtocolReply::Code(7, JsonValue::parse(R"({"b":2})"))},
        {"code-with-array", ProtocolReply::Code(5, JsonValue::parse("[1,2]"))},
        {"code-with-text", ProtocolReply::Code(5, JsonValue("why"))},
        {"code-only", ProtocolReply::Code(105)},
        {"data-only", ProtocolReply{std::nullopt, JsonValue::parse(R"({"a":1,"accessToken":"t"})")}},
    };
    const std::string key = Security::GetDefaultKey();
    for (const auto& [name, reply] : replies) {
        const std::string text = reply.EnvelopeText();
        // The leading byte tells the two forms apart, 0 for sealed and 1 for plain. It is built as
        // a counted string because the literal "\0" would convert to an empty string and lose the
        // marker.
        Write("web_reply", name + "-sealed",
              Text(std::string(1, '\0') + tamrel_test::ProtocolTestServer::Seal(text, key)));
        Write("web_reply", name + "-plain", Text(std::string(1, '\1') + text));
    }
    // Hostile envelopes: nesting at the bound and past it, and bytes that are not UTF-8.
    for (const auto& [name, text] : HostileJson(R"({"code":0,"data":)", "}")) {
        Write("web_reply", name + "-sealed",
              Text(std::string(1, '\0') + tamrel_test::ProtocolTestServer::Seal(text, key)));
        Write("web_reply", name + "-plain", Text(std::string(1, '\1') + text));
    }
}

// The battle files target: a kind byte, then a sample content source as written.
void BattleFileSeeds() {
    const fs::path folder = fs::path(TAMREL_FUZZ_CONTENT_SOURCE) / "Info";
    // The order is part of the format: a pair's position is written as the kind byte, and the
    // battle_files target switches on it as 0 stage, 1 path, 2 AI and 3 bullet. Reordering the
    // pairs would send files to the wrong decoder.
    const std::vector<std::pair<std::string, std::vector<std::string>>> picks = {
        {"Stage", {"Stage_001", "Stage_002"}},
        {"Path", {"Path_Wave", "Path_Circle_Loop", "Path_Enter_Hold"}},
        {"AI", {"AI_Boss_01", "AI_Normal_Wave"}},
        {"Bullet", {"Boss_Fan", "PlayerUltimate_Laser"}},
    };
    for (size_t kind = 0; kind < picks.size(); ++kind) {
        std::string lower = picks[kind].first;
        // The lower-case form goes into the seed's name only; the folder keeps its own case. The
        // cast is needed because tolower is defined just for unsigned char values and EOF.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& name : picks[kind].second) {
            Bytes bytes = ReadAll(folder / picks[kind].first / (name + ".json"));
            // Has to come before the kind byte is inserted, after which the buffer is never empty.
            if (bytes.empty()) {
                std::fprintf(stderr, "the sample content source %s is missing\n", name.c_str());
                std::exit(1);
            }
            bytes.insert(bytes.begin(), static_cast<uint8_t>(kind));
            Write("battle_files", lower + "-" + name, bytes);
        }
    }
}

// The server state target: reply "data" objects of the kinds the records read.
void ServerStateSeeds() {
    // Beside ordinary values the texts hold awkward ones: numbers given both as text and as
    // numbers, an id repeated in one list, a null date and a blank one, and a word where a count
    // belongs. They are written without being parsed, so a slip in a literal goes into the seed
    // unnoticed.
    const std::vector<std::pair<std::string, std::string>> replies = {
        {"login", R"({"accessToken":"t","user":{"loginId":"a","level":3,"exp":10,"tutorial":6},
            "userGameStage":{"stageIdx":1,"zoneCount":2,"rewardedStagePrizeIdx":0},
            "userUpgrade":{"upgradeNormalIdx":2,"upgradeSpecialIdx":1},
            "userShop":{"stagePackage":["1",2],"dailyShop":[{"dailyItemIdx":1},{"dailyItemIdx":2}]},
            "userDailyBonus":{"dailyBonusDayCount":2},"userChampionLeague":{"playCount":5},
            "userBM":{"bmOpen":2,"PremiumPackBuyLimitedAt":"2026-01-01T00:00:00Z"},
            "userMissionInfo":{"dailyPoint":20},"arrMissionDaily":[{"idx":601,"count":1,"state":0}],
            "items":[{"id":1,"idx":1,"itemType":3,"count":5},{"id":2,"idx":101001,"itemType":6,"equiped":true}]})"},
        {"merge", R"({"items":[{"id":1,"count":3},{"id":1,"count":9},{"id":0,"idx":4,"count":2},{"id":7,"idx":5}],
            "delItems":[{"id":1},{"id":99}],"userGrowthFundReward":{"grade":4096,"indexRewardPremium_2":4},
            "arrEditMission":[{"idx":701,"count":1}]})"},
        {"level-check", R"({"arrUserLevelUpItem":[{"level":4,"items":[{"id":0,"idx":1,"count":5}]},{"level":5}]})"},
        {"ranks", R"({"rankList":[{"loginId":"","rank":1,"profileItemIdx":0}],"rankHOFList":[{"rank_1":2}],
            "myRank":{"loginId":"me"},"rankChampion":{"loginId":"me","nickname":"n"}})"},
        {"trials", R"({"arrGameTrialsMainStage":[{"trialsMainStageIdx":1,"state":1},{"trialsMainStageIdx":1}],
            "gameTrialsMainStage":{"trialsMainStageIdx":2,"zone":3}})"},
        {"misc", R"({"arrNotice":[{"type":1,"title":"t"}],"userPopUp":false,"arrMembership":[{"indexMembership":1}],
            "arrRewardItem":[{"idx":3,"count":4}],"userPatrol":{"normalEndAt":null,"quickAdsCount":"x"},
            "exist":true,"arrSkillPlayer":["12",13,{}],"arrChallengeInfo":[{"challengeId":1}],
            "UserWelcomeBounusDTO":{"state":3,"endAt":" "}})"},
    };
    for (const auto& [name, text] : replies) Write("server_state", name, Text(text));
}

}  // namespace

// Returns 2 for a wrong command line. The seed functions end the process themselves with 1 when
// something cannot be made, so reaching the end means that none of them gave up.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tamrel_fuzz_seeds <corpus folder>\n");
        return 2;
    }
    g_corpus = argv[1];
    // Must precede the seed functions: it sets the cipher keys from the fuzz settings, and the
    // targets start with the same call, so containers made here decipher there.
    fuzz::Start();
    // Row counts of 0, 3 and 12 give an empty store, a small one and a larger one. The last must
    // still fit the 16-bit length checked in TemplateSeeds.
    TemplateSeeds("empty", 0);
    TemplateSeeds("small", 3);
    TemplateSeeds("larger", 12);
    ContentSeeds();
    CodecSeeds();
    RecordSeeds();
    ReplySeeds();
    BattleFileSeeds();
    ServerStateSeeds();
    return 0;
}
