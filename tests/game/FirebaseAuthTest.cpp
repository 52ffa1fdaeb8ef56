// The identity wrapper: guest sign-in and the stored session as title
// routines, the failure table ending in the failure callback, and the
// provider bit set.

#include <gtest/gtest.h>
#include <unistd.h>

#include "Script/Auth/FirebaseAuth.h"
#include "platform/IdentityClient.h"
#include "platform/testing/FakeWebBackend.h"
#include "platform/testing/TestEngine.h"

namespace {

using eng::test::FakeWebReply;
using FPT = FirebaseAuth::FirebaseProviderType;

// A title-like owner for the routines.
class Owner : public eng::Component {};

// What one routine run reported.
struct Outcome {
    // The provider set starts at -1 because 0 is a valid report, the empty set; -1 means that no
    // success callback ran.
    int successes = 0, failures = 0;
    int32_t providers = -1;
    // Both callbacks keep a pointer to this object, so an Outcome must outlive the routine it is
    // passed to. The tests declare it before calling Run, which waits for the routine to end.
    FirebaseAuth::AuthSuccessEvent Success() {
        return [this](int32_t p) {
            ++successes;
            providers = p;
        };
    }
    FirebaseAuth::AuthFailEvent Fail() {
        return [this] { ++failures; };
    }
};

class FirebaseAuthTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart. The folder is removed before
        // use, so a session left by an aborted run can't turn up in a test that expects none.
        folder =
            std::filesystem::temp_directory_path() / ("tamrel_auth_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        eng::test::TestEngineOptions o;
        o.settings.Set("/identity/address", "http://id.test/identity/");
        o.settings.Set("/folders/persistentData", folder.string());
        t = std::make_unique<eng::test::TestEngine>(std::move(o));
        // Stands in for the identity service. A sign-in address gets a numbered guest id, and any
        // other address is answered as a token request with a numbered token. The numbers let a
        // test tell a fresh token from a kept one and count the sign-ins.
        auto fake = std::make_unique<eng::test::FakeWebBackend>([this](const eng::WebRequest& r) {
            if (r.url().ends_with("signInAnonymously")) {
                ++signIns;
                return FakeWebReply{eng::WebResult::Success, 200,
                                    R"({"userId":"guest-)" + std::to_string(signIns) +
                                        R"(","refreshToken":"s","providerIds":["anonymous"]})",
                                    "", 1};
            }
            return FakeWebReply{eng::WebResult::Success, 200, R"({"idToken":"tok-)" + std::to_string(++tokens) + "\"}",
                                "", 1};
        });
        (*t)->SetWebBackend(std::move(fake));
        owner = (*t)->CreateObject("Title")->AddComponent<Owner>();
        // The fake backend is in place before Init, so a request made from here on reaches the
        // fake.
        auth = FirebaseAuth::Instance();
        auth->Init();
    }
    // The engine is destroyed before its persistent data folder is deleted.
    void TearDown() override {
        t.reset();
        std::filesystem::remove_all(folder);
    }

    // Runs the routine on the title object; true when it ended.
    bool Run(eng::Routine routine) {
        // The handle is polled up to a limit of 100, so a routine that hangs gives false instead
        // of blocking the test run.
        eng::RoutineHandle handle = owner->StartRoutine(std::move(routine));
        return t->RunUntil([&] { return !handle.IsRunning(); }, 100);
    }

    std::filesystem::path folder;
    std::unique_ptr<eng::test::TestEngine> t;
    Owner* owner = nullptr;
    FirebaseAuth* auth = nullptr;
    int signIns = 0, tokens = 0;
};

TEST_F(FirebaseAuthTest, NoSessionFailsQuietlyThenOneGuestSignInSucceedsWithAFreshToken) {
    EXPECT_EQ(auth->GetUserId(), "");
    EXPECT_EQ(auth->GetFirebaseProviderId(), 0);
    EXPECT_FALSE(auth->IsFirebaseProvider(FPT::FPT_Anonymous));

    // The login's road: the session check without a failure callback, then the guest sign-in.
    Outcome check;
    // With no stored user the check would report a failure, but the callback is null, so it must
    // simply end. The zero sum below shows that it didn't report success either.
    ASSERT_TRUE(Run(auth->coCheckForExistingSession(check.Success(), nullptr)));
    EXPECT_EQ(check.successes + check.failures, 0);
    Outcome guest;
    ASSERT_TRUE(Run(auth->coGuestLogin(guest.Success(), guest.Fail())));
    EXPECT_EQ(guest.successes, 1);
    EXPECT_EQ(guest.failures, 0);
    // Each provider is one bit, and the anonymous one is bit 8, so the set is 256.
    EXPECT_EQ(guest.providers, 1 << 8);
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(auth->GetUserId(), "guest-1");
    EXPECT_EQ(auth->m_strIdToken, "tok-1");
    EXPECT_TRUE(auth->IsFirebaseProvider(FPT::FPT_Anonymous));
    // The token must not be written to the log.
    EXPECT_FALSE((*t).log().Contains("tok-1"));

    // Now the session exists: the check signs nobody in and fetches a new token.
    Outcome again;
    ASSERT_TRUE(Run(auth->coCheckForExistingSession(again.Success(), again.Fail())));
    EXPECT_EQ(again.successes, 1);
    EXPECT_EQ(signIns, 1);
    // The second token shows that the check asked for a new one instead of keeping "tok-1", while
    // the sign-in count stays at 1.
    EXPECT_EQ(auth->m_strIdToken, "tok-2");
    EXPECT_TRUE((*t).log().Contains("already signed in"));
}

TEST_F(FirebaseAuthTest, EveryFailureEndsInTheFailureCallbackOnly) {
    eng::IdentityClient& identity = eng::IdentityClient::Default();
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool guest;  // the guest sign-in, else the session check
    };
    // The cases run in order on one identity client, so each prepares the state it needs. Each
    // SetScript call passes a whole new script, in which the errors it doesn't name are unset.
    const std::vector<Case> cases = {
        {"no user", [&] { identity.SignOut(); }, false},
        {"sign-in error", [&] { identity.SetScript({.signInError = std::string("unavailable")}); }, true},
        {"token error after sign-in", [&] { identity.SetScript({.tokenError = std::string("refused")}); }, true},
        {"token error of the stored session",
         [&] {
             // The script is emptied first so that this sign-in succeeds and leaves a session;
             // only then is the token made to fail. The capture starts the sign-in once and keeps
             // its task alive while it is polled.
             identity.SetScript({});
             ASSERT_TRUE(t->RunUntil([task = identity.SignInAnonymously()] { return task->isDone(); }, 50));
             identity.SetScript({.tokenError = std::string("refused")});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Cleared before each run, so an empty token afterwards shows that the failed routine
        // stored none.
        auth->m_strIdToken.clear();
        Outcome outcome;
        ASSERT_TRUE(Run(c.guest ? auth->coGuestLogin(outcome.Success(), outcome.Fail())
                                : auth->coCheckForExistingSession(outcome.Success(), outcome.Fail())));
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_TRUE(auth->m_strIdToken.empty());
        // Without callbacks the same road ends quietly.
        ASSERT_TRUE(
            Run(c.guest ? auth->coGuestLogin(nullptr, nullptr) : auth->coCheckForExistingSession(nullptr, nullptr)));
    }
    EXPECT_TRUE((*t).log().Contains(eng::LogLevel::Error, "refused"));
}

TEST_F(FirebaseAuthTest, ProviderBitSets) {
    Outcome guest;
    // The session check needs a signed-in user, so one guest sign-in comes first; the cases then
    // change only the provider list.
    ASSERT_TRUE(Run(auth->coGuestLogin(guest.Success(), guest.Fail())));
    struct Case {
        std::vector<std::string> providers;
        int32_t bits;
    };
    // Two unknown ids give 1, not 2: both fall on bit 0, and bits are combined, not added up.
    // Google and Apple are bits 2 and 6: 4 + 64 = 68. The eight names of the last case set eight
    // bits and leave 0, 2 and 6 clear.
    const std::vector<Case> cases = {
        {{}, 0},
        {{"custom.example", "Google.com"}, 1},  // unknown ids, and the comparison is exact
        {{"google.com", "apple.com"}, 68},
        {{"password", "facebook.com", "twitter.com", "github.com", "phone", "anonymous", "microsoft.com", "yahoo.com"},
         0b11110111010},
    };
    // Each check replaces the stored set: the last case's value no longer holds the Google and
    // Apple bits from the case before.
    for (const Case& c : cases) {
        eng::IdentityClient::Default().SetScript({.providerIds = c.providers});
        Outcome check;
        ASSERT_TRUE(Run(auth->coCheckForExistingSession(check.Success(), check.Fail())));
        EXPECT_EQ(check.providers, c.bits);
        EXPECT_EQ(auth->GetFirebaseProviderId(), c.bits);
    }
    // These two read the set left by the last case, which names Yahoo but not Google.
    EXPECT_TRUE(auth->IsFirebaseProvider(FPT::FPT_Yahoo));
    EXPECT_FALSE(auth->IsFirebaseProvider(FPT::FPT_Google));
    EXPECT_EQ(FirebaseAuth::ConvertFirebaseProviderIdToType("apple.com"), FPT::FPT_Apple);
    // An empty id is not an error; it falls back to FPT_Firebase.
    EXPECT_EQ(FirebaseAuth::ConvertFirebaseProviderIdToType(""), FPT::FPT_Firebase);
}

}  // namespace
