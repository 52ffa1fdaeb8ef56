// The notices' preview, slot order and image rules.

#include <gtest/gtest.h>

#include "Script/Lobby/Notice/NoticeImageLoader.h"
#include "Script/Lobby/Notice/UINotice.h"

namespace {

TEST(Notice, ThePreviewCutsAtTenCodePointsAndMarksTextsOfTenOrMore) {
    const struct {
        std::string text, preview;
    } cases[] = {
        {"가나다라마바사아자", "가나다라마바사아자"},
        {"가나다라마바사아자차", "가나다라마바사아자차..."},
        {"가나다라마바사아자차카", "가나다라마바사아자차..."},
        {"abcdefghi", "abcdefghi"},
        {"abcdefghij", "abcdefghij..."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UINoticeListItem::Preview(c.text), c.preview) << c.text;
}

TEST(Notice, ImagesComeOnlyOverHttpsFromTheNoticeHostUnderAPlainName) {
    const std::string host = "127.0.0.1:9219";
    const struct {
        const char* base;
        const char* name;
        const char* url;
    } cases[] = {
        {"https://127.0.0.1:9219/notice", "a.png", "https://127.0.0.1:9219/notice/a.png"},
        {"https://127.0.0.1:9219/notice/", "a.png", "https://127.0.0.1:9219/notice/a.png"},
        {"http://127.0.0.1:9219/notice", "a.png", ""},
        {"https://elsewhere.example/notice", "a.png", ""},
        {"https://127.0.0.1:9219@elsewhere.example/", "a.png", ""},
        {"https://127.0.0.1:92190/notice", "a.png", ""},
        {"https://127.0.0.1:9219/notice", "../secret", ""},
        {"https://127.0.0.1:9219/notice", "a.png?x=1", ""},
        {"https://127.0.0.1:9219/notice", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoticeImageLoader::ImageUrl(c.base, c.name, host), c.url) << c.base << " " << c.name;
    EXPECT_EQ(NoticeImageLoader::ImageUrl("https://127.0.0.1:9219/notice", "a.png", ""), "");
}

}  // namespace
