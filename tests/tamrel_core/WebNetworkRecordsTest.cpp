#include <gtest/gtest.h>

#include "framework/core/Security.h"
#include "framework/core/WebData.h"
#include "framework/core/iWebNetwork.h"
#include "platform/WebRequest.h"
#include "tests/support/ProtocolTestServer.h"
#include "tests/tamrel_core/WebTestClient.h"

using eng::WebRequest;
using eng::WebResult;
using tamrel_test::kTestRequestKey;
using tamrel_test::ProtocolTestOptions;
using tamrel_test::ProtocolTestServer;

namespace {

std::string Sealed(const std::string& plain) { return ProtocolTestServer::Seal(plain, kTestRequestKey); }

std::shared_ptr<WebRequest> Completed(WebResult kind, const std::string& body, const std::string& error = "") {
    auto request = WebRequest::PostForm("http://game.test/test/100", {});
    request->Complete(kind, 200, error, body);
    return request;
}

// A WebData whose callbacks write what they receive, in order.
struct RecordedWebData {
    std::vector<std::string> events;
    std::shared_ptr<WebData> record = std::make_shared<WebData>();

    explicit RecordedWebData(bool objectForms = true, bool withDefault = true) {
        record->Init();
        record->packet = std::make_shared<webtest::ND_Echo>();
        auto text = [](const JsonPtr& o) { return o ? SerializerJson::GetJsonString(o, 0) : std::string("null"); };
        if (objectForms) {
            record->EventSuccess = [this, text](JsonPtr o) { events.push_back("success:" + text(o)); };
            record->EventFail = [this, text](int c, JsonPtr o) {
                events.push_back("fail:" + std::to_string(c) + ":" + text(o));
            };
        }
        record->EventDone = [this] { events.push_back("done"); };
        record->EventNetworkError = [this](const std::string& e) { events.push_back("network:" + e); };
        if (withDefault)
            record->EventErrorDefault = [this](int c, const std::string& s) {
                events.push_back("default:" + std::to_string(c) + ":" + s);
            };
        record->EventInactive = [this](WebData&) { events.push_back("inactive"); };
    }
};

TEST(WebNetworkRecordsTest, RequestRecordsEncodeTheTokenFirst) {
    eng::test::TestEngine t(ProtocolTestOptions());
    ND_RefreshToken refresh;
    refresh.strUrl = "auth/token/refresh";
    refresh.SetAccessTokenKey("tok-1");
    EXPECT_EQ(SerializerJson::GetJsonString(refresh.StartJsonEncode(), 0),
              R"({"accessToken":"tok-1","duid":"test-device-0001"})");
    EXPECT_EQ(refresh.GetNetworkUrl(), "auth/token/refresh");
    EXPECT_EQ(refresh.GetNetworkDataType(), 1);
    EXPECT_EQ(refresh.GetNetworkDataTypeString(), "NPT_RefreshToken");

    // Before login the token is "".
    webtest::ND_Echo echo;
    echo.strName = "a";
    EXPECT_EQ(SerializerJson::GetJsonString(echo.StartJsonEncode(), 0), R"({"accessToken":"","name":"a","count":0})");
}

TEST(WebNetworkRecordsTest, RepliesReachTheirCallbacks) {
    eng::test::TestEngine t(ProtocolTestOptions());
    const std::string array = SerializerJson::GetJsonString(JsonValue::parse("[1,2]"), 1);
    struct Case {
        const char* name;
        std::string body;
        bool objectForms;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"code without data", Sealed(R"({"code":0})"), true, {"success:null", "done", "inactive"}},
        {"data without code", Sealed(R"({"data":{"a":1}})"), true, {R"(success:{"a":1})", "done", "inactive"}},
        {"failure code to EventFail",
         Sealed(R"({"code":7,"data":{"b":2}})"),
         true,
         {R"(fail:7:{"b":2})", "done", "inactive"}},
        {"array data to the default handler",
         Sealed(R"({"code":5,"data":[1,2]})"),
         false,
         {"default:5:" + array, "done", "inactive"}},
        {"text data as it stands", Sealed(R"({"code":5,"data":"why"})"), false, {"default:5:why", "done", "inactive"}},
        {"not Base64", "not base64!", false, {"default:-2:", "done", "inactive"}},
        {"wrong key",
         ProtocolTestServer::Seal(R"({"code":0})", tamrel_test::kWrongRequestKey),
         false,
         {"default:-2:", "done", "inactive"}},
        {"not JSON", Sealed("hello"), false, {"default:-2:", "done", "inactive"}},
        {"JSON array", Sealed("[1]"), false, {"default:-2:", "done", "inactive"}},
        {"code that is no integer", Sealed(R"({"code":"x"})"), true, {"fail:-2:null", "done", "inactive"}},
        {"empty body", "", true, {"fail:-2:null", "done", "inactive"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedWebData data(c.objectForms);
        data.record->SetInfo(*Completed(WebResult::Success, c.body), false);
        data.record->OnSendResult();
        EXPECT_EQ(data.events, c.events);
    }
}

TEST(WebNetworkRecordsTest, TransportFailuresAndRaisingCallbacks) {
    eng::test::TestEngine t(ProtocolTestOptions());
    {
        // The last failed attempt: the fail callback, then the network-error hook; never the default one.
        RecordedWebData data;
        data.record->m_nCode = -1;
        data.record->m_strError = "Couldn't connect to server";
        data.record->OnSendResult();
        EXPECT_EQ(data.events,
                  (std::vector<std::string>{"fail:-1:null", "network:Couldn't connect to server", "done", "inactive"}));
    }
    {
        // A failure while taking in the data is not reported with the success code.
        RecordedWebData data;
        data.record->SetInfo(*Completed(WebResult::DataProcessingError, "", "Failed writing received data"), false);
        data.record->OnSendResult();
        EXPECT_EQ(data.events, (std::vector<std::string>{"fail:-2:null", "network:Failed writing received data", "done",
                                                         "inactive"}));
    }
    {
        // Text forms.
        RecordedWebData data(false, false);
        data.record->EventSuccess_Old = [&](const std::string& s) { data.events.push_back("old-success:" + s); };
        data.record->EventFail_Old = [&](int c, const std::string& s) {
            data.events.push_back("old-fail:" + std::to_string(c) + ":" + s);
        };
        data.record->SetInfo(*Completed(WebResult::Success, Sealed(R"({"data":{"a":1}})")), false);
        data.record->OnSendResult();
        data.record->Init();
        data.record->m_nCode = -1;
        data.record->m_strError = "refused";
        data.record->OnSendResult();
        EXPECT_EQ(data.events, (std::vector<std::string>{
                                   "old-success:" + SerializerJson::GetJsonString(JsonValue::parse(R"({"a":1})"), 1),
                                   "done", "inactive", "old-fail:-1:refused", "network:refused", "inactive"}));
    }
    {
        // A raising callback is logged; done and the release still run.
        RecordedWebData data;
        data.record->EventSuccess = [](JsonPtr) { throw std::runtime_error("screen gone"); };
        data.record->SetInfo(*Completed(WebResult::Success, Sealed(R"({"code":0})")), false);
        data.record->OnSendResult();
        EXPECT_EQ(data.events, (std::vector<std::string>{"done", "inactive"}));
        EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "screen gone"));
    }
}

TEST(WebNetworkRecordsTest, RequestBodyFormAndMultipart) {
    eng::test::TestEngine t(ProtocolTestOptions());
    webtest::ND_Echo echo;
    echo.SetAccessTokenKey("tok");
    echo.strName = "n";

    WebRequestBody plain = iWebNetworkCore::MakeFrom(echo, std::make_shared<std::vector<WebFileData>>());
    ASSERT_TRUE(plain.form);
    EXPECT_FALSE(plain.multipart);
    ASSERT_EQ(plain.form->size(), 1u);
    EXPECT_EQ((*plain.form)[0].first, "data");
    EXPECT_EQ(Security::AESDecrypt256((*plain.form)[0].second, kTestRequestKey),
              SerializerJson::GetJsonString(JsonValue::parse(R"({"accessToken":"tok","name":"n","count":0})"), 1));

    auto files =
        std::make_shared<std::vector<WebFileData>>(std::vector<WebFileData>{{"a.png", {1, 2, 3}}, {"b.png", {4}}});
    WebRequestBody withFiles = iWebNetworkCore::MakeFrom(echo, files);
    EXPECT_FALSE(withFiles.form);
    ASSERT_TRUE(withFiles.multipart);
    ASSERT_EQ(withFiles.multipart->size(), 3u);
    EXPECT_EQ((*withFiles.multipart)[0].name, "data");
    EXPECT_FALSE((*withFiles.multipart)[0].isFile);
    EXPECT_EQ((*withFiles.multipart)[1].name, "file");
    EXPECT_EQ((*withFiles.multipart)[1].fileName, "a.png");
    EXPECT_EQ((*withFiles.multipart)[1].data, std::string("\x01\x02\x03"));
    EXPECT_EQ((*withFiles.multipart)[2].fileName, "b.png");
}

TEST(WebNetworkRecordsTest, DefaultAddressAndErrorCodeNames) {
    eng::test::TestEngineOptions options = ProtocolTestOptions();
    options.settings.Set("/network/defaultAddress", "http://127.0.0.1:9/");
    eng::test::TestEngine t(std::move(options));
    iWebNetworkCore core;
    EXPECT_EQ(core.GetAddress(), "http://127.0.0.1:9/");
    EXPECT_EQ(core.GetErrorCodeTypeString(-2), "ECT_WEB_SERVER_ERROR");
    EXPECT_EQ(core.GetErrorCodeTypeString(9), "ECT_WEB_DB_ERROR");
    EXPECT_EQ(core.GetErrorCodeTypeString(7), "7");
}

}  // namespace
