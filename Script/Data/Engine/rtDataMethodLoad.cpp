// Reading template-data files: the cipher container, then the plain stream of
// header, rows, links and footer.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "Script/Data/Engine/CryptoAES.h"
#include "Script/Data/Engine/rtDataFileFormat.h"
#include "Script/Data/Engine/rtDataLink.h"
#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/Util/rtDataFormat.h"
#include "platform/Log.h"

namespace tamrelData {

namespace {

// Bytes taken by one stored int32. It is 64-bit so that adding it to an offset is 64-bit
// arithmetic too.
constexpr int64_t kLengthFieldSize = 4;

// Being noreturn, it lets the callers go on after a failed test without a return of their own.
[[noreturn]] void Malformed(const std::string& what, size_t fileSize) {
    throw rtDataException("template container is malformed : " + what + ", file size(" + std::to_string(fileSize) +
                          ")");
}

// Reads the little-endian int32 at offset, refusing one that is not wholly inside the file.
int32_t ReadInt32At(std::span<const uint8_t> file, int64_t offset, const char* what) {
    // The last byte of the field must be inside as well: in a file of 20 bytes offset 16 is
    // accepted, offset 17 is not.
    if (offset < 0 || offset + kLengthFieldSize > static_cast<int64_t>(file.size()))
        Malformed(std::string(what) + " at offset(" + std::to_string(offset) + ") is past the end", file.size());
    uint32_t value = 0;
    // Bytes 2C 01 00 00 give 0x2C + 0x01 * 256 = 300. The shifts are done unsigned, so a set top
    // bit is no problem until the final cast turns it into the sign.
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(file[static_cast<size_t>(offset) + i]) << (8 * i);
    return static_cast<int32_t>(value);
}

// A progress line of the load, made only when the log will take it.
void Progress(std::string_view format, std::optional<int32_t> count = std::nullopt) {
    if (!eng::Log::HasOutput()) return;
    eng::Log::Info(rtDataFormat(format, {rtDataNowText(), count ? std::to_string(*count) : std::string()}));
}

}  // namespace

// Takes the container apart and deciphers it into plain. The layout is signature, split, length,
// the first split bytes of cipher text, key length, key, IV length, IV, then the rest of the
// cipher text; BuildContainer writes the same order. A different signature or a failed decryption
// returns false, while lengths that do not fit the file throw.
bool rtDataMethod::DecryptData(std::span<const uint8_t> source, std::vector<uint8_t>& plain) const {
    plain.clear();
    const int64_t size = static_cast<int64_t>(source.size());
    const int64_t signatureSize = static_cast<int64_t>(m_strSignature.size());
    if (size < signatureSize) Malformed("file is shorter than the signature", source.size());
    // The length test above must come first, since memcmp reads the whole signature's worth of
    // bytes from source.
    if (std::memcmp(source.data(), m_strSignature.data(), m_strSignature.size()) != 0) return false;

    // Every length and offset is checked in 64-bit arithmetic before anything is copied.
    const int64_t split = ReadInt32At(source, signatureSize, "split offset");
    const int64_t length = ReadInt32At(source, signatureSize + 4, "cipher length");
    const int64_t head = signatureSize + 8;
    if (length <= 0) Malformed("cipher length(" + std::to_string(length) + ")", source.size());
    // Both ends are allowed: with split 0 all the cipher text follows the IV, with split equal to
    // length all of it precedes the key.
    if (split < 0 || split > length)
        Malformed(
            "split offset(" + std::to_string(split) + ") outside the cipher length(" + std::to_string(length) + ")",
            source.size());
    // A successful read here also proves that the first part of the cipher text lies inside the
    // file. The IV length read does the same for the key.
    const int64_t keyLength = ReadInt32At(source, head + split, "key length");
    if (keyLength != 16 && keyLength != 24 && keyLength != 32)
        Malformed("key length(" + std::to_string(keyLength) + ") is not 16, 24 or 32", source.size());
    const int64_t keyAt = head + split + 4;
    const int64_t ivLength = ReadInt32At(source, keyAt + keyLength, "IV length");
    if (ivLength != 16) Malformed("IV length(" + std::to_string(ivLength) + ") is not 16", source.size());
    const int64_t ivAt = keyAt + keyLength + 4;
    // With S for the signature size, length 48, split 10 and a 32-byte key: head is S+8, the key
    // length is at S+18, the key at S+22, the IV length at S+54, the IV at S+58 and the tail at
    // S+74, so the file must reach S+112.
    const int64_t tailAt = ivAt + ivLength;
    // As length - split is not negative, this test covers the IV bytes as well as the second part
    // of the cipher text.
    if (tailAt + (length - split) > size)
        Malformed("cipher text of length(" + std::to_string(length) + ") is past the end", source.size());

    // The two parts are joined again into one run, because the cipher was made over the whole text
    // before it was split.
    std::vector<uint8_t> cipher;
    cipher.reserve(static_cast<size_t>(length));
    auto at = [&](int64_t offset) { return source.begin() + static_cast<std::ptrdiff_t>(offset); };
    cipher.insert(cipher.end(), at(head), at(head + split));
    cipher.insert(cipher.end(), at(tailAt), at(tailAt + (length - split)));
    // Key and IV are views into source, not copies. Taking the address of the first element is
    // valid because both lengths are known to be above zero and inside the file.
    std::span<const uint8_t> key(&*at(keyAt), static_cast<size_t>(keyLength));
    std::span<const uint8_t> iv(&*at(ivAt), static_cast<size_t>(ivLength));

    auto deciphered = CryptoAES::Decrypt(cipher, 0, static_cast<int32_t>(length), key, iv);
    if (!deciphered) return false;
    plain = std::move(*deciphered);
    return true;
}

// Deciphers a container and reads its stream into the store in the order EncodeStream writes it:
// header, rows, links, footer. Main data loads once, and later calls return true without reading
// the buffer; language files are read each time. Returns false when deciphering fails and throws
// when the stream's content is wrong.
bool rtDataMethod::LoadFromBinary(std::span<const uint8_t> buffer, int32_t, bool isLanguage) {
    if (!isLanguage && m_isLoaded) return true;
    Progress("TemplateLoad - {0}, Begin ");
    std::vector<uint8_t> plain;
    if (!DecryptData(buffer, plain)) return false;
    Progress("TemplateLoad - {0}, Decrypt End ");

    {
        // Rows a language file supersedes are freed together once the file is
        // read, whether or not the rest of it loads.
        struct Loading {
            rtDataMethod& store;
            explicit Loading(rtDataMethod& s) : store(s) { store.m_isLoading = true; }
            // Runs on a throw as well as on a normal end. The flag falls first, so FreeSuperseded
            // works on a store no longer marked as loading.
            ~Loading() {
                store.m_isLoading = false;
                store.FreeSuperseded();
            }
            Loading(const Loading&) = delete;
            Loading& operator=(const Loading&) = delete;
        } loading(*this);

        rtDataEncodeDecode coder;
        coder.SetDecodeBuffer(plain, static_cast<int32_t>(plain.size()));
        // The coder flags a short stream or an impossible field instead of
        // raising; a flagged part must fail the load, never load misread values.
        // The part's name is made only for the message.
        auto check = [&coder](auto&& part) {
            if (coder.HasError()) throw rtDataException("template data stream is cut short or malformed : " + part());
        };

        fileDataHeader header;
        header.EncodeDecode(ENCODEDECODE::Decode, coder);
        check([] { return std::string("header"); });
        // The version must match exactly; an older file is refused just like a newer one.
        if (header.m_biVersion != theManagerData::theVersion_Data) {
            throw rtDataException(
                rtDataFormat("file version mismatched!! : file({0}) : engine({1})",
                             {std::to_string(header.m_biVersion), std::to_string(theManagerData::theVersion_Data)}));
        }
        Progress("TemplateLoad - {0}, Header End ");

        fileDataBody body;
        body.EncodeDecode(ENCODEDECODE::Decode, coder);
        check([] { return std::string("body"); });
        if (body.m_eData != BODYTYPE::Body) throw rtDataException("body not exist!!");
        // Room for the rows up front; a row takes at least its table id and
        // index, so a count the stream cannot hold reserves no more than it could.
        if (body.m_nCount > 0)
            ReserveRows(std::min<size_t>(static_cast<size_t>(body.m_nCount),
                                         static_cast<size_t>(coder.m_dataDecoder.Remaining()) / 8));
        for (int32_t n = 0; n < body.m_nCount; ++n) {
            fileDataProto proto;
            proto.EncodeDecode(ENCODEDECODE::Decode, coder);
            check([n] { return "row " + std::to_string(n); });
            rtDataEnum::Error error = rtDataEnum::Error::Success;
            // The row enters the store before its fields are read, and its table and index decide
            // which fields follow. That is also how the link part can find it later through
            // GetData.
            rtData* row = Alloc(proto.m_eTable, proto.m_nIndex, error);
            if (!row) throw rtDataException(AllocErrorMessage(error, proto.m_eTable, proto.m_nIndex));
            row->EncodeDecode(ENCODEDECODE::Decode, coder);
            check([&proto] {
                return rtDataFormat("table({0}), index({1})",
                                    {EnumText(proto.m_eTable), std::to_string(proto.m_nIndex)});
            });
        }
        Progress("TemplateLoad - {0}, Body End ");

        fileDataBody link;
        // Links come after all rows, so a link may point to a row that stands earlier or later in
        // the file than its owner.
        link.EncodeDecode(ENCODEDECODE::Decode, coder);
        check([] { return std::string("links"); });
        if (link.m_eData != BODYTYPE::Link) throw rtDataException("link not exist!!");
        Progress("TemplateLoad - {0},  Link({1}) Header End ", link.m_nCount);
        for (int32_t n = 0; n < link.m_nCount; ++n) {
            fileDataLinkShip ship;
            ship.EncodeDecode(ENCODEDECODE::Decode, coder);
            check([n] { return "link " + std::to_string(n); });
            // Rows live in this store's arena as non-const objects.
            auto* owner = const_cast<rtData*>(GetData(ship.m_eTable, ship.m_nIndex));
            if (!owner) {
                throw rtDataException(rtDataFormat("link ship not exist !! : table({0}), index({1})",
                                                   {EnumText(ship.m_eTable), std::to_string(ship.m_nIndex)}));
            }
            // The named link, looked up once for all its targets.
            rtDataLink* named = ship.m_strLinkname.empty() ? nullptr : owner->FindLink(ship.m_strLinkname);
            // Each anchor is decoded even when its link name is unknown, since skipping one would
            // leave the coder in the wrong place for the next ship.
            for (int16_t a = 0; a < ship.m_sCount; ++a) {
                fileDataLinkAnchor anchor;
                anchor.EncodeDecode(ENCODEDECODE::Decode, coder);
                check([n] { return "link " + std::to_string(n); });
                const rtData* target = GetData(anchor.m_eTable, anchor.m_nIndex);
                // A missing target is an error only for a link the owner really has; under an
                // unknown name it is passed on as null.
                if (!target && named) {
                    throw rtDataException(rtDataFormat(
                        "link target not exist !! : table({0}), index({1}), link({2}), target table({3}), index({4})",
                        {EnumText(ship.m_eTable), std::to_string(ship.m_nIndex), ship.m_strLinkname,
                         EnumText(anchor.m_eTable), std::to_string(anchor.m_nIndex)}));
                }
                // Unknown names, wrong classes and extra targets of a single link are skipped.
                if (named)
                    named->AppendLinkData(target ? target->Index : 0, target);
                else
                    owner->AppendLinkData(ship.m_strLinkname, target);
            }
        }
        Progress("TemplateLoad - {0}, Link End ");

        fileDataFooter footer;
        // Decoding the footer catches a stream that was cut after its last link.
        footer.EncodeDecode(ENCODEDECODE::Decode, coder);
        check([] { return std::string("footer"); });
    }

    // Called after the block has closed, so the superseded rows are already freed and m_isLoading
    // is false again.
    PreProcessData(isLanguage);
    Progress("TemplateLoad - {0}, PreProcessData End ");
    // Set last, so a main load that threw does not count as done and a later call reads its data
    // again.
    if (!isLanguage) m_isLoaded = true;
    return true;
}

// Reads the whole file into memory and hands it to LoadFromBinary, whose exceptions pass through
// to the caller. The loaded test is repeated here to spare opening and reading the file.
bool rtDataMethod::LoadFromFile(const std::filesystem::path& path, bool isLanguage) {
    if (!isLanguage && m_isLoaded) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        eng::Log::Error("TemplateData file cannot be read : " + path.string());
        return false;
    }
    // Stream buffer iterators take the bytes as they are, where ordinary stream iterators would
    // skip whitespace.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        eng::Log::Error("TemplateData file cannot be read : " + path.string());
        return false;
    }
    return LoadFromBinary(bytes, static_cast<int32_t>(bytes.size()), isLanguage);
}

}  // namespace tamrelData
