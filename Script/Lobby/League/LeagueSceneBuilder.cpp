/*
 * Builds the league window, its information popup and the season result in code, and wires their
 * widgets to the popup components. RegisterLeagueTemplates hands the three Build functions to the
 * resource store; each takes a root object, adds the popup component, lays the parts out under a
 * canvas and stores them in the component's fields. The lists get a row maker as a callback
 * instead of finished rows. Captions of the league window must enter m_textLocalize in a fixed
 * order, because its texts are matched by position. Tap handlers hold an eng::Ref and look their
 * target up at each tap, doing nothing when it yields null.
 */
#include "Script/Lobby/League/LeagueSceneBuilder.h"

#include <string>

#include "Script/Common/PopupParts.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/TextSizes.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Equip/ItemIconDescriptionTemplate.h"
#include "Script/Equip/UIItemDescriptions.h"
#include "Script/Lobby/League/UIChallengeChampionLeague.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueAttendReward.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueAttendRewardItem.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueComplete.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueInfo.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueInfoPages.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueRankList.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueRankListItem.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vector2;

// These heights are the row pitch handed to the lists as m_fRowHeight. The row makers draw each
// row a little shorter to leave a gap: 84 - 8 = 76 for ranks, 120 - 10 = 110 for rewards, 100 - 10
// = 90 for the hall of fame.
constexpr float kRankRowHeight = 84;
constexpr float kRewardRowHeight = 120;
constexpr float kHOFRowHeight = 100;
constexpr Color kFrame{0.10f, 0.12f, 0.20f};
constexpr Color kRow{0.16f, 0.19f, 0.30f};

// Returns the object, not its image, so it can serve as a parent for further parts; callers that
// need the image fetch it with GetComponent.
SceneObject* Box(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at, Color color) {
    SceneObject* o = PopupPart(parent, name.c_str(), size, at);
    auto* image = o->AddComponent<eng::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return o;
}

// Near-white text suits the dark frame and rows. Callers that put a label on a white backing, such
// as a medal or the rank badge, darken it afterwards. Raycasts are off so a caption lying over a
// button leaves the tap to the button.
eng::TextLabel* Label(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at,
                      int font = kSmallLabelFontSize) {
    auto* label = PopupPart(parent, name.c_str(), size, at)->AddComponent<eng::TextLabel>();
    label->SetFontSize(font);
    label->SetColor(Color(0.95f, 0.95f, 0.97f));
    label->SetRaycastTarget(false);
    return label;
}

// The callable moves into the button and runs long after the builder has returned, so it must
// capture by value, as the Refs here are; a reference to a builder's local would dangle.
template <class F>
eng::Button* Tap(SceneObject& o, F f) {
    auto* button = o.AddComponent<eng::Button>();
    button->onClick().AddListener(std::move(f));
    return button;
}

// A scroll view of that size whose content hangs from its top.
eng::ScrollView* Scroll(SceneObject& parent, const char* name, Vector2 size, Vector2 at) {
    return popup_parts::TopHungScroll(*Box(parent, name, size, at, Color(0, 0, 0, 0.2f)), size);
}

// A row hanging from the content's top edge.
SceneObject* Row(SceneObject& content, const char* name, Vector2 size) {
    SceneObject* o = Box(content, name, size, {}, kRow);
    eng::UIRect* rect = eng::UIRect::Of(o);
    // Both anchors sit at the middle of the top edge, so the row keeps its fixed size and its
    // offset counts from the top: content growing taller does not move the rows already placed.
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    return o;
}

// Shared by the list's rows and the own row, so both have the same columns. The x offsets -250, 0
// and 210 repeat those of the column heads in BuildLeague and have to move together with them.
// Top3 and Other take the same spot at -250, so showing both at once would draw one over the
// other.
void FillRankRow(SceneObject& o, UIChallengeChampionLeagueRankListItem& row) {
    row.m_objTop3 = PopupPart(o, "Top3", {90, 70}, {-250, 0});
    row.m_imgTop3Rank = Box(*row.m_objTop3.Get(), "Medal", {60, 60}, {}, Color(1, 1, 1))->GetComponent<eng::Image>();
    row.m_textTop3Rank = Label(*row.m_objTop3.Get(), "MedalRank", {60, 50}, {});
    // Dark, because the medal behind the number is white.
    row.m_textTop3Rank->SetColor(Color(0.1f, 0.1f, 0.12f));
    row.m_objOther = PopupPart(o, "Other", {90, 70}, {-250, 0});
    row.m_textRank = Label(*row.m_objOther.Get(), "Rank", {90, 60}, {});
    row.m_imgProfile = Box(o, "Profile", {60, 60}, {-160, 0}, Color(0.45f, 0.55f, 0.75f))->GetComponent<eng::Image>();
    row.m_textNickname = Label(o, "Nickname", {260, 60}, {0, 0});
    row.m_textScore = Label(o, "Score", {170, 60}, {210, 0});
}

// Given to the ranking list as m_makeRow. The row comes back with its parts in place but no texts;
// filling it is left to the row's component.
UIChallengeChampionLeagueRankListItem* MakeRankRow(SceneObject& content) {
    SceneObject* o = Row(content, "RankRow", {620, kRankRowHeight - 8});
    auto* row = o->AddComponent<UIChallengeChampionLeagueRankListItem>();
    FillRankRow(*o, *row);
    return row;
}

// Lays the window out from top to bottom around the frame's centre: with a height of 1220, y runs
// from 610 at the top to -610 at the bottom. Much of the state is expressed by overlapping parts,
// which UIChallengeChampionLeague switches on and off, so a part placed on top of another here is
// not necessarily a layout slip.
void BuildLeague(SceneObject& root) {
    auto* popup = root.AddComponent<UIChallengeChampionLeague>();
    SceneObject& canvas = PopupWindow(root, popup, "champion_league");
    SceneObject* frame = Box(canvas, "Frame", {690, 1220}, {}, kFrame);
    eng::Ref<UIChallengeChampionLeague> self(popup);
    // First of eight captions. SetLocalize pairs them with its keys by index: title, three column
    // heads, the two start captions, the reward door, the hall-of-fame door. Adding one in between
    // shifts every later text to the wrong label.
    popup->m_textLocalize.emplace_back(Label(*frame, "Title", {560, 60}, {0, 560}, kLabelFontSize));
    eng::TextLabel* close = nullptr;
    SceneObject* closeButton = PopupButton(*frame, "Close", {290, 560}, &close)->sceneObject();
    // At x 290 a width of 80 ends at 330, inside the frame's edge at 345.
    eng::UIRect::Of(closeButton)->SetSize({80, 80});
    // The mark keeps to the small button, so it stays inside the screen's edge.
    eng::UIRect::Of(close->sceneObject())->SetSize({80, 60});
    close->SetText("X");
    closeButton->GetComponent<eng::Button>()->onClick().AddListener([self] {
        if (UIChallengeChampionLeague* p = self.Get()) p->Close();
    });
    // The season countdown with its state clips.
    popup->m_textResetRemainTime = Label(*frame, "ResetRemainTime", {640, 50}, {0, 495});
    auto* countdown = popup->m_textResetRemainTime->sceneObject()->AddComponent<eng::Animation>();
    // Nothing plays until UpdateCountdown sees a state change and picks one of the two clips by
    // name, so the names here and there must agree.
    countdown->SetAutoPlay(false);
    countdown->AddClip(eng::AnimationClip::Make("ChampionLeague_RemainTime_Idle", 1.0f));
    countdown->AddClip(eng::AnimationClip::Make("ChampionLeague_RemainTime", 1.0f));
    popup->m_aniResetRemainTime = countdown;
    // The information doors.
    eng::TextLabel* reward = nullptr;
    // The caption pointer is only kept at this point; it enters m_textLocalize further down, after
    // the start captions, to hold its index.
    PopupButton(*frame, "RewardInfo", {-170, 415}, &reward)->onClick().AddListener([self] {
        if (UIChallengeChampionLeague* p = self.Get()) p->OnClickChampionLeagueReawrd();
    });
    eng::TextLabel* hof = nullptr;
    PopupButton(*frame, "HallOfFame", {170, 415}, &hof)->onClick().AddListener([self] {
        if (UIChallengeChampionLeague* p = self.Get()) p->OnClickChampionLeagueHOF();
    });
    // The attendance boxes.
    SceneObject* attendObject = PopupPart(*frame, "AttendReward", {660, 170}, {0, 265});
    auto* attend = attendObject->AddComponent<UIChallengeChampionLeagueAttendReward>();
    for (size_t i = 0; i < league::kAttendBoxes; ++i) {
        // The offsets come out as -190, 0 and 190. With boxes 170 wide that leaves 20 between
        // neighbours, and the outer edges at -275 and 275 leave room for the marks at -315 and
        // 315.
        SceneObject* b = Box(*attendObject, "Box_" + std::to_string(i + 1), {170, 150},
                             {-190.0f + 190.0f * static_cast<float>(i), 0}, Color(0.55f, 0.40f, 0.18f));
        auto* item = b->AddComponent<UIChallengeChampionLeagueAttendRewardItem>();
        auto* ani = b->AddComponent<eng::Animation>();
        ani->SetAutoPlay(false);
        for (const char* clip : {"Box_Idle", "Box_Open_Idle", "Box_NotOpen_Idle"})
            ani->AddClip(eng::AnimationClip::Make(clip, 1.0f));
        // Made with 1.0, the same figure as kAttendOpenSeconds, which coStartAttendRewardEffect
        // waits after starting the opening. If one changes, the reward popup no longer comes up as
        // the clip ends.
        ani->AddClip(eng::AnimationClip::Make("Box_Open", 1.0f));
        item->m_ani = ani;
        item->m_imgBox = b->GetComponent<eng::Image>();
        item->m_textPlayCount = Label(*b, "PlayCount", {170, 44}, {0, -45}, 24);
        // Each pass makes its own Ref, so each handler is bound to its own box and not to the last
        // one of the loop.
        eng::Ref<UIChallengeChampionLeagueAttendRewardItem> box(item);
        Tap(*b, [box] {
            if (UIChallengeChampionLeagueAttendRewardItem* x = box.Get()) x->OnClickRewardItem();
        });
        // Slot i is the i-th box from the left. UIChallengeChampionLeague::SetEvent later walks
        // these slots to attach the info and claim handlers, so a box missing here would stay
        // without them.
        attend->m_arrUIAttendRewardItem[i] = item;
    }
    // The marks are plain signs set on the spot; they need no translation and so stay out of
    // m_textLocalize.
    attend->m_arrObjPreReward.emplace_back(Label(*attendObject, "Before", {40, 60}, {-315, 0})->sceneObject());
    attend->m_arrObjPreReward.back()->GetComponent<eng::TextLabel>()->SetText("<");
    attend->m_arrObjNextReward.emplace_back(Label(*attendObject, "After", {40, 60}, {315, 0})->sceneObject());
    attend->m_arrObjNextReward.back()->GetComponent<eng::TextLabel>()->SetText(">");
    popup->m_UIAttendReward = attend;
    // The ranking: column heads, the list, the own row.
    popup->m_textLocalize.emplace_back(Label(*frame, "ColumnRank", {150, 44}, {-250, 150}));
    popup->m_textLocalize.emplace_back(Label(*frame, "ColumnName", {260, 44}, {0, 150}));
    popup->m_textLocalize.emplace_back(Label(*frame, "ColumnScore", {170, 44}, {210, 150}));
    eng::ScrollView* scroll = Scroll(*frame, "RankList", {640, 520}, {-0.0f, -125});
    frame->AddComponent<UIChallengeChampionLeagueRank>();
    auto* list = scroll->sceneObject()->AddComponent<UIChallengeChampionLeagueRankList>();
    // The list needs the scroll view, the row maker and the pitch before its first SetInfo, which
    // FillRanking calls when the window is filled.
    list->m_scrollRect = scroll;
    list->m_makeRow = MakeRankRow;
    list->m_fRowHeight = kRankRowHeight;
    popup->m_UIRankList = list;
    SceneObject* mineObject = Box(*frame, "RankMy", {640, 80}, {0, -435}, Color(0.22f, 0.30f, 0.45f));
    auto* mine = mineObject->AddComponent<UIChallengeChampionLeagueRankMy>();
    // The own row is no list entry but a fixed box below the list, filled with the same parts.
    // Both are centred on the frame, so its columns line up with the rows above.
    FillRankRow(*mineObject, *mine);
    popup->m_UIRankMy = mine;
    // The enter buttons: the season's running look and its closed look.
    auto enterButton = [&](const char* name, Color color) {
        // Called twice, for the open and the closed look, which lie on the same spot;
        // UpdateCountdown shows one at a time. The lambda itself captures locals by reference and
        // is used only inside BuildLeague, while the tap handler inside copies self and so stays
        // valid afterwards.
        eng::TextLabel* caption = nullptr;
        eng::Button* b = PopupButton(*frame, name, {0, -540}, &caption);
        eng::UIRect::Of(b->sceneObject())->SetSize({320, 110});
        b->sceneObject()->GetComponent<eng::Image>()->SetColor(color);
        // The caption moves up by 22 to free the line at -25 for the remaining count or the price.
        eng::UIRect::Of(caption->sceneObject())->SetAnchoredPosition({0, 22});
        popup->m_textLocalize.emplace_back(caption);
        // Both looks call the same method. It checks the season again, so a tap on the closed
        // button ends in a toast instead of an entry.
        b->onClick().AddListener([self] {
            if (UIChallengeChampionLeague* p = self.Get()) p->OnClickChampionLeagueEnter();
        });
        popup->m_arrTextEnterRemainCount.emplace_back(
            Label(*b->sceneObject(), "RemainCount", {300, 40}, {0, -25}, kSmallLabelFontSize));
        return b->sceneObject();
    };
    // The call order matters: it puts the two start captions at indices 4 and 5 of m_textLocalize.
    SceneObject* enter = enterButton("Enter", Color(0.2f, 0.55f, 0.3f));
    popup->m_objEnter = enter;
    // Pay, PayOff and RemainCount share the line at -25. SetInfo switches each of them from the
    // EntryLook, so the button shows the count, the price, or the price in red when the rubies
    // fall short.
    popup->m_objEnterPay = Label(*enter, "Pay", {300, 40}, {0, -25})->sceneObject();
    popup->m_arrTextEnterPayCount.emplace_back(popup->m_objEnterPay->GetComponent<eng::TextLabel>());
    auto* payOff = Label(*enter, "PayOff", {300, 40}, {0, -25});
    payOff->SetColor(Color(224 / 255.0f, 28 / 255.0f, 60 / 255.0f));
    popup->m_objEnterPayOff = payOff->sceneObject();
    popup->m_arrTextEnterPayCount.emplace_back(payOff);
    SceneObject* enterOff = enterButton("EnterOff", Color(0.35f, 0.35f, 0.38f));
    popup->m_objEnterOff = enterOff;
    // The closed button has a single price label, with no separate look for enough or too few
    // rubies. All three price labels go into m_arrTextEnterPayCount and receive the same text.
    auto* offPay = Label(*enterOff, "OffPayOff", {300, 40}, {0, -25});
    popup->m_objEnterOffPayOff = offPay->sceneObject();
    popup->m_arrTextEnterPayCount.emplace_back(offPay);
    // The reward and hall-of-fame captions follow the two start captions.
    popup->m_textLocalize.emplace_back(reward);
    popup->m_textLocalize.emplace_back(hof);
    // One description panel serves the whole window; the attendance part gets the same one, not a
    // second copy. It is built on the canvas after the frame and is not a child of it.
    popup->m_UIItemDescription = BuildItemIconDescription(canvas);
    attend->m_UIItemIconDescription = popup->m_UIItemDescription;
}

// On and Off are two full-size backgrounds on the same spot, made before the texts. Which of them
// shows is for the row's component to decide; both drawn together would leave only one visible.
UIChallengeChapmionLeagueRewardItem* MakeRewardRow(SceneObject& content) {
    SceneObject* o = Row(content, "RewardRow", {620, kRewardRowHeight - 10});
    auto* row = o->AddComponent<UIChallengeChapmionLeagueRewardItem>();
    row->m_objOn = Box(*o, "On", {620, kRewardRowHeight - 10}, {}, Color(0.25f, 0.45f, 0.30f));
    row->m_objOff = Box(*o, "Off", {620, kRewardRowHeight - 10}, {}, kRow);
    row->m_arrTextRank.emplace_back(Label(*o, "Rank", {170, 50}, {-215, 0}));
    SceneObject* cells = PopupPart(*o, "RewardItems", {400, 100}, {-40, 0});
    // This is the distance between cell centres: cells are 84 wide, so 1 remains between them.
    // Cell 0 sits at the parent's centre, x -40 in the row, cell 1 at 45, cell 2 at 130.
    constexpr float kCellGap = 85;
    for (size_t i = 0; i < UIChallengeChapmionLeagueRewardItem::kCells; ++i)
        row->m_UIRankRewardListItem[i] =
            Label(*cells, "Reward_" + std::to_string(i), {84, 90}, {kCellGap * static_cast<float>(i), 0}, 24);
    return row;
}

// The left part repeats the medal or plain rank pair of the ranking rows, with both on one spot.
// The name is narrower here, 200 instead of 260, to make room for the three extra rank columns at
// 60, 160 and 260.
UIChallengeChampionLeagueHOFItem* MakeHOFRow(SceneObject& content) {
    SceneObject* o = Row(content, "HOFRow", {620, kHOFRowHeight - 10});
    auto* row = o->AddComponent<UIChallengeChampionLeagueHOFItem>();
    row->m_objTop3 = PopupPart(*o, "Top3", {90, 70}, {-250, 0});
    row->m_imgTop3Rank = Box(*row->m_objTop3.Get(), "Medal", {60, 60}, {}, Color(1, 1, 1))->GetComponent<eng::Image>();
    row->m_textTop3Rank = Label(*row->m_objTop3.Get(), "MedalRank", {60, 50}, {});
    row->m_textTop3Rank->SetColor(Color(0.1f, 0.1f, 0.12f));
    row->m_objOther = PopupPart(*o, "Other", {90, 70}, {-250, 0});
    row->m_textRank = Label(*row->m_objOther.Get(), "Rank", {90, 60}, {});
    row->m_textNickname = Label(*o, "Nickname", {200, 60}, {-90, 0});
    row->m_textRank_1 = Label(*o, "Rank_1", {90, 60}, {60, 0});
    row->m_textRank_2 = Label(*o, "Rank_2", {90, 60}, {160, 0});
    row->m_textRank_3 = Label(*o, "Rank_3", {90, 60}, {260, 0});
    return row;
}

// Builds three tabs with one page each, then fills the pages in turn. The pages lie on the same
// spot of the frame, so the tabs have to keep all but one hidden.
void BuildInfo(SceneObject& root) {
    auto* popup = root.AddComponent<UIChallengeChampionLeagueInfo>();
    SceneObject& canvas = PopupWindow(root, popup, "champion_league_info");
    SceneObject* frame = Box(canvas, "Frame", {690, 1100}, {}, kFrame);
    eng::Ref<UIChallengeChampionLeagueInfo> self(popup);
    popup->m_textLocalize.emplace_back(Label(*frame, "Title", {560, 60}, {0, 500}, kLabelFontSize));
    eng::TextLabel* close = nullptr;
    SceneObject* closeButton = PopupButton(*frame, "Close", {290, 500}, &close)->sceneObject();
    eng::UIRect::Of(closeButton)->SetSize({80, 80});
    // The mark keeps to the small button, so it stays inside the screen's edge.
    eng::UIRect::Of(close->sceneObject())->SetSize({80, 60});
    close->SetText("X");
    closeButton->GetComponent<eng::Button>()->onClick().AddListener([self] {
        if (UIChallengeChampionLeagueInfo* p = self.Get()) p->Close();
    });
    // types, pageNames and m_arrInfoTab share one index. The code below fetches the pages as 0, 1
    // and 2, so reordering only one of the arrays would put a list on the wrong page.
    const league::ChampionLeagueInfoTabType types[] = {league::ChampionLeagueInfoTabType::CLITT_Reward,
                                                       league::ChampionLeagueInfoTabType::CLITT_HOF,
                                                       league::ChampionLeagueInfoTabType::CLITT_Info};
    const char* pageNames[] = {"RewardPage", "HOFPage", "GuidePage"};
    // The heads wait here until the loop is done, so that m_textLocalize holds the title, then the
    // three tab captions, then the three heads, and not caption and head in turn.
    std::array<eng::TextLabel*, 3> pageHeads{};
    for (size_t i = 0; i < 3; ++i) {
        eng::TextLabel* caption = nullptr;
        // Tabs come out at x -220, 0 and 220; being 210 wide, they leave 10 between them.
        eng::Button* tab = PopupButton(*frame, ("Tab_" + std::to_string(i)).c_str(),
                                       {-220.0f + 220.0f * static_cast<float>(i), 410}, &caption);
        eng::UIRect::Of(tab->sceneObject())->SetSize({210, 80});
        popup->m_textLocalize.emplace_back(caption);
        auto* t = tab->sceneObject()->AddComponent<UIChallengeChampionLeagueInfoTab>();
        t->m_eType = types[i];
        t->m_objSelected = Box(*tab->sceneObject(), "Selected", {210, 8}, {0, -36}, Color(0.95f, 0.6f, 0.15f));
        t->m_objPage = PopupPart(*frame, pageNames[i], {660, 880}, {0, -70});
        pageHeads[i] = Label(*t->m_objPage.Get(), "Head", {600, 50}, {0, 405});
        eng::Ref<UIChallengeChampionLeagueInfoTab> tapped(t);
        tab->onClick().AddListener([tapped] {
            if (UIChallengeChampionLeagueInfoTab* x = tapped.Get()) x->OnClick();
        });
        popup->m_arrInfoTab[i] = t;
    }
    for (eng::TextLabel* head : pageHeads) popup->m_textLocalize.emplace_back(head);
    // Rank rewards.
    SceneObject* rewardPage = popup->m_arrInfoTab[0]->m_objPage.Get();
    auto* reward = rewardPage->AddComponent<UIChallengeChampionLeagueReward>();
    // Unlike the ranking list, which is a component of its own, the list here is a member of the
    // page component, so its fields are set through m_list.
    reward->m_list.m_scrollRect = Scroll(*rewardPage, "RewardList", {640, 660}, {0, 30});
    reward->m_list.m_makeRow = MakeRewardRow;
    reward->m_list.m_fRowHeight = kRewardRowHeight;
    SceneObject* mineObject = Box(*rewardPage, "RewardMy", {640, 80}, {0, -370}, Color(0.22f, 0.30f, 0.45f));
    auto* mine = mineObject->AddComponent<UIChallengeChampionLeagueRewardMy>();
    mine->m_textRank = Label(*mineObject, "Rank", {150, 60}, {-230, 0});
    mine->m_textNickname = Label(*mineObject, "Nickname", {360, 60}, {60, 0});
    reward->m_ChampionLeagueMy = mine;
    popup->m_UIReward = reward;
    // Hall of fame.
    SceneObject* hofPage = popup->m_arrInfoTab[1]->m_objPage.Get();
    auto* hof = hofPage->AddComponent<UIChallengeChampionLeagueHOF>();
    hof->m_list.m_scrollRect = Scroll(*hofPage, "HOFList", {640, 760}, {0, -20});
    hof->m_list.m_makeRow = MakeHOFRow;
    hof->m_list.m_fRowHeight = kHOFRowHeight;
    // Lies in the middle of the page over the list and is handed over as m_objComingSoon, so the
    // page can switch it.
    eng::TextLabel* soon = Label(*hofPage, "ComingSoon", {600, 60}, {0, 0}, kLabelFontSize);
    hof->m_objComingSoon = soon->sceneObject();
    popup->m_UIRankHOF = hof;
    // Guide.
    SceneObject* guidePage = popup->m_arrInfoTab[2]->m_objPage.Get();
    auto* guide = guidePage->AddComponent<UIChallengeChampionLeagueGuide>();
    guide->m_scrollRect = Scroll(*guidePage, "GuideScroll", {640, 760}, {0, -20});
    SceneObject* grid = guide->m_scrollRect->content()->sceneObject();
    guide->m_rectTranGrid = grid;
    // Makes one paragraph on request, since the number of texts is not known here. The pivot at
    // the top edge, together with the top anchors, lets a text grow downwards: its top stays put
    // when its height is set to fit longer words. The position is left to the caller.
    guide->m_makeText = [](SceneObject& parent, bool title) {
        eng::TextLabel* text = Label(parent, title ? "GuideTitle" : "GuideBody", {600, 40}, {},
                                     title ? kLabelFontSize : kSmallLabelFontSize);
        eng::UIRect* rect = eng::UIRect::Of(text->sceneObject());
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetPivot({0.5f, 1});
        return text;
    };
    popup->m_UIGuide = guide;
    // Comes last, at index 7, after the title, three captions and three heads.
    popup->m_textLocalize.emplace_back(soon);
}

// Only the fixed frame is built here. The reward tiles are made later through m_makeTile, one call
// per tile, because their number depends on the result.
void BuildComplete(SceneObject& root) {
    auto* popup = root.AddComponent<UIChallengeChampionLeagueComplete>();
    SceneObject& canvas = PopupWindow(root, popup, "champion_league_complete");
    SceneObject* frame = Box(canvas, "Frame", {640, 760}, {}, kFrame);
    eng::Ref<UIChallengeChampionLeagueComplete> self(popup);
    popup->m_textLocalize.emplace_back(Label(*frame, "Title", {580, 60}, {0, 320}, kLabelFontSize));
    popup->m_textLocalize.emplace_back(Label(*frame, "YourRank", {580, 50}, {0, 240}));
    SceneObject* badge = Box(*frame, "RankBadge", {180, 110}, {0, 150}, Color(1, 1, 1));
    popup->m_gpRankColor.emplace_back(badge->GetComponent<eng::Image>());
    popup->m_textRank = Label(*badge, "Rank", {170, 90}, {}, kHeadingFontSize);
    // The badge starts out white and its image is handed over for tinting, so the number on it is
    // dark.
    popup->m_textRank->SetColor(Color(0.1f, 0.1f, 0.12f));
    popup->m_textLocalize.emplace_back(Label(*frame, "Rewards", {580, 50}, {0, 60}));
    // Tiles are 120 apart from the parent's origin: the parent sits where the first tile goes.
    popup->m_tranReward = PopupPart(*frame, "Reward", {0, 0}, {-240, -20});
    // Returns the text label, not the tile. The tile is the label's parent, so whoever places the
    // tile has to go through it.
    popup->m_makeTile = [](SceneObject& parent) {
        SceneObject* tile = Box(parent, "ResultTile", {110, 110}, {}, Color(0.3f, 0.3f, 0.45f));
        return Label(*tile, "Text", {110, 100}, {}, 24);
    };
    popup->m_textLocalize.emplace_back(Label(*frame, "TapToClose", {580, 50}, {0, -330}));
    // A tap anywhere closes it.
    SceneObject* catcher = PopupPart(canvas, "CloseArea", kPopupScreen);
    // Fully transparent but still an image, which gives the button an area to be hit. It covers
    // the whole screen and is made after the frame, so taps on the frame close the popup too.
    catcher->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0));
    Tap(*catcher, [self] {
        if (UIChallengeChampionLeagueComplete* p = self.Get()) p->Close();
    });
}

}  // namespace

// Each popup needs two entries: a builder under a name, and a path under UI/Popup that refers to
// that name. The name must be spelled the same in both calls, or the path leads to no builder.
void RegisterLeagueTemplates(eng::Resources& store) {
    store.RegisterBuilder("UIChallengeChampionLeague", BuildLeague);
    store.AddTemplate("UI/Popup/UIChallengeChampionLeague", "UIChallengeChampionLeague");
    store.RegisterBuilder("UIChallengeChampionLeagueInfo", BuildInfo);
    store.AddTemplate("UI/Popup/UIChallengeChampionLeagueInfo", "UIChallengeChampionLeagueInfo");
    store.RegisterBuilder("UIChallengeChampionLeagueComplete", BuildComplete);
    store.AddTemplate("UI/Popup/UIChallengeChampionLeagueComplete", "UIChallengeChampionLeagueComplete");
}
