/*
 * Fills the three pages of the information popup from the reward table, the rank records and the
 * localized guide texts. The reward page and the hall of fame share LeagueRowList::Layout, which
 * keeps a pool of rows, places them and calls back to fill each one in use. The guide instead
 * stacks its labels once by estimated height and rebuilds them for a new language. Without player
 * data the own rank is 0 and the hall of fame counts as empty.
 */
#include "Script/Lobby/League/UIChallengeChampionLeagueInfoPages.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/League/LeagueRules.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

namespace {

constexpr float kListExtraHeight = 60;
constexpr float kTitleGap = 10;
constexpr float kBodyGap = 20;

const GDRankChampionLeagueInfoManager* Ranks() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetRankChampionLeagueInfo() : nullptr;
}

// The height a label's text takes at its width: its lines, each wrapped at
// about half a font size a character.
float PreferredHeight(const eng::TextLabel& label) {
    const eng::UIRect* rect = eng::UIRect::Of(label.sceneObject());
    const float font = static_cast<float>(label.fontSize());
    // At font size 20 and width 400 a line holds 400 / 11, about 36 characters, so 80 characters
    // take 3 lines and a height of 3 * 20 * 1.3 = 78.
    const float perLine = std::max(1.0f, (rect ? rect->size().x : 400.0f) / (font * 0.55f));
    float lines = 0;
    std::string_view text = label.text();
    // The body runs at least once, so an empty text is one line high; a blank line in the middle
    // counts as one, a newline at the very end adds none.
    do {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        lines += std::max(1.0f, std::ceil(static_cast<float>(line.size()) / perLine));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    } while (!text.empty());
    return lines * font * 1.3f;
}

}  // namespace

// Rows made earlier are reused, and those past count are only hidden, so a shorter list destroys
// nothing. When m_makeRow is unset or gives null, the rows that exist are still laid out, and the
// content keeps the height for the full count.
template <class Row>
template <class Fill>
void LeagueRowList<Row>::Layout(size_t count, const Fill& fill) {
    eng::ScrollView* scroll = m_scrollRect.Get();
    eng::UIRect* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    while (m_rows.size() < count && m_makeRow) {
        Row* row = m_makeRow(*content->sceneObject());
        if (!row) break;
        m_rows.emplace_back(row);
    }
    content->SetSize({content->size().x, static_cast<float>(count) * m_fRowHeight + kListExtraHeight});
    // Each fill starts again from the top of the list.
    content->SetAnchoredPosition({0, 0});
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row* row = m_rows[i].Get();
        if (!row) continue;
        const bool used = i < count;
        row->sceneObject()->SetActive(used);
        if (!used) continue;
        // The half row puts the point at the middle of the row's slot: with a height of 100, row 0
        // lies at -50 and row 1 at -150.
        eng::UIRect::Of(row->sceneObject())->SetAnchoredPosition({0, -(static_cast<float>(i) + 0.5f) * m_fRowHeight});
        fill(*row, i);
    }
}

void UIChallengeChapmionLeagueRewardItem::SetInfo(const qlData::rtDataChampionLeagueReward* row, int32_t ownRank) {
    // The row object is reused, so cells shown for an earlier reward are cleared before the ones
    // in use are switched on.
    for (const auto& cell : m_UIRankRewardListItem) IUITools::SetActive(cell, false);
    if (!row) return;
    const bool on = league::IsRewardRowOn(row->m_nStartRanking, row->m_nEndRanking, ownRank);
    IUITools::SetActive(m_objOn, on);
    IUITools::SetActive(m_objOff, !on);
    IUITools::SetLabelText(
        m_arrTextRank,
        league::RewardRowRankText(
            row->m_nStartRanking, row->m_nEndRanking,
            TamrelDataManager::ToLocalize("$strKey_Challenge_Champion_League_Infomation_Tab_Rank_Participants")));
    const std::pair<const qlData::rtDataItem*, int32_t> rewards[] = {
        {row->linkRewardItem_1, row->m_nRewardItemCount_1},
        {row->linkRewardItem_2, row->m_nRewardItemCount_2},
        {row->linkRewardItem_3, row->m_nRewardItemCount_3},
        {row->linkRewardItem_4, row->m_nRewardItemCount_4},
        {row->linkRewardItem_5, row->m_nRewardItemCount_5}};
    for (size_t i = 0; i < kCells; ++i) {
        // A missing item leaves its own cell hidden; later rewards don't move up.
        if (!rewards[i].first) continue;
        IUITools::SetActive(m_UIRankRewardListItem[i], true);
        IUITools::SetLabelText(m_UIRankRewardListItem[i],
                               TamrelDataManager::ToLocalize(rewards[i].first->m_strViewName) + " x" +
                                   TamrelFunction::FormatNumber(rewards[i].second));
    }
}

bool UIChallengeChapmionLeagueRewardItem::IsOn() const {
    const eng::SceneObject* on = m_objOn.Get();
    return on && on->activeSelf();
}

void UIChallengeChampionLeagueHOFItem::SetInfo(const GDRankInfo* row) {
    if (!row) return;
    const int32_t rank = row->m_nRank;
    IUITools::SetActive(m_objTop3, rank < 4);
    IUITools::SetActive(m_objOther, rank > 3);
    if (eng::Image* medal = m_imgTop3Rank.Get()) medal->SetColor(league::RankColor(rank));
    // A rank below 1 still uses the top-three look, but with no number: rank 0 leaves both rank
    // texts blank.
    IUITools::SetLabelText(m_textTop3Rank, rank >= 1 && rank < 4 ? std::to_string(rank) : std::string());
    IUITools::SetLabelText(m_textRank, rank < 4 ? std::string() : std::to_string(rank));
    IUITools::SetLabelText(m_textNickname, row->m_strNickname);
    const auto* hof = dynamic_cast<const GDRankChampionLeagueHOFInfo*>(row);
    IUITools::SetLabelText(m_textRank_1, TamrelFunction::FormatNumber(hof ? hof->m_nRank_1 : 0));
    IUITools::SetLabelText(m_textRank_2, TamrelFunction::FormatNumber(hof ? hof->m_nRank_2 : 0));
    IUITools::SetLabelText(m_textRank_3, TamrelFunction::FormatNumber(hof ? hof->m_nRank_3 : 0));
}

void UIChallengeChampionLeagueRewardMy::SetInfo(int32_t ownRank) {
    IUITools::SetLabelText(m_textRank, league::RankText(ownRank));
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    IUITools::SetLabelText(m_textNickname, player ? player->GetMyNickname() : std::string());
}

void UIChallengeChampionLeagueReward::SetInfo() {
    const GDRankChampionLeagueInfoManager* ranks = Ranks();
    const int32_t own = ranks ? ranks->m_myRankInfo.m_nRank : 0;
    if (UIChallengeChampionLeagueRewardMy* mine = m_ChampionLeagueMy.Get()) mine->SetInfo(own);
    const auto& rows = QLDataManager::m_listChampionLeagueReward;
    m_list.Layout(rows.size(),
                  [&](UIChallengeChapmionLeagueRewardItem& item, size_t i) { item.SetInfo(rows[i].get(), own); });
}

void UIChallengeChampionLeagueHOF::SetInfo() {
    const GDRankChampionLeagueInfoManager* ranks = Ranks();
    const size_t count = ranks ? ranks->m_listRankHOFInfo.size() : 0;
    IUITools::SetActive(m_objComingSoon, count == 0);
    m_list.Layout(count, [&](UIChallengeChampionLeagueHOFItem& item, size_t i) {
        // ranks may be null, but count is 0 then and this is not reached.
        item.SetInfo(ranks->m_listRankHOFInfo[i].get());
    });
}

void UIChallengeChampionLeagueGuide::SetInfo() {
    // The list doubles as the built flag. A call that made no label leaves it empty, so a later
    // one tries again.
    if (!m_listTextGuide.empty()) return;
    eng::SceneObject* grid = m_rectTranGrid.Get();
    if (!grid || !m_makeText) return;
    const std::pair<const char*, bool> texts[] = {
        {"$strKey_Challenge_Champion_League_Infomation_Tab_Guide_1_1", true},
        {"$strKey_Challenge_Champion_League_Infomation_Tab_Guide_1_2", false},
        {"$strKey_Challenge_Champion_League_Infomation_Tab_Guide_2_1", true},
        {"$strKey_Challenge_Champion_League_Infomation_Tab_Guide_2_2", false}};
    float y = 0;
    for (const auto& [key, title] : texts) {
        eng::TextLabel* label = m_makeText(*grid, title);
        if (!label) continue;
        IUITools::SetLabelText(label, TamrelDataManager::ToLocalize(key));
        const float height = PreferredHeight(*label);
        if (eng::UIRect* rect = eng::UIRect::Of(label->sceneObject())) {
            rect->SetSize({rect->size().x, height});
            rect->SetAnchoredPosition({0, y});
        }
        // y runs downwards: a title 26 high at 0 puts its body at -36, and the next title follows
        // 20 below that body's end.
        y -= height + (title ? kTitleGap : kBodyGap);
        m_listTextGuide.emplace_back(label);
    }
    // Includes the gap after the last text.
    m_fContentHeight = -y;
    if (eng::ScrollView* scroll = m_scrollRect.Get())
        if (eng::UIRect* content = scroll->content()) content->SetSize({content->size().x, m_fContentHeight});
}

void UIChallengeChampionLeagueGuide::OnLanguageChange() {
    for (const auto& text : m_listTextGuide)
        if (eng::TextLabel* t = text.Get()) t->sceneObject()->engine().Destroy(t->sceneObject());
    // Must come before SetInfo, which returns at once while the list holds anything.
    m_listTextGuide.clear();
    SetInfo();
}
