/*
 * Fills the labels and switches the two looks of a ranking row from one rank entry. A list row
 * shows either the medal or the plain number, while the own row overrides SetInfo and uses the
 * plain look for whatever rank it gets.
 */
#include "Script/Lobby/League/UIChallengeChampionLeagueRankListItem.h"

#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/League/LeagueRules.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"

void UIChallengeChampionLeagueRankListItem::SetInfo(const GDRankInfo* row) {
    if (!row) return;
    const int32_t rank = row->m_nRank;
    IUITools::SetActive(m_objTop3, rank < 4);
    IUITools::SetActive(m_objOther, rank > 3);
    // The medal (GetTop3RankIcon names its art): gold, silver or bronze with its number.
    if (eng::Image* medal = m_imgTop3Rank.Get()) medal->SetColor(league::RankColor(rank));
    IUITools::SetLabelText(m_textTop3Rank, rank >= 1 && rank < 4 ? std::to_string(rank) : std::string());
    // Rank 3 fills the medal's label and empties this one; rank 4 does the reverse.
    IUITools::SetLabelText(m_textRank, rank < 4 ? std::string() : std::to_string(rank));
    IUITools::SetLabelText(m_textNickname, row->m_strNickname);
    IUITools::SetLabelText(m_textScore, TamrelFunction::FormatNumber(row->m_ulScore));
}

// Unlike a list row, a null entry is drawn here too, as rank 0 and score 0; the nickname comes
// from the player model, not the entry.
void UIChallengeChampionLeagueRankMy::SetInfo(const GDRankInfo* row) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const int32_t rank = row ? row->m_nRank : 0;
    IUITools::SetActive(m_objTop3, false);
    IUITools::SetActive(m_objOther, true);
    IUITools::SetLabelText(m_textRank, league::RankText(rank));
    IUITools::SetLabelText(m_textNickname, player ? player->GetMyNickname() : std::string());
    IUITools::SetLabelText(m_textScore, TamrelFunction::FormatNumber(row ? row->m_ulScore : uint64_t{0}));
}
