// A request's client-side cost: the request record encoded and enciphered as
// the body, the reply body deciphered and decoded into its record. Against a
// floor that does the same work with the same libraries directly (one cipher
// context, Base64 straight into its output, the JSON library's own building,
// dump, parse and typed reads), and against the raw cipher (AES-256-CBC alone)
// over the same request and reply bytes.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <stdexcept>
#include <string_view>

#include "Script/Data/Engine/CryptoAES.h"
#include "bench/BenchSupport.h"
#include "framework/core/Security.h"
#include "platform/DateTimeText.h"
#include "tests/support/SampleRecords.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The names are plain strings equal to the functions registered at the end. The compiler does not
// tie the two together, so a renamed benchmark needs its string changed here as well.
bench::Ratio g_request("BM_RequestClientCost", "BM_FloorClientCost", 1.1);
bench::Ratio g_text("BM_RequestTextCipher", "BM_FloorTextCipher", 1.1);
bench::Ratio g_requestRaw("BM_RequestClientCost", "BM_RequestRawCipher");
bench::Ratio g_textRaw("BM_RequestTextCipher", "BM_RequestRawCipher");

// A typical request: the logged-in keys and a few arguments.
struct StageRequest : SerializerJson {
    // Only the length matters to the cost: 180 characters to encode, encipher and turn into
    // Base64.
    std::string m_strAccessToken = std::string(180, 't');
    std::string m_strAppVersion = "1.0.0";
    int64_t m_lLoginId = 1234567890123;
    std::string m_strDuid = "0123456789abcdef0123456789abcdef";
    int32_t m_nStageIndex = 10105;
    int32_t m_nModeType = 1;

    // BM_FloorClientCost builds the same six members by hand. A member added here must be added
    // there too, or the two no longer do the same work.
    JsonPtr JsonEncode() override {
        SetJsonValue("accessToken", m_strAccessToken);
        SetJsonValue("appVersion", m_strAppVersion);
        SetJsonValue("loginId", m_lLoginId);
        SetJsonValue("duid", m_strDuid);
        SetJsonValue("stageIndex", m_nStageIndex);
        SetJsonValue("modeType", m_nModeType);
        return m_JsonObject;
    }
    // Requests are only encoded here, so there is nothing to read back.
    void JsonDecode() override {}
};

// The reply: {"code", "data"} with the changed player state as its data.
struct StageReply : SerializerJson {
    // Starts at a value other than the success code 0, so a decode that leaves it untouched still
    // fails the check in BM_RequestClientCost.
    int32_t m_nCode = -1;
    samples::PlayerRecord m_data;

    JsonPtr JsonEncode() override {
        SetJsonValue("code", m_nCode);
        (*m_JsonObject)["data"] = *m_data.StartJsonEncode();
        return m_JsonObject;
    }
    void JsonDecode() override {
        GetJsonValue("code", m_nCode);
        // A reply without data is accepted and leaves m_data as it was; data that is present but
        // does not decode is an error.
        if (JsonPtr data = GetJsonObjectValue("data"); data && !m_data.StartJsonDecode(data))
            throw JsonValueError("member \"data\" does not decode");
    }
};

// The one source of reply text for all the benchmarks here, so for the same argument they work on
// the same plain bytes.
std::string ReplyText(int32_t items) {
    StageReply reply;
    reply.m_nCode = 0;
    reply.m_data = samples::MakePlayer(items);
    return SerializerJson::GetJsonString(reply.StartJsonEncode(), 0);
}

Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

void BM_RequestClientCost(benchmark::State& state) {
    const std::string key = Security::GetDefaultKey();
    // The reply is sealed once before the loop, as the server's share of the work is not part of
    // the client's cost.
    const std::string replyBody = Security::AESEncrypt256(ReplyText(static_cast<int32_t>(state.range(0))), key);
    StageRequest request;
    for (auto _ : state) {
        std::string body = Security::AESEncrypt256(SerializerJson::GetJsonString(request.StartJsonEncode(), 0), key);
        benchmark::DoNotOptimize(body.data());
        // A new reply each round, so the decode starts from empty members and their construction
        // is counted, as it is for FloorPlayer in the floor.
        StageReply reply;
        if (!reply.StartJsonDecode(SerializerJson::ParseJson(Security::AESDecrypt256(replyBody, key))) ||
            reply.m_nCode != 0)
            state.SkipWithError("the reply does not decode");
        benchmark::DoNotOptimize(reply.m_data.m_lGold);
    }
}

void BM_RequestRawCipher(benchmark::State& state) {
    const std::string keyText = Security::GetDefaultKey();
    const Bytes key = AsBytes(keyText);
    const Bytes iv = AsBytes(Security::GetIV());
    StageRequest request;
    const Bytes requestPlain = AsBytes(SerializerJson::GetJsonString(request.StartJsonEncode(), 0));
    const Bytes replyPlain = AsBytes(ReplyText(static_cast<int32_t>(state.range(0))));
    const Bytes replyCipher =
        *tamrelData::CryptoAES::Encrypt(replyPlain, 0, static_cast<int32_t>(replyPlain.size()), key, iv);
    using tamrelData::CryptoAES;
    // One round is one encryption of the request and one decryption of the reply, the same two
    // directions as a whole request, but on bytes prepared beforehand, with neither JSON nor
    // Base64.
    for (auto _ : state) {
        auto sent = CryptoAES::Encrypt(requestPlain, 0, static_cast<int32_t>(requestPlain.size()), key, iv);
        auto received = CryptoAES::Decrypt(replyCipher, 0, static_cast<int32_t>(replyCipher.size()), key, iv);
        benchmark::DoNotOptimize(sent);
        benchmark::DoNotOptimize(received);
    }
}

// The body cipher as the protocol uses it (AES and Base64 text), without the JSON side.
void BM_RequestTextCipher(benchmark::State& state) {
    const std::string key = Security::GetDefaultKey();
    StageRequest request;
    // Encoded before the loop, so what BM_RequestClientCost costs beyond this benchmark is its
    // JSON side.
    const std::string requestText = SerializerJson::GetJsonString(request.StartJsonEncode(), 0);
    const std::string replyBody = Security::AESEncrypt256(ReplyText(static_cast<int32_t>(state.range(0))), key);
    for (auto _ : state) {
        std::string body = Security::AESEncrypt256(requestText, key);
        std::string reply = Security::AESDecrypt256(replyBody, key);
        benchmark::DoNotOptimize(body.data());
        benchmark::DoNotOptimize(reply.data());
    }
}

// --- the floor: a minimal client written straight against the libraries ---

// The body cipher as a careful client would write it: one context per
// direction, keyed once for the whole run (a call only sets the vector),
// AES-256-CBC, then Base64 written straight into the text (and read straight
// from it).
class FloorCipher {
public:
    // The library takes bare pointers without lengths: for AES-256-CBC it reads 32 bytes of key
    // and 16 of vector, so the strings must be at least that long. Cipher and key are set here
    // once; Seal and Open rely on that.
    FloorCipher(std::string key, std::string iv) : m_key(std::move(key)), m_iv(std::move(iv)) {
        if (EVP_EncryptInit_ex(m_seal, EVP_aes_256_cbc(), nullptr, Key(), Iv()) != 1 ||
            EVP_DecryptInit_ex(m_open, EVP_aes_256_cbc(), nullptr, Key(), Iv()) != 1)
            throw std::runtime_error("cipher set-up failed");
    }
    ~FloorCipher() {
        EVP_CIPHER_CTX_free(m_seal);
        EVP_CIPHER_CTX_free(m_open);
    }
    // A copy would hold the same two context pointers, and both destructors would free them.
    FloorCipher(const FloorCipher&) = delete;
    FloorCipher& operator=(const FloorCipher&) = delete;

    std::string Seal(std::string_view plain) {
        // CBC padding adds 1 to 16 bytes, so 16 spare bytes are always enough: 100 plain bytes
        // become 112.
        std::string sealed(plain.size() + 16, '\0');
        int n = 0, last = 0;
        // Null for the cipher and the key keeps those set in the constructor; only the vector is
        // set back. Without this call a message could not start afresh after the previous one was
        // finished.
        if (EVP_EncryptInit_ex(m_seal, nullptr, nullptr, nullptr, Iv()) != 1 ||
            EVP_EncryptUpdate(m_seal, Out(sealed), &n, In(plain), static_cast<int>(plain.size())) != 1 ||
            EVP_EncryptFinal_ex(m_seal, Out(sealed) + n, &last) != 1)
            throw std::runtime_error("encipher failed");
        // Four characters for every three bytes begun, plus one for the terminating zero that
        // EVP_EncodeBlock writes. For 112 bytes that is 4 * 38 + 1 = 153; the call returns 152,
        // and the resize drops the zero.
        std::string text(4 * ((static_cast<size_t>(n + last) + 2) / 3) + 1, '\0');
        text.resize(static_cast<size_t>(EVP_EncodeBlock(Out(text), Out(sealed), n + last)));
        return text;
    }

    std::string Open(std::string_view text) {
        std::string sealed(text.size() / 4 * 3, '\0');
        int n = EVP_DecodeBlock(Out(sealed), In(text), static_cast<int>(text.size()));
        if (n < 0) throw std::runtime_error("not Base64");
        // EVP_DecodeBlock counts the padding characters as decoded bytes. 152 characters ending in
        // two '=' give 114, and taking off one for each leaves the 112 that were sealed; a wrong
        // length would make the decryption fail.
        for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --n;
        // The library may write up to one block more than its input during the update, hence the
        // 16 spare bytes.
        std::string plain(static_cast<size_t>(n) + 16, '\0');
        int written = 0, last = 0;
        if (EVP_DecryptInit_ex(m_open, nullptr, nullptr, nullptr, Iv()) != 1 ||
            EVP_DecryptUpdate(m_open, Out(plain), &written, Out(sealed), n) != 1 ||
            EVP_DecryptFinal_ex(m_open, Out(plain) + written, &last) != 1)
            throw std::runtime_error("decipher failed");
        // The padding is gone by now, so the text is shorter than the input: of 112 bytes the
        // update gives 96, holding back the last block, and the final call gives 4, which makes
        // 100.
        plain.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
        return plain;
    }

private:
    // These casts let a std::string serve as the library's byte buffer, which spares a copy
    // between byte vectors and text.
    static unsigned char* Out(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }
    static const unsigned char* In(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
    const unsigned char* Key() const { return reinterpret_cast<const unsigned char*>(m_key.data()); }
    const unsigned char* Iv() const { return reinterpret_cast<const unsigned char*>(m_iv.data()); }

    std::string m_key;
    std::string m_iv;
    // The contexts change with each call, so one FloorCipher must not be used by two threads at
    // once.
    EVP_CIPHER_CTX* m_seal = EVP_CIPHER_CTX_new();
    EVP_CIPHER_CTX* m_open = EVP_CIPHER_CTX_new();
};

// The reply's records as plain structures, read with the library's typed getters.
struct FloorReward {
    int32_t kind = 0;
    int32_t index = 0;
    int64_t count = 0;
    float rate = 0;
    // Read from the member "double", which cannot be a field name in C++.
    bool twice = false;
};
// FloorRead fills this flat: nickname, portrait and created come from the nested "profile" object.
struct FloorPlayer {
    std::string id;
    int32_t level = 0;
    uint32_t exp = 0;
    int64_t gold = 0;
    uint64_t flags = 0;
    double score = 0;
    eng::DateTime login;
    eng::TimeSpan play;
    std::vector<int32_t> stages;
    std::string nickname;
    int32_t portrait = 0;
    eng::DateTime created;
    std::vector<FloorReward> rewards;
};

eng::DateTime FloorDate(const JsonValue& token) {
    // get_ref reads the string in place without copying it, and throws if the token is not a
    // string.
    return eng::ParseDateTime(token.get_ref<const std::string&>()).value();
}

// at() throws on a missing member, so an incomplete reply ends the run with an exception instead
// of leaving defaults behind.
void FloorRead(const JsonValue& data, FloorPlayer& p) {
    data.at("id").get_to(p.id);
    data.at("level").get_to(p.level);
    data.at("exp").get_to(p.exp);
    data.at("gold").get_to(p.gold);
    data.at("flags").get_to(p.flags);
    data.at("score").get_to(p.score);
    p.login = FloorDate(data.at("login"));
    p.play = eng::ParseTimeSpan(data.at("play").get_ref<const std::string&>()).value();
    data.at("stages").get_to(p.stages);
    const JsonValue& profile = data.at("profile");
    profile.at("nickname").get_to(p.nickname);
    profile.at("portrait").get_to(p.portrait);
    p.created = FloorDate(profile.at("created"));
    // The loop below appends, so a player that is read into twice would otherwise keep its old
    // rewards.
    p.rewards.clear();
    for (const JsonValue& item : data.at("rewards")) {
        // The reference holds only until the next emplace_back, which may move the elements.
        FloorReward& r = p.rewards.emplace_back();
        item.at("kind").get_to(r.kind);
        item.at("index").get_to(r.index);
        item.at("count").get_to(r.count);
        item.at("rate").get_to(r.rate);
        item.at("double").get_to(r.twice);
    }
}

void BM_FloorClientCost(benchmark::State& state) {
    FloorCipher cipher(Security::GetDefaultKey(), Security::GetIV());
    const std::string replyBody = cipher.Seal(ReplyText(static_cast<int32_t>(state.range(0))));
    // Used only for its field values; its own JsonEncode is not called, as the floor builds the
    // object directly.
    const StageRequest request;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop idiom
        JsonValue sent = JsonValue::object();
        sent["accessToken"] = request.m_strAccessToken;
        sent["appVersion"] = request.m_strAppVersion;
        sent["loginId"] = request.m_lLoginId;
        sent["duid"] = request.m_strDuid;
        sent["stageIndex"] = request.m_nStageIndex;
        sent["modeType"] = request.m_nModeType;
        std::string body = cipher.Seal(sent.dump());
        benchmark::DoNotOptimize(body.data());
        const JsonValue reply = JsonValue::parse(cipher.Open(replyBody));
        FloorPlayer player;
        if (reply.at("code").get<int32_t>() != 0) state.SkipWithError("the reply does not decode");
        FloorRead(reply.at("data"), player);
        benchmark::DoNotOptimize(player.gold);
    }
}

// The body cipher alone, as the floor client runs it.
void BM_FloorTextCipher(benchmark::State& state) {
    FloorCipher cipher(Security::GetDefaultKey(), Security::GetIV());
    StageRequest request;
    const std::string requestText = SerializerJson::GetJsonString(request.StartJsonEncode(), 0);
    const std::string replyBody = cipher.Seal(ReplyText(static_cast<int32_t>(state.range(0))));
    // Checked once outside the timing: the floor must open what the body cipher sealed, otherwise
    // the two benchmarks would be comparing different formats.
    if (cipher.Open(Security::AESEncrypt256(requestText, Security::GetDefaultKey())) != requestText)
        state.SkipWithError("the floor cipher differs from the body cipher");
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop idiom
        std::string body = cipher.Seal(requestText);
        std::string reply = cipher.Open(replyBody);
        benchmark::DoNotOptimize(body.data());
        benchmark::DoNotOptimize(reply.data());
    }
}

// All five take the same arguments and unit, so each benchmark has a counterpart at every reply
// size.
BENCHMARK(BM_RequestClientCost)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorClientCost)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequestTextCipher)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorTextCipher)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequestRawCipher)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
