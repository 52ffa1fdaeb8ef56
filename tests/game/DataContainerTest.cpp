/*
 * Checks AES encryption and the sealed file container built on it, from one known block up to
 * damaged files. A container holds a 32-byte signature, the split, the cipher length, the cipher
 * text up to the split, the key and the IV (each after its length), then the rest of the cipher
 * text. The key and IV travel in the file, so DecryptData needs nothing but its bytes. A wrong
 * signature gives a plain false, while bad lengths throw rtDataException.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/testing/TestEngine.h"
#include "tests/support/DataTestSupport.h"

using namespace datatest;
using Bytes = std::vector<uint8_t>;

namespace {

// Takes two digits a step, so "0aff" gives {10, 255}. An odd last digit is dropped, and stoi
// throws on a pair such as "zz".
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Writes the lowest byte first, so -16 becomes F0 FF FF FF. All four bytes must already lie inside
// the file, as the index is not checked and the vector does not grow.
void PutInt32(Bytes& file, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

Bytes SamplePlain() {
    return StreamBuilder().Header().Section(BODYTYPE::Body, 0).Section(BODYTYPE::Link, 0).Footer().Plain();
}

TEST(CryptoAES, Aes128KnownVector) {
    // The first block of the CBC example of the standard's test vectors.
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    auto cipher = CryptoAES::Encrypt(plain, 0, 16, key, iv);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u);  // one block of padding follows a whole block
    EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + 16), FromHex("7649abac8119b246cee98e9b12e9197d"));
    auto back = CryptoAES::Decrypt(*cipher, 0, 32, key, iv);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plain);
}

TEST(CryptoAES, KeySizesAndFailures) {
    const Bytes plain = {1, 2, 3, 4, 5};
    for (size_t keySize : {16u, 24u, 32u}) {
        SCOPED_TRACE(keySize);
        Bytes key(keySize, 7);
        auto cipher = CryptoAES::Encrypt(plain, 0, 5, key, kIv16);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(*CryptoAES::Decrypt(*cipher, 0, static_cast<int32_t>(cipher->size()), key, kIv16), plain);
    }

    auto cipher = *CryptoAES::Encrypt(plain, 0, 5, Bytes(16, 7), kIv16);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CryptoAES::Decrypt(cipher, 0, 16, Bytes(16, 7), Bytes(15, 1)));
    // Key, IV and text are fixed, so the result is the same on each run. With random keys, about
    // one wrong key in 256 would leave a valid padding by chance.
    EXPECT_FALSE(CryptoAES::Decrypt(cipher, 0, 16, Bytes(16, 8), kIv16));  // wrong key: bad padding
    EXPECT_FALSE(CryptoAES::Encrypt(plain, 0, 5, Bytes(20, 7), kIv16));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Decrypt Error : IV length 15"), std::string::npos) << out;
    // The two failed Decrypt calls print one line each; the failed Encrypt has another prefix and
    // is not counted.
    size_t decryptLines = 0;
    for (size_t at = out.find("Decrypt Error : "); at != std::string::npos; at = out.find("Decrypt Error : ", at + 1))
        ++decryptLines;
    EXPECT_EQ(decryptLines, 2u) << out;
    EXPECT_NE(out.find("Encrypt Error : key length 20"), std::string::npos) << out;

    auto argumentName = [](auto&& call) { return CaughtMessage<std::invalid_argument>(call); };
    EXPECT_EQ(argumentName([&] { CryptoAES::Encrypt({}, 0, 0, kKey32, kIv16); }), "Src Data");
    EXPECT_EQ(argumentName([&] { CryptoAES::Encrypt(plain, 0, 5, {}, kIv16); }), "Key");
    EXPECT_EQ(argumentName([&] { CryptoAES::Decrypt(plain, 0, 5, kKey32, {}); }), "Iv");
    // Offset 3 plus 5 bytes ends at 8, past the 5 bytes given.
    EXPECT_EQ(argumentName([&] { CryptoAES::Decrypt(plain, 3, 5, kKey32, kIv16); }), "Src Data");
}

TEST(CryptoAES, CreateKeyIVDrawsFreshDefaultSizes) {
    Bytes k1, iv1, k2, iv2;
    CryptoAES::CreateKeyIV(k1, iv1);
    CryptoAES::CreateKeyIV(k2, iv2);
    EXPECT_EQ(k1.size(), 32u);
    EXPECT_EQ(iv1.size(), 16u);
    EXPECT_NE(k1, k2);
}

TEST(TemplateContainer, EverySplitReadsBackTheSame) {
    const Bytes plain = SamplePlain();
    auto cipher = *CryptoAES::Encrypt(plain, 0, static_cast<int32_t>(plain.size()), kKey32, kIv16);
    const int32_t length = static_cast<int32_t>(cipher.size());
    rtDataMethod store;
    // The end values put the whole cipher text on one side of the key and IV; the two between
    // leave a single byte on the other side.
    for (int32_t split : {0, 1, length - 1, length}) {
        SCOPED_TRACE(split);
        Bytes file = rtDataMethod::BuildContainer(cipher, kKey32, kIv16, split);
        // Bytes after the second cipher part are ignored.
        file.push_back(0xEE);
        Bytes back;
        ASSERT_TRUE(store.DecryptData(file, back));
        EXPECT_EQ(back, plain);
    }
}

TEST(TemplateContainer, WrongSignatureFailsSilently) {
    Bytes file = Seal(SamplePlain());
    file[0] ^= 1;
    eng::LogCapture log;
    testing::internal::CaptureStdout();
    rtDataMethod store;
    // Starts with a byte in it, so the check for empty shows that the failed call cleared it.
    Bytes plain = {9};
    EXPECT_FALSE(store.DecryptData(file, plain));
    EXPECT_TRUE(plain.empty());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());
}

TEST(TemplateContainer, BadLengthsFailWithAnErrorBeforeAnythingIsRead) {
    const Bytes good = Seal(SamplePlain(), 7);
    // The 40 bytes are the signature (32), the split (4) and the cipher length (4). With the key,
    // the IV and their lengths taken off too, the cipher text remains.
    const int32_t length = static_cast<int32_t>(good.size()) - 40 - 4 - 32 - 4 - 16;
    const size_t keyLengthAt = 40 + 7, ivLengthAt = 40 + 7 + 4 + 32;
    struct Case {
        std::string name;
        std::function<void(Bytes&)> corrupt;
    };
    // The cipher lengths -16 and 0x7ffffff0 are multiples of 16, so a check for whole blocks alone
    // would let them through. Adding an offset to 0x7fffffff would overflow in 32 bits. Some
    // lambdas refer to the locals above, so the list must not outlive them.
    const std::vector<Case> cases = {
        {"shorter than the signature", [](Bytes& f) { f.resize(31); }},
        {"no room for the lengths", [](Bytes& f) { f.resize(38); }},
        {"negative split", [](Bytes& f) { PutInt32(f, 32, -1); }},
        {"split past the cipher length", [&](Bytes& f) { PutInt32(f, 32, length + 1); }},
        {"huge split", [](Bytes& f) { PutInt32(f, 32, 0x7fffffff); }},
        {"negative cipher length", [](Bytes& f) { PutInt32(f, 36, -16); }},
        {"zero cipher length", [](Bytes& f) { PutInt32(f, 36, 0); }},
        {"over-long cipher length", [](Bytes& f) { PutInt32(f, 36, 0x7ffffff0); }},
        {"key length 15", [&](Bytes& f) { PutInt32(f, keyLengthAt, 15); }},
        {"negative key length", [&](Bytes& f) { PutInt32(f, keyLengthAt, -32); }},
        {"huge key length", [&](Bytes& f) { PutInt32(f, keyLengthAt, 0x7fffffff); }},
        {"IV length 15", [&](Bytes& f) { PutInt32(f, ivLengthAt, 15); }},
        {"huge IV length", [&](Bytes& f) { PutInt32(f, ivLengthAt, 0x7fffffff); }},
        {"cut inside the second cipher part", [](Bytes& f) { f.pop_back(); }},
    };
    rtDataMethod store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = good;
        c.corrupt(file);
        Bytes plain;
        EXPECT_THROW(store.DecryptData(file, plain), rtDataException);
        EXPECT_TRUE(plain.empty());
    }
}

TEST(TemplateContainer, EveryTruncationFailsCleanly) {
    eng::test::TestEngine engine;
    const Bytes good = Seal(SamplePlain(), 3);
    for (size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        Bytes file(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        auto store = MakeStore();
        bool loaded = true;
        try {
            loaded = store->LoadFromBinary(file, static_cast<int32_t>(file.size()), false);
        } catch (const rtDataException&) {
            // A cut may end in a plain false or in this exception, and both count as a failed
            // load. Another exception type would escape and fail the test.
            loaded = false;
        }
        EXPECT_FALSE(loaded);
    }
}

}  // namespace
