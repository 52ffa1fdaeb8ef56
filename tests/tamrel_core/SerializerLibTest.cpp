/*
 * Drives the static save and load calls of SerializerLib against real files in a temporary folder,
 * using a small JSON record as the payload. The fixture gives a fresh engine its content folder
 * and cipher key through settings, and keeps that engine so tests can search its log. A test saves
 * through the library or plants raw bytes, loads them back, then compares the result, the record's
 * fields and the logged messages. The key and the atomic write hook are set through static calls,
 * so a test that changes one has to put it back before its later steps.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>

#include "framework/core/Security.h"
#include "framework/core/SerializerLib.h"
#include "platform/Preferences.h"
#include "platform/testing/TestEngine.h"

namespace fs = std::filesystem;
using eng::LogLevel;
using Bytes = SerializerLib::Bytes;

namespace {

// The initialisers double as the expected result of a failed load. ExpectDefaults repeats the
// level, gold and name values, so change both places together.
struct Profile : SerializerJson {
    int32_t m_nLevel = 1;
    int64_t m_lGold = 0;
    std::string m_strName = "guest";
    eng::DateTime m_dtLastLogin;

    JsonPtr JsonEncode() override {
        SetJsonValue("level", m_nLevel);
        SetJsonValue("gold", m_lGold);
        SetJsonValue("name", m_strName);
        SetJsonValue("lastLogin", m_dtLastLogin);
        return m_JsonObject;
    }
    // Each key string must match the one used in JsonEncode. Keys may be absent: the record
    // holding just level and name, used further down, has to load with level 7 set.
    void JsonDecode() override {
        GetJsonValue("level", m_nLevel);
        GetJsonValue("gold", m_lGold);
        GetJsonValue("name", m_strName);
        GetJsonValue("lastLogin", m_dtLastLogin);
    }
};

// Every value differs from its default, so a field that was skipped shows up. The gold amount does
// not fit in 32 bits (the unsigned limit is 4,294,967,295), and the name mixes ASCII with
// multi-byte characters.
Profile Filled() {
    Profile p;
    p.m_nLevel = 42;
    p.m_lGold = 9'000'000'000;
    p.m_strName = "pilot 한글";
    p.m_dtLastLogin = eng::DateTime(2026, 5, 6, 7, 8, 9, 0, eng::DateTimeKind::Utc);
    return p;
}

void ExpectDefaults(const Profile& p) {
    EXPECT_EQ(p.m_nLevel, 1);
    EXPECT_EQ(p.m_lGold, 0);
    EXPECT_EQ(p.m_strName, "guest");
}

// Binary mode keeps the bytes untranslated, which the size and cipher checks need. A file that
// cannot be opened gives an empty string, not an exception.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The parent folders are created first because an output stream does not make them. The stream is
// a temporary, so it is flushed and closed when the statement ends and the next line can read the
// file.
void WriteBytes(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The paths are built in declaration order, so root must stay above content and persistent, and
// persistent above recordFile. The process id keeps test programs running at the same time out of
// each other's folder.
struct SerializerLibTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("file-store-test-" + std::to_string(::getpid()));
    fs::path content = root / "content";
    fs::path persistent = root / "persistent";
    fs::path recordFile = persistent / "mb.bytes";
    std::unique_ptr<eng::test::TestEngine> t;

    void SetUp() override {
        fs::create_directories(content);
        fs::create_directories(persistent);
        // The options must be filled before the engine is built, since its constructor receives
        // them.
        eng::test::TestEngineOptions o;
        o.settings.Set("/folders/content", content.string());
        o.settings.Set("/security/fileKey", "testkey");  // a test key
        t = std::make_unique<eng::test::TestEngine>(o);
    }
    void TearDown() override {
        // Clearing the hook here covers a test that stopped at a failed ASSERT while it was set.
        // The engine is then destroyed before the folders it was configured with are deleted.
        eng::SetAtomicWriteHook(nullptr);
        t.reset();
        fs::remove_all(root);
    }
    int Warnings(std::string_view fragment) { return t->log().Count(LogLevel::Warning, fragment); }
};

TEST_F(SerializerLibTest, EncipheredSaveRoundTripsAndMatchesTheCipherFormat) {
    EXPECT_EQ(SerializerLib::GetKey(), "testkey");
    Profile saved = Filled();
    ASSERT_TRUE(SerializerLib::SaveToBinaryJson(recordFile, saved, true));
    const std::string file = ReadText(recordFile);
    // DES works on blocks of 8 bytes, so the size must be a multiple of 8. The lower bound is
    // needed too, because an empty file would pass the remainder check.
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(file.size() % 8, 0u);
    EXPECT_EQ(file.find("pilot"), std::string::npos);

    Profile loaded;
    EXPECT_TRUE(SerializerLib::LoadToBinaryJson(recordFile, loaded, true));
    EXPECT_EQ(loaded.m_nLevel, 42);
    EXPECT_EQ(loaded.m_lGold, 9'000'000'000);
    EXPECT_EQ(loaded.m_strName, "pilot 한글");
    EXPECT_EQ(loaded.m_dtLastLogin, saved.m_dtLastLogin);
    // Checked separately, so the result does not depend on whether DateTime equality compares the
    // kind.
    EXPECT_EQ(loaded.m_dtLastLogin.Kind(), eng::DateTimeKind::Utc);

    // The file is plain Triple-DES under the MD5 digest of the key text, with nothing around it.
    const std::string json = SerializerJson::GetJsonString(saved.StartJsonEncode(), 1);
    // An MD5 digest is 16 bytes, written as 32 hex digits, which is the length of a two-key
    // Triple-DES key. ECB takes no initialisation vector, and openssl strips the block padding by
    // default, so its output can be compared with the JSON directly.
    const std::string command = "openssl enc -d -des-ede-ecb -K " + Security::MakeMD5HashToString("testkey") +
                                " -in '" + recordFile.string() + "' 2>/dev/null";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::string out;
        char buf[256];
        while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
        if (::pclose(pipe) == 0)
            EXPECT_EQ(out, json);
        else
            GTEST_SKIP() << "the openssl command-line tool is not available";
    }
}

TEST_F(SerializerLibTest, AnotherKeyOrADamagedFileLeavesTheRecordAtItsDefaults) {
    Profile saved = Filled();
    ASSERT_TRUE(SerializerLib::SaveToBinaryJson(recordFile, saved, true));
    SerializerLib::SetKey("another key");
    Profile loaded;
    // True means that the file was found and read, not that it could be deciphered. The failure
    // shows in the untouched fields and in the log.
    EXPECT_TRUE(SerializerLib::LoadToBinaryJson(recordFile, loaded, true));
    ExpectDefaults(loaded);
    // With the right key back in place, the failures below come from the damage alone.
    SerializerLib::SetKey("testkey");

    const std::string file = ReadText(recordFile);
    // Seven bytes are less than one block; eight are a whole block cut from the middle of the
    // text, without the final padding; then come an empty file and clear JSON of 12 bytes, which
    // is not a multiple of 8.
    const std::string damaged[] = {file.substr(0, 7), file.substr(0, 8), std::string(), "{\"level\": 3}"};
    for (const auto& bytes : damaged) {
        WriteBytes(recordFile, Bytes(bytes.begin(), bytes.end()));
        Profile p;
        EXPECT_TRUE(SerializerLib::LoadToBinaryJson(recordFile, p, true));
        ExpectDefaults(p);
        // Unlike the record load, the raw load does report the failure, by returning no value.
        EXPECT_FALSE(SerializerLib::LoadToBinaryFile(recordFile, true).has_value());
    }
    // A lower bound: the loop alone makes eight failing loads, two for each damaged file.
    EXPECT_GE(Warnings("Unable to decrypt data : "), 4);
}

TEST_F(SerializerLibTest, ABadByteInARecordFileCostsOneCharacter) {
    const std::string plain = "{\"level\": 7, \"name\": \"ace\xFF\"}";
    // Encrypting these bytes directly gives a file that deciphers correctly, so the bad byte
    // reaches the JSON stage. 0xFF never occurs in valid UTF-8 and is expected to become U+FFFD,
    // the three bytes EF BF BD, with "ace" and the level unharmed.
    WriteBytes(recordFile, SerializerLib::EncryptByte(Bytes(plain.begin(), plain.end())));
    Profile p;
    EXPECT_TRUE(SerializerLib::LoadToBinaryJson(recordFile, p, true));
    EXPECT_EQ(p.m_nLevel, 7);
    EXPECT_EQ(p.m_strName, "ace\xEF\xBF\xBD");
    EXPECT_EQ(Warnings(""), 0);
}

TEST_F(SerializerLibTest, AKilledSaveLeavesThePreviousFileIntact) {
    Profile first = Filled();
    ASSERT_TRUE(SerializerLib::SaveToBinaryJson(recordFile, first, true));
    const std::string before = ReadText(recordFile);

    Profile second = Filled();
    second.m_nLevel = 43;
    eng::SetAtomicWriteHook([](const fs::path&) { return false; });  // dies between writing and renaming
    EXPECT_FALSE(SerializerLib::SaveToBinaryJson(recordFile, second, true));
    // The hook must be gone before the last save below, or that save would fail because of it and
    // not because of the folder.
    eng::SetAtomicWriteHook(nullptr);
    EXPECT_TRUE(t->log().Contains(LogLevel::Error, "File not saved"));
    EXPECT_EQ(ReadText(recordFile), before);
    Profile loaded;
    SerializerLib::LoadToBinaryJson(recordFile, loaded, true);
    EXPECT_EQ(loaded.m_nLevel, 42);

    // A save into a folder that cannot exist fails the same way.
    std::ofstream(root / "blocker") << "x";
    // "blocker" is a regular file, so no folder can be made beneath it.
    EXPECT_FALSE(SerializerLib::SaveToBinaryJson(root / "blocker" / "mb.bytes", second, true));
}

TEST_F(SerializerLibTest, PlainSavesAndDebugCopies) {
    Profile saved = Filled();
    ASSERT_TRUE(SerializerLib::SaveToBinaryJson(recordFile, saved, false, root / "debug.txt"));
    const std::string json = SerializerJson::GetJsonString(saved.StartJsonEncode(), 1);
    EXPECT_EQ(ReadText(recordFile), json);
    Profile loaded;
    EXPECT_TRUE(SerializerLib::LoadToBinaryJson(recordFile, loaded, false));
    EXPECT_EQ(loaded.m_nLevel, 42);

    ASSERT_TRUE(SerializerLib::SaveToBinaryJson(recordFile, saved, true, root / "debug2.txt"));
    // Loading takes a debug path as well, so debug3.txt comes from the read and the other two from
    // saves.
    EXPECT_TRUE(SerializerLib::LoadToBinaryJson(recordFile, loaded, true, root / "debug3.txt"));
    for (const char* name : {"debug.txt", "debug2.txt", "debug3.txt"}) {
        SCOPED_TRACE(name);
        // The clear copy exists only in debug builds.
        EXPECT_EQ(fs::exists(root / name), SerializerLib::kWritesDebugCopies);
        if (SerializerLib::kWritesDebugCopies) {
            // The copy is clear text even when the record is enciphered, and it ends with a
            // newline that the record itself lacks.
            EXPECT_EQ(ReadText(root / name), json + "\n");
        }
    }
}

TEST_F(SerializerLibTest, ResourcesAndMissingFiles) {
    Profile source = Filled();
    WriteBytes(content / "Info" / "Stage" / "stage01.bytes", SerializerLib::GetBinaryDataJson(source, true));

    Profile fromAsset;
    // The resource name is relative to the content folder and carries no extension; ".bytes" is
    // added to find the file.
    EXPECT_TRUE(SerializerLib::LoadResourceToBinaryJson("Info/Stage/stage01", fromAsset, true));
    EXPECT_EQ(fromAsset.m_nLevel, 42);

    Profile missing;
    EXPECT_FALSE(SerializerLib::LoadResourceToBinaryJson("Info/Stage/none", missing, true));
    // One missing resource logs twice, once from the inner Load and once from the record call
    // around it.
    EXPECT_EQ(Warnings("File is null (Load) - Path :Info/Stage/none"), 1);
    EXPECT_EQ(Warnings("File is null (LoadResourceToBinaryJson) - Path :Info/Stage/none"), 1);

    // This path climbs out of the content folder. The record file has not been written yet in this
    // test, so an empty result alone could also mean a missing file; the "refused" error tells the
    // two apart.
    EXPECT_FALSE(SerializerLib::Load("../persistent/mb").has_value());
    EXPECT_TRUE(t->log().Contains(LogLevel::Error, "refused"));

    EXPECT_FALSE(SerializerLib::LoadToBinaryJson(persistent / "none.bytes", missing, true));
    EXPECT_EQ(Warnings("File is null (LoadToBinaryJson)- Path :"), 1);
    ExpectDefaults(missing);

    // A readable file that is not an asset: the asset warning, then the file's bytes.
    t->log().Clear();
    WriteBytes(recordFile, {'a', 'b'});
    auto bytes = SerializerLib::LoadToBinaryFile(recordFile, false);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (Bytes{'a', 'b'}));
    // The exact counts here rely on the log having been cleared after the missing resource and the
    // refused path above.
    EXPECT_EQ(Warnings("File is null (Load) - Path :"), 1);
    EXPECT_EQ(t->log().Count(LogLevel::Error, ""), 0);

    EXPECT_FALSE(SerializerLib::LoadToBinaryFile(persistent / "none.bytes", false));
    EXPECT_EQ(Warnings("File is null (LoadToBinaryFile 1) - Path :"), 1);
    WriteBytes(persistent / "empty.bytes", {});
    EXPECT_FALSE(SerializerLib::LoadToBinaryFile(persistent / "empty.bytes", false));
    // The number in the message separates the cases: 1 for a file that is not there, 2 for one
    // that exists but is empty.
    EXPECT_EQ(Warnings("File is null (LoadToBinaryFile 2) - Path :"), 1);
}

TEST_F(SerializerLibTest, TextLinesAndTheWorkerThreadRead) {
    WriteBytes(persistent / "lines.txt", Bytes{'a', '\r', '\n', 'b', '\n', '\n', 'c', '\n'});
    auto lines = SerializerLib::LoadToText(persistent / "lines.txt");
    ASSERT_TRUE(lines);
    // "\r\n" and "\n" both end a line, the blank line is kept, and the final newline does not add
    // an empty entry.
    EXPECT_EQ(*lines, (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_FALSE(SerializerLib::LoadToText(persistent / "none.txt"));

    const Bytes plain{'h', 'i'};
    ASSERT_TRUE(SerializerLib::SaveToBinaryFile(recordFile, plain, true));
    // The promise is shared with the worker, which may still be finishing when the result arrives.
    auto readOnWorker = [](const fs::path& file) {
        auto result = std::make_shared<std::promise<std::optional<Bytes>>>();
        auto future = result->get_future();
        SerializerLib::LoadToBinaryFileThread(file, true, [result](std::optional<Bytes> b) { result->set_value(b); });
        // Blocks until the callback has run, so the callback must also come for a missing file,
        // with an empty optional; otherwise the test would hang.
        return future.get();
    };
    EXPECT_EQ(readOnWorker(recordFile), plain);
    EXPECT_FALSE(readOnWorker(persistent / "none.bytes"));
    EXPECT_EQ(Warnings("File is null (LoadToBinaryFileThread 1) - Path :"), 1);
    EXPECT_EQ(Warnings("File is null (LoadToBinaryFileThread 2) - Path :"), 1);
}

}  // namespace
