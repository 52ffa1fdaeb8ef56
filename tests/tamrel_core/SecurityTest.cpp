/*
 * Checks the ciphers, digests, Base64 codec and key handling of Security against fixed expected
 * texts, round trips and bad input. The tests build a TestEngine first, because the default key
 * comes from its settings and the initial vector follows from that key. The key, the vector and
 * the on/off switch are state shared by the static calls, so several tests check that one call or
 * one engine run leaves nothing behind for the next.
 */
#include <gtest/gtest.h>
#include <openssl/err.h>

#include "framework/core/Security.h"
#include "platform/testing/TestEngine.h"

namespace {

// Test keys only; the game's keys live in the settings file.
const std::string kTestKey = "0123456789abcdef0123456789abcdef";

// Turns two digits at a time into one byte, so "221b" gives 0x22 and 0x1b. An odd last digit is
// dropped, and writing the bound as i + 1 keeps an empty text from wrapping the unsigned size.
Security::Bytes FromHex(const std::string& hex) {
    Security::Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The key has to be in the options before the engine is built from them. Tests that pass their own
// keys, or need none, build the engine without this.
eng::test::TestEngineOptions WithRequestKey(const std::string& key) {
    eng::test::TestEngineOptions o;
    o.settings.Set("/security/requestKey", key);
    return o;
}

// Reference values made with the openssl command-line tool, e.g.
//   printf '{"code":0}' | openssl enc -aes-256-cbc -K <hex of key> -iv <hex of its first 16 characters> -base64
TEST(SecurityTest, RequestCipherMatchesReferenceVectors) {
    eng::test::TestEngine t(WithRequestKey(kTestKey));
    EXPECT_EQ(Security::GetDefaultKey(), kTestKey);
    EXPECT_EQ(Security::GetIV(), "0123456789abcdef");
    // Padding adds at least one byte, so even an empty text becomes a full block: 16 bytes, or 24
    // Base64 characters. The 10 bytes of {"code":0} are padded with 6 more and also fill one
    // block.
    EXPECT_EQ(Security::AESEncrypt256("", Security::GetDefaultKey()), "OK6Do+3SKnHs8pZTnd9zIA==");
    EXPECT_EQ(Security::AESEncrypt256("{\"code\":0}", Security::GetDefaultKey()), "AfHAJhphwD8zCn8eZsM48Q==");
    // The last text is longer than one block and not a multiple of 16: 1000 bytes are 62 blocks
    // and 8 bytes, so the cipher has to chain blocks and pad the last one.
    for (std::string text : {std::string(""), std::string("{\"code\":0,\"data\":{}}"), std::string("héllo 世界 🚀"),
                             std::string(1000, 'x')}) {
        EXPECT_EQ(Security::AESDecrypt256(Security::AESEncrypt256(text, kTestKey), kTestKey), text);
    }
}

// The same cipher under explicit keys and vectors, each call changing the key,
// the vector or both: nothing of one call's key or vector carries into the next.
TEST(SecurityTest, ExplicitKeysAndVectorsInAnyOrder) {
    eng::test::TestEngine t(WithRequestKey(kTestKey));
    const std::string other = "abcdefghijklmnopqrstuvwxyz012345";
    struct Case {
        // A reference, so the key strings must outlive the table; here they are a constant of the
        // file and a local declared before it.
        const std::string& key;
        std::string iv;
        std::string sealed;  // openssl enc -aes-256-cbc -base64 of {"code":0}
    };
    // Neighbouring rows differ in one part: first the key changes, then the vector, then the key
    // again. The last row is the pair the default key gives, so its text equals the one in the
    // reference test.
    const Case cases[] = {
        {kTestKey, "fedcba9876543210", "kcRE0VkftMWomIDQQ+A1Tg=="},
        {other, "fedcba9876543210", "ABg1mQnmKMoG7f0JdNN1OQ=="},
        {other, "0123456789abcdef", "8kkVSWgzG0SjNs3/7VzkZw=="},
        {kTestKey, "0123456789abcdef", "AfHAJhphwD8zCn8eZsM48Q=="},
    };
    // The second round adds the step from the last row back to the first, where the vector alone
    // changes.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.sealed);
            EXPECT_EQ(Security::AESEncrypt256("{\"code\":0}", c.key, c.iv), c.sealed);
            EXPECT_EQ(Security::AESDecrypt256(c.sealed, c.key, c.iv), "{\"code\":0}");
        }
    }
    // A failed decipher leaves the next one under the same key sound.
    EXPECT_THROW(Security::AESDecrypt256(cases[1].sealed, kTestKey, cases[1].iv), SecurityError);
    // Uses the same key and vector as the call that just threw, so a cipher state kept for that
    // pair would show up here.
    EXPECT_EQ(Security::AESDecrypt256(cases[0].sealed, kTestKey, cases[0].iv), "{\"code\":0}");
}

TEST(SecurityTest, Base64ReadsWhatTheAlphabetAllowsAndNothingElse) {
    eng::test::TestEngine t;
    // Space, tab, CR and LF are skipped wherever they stand. In "QR==" the letters are 16 and 17,
    // or 010000 010001 in bits: the first eight make 'A' and the last four are dropped.
    const std::pair<std::string, std::string> good[] = {
        {"", ""},
        {"QQ==", "A"},
        {"QUI=", "AB"},
        {"QUJD", "ABC"},
        {"QUJDRA==", "ABCD"},
        {"QR==", "A"},  // bits under the padding are ignored
        {" Q U\nI=\r\n", "AB"},
        {"\tQUJD QUJD", "ABCABC"},
    };
    for (const auto& [text, bytes] : good) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Security::FromBase64(text), Security::Bytes(bytes.begin(), bytes.end()));
    }
    // The length 4 keeps the zero byte in the text, where a plain literal would end at it. The
    // literal with \xA9 is split because the escape would otherwise take the following "AA" as
    // more hex digits.
    const std::string bad[] = {"Q",
                               "QQ=",
                               "Q===",
                               "====",
                               "QQ=A",
                               "QUJD====",
                               "QU-D",
                               "QUJ\fD",
                               std::string("QU\0D", 4),
                               std::string("QUJD\xC3\xA9") + "AA",
                               "=QUJ"};
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Security::FromBase64(text), SecurityError);
    }
}

TEST(SecurityTest, KeyChangesAndTheSecuritySwitch) {
    // Held by pointer so that this engine can be destroyed in mid-test, before the next one is
    // built.
    auto t = std::make_unique<eng::test::TestEngine>(WithRequestKey(kTestKey));
    Security::ChangeDefaultKey("abcdefghijklmnopqrstuvwxyz012345");
    EXPECT_EQ(Security::GetIV(), "abcdefghijklmnop");
    EXPECT_EQ(Security::MakeIV(), "abcdefghijklmnop");
    // The vector is the stored one whatever key is passed.
    EXPECT_NE(Security::AESEncrypt256("{\"code\":0}", kTestKey), "AfHAJhphwD8zCn8eZsM48Q==");

    // With the switch off, these calls hand their text back unchanged and the default key reads as
    // empty; switching it on again restores the encoding.
    Security::UseSecurity(false);
    EXPECT_EQ(Security::GetDefaultKey(), "");
    EXPECT_EQ(Security::AESEncrypt256("plain", kTestKey), "plain");
    EXPECT_EQ(Security::MD5("plain"), "plain");
    EXPECT_EQ(Security::Base64Encode("plain"), "plain");
    Security::UseSecurity(true);
    EXPECT_EQ(Security::Base64Encode("plain"), "cGxhaW4=");
    EXPECT_EQ(Security::Base64Decode("cGxh aW4="), "plain");

    // A new engine run starts again from the settings.
    t.reset();
    // The key set by ChangeDefaultKey must not survive into this run.
    eng::test::TestEngine next(WithRequestKey(std::string(32, 'k')));
    EXPECT_EQ(Security::GetDefaultKey(), std::string(32, 'k'));
}

TEST(SecurityTest, DecipheredTextIsAlwaysValidUtf8) {
    eng::test::TestEngine t(WithRequestKey(kTestKey));
    // The byte 0xFF cannot occur in UTF-8, so it comes back as U+FFFD, which is EF BF BD. In the
    // Base64 case 0xC3 opens a two-byte sequence that 'k' does not continue, so 0xC3 alone is
    // replaced and 'k' stays.
    const std::string sealed = Security::AESEncrypt256("{\"a\":\"x\xFFy\"}", kTestKey);
    EXPECT_EQ(Security::AESDecrypt256(sealed, kTestKey), "{\"a\":\"x\xEF\xBF\xBDy\"}");
    EXPECT_EQ(Security::Base64Decode(Security::ToBase64({'o', 0xC3, 'k'})), "o\xEF\xBF\xBDk");
}

TEST(SecurityTest, BadInputRaisesAndLeavesNothingBehind) {
    eng::test::TestEngine t(WithRequestKey(kTestKey));
    const std::string good = Security::AESEncrypt256("{\"code\":0}", kTestKey);
    const std::string bad[] = {
        "not base64!",                               // not Base64
        "QUJD",                                      // 3 bytes: not a whole block
        "",                                          // no block at all
        Security::ToBase64(Security::Bytes(16, 0)),  // a block whose padding is wrong
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Security::AESDecrypt256(text, kTestKey), SecurityError);
        // OpenSSL keeps its errors in a queue per thread, and an entry left there could be taken
        // for the failure of a later, unrelated call.
        EXPECT_EQ(ERR_peek_error(), 0u);
        // One failure never leaks into the next call.
        EXPECT_EQ(Security::AESDecrypt256(good, kTestKey), "{\"code\":0}");
    }
    // An error some other code left in the thread's queue is neither named in a failure nor kept.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a failing call" : "a good call");
        // No text is registered for this reason code, so OpenSSL would print it as "reason(42)",
        // the words searched for below.
        ERR_raise(ERR_LIB_USER, 42);
        try {
            // bad[3] is a whole block, so its failure comes from the decipher itself and not from
            // the Base64 or length check. If it did not throw, the next line would report that.
            EXPECT_EQ(Security::AESDecrypt256(fails ? bad[3] : good, kTestKey), "{\"code\":0}");
            EXPECT_FALSE(fails);
        } catch (const SecurityError& e) {
            EXPECT_TRUE(fails);
            EXPECT_EQ(std::string(e.what()).find("reason(42)"), std::string::npos) << e.what();
        }
        EXPECT_EQ(ERR_peek_error(), 0u);
    }
    // This key has the right length and differs in its last character, so the length check cannot
    // be what refuses it.
    EXPECT_THROW(Security::AESDecrypt256(good, "0123456789abcdef0123456789abcdeX"), SecurityError);
    EXPECT_THROW(Security::AESEncrypt256("x", "short"), SecurityError);
    EXPECT_THROW(Security::Base64Decode("QQ=A"), SecurityError);
}

TEST(SecurityTest, TripleDesAndDigests) {
    eng::test::TestEngine t;
    // The 16 bytes of an MD5 digest serve as the key for two-key triple DES, the des-ede form of
    // the command below.
    const Security::Bytes key = Security::MakeMD5Hash(std::string("testkey"));
    EXPECT_EQ(Security::MakeMD5HashToString("testkey"), "221b368d7f5f597867f525971f28ff75");
    EXPECT_EQ(key, FromHex("221b368d7f5f597867f525971f28ff75"));
    // printf '{"code":0}' | openssl enc -des-ede-ecb -K 221b368d7f5f597867f525971f28ff75 | xxd -p
    const std::string plain = "{\"code\":0}";
    const Security::Bytes cipher = FromHex("11045c51a35d169dad2763b0c3a8fd63");
    EXPECT_EQ(Security::Encrypt3DEString(Security::Bytes(plain.begin(), plain.end()), key), cipher);
    const Security::Bytes back = Security::Decrypt3DEString(cipher, key);
    EXPECT_EQ(std::string(back.begin(), back.end()), plain);
    // As with AES, an empty input still gives one block of padding, here 8 bytes.
    EXPECT_EQ(Security::Encrypt3DEString({}, key), FromHex("d92365b90d02462b"));

    // Seven bytes are not a whole block, eight are one block with wrong padding, and a key of five
    // bytes has no valid length.
    EXPECT_THROW(Security::Decrypt3DEString(Security::Bytes(7, 1), key), SecurityError);
    EXPECT_THROW(Security::Decrypt3DEString(Security::Bytes(8, 1), key), SecurityError);
    EXPECT_THROW(Security::Encrypt3DEString(cipher, Security::Bytes(5, 1)), SecurityError);

    EXPECT_EQ(Security::MakeSHA1HashToString("testkey"), "913a73b565c8e2c8ed94497580f619397709b8b6");
    EXPECT_EQ(Security::MakeSHA256HashToString("héllo"),
              "3c48591d8d098a4538f5e013dfcf406e948eac4d3277b10bf614e295d6068179");
    // SHA-384 gives 384 / 8 = 48 bytes, and SHA-512 gives 64 bytes, which are 128 hex digits.
    EXPECT_EQ(Security::MakeSHA384Hash(Security::Bytes{}).size(), 48u);
    EXPECT_EQ(Security::MakeSHA512HashToString("anything").size(), 128u);
    EXPECT_EQ(Security::MD5("testkey"), "221b368d7f5f597867f525971f28ff75");
}

TEST(SecurityTest, PasswordBasedPairRoundTrips) {
    eng::test::TestEngine t;
    for (std::string text : {std::string(""), std::string("héllo 世界 🚀")}) {
        std::string sealed = Security::AESEncrypt128(text, "pass word 12");
        EXPECT_EQ(Security::AESDecrypt128(sealed, "pass word 12"), text);
        // The passwords differ in their last character, which must be enough to change the sealed
        // text.
        EXPECT_NE(sealed, Security::AESEncrypt128(text, "pass word 13"));
    }
    EXPECT_THROW(Security::AESDecrypt128("QUJD", "pw"), SecurityError);
}

}  // namespace
