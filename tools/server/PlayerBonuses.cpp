// The login bonuses and memberships of one account: the records the claim
// handlers check and the reply roots built from them. Every day count is the
// server's, from its clock and the UTC day boundary; the client never says
// which day it is.

#include <algorithm>

#include "Script/Data/CommDefine.h"
#include "Script/Data/rtDataProgress.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerContent.h"

namespace server {

namespace {

constexpr int64_t kDay = 86400;
namespace CommDefine = qlData::CommDefine;

int32_t LastDay(const std::vector<const qlData::rtDataDailyBonus*>& rows) {
    return rows.empty() ? 0 : rows.back()->m_nRewardDay;
}

bool HasDay(const std::vector<const qlData::rtDataDailyBonus*>& rows, int64_t day) {
    return std::any_of(rows.begin(), rows.end(), [day](const auto* r) { return r->m_nRewardDay == day; });
}

}  // namespace

Json& Player::DailyBonusState() {
    Json& daily = Section(m_account.state, "daily",
                          Json{{"day", 0}, {"accum", 0}, {"dayReward", false}, {"accumReward", false}, {"nextAt", 0}});
    if (m_now < daily["nextAt"].get<int64_t>()) return daily;
    // A new server day: each count rises once, whatever the number of days
    // missed, and today's rewards open where the track has a row for them.
    const auto dayRows = m_content.DailyRows(static_cast<int32_t>(CommDefine::DailyBonusRewardType::DBRT_Common));
    const auto accumRows = m_content.DailyRows(static_cast<int32_t>(CommDefine::DailyBonusRewardType::DBRT_Accrue));
    int64_t day = daily["day"].get<int64_t>() + 1;
    if (day > LastDay(dayRows)) day = 1;
    const int64_t accum = daily["accum"].get<int64_t>() + 1;
    daily["day"] = day;
    daily["accum"] = accum;
    daily["dayReward"] = HasDay(dayRows, day);
    daily["accumReward"] = HasDay(accumRows, accum);
    daily["nextAt"] = ServerClock::NextUtcMidnight(m_now);
    return daily;
}

Json Player::DailyBonusRoot() {
    const Json& daily = DailyBonusState();
    return Json{{"dailyBonusDayCount", daily["day"]},
                {"dailyBonusAccumCount", daily["accum"]},
                {"boolDayReward", daily["dayReward"]},
                {"boolAccumReward", daily["accumReward"]},
                {"rewardNextAt", ServerClock::Utc(daily["nextAt"].get<int64_t>())}};
}

Json& Player::WelcomeState() { return Section(m_account.state, "welcome", Json{{"state", 0}}); }

int64_t Player::WelcomeStartDay() const { return m_account.createdAt / kDay * kDay; }

Json Player::WelcomeRoot() {
    const auto days = static_cast<int64_t>(m_content.WelcomeRows().size());
    const int64_t start = WelcomeStartDay();
    const int64_t end = start + days * kDay;
    // Day 1 is the day the account was made; a new one starts at each UTC midnight.
    const int64_t reached = std::clamp<int64_t>((m_now - start) / kDay + 1, 0, days);
    // The next day's unlock, or the end once the last day is reached, so a poll waits for it.
    const int64_t next = reached < days ? ServerClock::NextUtcMidnight(m_now) : end;
    return Json{{"state", WelcomeState()["state"]},
                {"rewardDay", reached},
                {"nextRewardAt", ServerClock::Utc(next)},
                {"startAt", ServerClock::Utc(m_account.createdAt)},
                {"endAt", ServerClock::Utc(end)}};
}

Json& Player::MembershipState() {
    if (!m_account.state.is_object()) m_account.state = Json::object();
    Json& list = m_account.state["membership"];
    if (!list.is_array()) list = Json::array();
    return list;
}

Json Player::MembershipRoot() const {
    Json out = Json::array();
    if (!m_account.state.is_object() || !m_account.state.contains("membership")) return out;
    for (const Json& m : m_account.state["membership"])
        out.push_back(Json{{"indexMembership", m["idx"]},
                           {"membershipType", m["type"]},
                           {"rewardNextAt", ServerClock::Utc(m["rewardNextAt"].get<int64_t>())},
                           {"openAt", ServerClock::Utc(m["openAt"].get<int64_t>())},
                           {"endAt", ServerClock::Utc(m["endAt"].get<int64_t>())}});
    return out;
}

int64_t Player::MembershipAbility(int32_t abilityType) const {
    if (!m_account.state.is_object() || !m_account.state.contains("membership")) return 0;
    int64_t sum = 0;
    for (const Json& m : m_account.state["membership"]) {
        if (m["endAt"].get<int64_t>() < m_now) continue;
        const Json* offer = m_config.MembershipOffer(m["idx"].get<int32_t>());
        if (!offer) continue;
        for (int i = 1; i <= 4; ++i)
            if (offer->value("abilityType_" + std::to_string(i), 0) == abilityType)
                sum += offer->value("abilityValue_" + std::to_string(i), 0);
    }
    return sum;
}

}  // namespace server
