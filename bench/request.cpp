// A request's client-side cost: the request record encoded and enciphered as
// the body, the reply body deciphered and decoded into its record. Against the
// raw cipher (AES-256-CBC alone) over the same request and reply bytes.

#include <benchmark/benchmark.h>

#include "Script/Data/Engine/CryptoAES.h"
#include "bench/BenchSupport.h"
#include "framework/core/Security.h"
#include "tests/support/SampleRecords.h"

namespace {

using Bytes = std::vector<uint8_t>;

bench::Ratio g_request("BM_RequestClientCost", "BM_RequestRawCipher", 2.0);
bench::Ratio g_requestText("BM_RequestClientCost", "BM_RequestTextCipher");
bench::Ratio g_text("BM_RequestTextCipher", "BM_RequestRawCipher");

// A typical request: the logged-in keys and a few arguments.
struct StageRequest : SerializerJson {
    std::string m_strAccessToken = std::string(180, 't');
    std::string m_strAppVersion = "1.0.0";
    int64_t m_lLoginId = 1234567890123;
    std::string m_strDuid = "0123456789abcdef0123456789abcdef";
    int32_t m_nStageIndex = 10105;
    int32_t m_nModeType = 1;

    JsonPtr JsonEncode() override {
        SetJsonValue("accessToken", m_strAccessToken);
        SetJsonValue("appVersion", m_strAppVersion);
        SetJsonValue("loginId", m_lLoginId);
        SetJsonValue("duid", m_strDuid);
        SetJsonValue("stageIndex", m_nStageIndex);
        SetJsonValue("modeType", m_nModeType);
        return m_JsonObject;
    }
    void JsonDecode() override {}
};

// The reply: {"code", "data"} with the changed player state as its data.
struct StageReply : SerializerJson {
    int32_t m_nCode = -1;
    samples::PlayerRecord m_data;

    JsonPtr JsonEncode() override {
        SetJsonValue("code", m_nCode);
        (*m_JsonObject)["data"] = *m_data.StartJsonEncode();
        return m_JsonObject;
    }
    void JsonDecode() override {
        GetJsonValue("code", m_nCode);
        if (JsonPtr data = GetJsonObjectValue("data"); data && !m_data.StartJsonDecode(data))
            throw JsonValueError("member \"data\" does not decode");
    }
};

std::string ReplyText(int32_t items) {
    StageReply reply;
    reply.m_nCode = 0;
    reply.m_data = samples::MakePlayer(items);
    return SerializerJson::GetJsonString(reply.StartJsonEncode(), 0);
}

Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

void BM_RequestClientCost(benchmark::State& state) {
    const std::string key = Security::GetDefaultKey();
    const std::string replyBody = Security::AESEncrypt256(ReplyText(static_cast<int32_t>(state.range(0))), key);
    StageRequest request;
    for (auto _ : state) {
        std::string body = Security::AESEncrypt256(SerializerJson::GetJsonString(request.StartJsonEncode(), 0), key);
        benchmark::DoNotOptimize(body.data());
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
    const std::string requestText = SerializerJson::GetJsonString(request.StartJsonEncode(), 0);
    const std::string replyBody = Security::AESEncrypt256(ReplyText(static_cast<int32_t>(state.range(0))), key);
    for (auto _ : state) {
        std::string body = Security::AESEncrypt256(requestText, key);
        std::string reply = Security::AESDecrypt256(replyBody, key);
        benchmark::DoNotOptimize(body.data());
        benchmark::DoNotOptimize(reply.data());
    }
}

BENCHMARK(BM_RequestClientCost)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequestTextCipher)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequestRawCipher)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
