/*
 * Holds one account in memory while a request works on it: Load or Create fills the account fields
 * and the JSON state, the item records are read on first use, and Save writes back what differs.
 * New and removed item records reach the database at once, while edits to existing ones only set a
 * changed flag that Save acts on. Features keep their data in named sections of the state, which
 * are filled with defaults when asked for. The root builders turn the same data into reply JSON,
 * and some of them write to the state on the way, so they belong before Save.
 */
#include "tools/server/PlayerState.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "Script/Data/rtDataMode.h"
#include "tools/server/GameRequest.h"
#include "tools/server/MissionCounter.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerContent.h"
#include "tools/server/ServerCrypto.h"
#include "tools/server/ServerDatabase.h"
#include "tools/server/ShopOffers.h"

namespace server {

namespace {

// The most one counted item may reach, and the most item records one account
// may hold: an account's reads stay bounded, and no grant overflows a count.
constexpr int64_t kMaxItemCount = int64_t{1} << 50;
constexpr int64_t kMaxItemRecords = 5000;

// ItemType IT_Equip: every copy of an equipment item is a record of its own.
constexpr int32_t kItemTypeEquip = 6;
bool OwnedOneByOne(int32_t type) { return type == kItemTypeEquip; }

// Load reads these columns by position, 0 for id up to 16 for state, so a column added in the
// middle shifts each index after it.
constexpr const char* kAccountColumns =
    "id, login_id, device_id, device_type, puid, nickname, country, level, exp, level_checked, tutorial, "
    "unlock_contents, rate_us, nickname_change_count, energy_next_charge, created_at, state";

// ItemType IT_Exp: account experience, kept on the account, not as an item.
constexpr int32_t kItemTypeExp = 101;

// MembershipAbilityType MAT_MaxEnergy.
constexpr int32_t kMaxEnergyAbility = 3;

// An account's state as it was last read or written, beside the text it was parsed from. Most
// requests find their account's state as the one before left it, and a copy of the parsed value
// costs a fraction of a parse. The memo only answers for the very text it holds, so a state
// written by any other path (another database of the process, a change by hand) is parsed again.
struct ParsedState {
    std::string text;
    Json value;
    // Whether the value writes back as this very text.
    bool canonical = false;
};

// Shared by the whole process, hence the lock around each access. Entries are const and held by
// shared pointer, so a caller can go on reading one after Keep has replaced it or cleared the map.
class StateMemo {
public:
    std::shared_ptr<const ParsedState> Find(int64_t accountId) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_states.find(accountId);
        return found == m_states.end() ? nullptr : found->second;
    }
    void Keep(int64_t accountId, std::shared_ptr<const ParsedState> state) {
        // Only an account the map doesn't hold yet can trigger the clear; replacing the entry of a
        // known one leaves the others in place even when the map is full.
        std::lock_guard<std::mutex> lock(m_mutex);
        // Bounded: a flood of new accounts only makes the memo start over.
        if (m_states.size() >= kMaxStates && !m_states.contains(accountId)) m_states.clear();
        m_states[accountId] = std::move(state);
    }

private:
    // A local server serves a few accounts; a state may hold tens of kilobytes once parsed.
    static constexpr size_t kMaxStates = 256;
    std::mutex m_mutex;
    std::unordered_map<int64_t, std::shared_ptr<const ParsedState>> m_states;
};

StateMemo& Memo() {
    // Never freed: a server's worker may still finish a request during the process's teardown.
    static auto* memo = new StateMemo();
    return *memo;
}

}  // namespace

// Returns a reference into the state, so what a caller writes through it is what Save later dumps.
// A missing or non-object section becomes the defaults; an existing one keeps its values and gains
// only the keys it lacks. A key newly added to the defaults therefore also appears in accounts
// stored before it existed.
Json& Section(Json& state, const char* key, const Json& defaults) {
    if (!state.is_object()) state = Json::object();
    Json& section = state[key];
    if (!section.is_object()) section = defaults;
    for (const auto& [k, v] : defaults.items())
        if (!section.contains(k)) section[k] = v;
    return section;
}

void Player::Create(const std::string& loginId, const std::string& deviceId, int32_t deviceType,
                    const std::string& country, const std::string& nickname) {
    m_account = Account{};
    m_account.loginId = loginId;
    m_account.deviceId = deviceId;
    m_account.deviceType = deviceType;
    m_account.puid = RandomToken(9);
    m_account.nickname = nickname;
    m_account.country = country;
    m_account.createdAt = m_now;
    m_account.state = Json::object();
    // The row has to exist before the starter items are granted, since each item insert carries
    // the account id taken from it. The state goes in as an empty object; the sections built below
    // reach the database only with Save.
    m_db.Query(
        "INSERT INTO accounts (login_id, device_id, device_type, puid, nickname, country, created_at, state) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, '{}')",
        {loginId, deviceId, int64_t{deviceType}, m_account.puid, nickname, country, m_now});
    m_account.id = m_db.LastInsertId();
    m_items.clear();
    // A new account has no stored items, so the list counts as loaded and Items won't query for
    // them.
    m_itemsLoaded = true;
    for (const ItemGrant& g : m_config.starterItems) Grant(g.idx, g.count, g.level, g.equiped);
    // The starter set is the account's beginning, not an earning.
    m_currencyMoves = {};
    // Builds the stage and league sections now, then makes sure an energy record exists and starts
    // its timer if the starter set left it below the maximum.
    StageState();
    LeagueState();
    ChargeEnergy();
}

// Returns false when no row has this id, leaving the player as it was.
bool Player::Load(int64_t accountId) {
    auto row = m_db.QueryOne(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE id = ?1", {accountId});
    if (!row) return false;
    Account& a = m_account;
    a.id = row->Int(0);
    a.loginId = row->Text(1);
    a.deviceId = row->Text(2);
    a.deviceType = static_cast<int32_t>(row->Int(3));
    a.puid = row->Text(4);
    a.nickname = row->Text(5);
    a.country = row->Text(6);
    a.level = static_cast<int32_t>(row->Int(7));
    a.exp = row->Int(8);
    a.levelChecked = static_cast<int32_t>(row->Int(9));
    a.tutorial = row->Int(10);
    a.unlockContents = row->Int(11);
    a.rateUs = row->Int(12);
    a.nicknameChangeCount = row->Int(13);
    a.energyNextCharge = row->Int(14);
    a.createdAt = row->Int(15);
    std::string text = row->Text(16);
    std::shared_ptr<const ParsedState> kept = Memo().Find(a.id);
    // The memo is used only when its text equals the text just read. The comparison is what makes
    // it correct, because another writer may have changed the row since the entry was kept.
    if (!kept || kept->text != text) {
        auto parsed = std::make_shared<ParsedState>();
        // With exceptions turned off, bad JSON comes back as a discarded value instead of
        // throwing, and the check below handles it together with valid JSON that isn't an object.
        parsed->value = Json::parse(text, nullptr, false);
        if (!parsed->value.is_discarded() && parsed->value.is_object()) {
            // Text that parses well may still differ from its dump, for example by spaces or key
            // order. The flag records whether the dump can be skipped when the stored row is
            // built.
            parsed->canonical = parsed->value.dump() == text;
            parsed->text = std::move(text);
            kept = parsed;
            Memo().Keep(a.id, kept);
        } else {
            // An unreadable state reads as empty; what is stored stays as it is until a change.
            parsed->value = Json::object();
            kept = parsed;
        }
    }
    // A copy, since the memo's value is shared with other requests and must not change under them.
    a.state = kept->value;
    // Items are read on first use: a request about the account alone never reads the inventory.
    m_items.clear();
    m_itemsLoaded = false;
    // The baseline Save compares against. When the stored text isn't canonical, the baseline holds
    // the dump of the parsed state instead, so a difference in formatting alone, or an unreadable
    // text that reads as an empty object, causes no write.
    m_storedRow = AccountRow(kept->canonical ? &kept->text : nullptr);
    return true;
}

// The order matches the placeholders of the UPDATE in Save: the id comes first as ?1, and the
// state comes last because Save takes the text from the back of the row. Login id, puid and
// creation time are absent, as Save doesn't update them. Passing the state text avoids a dump when
// it is already known.
std::vector<DbValue> Player::AccountRow(const std::string* stateText) const {
    const Account& a = m_account;
    return {a.id,
            a.deviceId,
            int64_t{a.deviceType},
            a.nickname,
            a.country,
            int64_t{a.level},
            a.exp,
            int64_t{a.levelChecked},
            a.tutorial,
            a.unlockContents,
            a.rateUs,
            a.nicknameChangeCount,
            a.energyNextCharge,
            stateText ? *stateText : a.state.dump()};
}

void Player::Save() {
    std::vector<DbValue> row = AccountRow();
    // A request that changed nothing costs a dump and a comparison but no write. One differing
    // field writes the whole row.
    if (row != m_storedRow) {
        m_db.Query(
            "UPDATE accounts SET device_id = ?2, device_type = ?3, nickname = ?4, country = ?5, level = ?6, exp = ?7, "
            "level_checked = ?8, tutorial = ?9, unlock_contents = ?10, rate_us = ?11, nickname_change_count = ?12, "
            "energy_next_charge = ?13, state = ?14 WHERE id = ?1",
            row);
        // The next Load of this account finds the very text just written, and so skips the parse.
        auto written = std::make_shared<ParsedState>();
        written->text = std::get<std::string>(row.back());
        written->value = m_account.state;
        written->canonical = true;
        Memo().Keep(m_account.id, std::move(written));
        m_storedRow = std::move(row);
    }
    // Items that were never read can't have been changed, and reading them here would only cost a
    // query.
    if (!m_itemsLoaded) return;
    for (const ItemRecord& item : m_items) {
        // The flag stays set after the write, so ChangedItems and EquipmentChanged give the same
        // answer before and after Save.
        if (!item.changed) continue;
        // A merge changes a record's template index in place.
        m_db.Query("UPDATE items SET idx = ?5, count = ?2, level = ?3, equiped = ?4 WHERE id = ?1",
                   {item.id, item.count, int64_t{item.level}, int64_t{item.equiped ? 1 : 0}, int64_t{item.idx}});
    }
}

// Const for its callers, though the first call fills the cached list. Ordering by id puts stored
// records in the order they were inserted, which Grant continues by appending new ones at the end.
std::vector<ItemRecord>& Player::Items() const {
    if (m_itemsLoaded) return m_items;
    m_itemsLoaded = true;
    m_items.clear();
    for (const DbRow& r :
         m_db.Query("SELECT id, idx, item_type, count, level, equiped FROM items WHERE account_id = ?1 ORDER BY id",
                    {m_account.id})) {
        ItemRecord item;
        item.id = r.Int(0);
        item.idx = static_cast<int32_t>(r.Int(1));
        item.type = static_cast<int32_t>(r.Int(2));
        item.count = r.Int(3);
        item.level = static_cast<int32_t>(r.Int(4));
        item.equiped = r.Int(5) != 0;
        m_items.push_back(item);
    }
    return m_items;
}

// Returns the first record with this index, or null. The pointer goes into the item vector, so a
// later Grant that adds a record, or a Remove, can invalidate it.
ItemRecord* Player::Find(int32_t idx) {
    for (ItemRecord& item : Items())
        if (item.idx == idx) return &item;
    return nullptr;
}

ItemRecord* Player::FindById(int64_t id) {
    for (ItemRecord& item : Items())
        if (item.id == id) return &item;
    return nullptr;
}

// Deletes from the database at once, without waiting for Save. An id the account doesn't hold is
// ignored.
void Player::Remove(int64_t id) {
    std::vector<ItemRecord>& items = Items();
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->id != id) continue;
        m_db.Query("DELETE FROM items WHERE id = ?1 AND account_id = ?2", {id, m_account.id});
        items.erase(it);
        return;
    }
}

void Player::Remove(const std::vector<int64_t>& ids) {
    if (ids.empty()) return;
    // The set lets one pass over the items serve the whole list, and an id given twice is deleted
    // once. Only ids found among this account's items cause a query.
    const std::unordered_set<int64_t> gone(ids.begin(), ids.end());
    std::vector<ItemRecord>& items = Items();
    std::erase_if(items, [&](const ItemRecord& item) {
        if (!gone.contains(item.id)) return false;
        m_db.Query("DELETE FROM items WHERE id = ?1 AND account_id = ?2", {item.id, m_account.id});
        return true;
    });
}

// Sums over records, so for equipment, where each record counts 1, it gives the number of copies.
int64_t Player::Count(int32_t idx) {
    int64_t total = 0;
    for (const ItemRecord& item : Items())
        if (item.idx == idx) total += item.count;
    return total;
}

// Adds to the existing record of a counted item, in which case the level and equiped arguments are
// ignored, or else inserts new records. Throws on an unknown item, a negative count or a passed
// limit. The returned reference points into the item vector and holds only until records are next
// added or removed.
ItemRecord& Player::Grant(int32_t idx, int64_t count, int32_t level, bool equiped) {
    int32_t type = m_content.ItemType(idx);
    if (type == 0) throw RequestError(code::kItemInvalid, "item " + std::to_string(idx) + " has no row");
    if (count < 0) throw RequestError(code::kItemInvalid, "a negative grant of item " + std::to_string(idx));
    std::vector<ItemRecord>& items = Items();
    if (const int32_t currency = m_content.CurrencyType(idx); currency != 0 && count > 0 && !m_refunding)
        m_currencyMoves.earned[currency] += count;
    if (!OwnedOneByOne(type)) {
        if (ItemRecord* item = Find(idx)) {
            // Subtracting from the limit, rather than adding to the owned count, keeps the check
            // itself from overflowing. With a limit of 100, 70 owned and 40 granted, 70 > 60
            // refuses the grant.
            if (item->count > kMaxItemCount - count)
                throw RequestError(code::kItemInvalid, "item " + std::to_string(idx) + " would pass its most");
            item->count += count;
            item->changed = true;
            return *item;
        }
        if (count > kMaxItemCount)
            throw RequestError(code::kItemInvalid, "item " + std::to_string(idx) + " would pass its most");
    }
    // Each copy of a kind owned one by one is a record of its own, and a new
    // piece of equipment starts at level 1 whatever granted it (level 0 is no level).
    int64_t records = OwnedOneByOne(type) ? std::max<int64_t>(count, 1) : 1;
    if (OwnedOneByOne(type)) level = std::max(level, 1);
    if (static_cast<int64_t>(items.size()) > kMaxItemRecords - records)
        throw RequestError(code::kItemInvalid, "the inventory holds its most records");
    // Kept as an index, because the appends below may move the vector's storage. Granting three
    // pieces of equipment returns the first of the three.
    size_t first = items.size();
    for (int64_t k = 0; k < records; ++k) {
        ItemRecord item;
        item.idx = idx;
        item.type = type;
        item.count = OwnedOneByOne(type) ? 1 : count;
        item.level = level;
        // Of several copies granted together, only the first can be equipped.
        item.equiped = k == 0 && equiped;
        m_db.Query(
            "INSERT INTO items (account_id, idx, item_type, count, level, equiped) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
            {m_account.id, int64_t{idx}, int64_t{type}, item.count, int64_t{level}, int64_t{item.equiped ? 1 : 0}});
        item.id = m_db.LastInsertId();
        item.changed = true;
        items.push_back(item);
    }
    return items[first];
}

// Takes from the first matching record only, which is the whole stock for counted items as Grant
// stores them. A record that falls to 0 stays in the inventory.
void Player::Spend(int32_t idx, int64_t count) {
    // A price of nothing (or less) takes nothing, and needs no record of the item.
    if (count <= 0) return;
    ItemRecord* item = Find(idx);
    int64_t owned = item ? item->count : 0;
    // The error tells the client how much is missing, not the price: with 30 owned and 50 asked,
    // item_count is 20. A missing record counts as 0 owned, so it throws here and the pointer is
    // valid below.
    if (owned < count) {
        throw RequestError(code::kItemNotEnough, "not enough of item " + std::to_string(idx),
                           Json{{"item_idx", idx}, {"item_count", count - owned}});
    }
    item->count -= count;
    item->changed = true;
    if (const int32_t currency = m_content.CurrencyType(idx); currency != 0) m_currencyMoves.spent[currency] += count;
}

// Grants with the flag raised so that Grant leaves the amount out of the earned currency. The flag
// must drop on the throwing path too, or later grants by this player would go uncounted.
void Player::Refund(int32_t idx, int64_t count) {
    m_refunding = true;
    try {
        Grant(idx, count);
    } catch (...) {
        m_refunding = false;
        throw;
    }
    m_refunding = false;
}

bool Player::EquipmentChanged() const {
    // Items never read by this request were not changed by it.
    if (!m_itemsLoaded) return false;
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const ItemRecord& item) { return item.changed && item.type == kItemTypeEquip; });
}

// Energy isn't ticked in the background; the units due are worked out from the clock when this
// runs. A next charge time of 0 means no timer is running, which is the case at or above the
// maximum.
void Player::ChargeEnergy() {
    ItemRecord* energy = Find(m_config.energyIdx);
    if (!energy) energy = &Grant(m_config.energyIdx, 0);
    int64_t& next = m_account.energyNextCharge;
    // A running membership's extra maximum is the server's record, not the client's word.
    const int64_t max = m_config.energyMax + MembershipAbility(kMaxEnergyAbility);
    const int64_t period = m_config.energyChargeSeconds;
    if (energy->count >= max) {
        next = 0;
        return;
    }
    // Falling below the maximum only starts the timer; the first unit comes a full period later.
    if (next == 0) {
        next = m_now + period;
        return;
    }
    if (m_now < next) return;
    // The unit due at the charge time, plus one for each full period since. With a period of 300,
    // a charge due at 1000 and now at 1650, that is 1 + 650 / 300 = 3 units.
    int64_t charges = 1 + (m_now - next) / period;
    int64_t room = max - energy->count;
    energy->count += std::min(charges, room);
    energy->changed = true;
    // Moves on by whole periods from the old charge time, not from now, so the part of a period
    // already waited is kept: in the same example the next charge is at 1900, 250 seconds away.
    // Reaching the maximum stops the timer, and charges beyond it are dropped.
    next = energy->count >= max ? 0 : next + charges * period;
}

// Experience goes to the account and makes no item record; the list of levels reached is dropped
// here, so a caller that needs it has to call AddExp itself.
void Player::GrantReward(int32_t idx, int64_t count) {
    const int32_t type = m_content.ItemType(idx);
    if (type == kItemTypeExp)
        AddExp(count);
    else
        Grant(idx, count, OwnedOneByOne(type) ? 1 : 0);
}

void Player::SpendEnergy(int64_t count) {
    // Charges first, so that units already due can pay for this spend and a full stock has its
    // timer cleared before the check below.
    ChargeEnergy();
    Spend(m_config.energyIdx, count);
    // Spending from a full stock starts the timer at this moment. A timer already running is left
    // alone, or each spend would push the next unit further away.
    if (Count(m_config.energyIdx) < m_config.energyMax + MembershipAbility(kMaxEnergyAbility) &&
        m_account.energyNextCharge == 0)
        m_account.energyNextCharge = m_now + m_config.energyChargeSeconds;
    // Find can't return null here, because ChargeEnergy creates the energy record when there is
    // none.
    MarkChanged(*Find(m_config.energyIdx));
}

// Returns each level newly passed, in rising order: going from level 3 to 5 gives 4 and 5, and no
// level up gives an empty list.
std::vector<int32_t> Player::AddExp(int64_t exp) {
    std::vector<int32_t> reached;
    m_account.exp += exp;
    // The level never drops, even if the experience table gives a lower one for this total.
    int32_t level = std::max(m_account.level, m_content.LevelForExp(m_account.exp));
    for (int32_t l = m_account.level + 1; l <= level; ++l) reached.push_back(l);
    m_account.level = level;
    return reached;
}

Json& Player::StageState() {
    // The defaults are built on each call, also when the section exists, so the content must have
    // at least one stage.
    return Section(m_account.state, "stage",
                   Json{{"stageIdx", m_content.Stages().front()->Index},
                        {"zoneCount", 0},
                        {"playCount", 0},
                        {"rebirthState", 0},
                        {"rebirthCount", 0},
                        {"shuffleState", 0},
                        {"shufflePayCount", 0},
                        {"newStage", false},
                        {"rewardedStagePrizeIdx", 0},
                        {"lastClear", false},
                        {"ads_gold_2x", false}});
}

// Rolls the day over lazily, on the first call at or after the refresh time. Only the entries used
// start again; the play counts and shuffle fields carry on.
Json& Player::LeagueState() {
    Json& league = Section(m_account.state, "league",
                           Json{{"dayEntriesUsed", 0},
                                {"dayEnterRefreshAt", ServerClock::NextUtcMidnight(m_now)},
                                {"playCount", 0},
                                {"rewardedPlayCount", 0},
                                {"shuffleState", 0},
                                {"shufflePayCount", 0}});
    // A new day gives the day's entries back.
    if (league["dayEnterRefreshAt"].get<int64_t>() <= m_now) {
        league["dayEntriesUsed"] = 0;
        league["dayEnterRefreshAt"] = ServerClock::NextUtcMidnight(m_now);
    }
    return league;
}

Json& Player::TrialsState() { return Section(m_account.state, "trials", Json::object()); }

// The key always exists after this call and reads as null for an account without a run, so callers
// test for null rather than for a missing key.
Json& Player::Run() {
    if (!m_account.state.is_object()) m_account.state = Json::object();
    if (!m_account.state.contains("run")) m_account.state["run"] = nullptr;
    return m_account.state["run"];
}

// A stopped timer (0) is sent as the current time rather than as the epoch.
std::string Player::EnergyChargeText() const {
    return ServerClock::Utc(m_account.energyNextCharge ? m_account.energyNextCharge : m_now);
}

Json Player::UserRoot(bool newUser) const {
    const Account& a = m_account;
    return Json{{"loginId", a.loginId},
                {"puid", a.puid},
                {"nickname", a.nickname},
                {"country", a.country},
                {"nicknameChangeCount", a.nicknameChangeCount},
                {"noticeReadId", 0},
                {"level", a.level},
                {"exp", a.exp},
                {"energyNextChargeTime", EnergyChargeText()},
                {"tutorial", a.tutorial},
                {"unlockContents", a.unlockContents},
                {"rateUs", a.rateUs},
                {"newUser", newUser}};
}

Json Player::StageRoot() { return StageState(); }

// The section is created in the state when absent, but the caller gets a copy, so changing the
// result doesn't change the account.
Json Player::UpgradeRoot() {
    return Section(m_account.state, "upgrade", Json{{"upgradeNormalIdx", 0}, {"upgradeSpecialIdx", 0}});
}

Json& Player::ShopState() {
    Json& shop = Section(m_account.state, "shop",
                         Json{{"energyPayIdx", 0},
                              {"energyFreeIdx", 0},
                              {"purchaseCount", 0},
                              {"dayResetAt", ServerClock::NextUtcMidnight(m_now)},
                              {"ads", Json::object()}});
    // The first call at or after the reset time starts the new day; however many days were missed,
    // the reset happens once and the next one is set from now.
    if (shop["dayResetAt"].get<int64_t>() <= m_now) {
        shop["energyPayIdx"] = 0;
        shop["energyFreeIdx"] = 0;
        for (auto& [idx, ad] : shop["ads"].items()) ad["count"] = 0;
        StartShopDayOver(shop);
        shop["dayResetAt"] = ServerClock::NextUtcMidnight(m_now);
    }
    return shop;
}

Json Player::ShopRoot() const {
    // Read without writing (the shop's reads run on a snapshot): a record of
    // an earlier day shows the day values started over.
    const Json* shop =
        m_account.state.is_object() && m_account.state.contains("shop") ? &m_account.state["shop"] : nullptr;
    return UserShopRoot(shop, m_config, m_account.id, m_now);
}

Json Player::LeagueRoot() {
    Json& league = LeagueState();
    int32_t challengeId = 0;
    if (!m_config.challenges.empty()) challengeId = m_config.challenges.front().value("challengeId", 0);
    return Json{{"challengeId", challengeId},
                // The free entries left today, as the client reads it.
                {"dayEnterCount",
                 std::max<int64_t>(0, m_config.battle.leagueDayEnterCount - league["dayEntriesUsed"].get<int64_t>())},
                {"dayEnterRefreshAt", ServerClock::Utc(league["dayEnterRefreshAt"].get<int64_t>())},
                {"playCount", league["playCount"]},
                {"rewardedPlayCount", league["rewardedPlayCount"]},
                {"shuffleState", league["shuffleState"]},
                {"shufflePayCount", league["shufflePayCount"]},
                {"notiLeagueReward", false}};
}

Json& Player::BMState() {
    return Section(
        m_account.state, "bm",
        Json{{"open", 0}, {"use", 0}, {"starterLimit", m_account.createdAt}, {"premiumLimit", m_account.createdAt}});
}

// Builds the reply without creating the section. The fallbacks repeat the defaults in BMState and
// have to change with them, or an account would show different values before and after its section
// is first made.
Json Player::BMRoot() const {
    const Json* bm = m_account.state.is_object() && m_account.state.contains("bm") ? &m_account.state["bm"] : nullptr;
    auto value = [&](const char* key, int64_t fallback) {
        return bm && bm->contains(key) ? (*bm)[key].get<int64_t>() : fallback;
    };
    return Json{{"bmOpen", value("open", 0)},
                {"bmUse", value("use", 0)},
                {"starterPackBuyLimitedAt", ServerClock::Utc(value("starterLimit", m_account.createdAt))},
                {"PremiumPackBuyLimitedAt", ServerClock::Utc(value("premiumLimit", m_account.createdAt))}};
}

Json& Player::GrowthFundState() { return Section(m_account.state, "fund", Json{{"grade", 0}}); }

// Reads grade and nine reward keys, from indexRewardFree_1 to indexRewardSpecial_3. A key not yet
// in the section is sent as 0, so the reply has the same shape for each account.
Json Player::GrowthFundRoot() const {
    const Json* fund =
        m_account.state.is_object() && m_account.state.contains("fund") ? &m_account.state["fund"] : nullptr;
    auto value = [&](const std::string& key) {
        return fund && fund->is_object() && fund->contains(key) ? (*fund)[key].get<int64_t>() : int64_t{0};
    };
    Json root{{"grade", value("grade")}};
    for (const char* track : {"Free", "Premium", "Special"})
        for (int i = 1; i <= 3; ++i) {
            const std::string key = std::string("indexReward") + track + "_" + std::to_string(i);
            root[key] = value(key);
        }
    return root;
}

Json Player::ItemJson(const ItemRecord& item) const {
    Json out{{"itemType", item.type}, {"id", item.id},       {"idx", item.idx},
             {"count", item.count},   {"level", item.level}, {"equiped", item.equiped}};
    // Only the energy item carries its charge time, so a reply listing it also updates the
    // client's timer.
    if (item.idx == m_config.energyIdx) out["energyNextChargeTime"] = EnergyChargeText();
    return out;
}

Json Player::AllItems() const {
    Json list = Json::array();
    for (const ItemRecord& item : Items()) list.push_back(ItemJson(item));
    return list;
}

// Covers records granted during the request as well as edited ones, since Grant sets the flag on
// both. Removed records are gone from the list and don't appear.
Json Player::ChangedItems() const {
    Json list = Json::array();
    for (const ItemRecord& item : Items())
        if (item.changed) list.push_back(ItemJson(item));
    return list;
}

// Not a pure read: building these can open a new daily bonus day or give the league entries back,
// and that lasts only if Save follows.
void Player::AddBaseRoots(Json& data) {
    data["user"] = UserRoot();
    data["userGameStage"] = StageRoot();
    data["userUpgrade"] = UpgradeRoot();
    data["userShop"] = ShopRoot();
    data["userDailyBonus"] = DailyBonusRoot();
    // The welcome record too: a player back from the title has no other road to it before a battle.
    data["UserWelcomeBounusDTO"] = WelcomeRoot();
    data["userChampionLeague"] = LeagueRoot();
    data["userBM"] = BMRoot();
    data["arrMembership"] = MembershipRoot();
}

// The full qualification is needed, because inside the class the plain name finds this method and
// hides the free function.
void Player::AddMissionRoots(Json& data) { ::server::AddMissionRoots(*this, data); }

}  // namespace server
