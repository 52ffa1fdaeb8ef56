// The home window's icon stacks (columns and the row) and the lobby polls'
// back-off.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Script/Lobby/FlightLobbyMoving.h"
#include "Script/Lobby/LobbyPollBackoff.h"
#include "Script/Lobby/UIContentsSort.h"
#include "Script/Lobby/UIUnderContentsSort.h"
#include "platform/Animation.h"
#include "platform/UIRect.h"
#include "platform/testing/TestEngine.h"

using namespace eng;
using tamrelData::CommDefine::UnlockContentsType;

namespace {

// An icon whose visibility the test sets.
class TestIcon : public UILobbyIcon {
public:
    LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_Mission; }
    bool IsNoti() override { return false; }
    // Replaces the base rule, so visibility follows the flag. Setting m_bOpen alone changes
    // nothing on screen until this is called.
    void OnUpdateOpen() override { Show(m_bOpen); }
    bool m_bOpen = false;
};

// One icon stack with a background of 110 x 90 and three hidden-or-shown icons, built either as a
// column or as a row. The size of the background differs in both directions from the expected
// results, so a test can tell which side was changed and which was kept.
struct Stack {
    explicit Stack(test::TestEngine& t, bool column) {
        SceneObject* root = test::MakeUI(t.engine(), "Stack", nullptr, {110, 110});
        SceneObject* bg = test::MakeUI(t.engine(), "BG", root->transform(), {110, 90});
        if (column) {
            auto* c = root->AddComponent<UIContentsSort>();
            ani = root->AddComponent<Animation>();
            // With automatic play off, isPlaying turns true in the tests because the column
            // started the clip, not because the component was added.
            ani->SetAutoPlay(false);
            ani->SetDefaultClip(AnimationClip::Make("ContentsSort_Open", 0.2f));
            // Only a column gets an animation. For a row, ani stays null and must not be
            // dereferenced.
            c->m_aniBG = ani;
            sort = c;
        } else {
            sort = root->AddComponent<UIUnderContentsSort>();
        }
        sort->m_uiObjectBG = bg->AddComponent<iTweenUIObject>();
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = test::MakeUI(t.engine(), "Icon", root->transform(), {90, 90});
            auto* icon = o->AddComponent<TestIcon>();
            // The icons answer to contents 20, 21 and 22 in list order, so content 21 in the tests
            // below means icons[1].
            icon->m_eUnlockContentsType = static_cast<UnlockContentsType>(20 + i);
            icons.push_back(icon);
            sort->m_arrUILobbyIcon.emplace_back(icon);
        }
        t.Step();
    }
    // Shows the first n icons and hides the rest. The positions and the background stay as they
    // are until the sort is asked to update.
    void Open(int n) {
        for (size_t i = 0; i < icons.size(); ++i) {
            icons[i]->m_bOpen = static_cast<int>(i) < n;
            icons[i]->OnUpdateOpen();
        }
    }
    Vector2 BG() const { return sort->m_uiObjectBG->GetSize(); }
    UIContentsSortBase* sort = nullptr;
    Animation* ani = nullptr;
    std::vector<TestIcon*> icons;
};

TEST(LobbyIcons, StacksPlaceTheShownIconsAndSizeTheirBackground) {
    struct Case {
        int shown;
        float columnHeight, rowWidth;
    };
    // The sizes are linear in the number of icons: 45 + 105 x n for the column, so 150, 255, 360,
    // and 40 + 100 x n for the row, so 140, 240, 340. Zero icons is a case of its own: the size is
    // 0, not the 45 or 40 the formula would leave.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 150, 140}, Case{2, 255, 240}, Case{3, 360, 340}}) {
        SCOPED_TRACE(c.shown);
        test::TestEngine t;
        Stack column(t, true), row(t, false);
        column.Open(c.shown);
        row.Open(c.shown);
        column.sort->OnUpdateSort();
        row.sort->OnUpdateSort();
        EXPECT_FLOAT_EQ(column.BG().y, c.columnHeight);
        EXPECT_FLOAT_EQ(column.BG().x, 110);  // the width is kept
        EXPECT_FLOAT_EQ(row.BG().x, c.rowWidth);
        EXPECT_FLOAT_EQ(row.BG().y, 90);
        for (int k = 0; k < c.shown; ++k) {
            // The spacing of the icons is not the growth of the background: icons in a column
            // stand 120 apart while the background grows by 105 per icon.
            EXPECT_FLOAT_EQ(column.icons[static_cast<size_t>(k)]->GetLocalPosition().y, -120.0f * k);
            EXPECT_FLOAT_EQ(row.icons[static_cast<size_t>(k)]->GetLocalPosition().x, 100.0f * k);
        }
    }
}

TEST(LobbyIcons, UnlockingMakesRoomFirstAndTheFirstIconOfAnEmptyColumnSizesAtOnce) {
    test::TestEngine t;
    Stack column(t, true);
    column.Open(0);
    column.sort->OnUpdateSort();
    // The still hidden icon goes to its final slot at once.
    column.icons[1]->SetLocalPosition({0, 500, 0});
    // With no icon shown, content 21 gets the first slot, y 0, although it is second in the list.
    // The odd start at y 500 shows that the call moved it, and it must remain hidden at this
    // point.
    column.sort->OnSortUnlockContentsOpen(static_cast<UnlockContentsType>(21));
    EXPECT_FLOAT_EQ(column.icons[1]->GetLocalPosition().y, 0);
    EXPECT_FALSE(column.icons[1]->IsShown());
    // A content no icon has changes nothing.
    column.sort->OnSortUnlockContentsOpen(UnlockContentsType::UCT_Trials);
    EXPECT_FLOAT_EQ(column.icons[1]->GetLocalPosition().y, 0);

    // Nothing is shown yet, so the background has its one-icon height of 150 without a frame being
    // stepped, and the opening clip runs.
    column.sort->OnUnlockContentsSort(static_cast<UnlockContentsType>(21));
    EXPECT_FLOAT_EQ(column.BG().y, 150);
    EXPECT_TRUE(column.ani->isPlaying());
    column.icons[1]->m_bOpen = true;
    column.icons[1]->OnUpdateOpen();
    // Stopped by hand so that the check after the next unlock can tell whether a second icon
    // starts the clip again; it must not.
    column.ani->Stop();

    // A second icon: the background grows over 0.2 s, the shown icon moves down to make room.
    column.sort->OnUnlockContentsSort(static_cast<UnlockContentsType>(20));
    EXPECT_FALSE(column.ani->isPlaying());
    // Half of the 0.2 s, so the height has to lie strictly between 150 for one icon and 255 for
    // two.
    t.StepSeconds(0.1f);
    EXPECT_GT(column.BG().y, 150);
    EXPECT_LT(column.BG().y, 255);
    // Brings the total to 0.3 s, past the end of the growth, so the exact end values can be
    // compared.
    t.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(column.BG().y, 255);
    // The slot follows the list order, not the order of unlocking: content 20 was unlocked second
    // but takes slot 0, and the icon shown before it moves down one step of 120.
    EXPECT_FLOAT_EQ(column.icons[0]->GetLocalPosition().y, 0);
    EXPECT_FLOAT_EQ(column.icons[1]->GetLocalPosition().y, -120);
}

TEST(LobbyIcons, AnIconWithoutContentStaysHidden) {
    test::TestEngine t;
    SceneObject* o = test::MakeUI(t.engine(), "Icon");
    // The base rule, not the test icon's own.
    struct BaseIcon : UILobbyIcon {
        LobbyIconType GetLobbyIconType() const override { return LobbyIconType::LIT_DailyBonus; }
        bool IsNoti() override { return true; }
    };
    // m_eUnlockContentsType is left at its default and OnUpdateOpen is not overridden, so the base
    // class decides. IsNoti returns true here, which must not be enough to show the icon.
    auto* icon = o->AddComponent<BaseIcon>();
    icon->OnUpdateOpen();
    EXPECT_FALSE(icon->IsShown());
}

TEST(LobbyPollBackoff, AFailedOrUnmovedPollWaitsLongerEachTimeAndASuccessClearsTheWait) {
    LobbyPollBackoff poll;
    EXPECT_TRUE(poll.IsReady(0));
    double now = 100;
    // The wait doubles from 5 seconds: 5, 10, 20, 40, then 80 is cut to 60 and stays there. Each
    // failure is reported at the moment the previous wait ended. The end itself counts as ready,
    // while 0.01 s earlier does not.
    for (double wait : {5.0, 10.0, 20.0, 40.0, 60.0, 60.0}) {
        poll.OnResult(false, false, now);
        EXPECT_FALSE(poll.IsReady(now + wait - 0.01)) << wait;
        EXPECT_TRUE(poll.IsReady(now + wait)) << wait;
        now += wait;
    }
    poll.OnResult(true, true, now);
    EXPECT_TRUE(poll.IsReady(now));
    // A reply that left the due time where it was counts as a failure.
    poll.OnResult(true, false, now);
    // Were the earlier failures still counted, the wait would be 60 seconds. It is back at 5,
    // which shows that the success reset the doubling as well as the current wait.
    EXPECT_FALSE(poll.IsReady(now + 4.9));
    EXPECT_TRUE(poll.IsReady(now + 5));
}

TEST(LobbyIcons, TheCraftDriftsToAWholeDegreeOnTheRingAndMovesOnWhenItArrives) {
    test::TestEngine t;
    SceneObject* o = test::MakeUI(t.engine(), "Flight");
    auto* drift = o->AddComponent<FlightLobbyMoving>();
    t.Step();
    for (int move = 0; move < 3; ++move) {
        // Target and start are copies taken before time moves on. The component replaces its
        // target on arrival, so the comparison at the end of the loop needs the old one.
        const Vector3 target = drift->GetTarget();
        const Vector3 start = drift->GetLocalPosition();
        const float radius = std::hypot(target.x, target.y);
        EXPECT_GE(radius, FlightLobbyMoving::kMinRadius - 1e-5f);
        EXPECT_LE(radius, FlightLobbyMoving::kMaxRadius + 1e-5f);
        // The target's angle is recovered from its coordinates. Going through sine, cosine and
        // atan2 in float loses a little, so a whole degree is checked within 0.001.
        const float degrees = std::atan2(target.y, target.x) * 180.0f / std::numbers::pi_v<float>;
        EXPECT_NEAR(degrees, std::round(degrees), 1e-3f);
        EXPECT_GE(drift->GetDuration(), FlightLobbyMoving::kMinSeconds);
        EXPECT_LE(drift->GetDuration(), FlightLobbyMoving::kMaxSeconds);
        // Kept for both steps below, because once the craft arrives GetDuration may already
        // describe the next move.
        const float duration = drift->GetDuration();
        t.StepSeconds(duration * 0.5f);
        // Linear: half the time, half the way from where the move began.
        const Vector3 half = drift->GetLocalPosition();
        EXPECT_NEAR(half.x, start.x + (target.x - start.x) * 0.5f, 0.01f);
        EXPECT_NEAR(half.y, start.y + (target.y - start.y) * 0.5f, 0.01f);
        // The extra 0.1 s carries the clock past the arrival, so the next move has a target by the
        // time it is checked.
        t.StepSeconds(duration * 0.5f + 0.1f);
        EXPECT_NE(drift->GetTarget().x, target.x);  // the next move has begun
    }
}
}  // namespace
