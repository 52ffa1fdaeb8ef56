/*
 * Plays drags on a horizontal scroll view with a page snapper and checks where the content comes
 * to rest. Make builds the view and must run before anything else, because it sets the scroll and
 * snapper pointers that the other steps use. Release then performs a whole drag in one go, and
 * engine frames carry out the glide that follows. The snapper reports back through two callbacks,
 * which fill the lists of drag offsets and reached pages that the tests read.
 */
#include <gtest/gtest.h>

#include "Script/Common/UIDragSnapper.h"
#include "platform/UIRect.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

struct SnapperTest : ::testing::Test {
    test::TestEngine t;
    ScrollView* scroll = nullptr;
    UIDragSnapper* snapper = nullptr;
    std::vector<int> done;
    std::vector<float> moving;

    // May be called again within a test; the pointers then refer to the newest view. The last step
    // gives the new components a frame before they are used.
    void Make(int pages) {
        SceneObject* view = test::MakeUI(t.engine(), "StageProfile", nullptr, {750, 200});
        SceneObject* content = test::MakeUI(t.engine(), "Content", view->transform(), {750, 200});
        scroll = view->AddComponent<ScrollView>();
        scroll->SetContent(UIRect::Of(content));
        scroll->SetVertical(false);
        snapper = view->AddComponent<UIDragSnapper>();
        snapper->m_scrollRect = scroll;
        snapper->m_fSpeed = 2.0f;
        snapper->SetEvent([this](float d) { moving.push_back(d); }, [this](int page) { done.push_back(page); });
        snapper->SetInfo(pages, 750);
        t.Step();
    }
    // The position is set between the begin and the drag event, as if the finger had moved the
    // content there, so OnDrag sees a change from the start.
    void Release(float position) {
        PointerEventData e;
        snapper->OnBeginDrag(e);
        scroll->SetHorizontalNormalizedPosition(position);
        snapper->OnDrag(e);
        snapper->OnEndDrag(e);
    }
};

TEST_F(SnapperTest, AReleaseGlidesToTheNearestPageHalvesToTheEvenOne) {
    struct Case {
        float release;
        float target;
        int page;
    };
    // Five pages rest at 0, 0.25, 0.5, 0.75 and 1, so the page is the position times 4, rounded.
    // 0.375 gives 1.5 and 0.625 gives 2.5, and both halves go to the even page 2. 0.9 gives 3.6
    // and ends on page 4.
    for (const Case& c : {Case{0.6f, 0.5f, 2}, Case{0.375f, 0.5f, 2}, Case{0.625f, 0.5f, 2}, Case{0.1f, 0.0f, 0},
                          Case{0.9f, 1.0f, 4}}) {
        SCOPED_TRACE(c.release);
        Make(5);
        done.clear();
        Release(c.release);
        t.RunUntil([&] { return !done.empty(); }, 200);
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0], c.page);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.target, 1e-4);
    }
}

TEST_F(SnapperTest, AReleasePastAnEndStartsNoGlide) {
    Make(5);
    for (float outside : {-0.2f, 1.3f}) {
        Release(outside);
        t.Step(30);
    }
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(t.log().Contains(LogLevel::Info, "End : "));
}

TEST_F(SnapperTest, ContentWidthAndASinglePage) {
    Make(3);
    // The width is one view plus an item width for each page after the first: 2 * 750 + 750 here,
    // and 2 * 100 + 750 = 950 below.
    EXPECT_FLOAT_EQ(scroll->content()->size().x, 750 * 2 + 750);
    snapper->SetInfo(3, 100);
    EXPECT_FLOAT_EQ(scroll->content()->size().x, 950);

    Make(1);
    Release(0.0f);
    t.Step(5);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], 0);
    EXPECT_EQ(snapper->GetCurrentitemCount(), 0);
    EXPECT_FALSE(t.log().Contains(LogLevel::Error, ""));
}

TEST_F(SnapperTest, ANewDragStopsTheGlideAndMovingReportsTheOffset) {
    Make(5);
    Release(0.6f);
    ASSERT_FALSE(moving.empty());
    PointerEventData e;
    snapper->OnBeginDrag(e);  // the finger comes back mid-glide
    const float held = scroll->horizontalNormalizedPosition();
    t.Step(30);
    EXPECT_TRUE(done.empty());
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), held);
    // The offset is measured from where the new drag began, so moving from held to held + 0.1 has
    // to report 0.1.
    scroll->SetHorizontalNormalizedPosition(held + 0.1f);
    moving.clear();
    snapper->OnDrag(e);
    ASSERT_EQ(moving.size(), 1u);
    EXPECT_NEAR(moving[0], 0.1f, 1e-4);
}

TEST_F(SnapperTest, ZeroPagesIsAnError) {
    Make(5);
    // Writes the count directly, past SetInfo, so that the release itself meets the zero.
    snapper->m_nItemCount = 0;
    Release(0.5f);
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "Item count can not be zero"));
}

}  // namespace
