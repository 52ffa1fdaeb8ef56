/*
 * Moves records and raw bytes between assets, files and memory, with optional enciphering. Loading
 * fetches the bytes, deciphers them if asked and hands the text to the record's decoder; saving
 * encodes the record, enciphers if asked and ends in WriteWhole. The key text is static state
 * shared by all calls, filled through EnsureKey before use and turned into a digest for each
 * operation. The record loaders that return a bool report whether the source was found, not
 * whether its content deciphered or decoded.
 */
#include "framework/core/SerializerLib.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "framework/core/RunSetting.h"
#include "framework/core/Security.h"
#include "framework/core/SerializerXml.h"
#include "framework/core/Utf16.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/TextAssets.h"

namespace {

using Bytes = SerializerLib::Bytes;

// The whole file; false with the reason when it cannot be read.
bool ReadFileBytes(const std::filesystem::path& file, Bytes& out, std::string& error) {
    // Directories are turned away first because on some platforms a stream opens one without
    // complaint. The error code overload keeps the check from throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = "Is a directory: " + file.string();
        return false;
    }
    // Cleared so that a failed open does not report an error left by an earlier call; if it is
    // still 0 afterwards, the message falls back to "cannot open".
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::string(errno ? std::strerror(errno) : "cannot open") + ": " + file.string();
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "read error: " + file.string();
        return false;
    }
    return true;
}

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
// A record file's plain bytes as UTF-8 text: a bad byte costs one character, not the record.
std::string AsUtf8Text(const Bytes& bytes) { return utf16::ToValidUtf8(AsText(bytes)); }

// Enciphering and deciphering both derive their key here, so a change to this step makes files
// already saved unreadable.
Bytes FileKeyDigest(const std::string& keyText) { return Security::MakeMD5Hash(keyText); }

// Deciphers with the given key digest; nullopt, with a warning, when the buffer does not decipher.
std::optional<Bytes> TryDecrypt(const Bytes& bytes, const Bytes& keyDigest) {
    try {
        return Security::Decrypt3DEString(bytes, keyDigest);
    } catch (const SecurityError& e) {
        // Only SecurityError becomes an empty result; other exceptions pass through to the caller.
        eng::Log::Warning(std::string("Unable to decrypt data : ") + e.what());
        return std::nullopt;
    }
}

void WarnAssetMissing(const std::string& path) { eng::Log::Warning("File is null (Load) - Path :" + path); }

}  // namespace

void SerializerLib::EnsureKey() { ReadSettingOncePerRun(s_keyRun, "/security/fileKey", skey); }

void SerializerLib::SetKey(const std::string& key) {
    // The setting is read first so that a later EnsureKey does not load it over the key given
    // here.
    EnsureKey();
    skey = key;
}

std::string SerializerLib::GetKey() {
    EnsureKey();
    return skey;
}

SerializerLib::Bytes SerializerLib::EncryptByte(const Bytes& bytes) {
    return Security::Encrypt3DEString(bytes, FileKeyDigest(GetKey()));
}

// Lets SecurityError out to the caller, unlike the load functions, which go through TryDecrypt.
SerializerLib::Bytes SerializerLib::DecryptByte(const Bytes& bytes) {
    return Security::Decrypt3DEString(bytes, FileKeyDigest(GetKey()));
}

std::optional<SerializerLib::Bytes> SerializerLib::Load(const std::string& path) {
    auto bytes = eng::LoadTextAsset(path);
    if (!bytes) WarnAssetMissing(path);
    return bytes;
}

// An unreadable file gives nullopt with no warning, since the reason is dropped; an empty file
// gives an empty list. The text "a\r\n\r\nb" gives "a", an empty line and "b".
std::optional<std::vector<std::string>> SerializerLib::LoadToText(const std::filesystem::path& filePath) {
    Bytes bytes;
    std::string error;
    if (!ReadFileBytes(filePath, bytes, error)) return std::nullopt;
    // Lines end at "\r\n", "\n" or "\r"; a final line end opens no further line.
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = static_cast<char>(bytes[i]);
        if (c == '\n' || c == '\r') {
            lines.push_back(std::move(line));
            // A moved-from string has unspecified contents, so it is cleared before the next line
            // is collected.
            line.clear();
            // Steps over the second half of a "\r\n" pair, which would otherwise add an empty
            // line.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

// A missing asset is logged twice: once by Load and once here with the name of the calling
// function.
std::optional<SerializerLib::Bytes> SerializerLib::LoadRecordAsset(const std::string& path, const char* caller) {
    auto bytes = Load(path);
    if (!bytes) eng::Log::Warning(std::string("File is null (") + caller + ") - Path :" + path);
    return bytes;
}

// Without deciphering this is a plain copy, so nullopt can only mean that deciphering failed, and
// that has already been logged.
std::optional<SerializerLib::Bytes> SerializerLib::Plain(const Bytes& bytes, bool decrypt) {
    return decrypt ? TryDecrypt(bytes, FileKeyDigest(GetKey())) : std::optional(bytes);
}

bool SerializerLib::LoadResourceToBinaryJson(const std::string& path, SerializerJson& record, bool decrypt) {
    auto bytes = LoadRecordAsset(path, "LoadResourceToBinaryJson");
    if (bytes) LoadToBinaryJson(record, *bytes, decrypt);
    // True as soon as the asset exists, even if its bytes did not decipher or parse.
    return bytes.has_value();
}

bool SerializerLib::LoadToBinaryJson(const std::filesystem::path& filePath, SerializerJson& record, bool decrypt,
                                     const std::filesystem::path& debugPath) {
    std::error_code ec;
    Bytes bytes;
    std::string error;
    if (!std::filesystem::is_regular_file(filePath, ec)) {
        eng::Log::Warning("File is null (LoadToBinaryJson)- Path :" + filePath.string());
        return false;
    }
    if (!ReadFileBytes(filePath, bytes, error)) {
        // The file is there but unreadable: like content that does not parse.
        eng::Log::Warning("Unable to read file : " + error);
        return true;
    }
    LoadToBinaryJson(record, bytes, decrypt);
    if (!debugPath.empty()) {
        // The debug copy holds the file's own deciphered text, not the record encoded again, and
        // is skipped when deciphering fails.
        std::optional<Bytes> plain = Plain(bytes, decrypt);
        if (plain) WriteDebugCopy(debugPath, AsUtf8Text(*plain));
    }
    return true;
}

void SerializerLib::LoadToBinaryJson(SerializerJson& record, const Bytes& bytes, bool decrypt) {
    std::optional<Bytes> plain = Plain(bytes, decrypt);
    // The record keeps its earlier contents when the bytes do not decipher.
    if (!plain) return;
    record.StartJsonDecode(SerializerJson::ParseJson(AsUtf8Text(*plain)));
}

// Looks for an asset of that name first and reads the file only when there is none. With decrypt
// set, a buffer that does not decipher also gives nullopt.
std::optional<SerializerLib::Bytes> SerializerLib::LoadToBinaryFile(const std::filesystem::path& path, bool decrypt) {
    std::string name = path.string();
    // A file path outside the resources (an absolute one) is simply not an
    // asset; only a path that could name one is looked up there.
    std::optional<Bytes> bytes;
    if (eng::IsSafeAssetPath(name))
        bytes = Load(name);
    else
        WarnAssetMissing(name);
    if (!bytes) {
        Bytes read;
        std::string error;
        if (!ReadFileBytes(path, read, error)) {
            eng::Log::Warning("File is null (LoadToBinaryFile 1) - Path :" + name);
            eng::Log::Warning(error);
            return std::nullopt;
        }
        // An empty file counts as missing, whereas an empty asset is passed on as it is.
        if (read.empty()) {
            eng::Log::Warning("File is null (LoadToBinaryFile 2) - Path :" + name);
            return std::nullopt;
        }
        bytes = std::move(read);
    }
    if (!decrypt) return bytes;
    return TryDecrypt(*bytes, FileKeyDigest(GetKey()));
}

void SerializerLib::LoadToBinaryFileThread(const std::filesystem::path& filePath, bool decrypt,
                                           std::function<void(std::optional<Bytes>)> callback) {
    // The digest is taken on the calling thread, so the worker never touches the shared key, and a
    // later SetKey does not affect a load already started.
    Bytes keyDigest = FileKeyDigest(GetKey());
    // The thread is detached and nothing waits for it. The callback runs on that thread, so
    // whatever it refers to must still be alive then and must tolerate use from another thread.
    std::thread([filePath, decrypt, keyDigest = std::move(keyDigest), callback = std::move(callback)] {
        std::string name = filePath.string();
        std::optional<Bytes> result;
        Bytes read;
        std::string error;
        if (!ReadFileBytes(filePath, read, error)) {
            eng::Log::Warning("File is null (LoadToBinaryFileThread 1) - Path :" + name);
            eng::Log::Warning(error);
            eng::Log::Warning("File is null (LoadToBinaryFileThread 2) - Path :" + name);
        } else if (read.empty()) {
            eng::Log::Warning("File is null (LoadToBinaryFileThread 2) - Path :" + name);
        } else {
            result = decrypt ? TryDecrypt(read, keyDigest) : std::optional(std::move(read));
        }
        // The callback is called once for failures too, with an empty optional when the file was
        // missing, empty or did not decipher.
        if (!callback) return;
        // An exception leaving a thread's function would end the whole process, so it is caught
        // and logged here.
        try {
            callback(std::move(result));
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("File read callback failed: ") + e.what());
        }
    }).detach();
}

// Encodes the record afresh on each call, so the record's own JSON object is replaced as a side
// effect.
SerializerLib::Bytes SerializerLib::GetBinaryDataJson(SerializerJson& record, bool encrypt) {
    std::string text = SerializerJson::GetJsonString(record.StartJsonEncode(), 1);
    Bytes bytes(text.begin(), text.end());
    return encrypt ? EncryptByte(bytes) : bytes;
}

bool SerializerLib::SaveToBinaryJson(const std::filesystem::path& filePath, SerializerJson& record, bool encrypt,
                                     const std::filesystem::path& debugPath) {
    Bytes bytes = GetBinaryDataJson(record, encrypt);
    bool saved = WriteWhole(filePath, AsText(bytes));
    // Relies on GetBinaryDataJson having just encoded the record: GetJsonString only prints the
    // object left by that step. The copy is clear text even when the file itself is enciphered.
    if (!debugPath.empty()) WriteDebugCopy(debugPath, record.GetJsonString(1));
    return saved;
}

bool SerializerLib::SaveToBinaryFile(const std::filesystem::path& filePath, const Bytes& bytes, bool encrypt) {
    return WriteWhole(filePath, AsText(encrypt ? EncryptByte(bytes) : bytes));
}

bool SerializerLib::LoadResourceToBinaryXml(const std::string& path, SerializerXml& record, bool decrypt) {
    auto bytes = LoadRecordAsset(path, "LoadResourceToBinaryXml");
    if (bytes) LoadToBinaryXml(record, *bytes, decrypt);
    return bytes.has_value();
}

void SerializerLib::LoadToBinaryXml(SerializerXml& record, const Bytes& bytes, bool decrypt) {
    std::optional<Bytes> plain = Plain(bytes, decrypt);
    if (!plain) return;
    // The bytes go to the XML decoder unchanged, without the UTF-8 repair that the JSON path
    // applies.
    record.StartXmlDecode(AsText(*plain));
}

SerializerLib::Bytes SerializerLib::GetBinaryDataXml(SerializerXml& record, bool encrypt) {
    std::string text = record.StartXmlEncode();
    Bytes bytes(text.begin(), text.end());
    return encrypt ? EncryptByte(bytes) : bytes;
}

bool SerializerLib::SaveToBinaryXml(const std::filesystem::path& filePath, SerializerXml& record, bool encrypt) {
    return WriteWhole(filePath, AsText(GetBinaryDataXml(record, encrypt)));
}

// The common end of every save: a failure is logged with its reason and returned as false, not
// thrown.
bool SerializerLib::WriteWhole(const std::filesystem::path& filePath, const std::string& bytes) {
    std::string error;
    if (eng::WriteFileAtomically(filePath, bytes, &error)) return true;
    eng::Log::Error("File not saved (" + filePath.string() + "): " + error);
    return false;
}

void SerializerLib::WriteDebugCopy(const std::filesystem::path& debugPath, const std::string& text) {
    // The clear text of enciphered data stays out of release builds.
    if constexpr (!kWritesDebugCopies) return;
    // The result is ignored, so a debug copy that cannot be written is logged but does not change
    // what the load or save returns.
    WriteWhole(debugPath, text + "\n");
}
