#pragma once
// The file store: text assets among the game's resources, files in the
// persistent data folder, JSON records loaded from and saved to them, and the
// file cipher.
//
// File cipher format: the whole file is one Triple-DES ciphertext (two-key,
// ECB mode, PKCS #7 padding, so its length is a multiple of 8 and at least 8)
// under the 16-byte MD5 digest of the UTF-8 key text; the plaintext is the
// record's indented JSON as UTF-8 without a byte-order mark. No header, magic
// number, version, length or checksum.
//
// The key text is the settings value "/security/fileKey" of the running
// engine until SetKey replaces it; a new engine run starts again from the
// setting. It must be the key the shipped info files were enciphered with.
//
// Missing assets and files are warnings, never errors. A buffer that does not
// decipher (wrong key, damaged or truncated file) is treated like content that
// does not parse: record loads leave the record as it was, byte loads give
// nullopt. Saves replace the file atomically and report failure as false.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/SerializerJson.h"

class SerializerXml;

class SerializerLib {
public:
    using Bytes = std::vector<uint8_t>;

    // Debug-path copies (the clear JSON text beside an enciphered file) are
    // written only in debug builds.
#ifdef NDEBUG
    static constexpr bool kWritesDebugCopies = false;
#else
    static constexpr bool kWritesDebugCopies = true;
#endif

    static void SetKey(const std::string& key);
    static std::string GetKey();

    // The file cipher over a whole buffer; DecryptByte raises SecurityError
    // for a buffer that does not decipher.
    static Bytes EncryptByte(const Bytes& bytes);
    static Bytes DecryptByte(const Bytes& bytes);

    // The bytes of the text asset at the resource path (no extension); a
    // warning and nullopt when there is none.
    static std::optional<Bytes> Load(const std::string& path);
    // The lines of the file, or nullopt when it cannot be read.
    static std::optional<std::vector<std::string>> LoadToText(const std::filesystem::path& filePath);
    // Decodes the asset into the record; whether the asset was found, whatever the decode did.
    static bool LoadResourceToBinaryJson(const std::string& path, SerializerJson& record, bool decrypt);
    // Decodes the file into the record; whether the file exists, whatever the
    // decode did. A debug path receives the file's clear text (debug builds).
    static bool LoadToBinaryJson(const std::filesystem::path& filePath, SerializerJson& record, bool decrypt,
                                 const std::filesystem::path& debugPath = {});
    // Deciphers the buffer when asked and decodes its JSON text into the record.
    static void LoadToBinaryJson(SerializerJson& record, const Bytes& bytes, bool decrypt);
    // The asset at the path, else the file at the path, deciphered when asked; nullopt on failure.
    static std::optional<Bytes> LoadToBinaryFile(const std::filesystem::path& path, bool decrypt);
    // Reads (and deciphers) the file on a new worker thread and calls the
    // callback there, with nullopt on failure. The key is taken when the call is made.
    static void LoadToBinaryFileThread(const std::filesystem::path& filePath, bool decrypt,
                                       std::function<void(std::optional<Bytes>)> callback);

    // The record encoded as indented JSON text, enciphered when asked.
    static Bytes GetBinaryDataJson(SerializerJson& record, bool encrypt);
    // Replaces the file with the record's bytes; a debug path receives the
    // clear text as well (debug builds). False, with an error logged, when the
    // file could not be written; the previous file is then left as it was.
    static bool SaveToBinaryJson(const std::filesystem::path& filePath, SerializerJson& record, bool encrypt,
                                 const std::filesystem::path& debugPath = {});
    static bool SaveToBinaryFile(const std::filesystem::path& filePath, const Bytes& bytes, bool encrypt);

    // The XML counterparts of the JSON loads and saves (no debug copies).
    static bool LoadResourceToBinaryXml(const std::string& path, SerializerXml& record, bool decrypt);
    static void LoadToBinaryXml(SerializerXml& record, const Bytes& bytes, bool decrypt);
    static Bytes GetBinaryDataXml(SerializerXml& record, bool encrypt);
    static bool SaveToBinaryXml(const std::filesystem::path& filePath, SerializerXml& record, bool encrypt);

private:
    // The asset's bytes, or a warning naming the caller.
    static std::optional<Bytes> LoadRecordAsset(const std::string& path, const char* caller);
    // The bytes deciphered when asked; nullopt, with a warning, when they do not decipher.
    static std::optional<Bytes> Plain(const Bytes& bytes, bool decrypt);
    static void EnsureKey();
    static bool WriteWhole(const std::filesystem::path& filePath, const std::string& bytes);
    static void WriteDebugCopy(const std::filesystem::path& debugPath, const std::string& text);

    static inline std::string skey;
    // The engine run whose settings the key came from.
    static inline uint64_t s_keyRun = UINT64_MAX;
};
