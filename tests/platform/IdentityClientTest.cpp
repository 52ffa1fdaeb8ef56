// The identity account stand-in: the stored session (0600, never a token),
// a fresh token at every fetch, completion in a later frame, scripted
// failures, and hostile replies or session files.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/IdentityClient.h"
#include "platform/testing/FakeWebBackend.h"
#include "platform/testing/TestEngine.h"

namespace {

using eng::IdentityClient;
using eng::test::FakeWebReply;
using nlohmann::json;

const char kUser[] = R"({"userId":"u-0123456789","refreshToken":"secret-r","providerIds":["anonymous"]})";

FakeWebReply Ok(std::string body) { return {eng::WebResult::Success, 200, std::move(body), "", 1}; }

// An engine whose identity service is a fake answering sign-in with `signIn`
// and token fetches with numbered tokens, over a persistent folder of its own.
class IdentityFixture {
public:
    explicit IdentityFixture(std::filesystem::path folder) : folder(std::move(folder)), t(Options(this->folder)) {
        auto fake = std::make_unique<eng::test::FakeWebBackend>([this](const eng::WebRequest& r) {
            if (r.url() == "http://id.test/identity/signInAnonymously") return signIn;
            if (r.url() == "http://id.test/identity/token") return token ? *token : Ok(NextToken(r));
            return FakeWebReply{eng::WebResult::ProtocolError, 404, "", "HTTP 404", 1};
        });
        backend = fake.get();
        t->SetWebBackend(std::move(fake));
    }
    static eng::test::TestEngineOptions Options(const std::filesystem::path& folder) {
        eng::test::TestEngineOptions o;
        o.settings.Set("/identity/address", "http://id.test/identity/");
        o.settings.Set("/folders/persistentData", folder.string());
        return o;
    }
    std::string NextToken(const eng::WebRequest& r) {
        for (const auto& [name, value] : r.fields()) tokenFields += name + "=" + value + ";";
        return R"({"idToken":"id-token-)" + std::to_string(++tokens) + R"(","expiresIn":3600})";
    }
    // Steps until the task is done; false when it never is.
    bool Await(const std::shared_ptr<eng::IdentityTask>& task) {
        return t.RunUntil([&] { return task->isDone(); }, 50);
    }

    std::filesystem::path folder;
    eng::test::TestEngine t;
    eng::test::FakeWebBackend* backend = nullptr;
    FakeWebReply signIn = Ok(kUser);
    std::optional<FakeWebReply> token;
    int tokens = 0;
    std::string tokenFields;
};

class IdentityClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("tamrel_identity_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path SessionFile() const { return folder / "identity_session.json"; }
    std::string ReadSession() const {
        std::ifstream in(SessionFile());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path folder;
};

TEST_F(IdentityClientTest, ASignedInUserIsStoredPrivatelyAndRestoredByTheNextRun) {
    {
        IdentityFixture f(folder);
        IdentityClient& client = IdentityClient::Default();
        EXPECT_EQ(client.CurrentUser(), nullptr);
        auto task = client.SignInAnonymously();
        EXPECT_FALSE(task->isDone());  // never inside the call
        ASSERT_TRUE(f.Await(task));
        ASSERT_TRUE(task->succeeded()) << task->error();
        EXPECT_EQ(task->user()->userId, "u-0123456789");
        EXPECT_EQ(task->user()->providerIds, std::vector<std::string>{"anonymous"});
        ASSERT_NE(client.CurrentUser(), nullptr);

        // Every fetch asks the service; none is kept.
        auto first = client.FetchFreshToken();
        ASSERT_TRUE(f.Await(first));
        auto second = client.FetchFreshToken();
        ASSERT_TRUE(f.Await(second));
        EXPECT_EQ(first->token(), "id-token-1");
        EXPECT_EQ(second->token(), "id-token-2");
        EXPECT_EQ(f.tokenFields,
                  "userId=u-0123456789;refreshToken=secret-r;userId=u-0123456789;refreshToken=secret-r;");
        EXPECT_FALSE(f.t.log().Contains("id-token-"));

        struct stat st {};
        ASSERT_EQ(::stat(SessionFile().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        std::string stored = ReadSession();
        EXPECT_NE(stored.find("u-0123456789"), std::string::npos);
        EXPECT_EQ(stored.find("id-token"), std::string::npos);
    }
    {
        IdentityFixture f(folder);
        IdentityClient& client = IdentityClient::Default();
        ASSERT_NE(client.CurrentUser(), nullptr);
        EXPECT_EQ(client.CurrentUser()->userId, "u-0123456789");
        auto token = client.FetchFreshToken();
        ASSERT_TRUE(f.Await(token));
        EXPECT_EQ(token->token(), "id-token-1");
        EXPECT_EQ(f.backend->Requests().size(), 1u);  // no sign-in

        client.SignOut();
        EXPECT_EQ(client.CurrentUser(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(SessionFile()));
    }
}

TEST_F(IdentityClientTest, ScriptedAndMissingUserFailuresCompleteInALaterFrame) {
    IdentityFixture f(folder);
    IdentityClient& client = IdentityClient::Default();
    auto noUser = client.FetchFreshToken();
    EXPECT_FALSE(noUser->isDone());
    f.t.Step();
    ASSERT_TRUE(noUser->isDone());
    EXPECT_EQ(noUser->error(), "no user is signed in");

    client.SetScript({.signInError = std::string("service unavailable")});
    auto signIn = client.SignInAnonymously();
    ASSERT_TRUE(f.Await(signIn));
    EXPECT_EQ(signIn->error(), "service unavailable");
    EXPECT_TRUE(f.backend->Requests().empty());

    client.SetScript({});
    ASSERT_TRUE(f.Await(client.SignInAnonymously()));
    client.SetScript({.tokenError = std::string("token refused"), .providerIds = std::vector<std::string>{"a", "b"}});
    EXPECT_EQ(client.CurrentUser()->providerIds, (std::vector<std::string>{"a", "b"}));
    auto token = client.FetchFreshToken();
    ASSERT_TRUE(f.Await(token));
    EXPECT_EQ(token->error(), "token refused");
    EXPECT_EQ(f.tokens, 0);
}

TEST_F(IdentityClientTest, HostileRepliesFailAndStoreNothing) {
    const std::string longId(IdentityClient::kMaxIdBytes + 1, 'x');
    struct Case {
        const char* name;
        FakeWebReply reply;
        const char* error;  // part of the task's error
    };
    const std::vector<Case> signIns = {
        {"not JSON", Ok("<html>"), "not a user"},
        {"an array", Ok("[1,2]"), "not a user"},
        {"no user id", Ok(R"({"refreshToken":"s"})"), "not a user"},
        {"empty user id", Ok(R"({"userId":"","refreshToken":"s"})"), "not a user"},
        {"user id with a line break", Ok(R"({"userId":"a\nb","refreshToken":"s"})"), "not a user"},
        {"user id too long", Ok(R"({"userId":")" + longId + R"(","refreshToken":"s"})"), "not a user"},
        {"secret a number", Ok(R"({"userId":"u","refreshToken":7})"), "not a user"},
        {"providers an object", Ok(R"({"userId":"u","refreshToken":"s","providerIds":{}})"), "not a user"},
        {"provider a number", Ok(R"({"userId":"u","refreshToken":"s","providerIds":[1]})"), "not a user"},
        {"server fault",
         {eng::WebResult::ProtocolError, 500, R"({"error":"server fault"})", "HTTP 500", 1},
         "HTTP 500: server fault"},
        {"dead server", {eng::WebResult::ConnectionError, 0, "", "Connection refused", 1}, "Connection refused"},
    };
    for (const Case& c : signIns) {
        SCOPED_TRACE(c.name);
        IdentityFixture f(folder);
        f.signIn = c.reply;
        IdentityClient& client = IdentityClient::Default();
        auto task = client.SignInAnonymously();
        ASSERT_TRUE(f.Await(task));
        EXPECT_FALSE(task->succeeded());
        EXPECT_NE(task->error().find(c.error), std::string::npos) << task->error();
        EXPECT_EQ(client.CurrentUser(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(SessionFile()));
    }

    const std::vector<Case> tokens = {
        {"no token", Ok(R"({"expiresIn":3600})"), "no token"},
        {"token a number", Ok(R"({"idToken":5})"), "no token"},
        {"token too long", Ok(R"({"idToken":")" + std::string(IdentityClient::kMaxTokenBytes + 1, 't') + R"("})"),
         "no token"},
        {"refused",
         {eng::WebResult::ProtocolError, 401, R"({"error":"unknown user"})", "HTTP 401", 1},
         "HTTP 401: unknown user"},
    };
    for (const Case& c : tokens) {
        SCOPED_TRACE(c.name);
        IdentityFixture f(folder);
        IdentityClient& client = IdentityClient::Default();
        ASSERT_TRUE(f.Await(client.SignInAnonymously()));
        f.token = c.reply;
        auto task = client.FetchFreshToken();
        ASSERT_TRUE(f.Await(task));
        EXPECT_FALSE(task->succeeded());
        EXPECT_TRUE(task->token().empty());
        EXPECT_NE(task->error().find(c.error), std::string::npos) << task->error();
        // The user stays signed in: a later fetch may succeed.
        EXPECT_NE(client.CurrentUser(), nullptr);
        client.SignOut();
    }
}

TEST_F(IdentityClientTest, AnUnreadableSessionIsKeptAsideAndNobodyIsSignedIn) {
    for (const std::string& text : {std::string("{not json"), std::string(R"({"userId":"u"})"),
                                    std::string(R"({"userId":"u","refreshToken":"s","providerIds":"x"})")}) {
        SCOPED_TRACE(text);
        std::filesystem::create_directories(folder);
        std::filesystem::remove(folder / "identity_session.json.corrupt");
        std::ofstream(SessionFile()) << text;
        IdentityFixture f(folder);
        EXPECT_EQ(IdentityClient::Default().CurrentUser(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(SessionFile()));
        std::ifstream aside(folder / "identity_session.json.corrupt");
        std::stringstream kept;
        kept << aside.rdbuf();
        EXPECT_EQ(kept.str(), text);
        EXPECT_TRUE(f.t.log().Contains("the stored session cannot be read"));
    }
}

}  // namespace
