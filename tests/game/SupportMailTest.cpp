// The addresses the settings and the rate-us prompt hand to the device: which
// ones may leave the game, and how the support mail is escaped.

#include <gtest/gtest.h>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Lobby/Setting/SupportMail.h"
#include "Script/Lobby/Setting/UIRateUs.h"
#include "platform/UrlOpener.h"
#include "platform/testing/TestEngine.h"

namespace {

// The accepted rows are https pages with a host, a market address, and a mailto with a plain
// recipient whose query holds one subject and one body. In that mail the ampersand inside the text
// is written %26. With a raw one, as in body=a&b, the b would count as a further parameter, and
// the row is refused.
TEST(SupportMail, OnlyWebPagesPlainMailAndTheStoreMayBeOpened) {
    const struct {
        const char* url;
        bool open;
    } cases[] = {
        {"https://127.0.0.1:9219/terms", true},
        {"https://example.com/privacy?lang=en", true},
        {"market://details?id=com.example.game", true},
        {"mailto:support@example.com?subject=Hi%20there&body=a%26b", true},
        {"http://example.com/terms", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-e", false},
        {"https://", false},
        {"https://-x/", false},
        {"https://example.com/a b", false},
        {"mailto:support@example.com?cc=evil@example.com", false},
        {"mailto:support@example.com?subject=a&subject=b", false},
        {"mailto:support@example.com?body=a&b", false},
        {"mailto:not-an-address", false},
    };
    // All rows run in one loop, so the address is streamed into the message to tell which row
    // failed.
    for (const auto& c : cases) EXPECT_EQ(eng::IsOpenableUrl(c.url), c.open) << c.url;
}

TEST(SupportMail, TheBodyRoundTripsSpacesAmpersandsAndPlus) {
    // In a mailto query a raw ampersand starts the next parameter, and some readers turn a plus
    // into a space. Both therefore have to arrive percent-encoded, and a space becomes %20 rather
    // than a plus.
    EXPECT_EQ(MailEscape("Ace & Co+1"), "Ace%20%26%20Co%2B1");
    EXPECT_EQ(MailEscape("Name : A\n"), "Name%20%3A%20A%0A");
    // An address with a query of its own is no address: no mail at all.
    EXPECT_EQ(SupportMailUrl("support@example.com?cc=evil@example.com", "s", "b"), "");
    EXPECT_EQ(SupportMailUrl("support@example.com", kSupportMailSubject, "a b"),
              "mailto:support@example.com?subject=Quillon%20Customer%20Support&body=a%20b");
}

TEST(SupportMail, FiveStarsGoToTheStoreFewerToTheMail) {
    eng::test::TestEngine t;
    t->device().appIdentifier = "com.example.game";
    QLDataManager::m_GameSetting.m_strCustomServiceContactUsEmail = "support@example.com";
    // Zero and four are the two ends of the range that leads to the mail; five is the first count
    // that leads to the store.
    for (int stars : {0, 4}) {
        const std::string target = UIRateUs::ConfirmTarget(stars);
        // rfind with a start position of 0 can match only at the very beginning, so a result of 0
        // means that the target starts with this prefix.
        EXPECT_EQ(target.rfind("mailto:support@example.com?subject=", 0), 0u) << stars;
        EXPECT_TRUE(eng::IsOpenableUrl(target)) << target;
    }
    EXPECT_EQ(UIRateUs::ConfirmTarget(5), "market://details?id=com.example.game");
}

}  // namespace
