#pragma once
// One account as a request sees it: its row, its items and its progress
// record, loaded inside the request's transaction and written back at the
// end. The reply roots the client reads are built from it here, so every
// reply writes a root the same way.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/server/ServerConfig.h"
#include "tools/server/ServerDatabase.h"

namespace server {

class ServerContent;
class ServerDatabase;

struct ItemRecord {
    int64_t id = 0;
    int32_t idx = 0;
    int32_t type = 0;
    int64_t count = 0;
    int32_t level = 0;
    bool equiped = false;
    bool changed = false;
};

struct Account {
    int64_t id = 0;
    std::string loginId;
    std::string deviceId;
    int32_t deviceType = 0;
    std::string puid;
    std::string nickname;
    std::string country;
    int32_t level = 1;
    int64_t exp = 0;
    int32_t levelChecked = 1;
    int64_t tutorial = 0;
    int64_t unlockContents = 0;
    int64_t rateUs = 0;
    int64_t nicknameChangeCount = 0;
    int64_t energyNextCharge = 0;  // seconds; 0 while energy is full
    int64_t createdAt = 0;
    Json state;  // per-mode progress, see PlayerState.cpp
};

// The object `key` of the state, made from the defaults when missing and
// given any default member it lacks.
Json& Section(Json& state, const char* key, const Json& defaults);

class Player {
public:
    Player(ServerDatabase& db, const ServerConfig& config, const ServerContent& content, int64_t now)
        : m_db(db), m_config(config), m_content(content), m_now(now) {}

    // Makes a new account with the starter set; its id is set.
    void Create(const std::string& loginId, const std::string& deviceId, int32_t deviceType, const std::string& country,
                const std::string& nickname);
    // False when no account has that id.
    bool Load(int64_t accountId);
    void Save();

    Account& account() { return m_account; }
    const std::vector<ItemRecord>& items() const { return Items(); }
    // For editing records in place (each edit marked with MarkChanged); the
    // references hold until a record is granted or removed.
    std::vector<ItemRecord>& items() { return Items(); }
    int64_t now() const { return m_now; }
    const ServerContent& content() const { return m_content; }

    ItemRecord* Find(int32_t idx);
    ItemRecord* FindById(int64_t id);
    int64_t Count(int32_t idx);
    // Adds to the item's record (a new record for kinds owned one by one).
    // The index must name an item row.
    ItemRecord& Grant(int32_t idx, int64_t count, int32_t level = 0, bool equiped = false);
    // A reward of any kind: account experience is added as experience,
    // equipment comes at level 1, anything else is granted as counted.
    void GrantReward(int32_t idx, int64_t count);
    // Takes `count` away; 2001 with the missing amount when too few are owned.
    // A count of 0 or less takes nothing.
    void Spend(int32_t idx, int64_t count);
    // Gives back what the account paid before (a level refund): granted as
    // Grant does, but no earning of currency.
    void Refund(int32_t idx, int64_t count);
    // The currency this request granted and took, by CurrencyType; taking
    // them empties them, so each amount is counted once.
    struct CurrencyMoves {
        std::map<int32_t, int64_t> earned;
        std::map<int32_t, int64_t> spent;
    };
    CurrencyMoves TakeCurrencyMoves() { return std::exchange(m_currencyMoves, {}); }
    // Whether an equipment record was granted or edited by this request.
    bool EquipmentChanged() const;
    void MarkChanged(ItemRecord& item) { item.changed = true; }
    // Deletes one of the account's records (an item consumed whole).
    void Remove(int64_t id);
    // Deletes many records in one walk over the items (ids not owned are passed over).
    void Remove(const std::vector<int64_t>& ids);

    // Energy recharged up to the maximum for the time passed.
    void ChargeEnergy();
    void SpendEnergy(int64_t count);
    // Experience added; returns the levels reached (none when unchanged).
    std::vector<int32_t> AddExp(int64_t exp);

    // Progress records inside the state object, made with their defaults on first use.
    Json& StageState();
    Json& LeagueState();
    Json& TrialsState();
    Json& Run();  // null when no run is open
    // The offers' record: "open" and "use" bit sets (bit = the offer's kind) and the limit times.
    Json& BMState();
    // The growth fund: "grade" (bit g = track g open) and each track's last claimed row index.
    Json& GrowthFundState();
    // The shop's record: the energy ladders' positions, the purchase count and
    // the ad rows' counters ("ads": idx -> {"count", "lastAt"}); the day's
    // ladder positions and ad counts start over at the server's day boundary.
    Json& ShopState();
    // The daily bonus record ("day", "accum", "dayReward", "accumReward",
    // "nextAt"): reading it on or after "nextAt" starts the next server day
    // first, so its counts rise once a day and "nextAt" is always ahead.
    Json& DailyBonusState();
    // The welcome bonus record: "state", the bit set of claimed days.
    Json& WelcomeState();
    // The memberships bought: [{"idx", "type", "openAt", "endAt", "rewardNextAt"}].
    Json& MembershipState();
    // The summed value of one MembershipAbilityType over the running memberships.
    int64_t MembershipAbility(int32_t abilityType) const;

    // Reply roots.
    Json UserRoot(bool newUser = false) const;
    Json StageRoot();
    Json UpgradeRoot();
    Json ShopRoot() const;
    Json DailyBonusRoot();
    Json WelcomeRoot();
    Json MembershipRoot() const;
    Json LeagueRoot();
    Json BMRoot() const;
    Json GrowthFundRoot() const;
    Json ItemJson(const ItemRecord& item) const;
    Json AllItems() const;
    Json ChangedItems() const;
    // The seven base roots, every later merge reads them.
    void AddBaseRoots(Json& data);
    // The mission roots (state and lists) from the mission tables.
    void AddMissionRoots(Json& data);

private:
    std::string EnergyChargeText() const;
    // The welcome period's first UTC day (seconds) and its number of days.
    int64_t WelcomeStartDay() const;

    ServerDatabase& m_db;
    const ServerConfig& m_config;
    const ServerContent& m_content;
    int64_t m_now;
    Account m_account;
    // Read from the database on first use.
    std::vector<ItemRecord>& Items() const;
    mutable std::vector<ItemRecord> m_items;
    mutable bool m_itemsLoaded = false;
    CurrencyMoves m_currencyMoves;
    bool m_refunding = false;
    // The account row as last read or written: a request that changes nothing rewrites nothing.
    std::vector<DbValue> m_storedRow;
    // The row as Save writes it; with stateText, the state's text as already written out.
    std::vector<DbValue> AccountRow(const std::string* stateText = nullptr) const;
};

}  // namespace server
