/*
 * Reads the server's JSON configuration into one ServerConfig and checks it on the way. Small
 * helpers fetch a member by key, check its type and range and throw when it does not fit; Load
 * turns the first exception into an error text and an empty result. The values shared with the
 * client come from a second settings file, and some rules are read out of the gameInfo block that
 * the configuration keeps. The membership lookups search the kept blocks afterwards and hand out
 * pointers into them.
 */
#include "tools/server/ServerConfig.h"

#include <fstream>

#include "platform/Settings.h"
#include "tools/server/ShopRules.h"

namespace server {

namespace {

// Thrown by the helpers below and by Load itself. It derives from std::exception, so Load's single
// handler takes it together with the JSON library's own type errors.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The result refers into `object` and lives no longer than it does, so Load copies whatever it
// keeps from its local root. The object test comes first so that a wrong parent gives the same
// message as a missing key.
const Json& Member(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) throw ConfigError(std::string("missing \"") + key + "\"");
    return object.at(key);
}

// Negative values are refused unless a caller passes a lower `min`; callers pass 1 where zero
// makes no sense. A number written with a fraction, even 5.0, is not an integer to the JSON
// library and is refused too.
int64_t Int(const Json& object, const char* key, int64_t min = 0) {
    const Json& v = Member(object, key);
    if (!v.is_number_integer()) throw ConfigError(std::string("\"") + key + "\" is not an integer");
    int64_t value = v.get<int64_t>();
    if (value < min) throw ConfigError(std::string("\"") + key + "\" is below " + std::to_string(min));
    return value;
}

// Whole numbers pass as well: 60000 reads as 60000.0. Zero is refused, unlike in Int with its
// default minimum.
double Real(const Json& object, const char* key) {
    const Json& v = Member(object, key);
    if (!v.is_number() || v.get<double>() <= 0)
        throw ConfigError(std::string("\"") + key + "\" is not a positive number");
    return v.get<double>();
}

// Zero is an accepted element and an empty array gives an empty vector, so users of the list must
// be ready for no entries.
std::vector<int64_t> IntArray(const Json& object, const char* key) {
    std::vector<int64_t> out;
    for (const Json& v : Member(object, key)) {
        if (!v.is_number_integer() || v.get<int64_t>() < 0)
            throw ConfigError(std::string("\"") + key + "\" holds a value that is not a count");
        out.push_back(v.get<int64_t>());
    }
    return out;
}

// Index and count must be at least 1. A missing level means 0 and a missing "equiped" means false,
// but a level that is present must still be a whole number of 0 or more.
std::vector<ItemGrant> Grants(const Json& object, const char* key) {
    std::vector<ItemGrant> out;
    const Json& list = Member(object, key);
    // Iterating a JSON object would walk its values, so one written in place of the list has to be
    // refused here.
    if (!list.is_array()) throw ConfigError(std::string("\"") + key + "\" is not an array");
    for (const Json& g : list) {
        ItemGrant grant;
        grant.idx = static_cast<int32_t>(Int(g, "idx", 1));
        grant.count = Int(g, "count", 1);
        grant.level = g.contains("level") ? static_cast<int32_t>(Int(g, "level")) : 0;
        grant.equiped = g.value("equiped", false);
        out.push_back(grant);
    }
    return out;
}

}  // namespace

// Either returns a complete configuration or sets `error` and returns nullopt; a half-filled one
// never leaves this method. On success `error` is left as it was.
std::optional<ServerConfig> ServerConfig::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw, which
    // the next test reports.
    Json root = Json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    ServerConfig c;
    c.file = file;
    // Relative paths in the file are resolved against the folder it lies in, not the working
    // directory. An absolute path stays as written, because joining it to the folder replaces the
    // folder.
    std::filesystem::path folder = file.parent_path();
    try {
        const Json& clientSettings = Member(root, "clientSettings");
        if (!clientSettings.is_string()) throw ConfigError("\"clientSettings\" is not a path");
        auto settings = eng::Settings::LoadFile(folder / clientSettings.get<std::string>());
        if (!settings) throw ConfigError("the client settings file does not load");
        c.requestKey = settings->GetString("/security/requestKey");
        // Counted in bytes: a key of 31 or 33 stops the load here instead of failing later in use.
        if (c.requestKey.size() != 32)
            throw ConfigError("the client settings carry no 32-character /security/requestKey");
        c.fileKey = settings->GetString("/security/fileKey");
        if (c.fileKey.empty()) throw ConfigError("the client settings carry no /security/fileKey");
        c.identityAudience = settings->GetString("/identity/audience");
        if (c.identityAudience.empty()) throw ConfigError("the client settings carry no /identity/audience");
        c.contentFolder = settings->GetPath("/folders/content");

        // Optional members are tested with contains() first, because indexing a missing key of a
        // mutable object would insert a null. When they are absent the paths stay empty and the
        // currency keeps its default.
        if (root.contains("identityKeyFile")) c.identityKeyFile = folder / root["identityKeyFile"].get<std::string>();
        if (root.contains("storeKeyFile")) c.storeKeyFile = folder / root["storeKeyFile"].get<std::string>();
        if (root.contains("storeCurrency")) c.storeCurrency = root["storeCurrency"].get<std::string>();
        c.maintenanceFile = folder / Member(root, "maintenanceFile").get<std::string>();
        c.accessTokenSeconds = Int(root, "accessTokenSeconds", 1);
        c.identityTokenSeconds = Int(root, "identityTokenSeconds", 1);
        c.nicknameMaxLength = static_cast<size_t>(Int(root, "nicknameMaxLength", 1));
        for (const Json& id : Member(root, "testerDeviceIds")) c.testerDeviceIds.push_back(id.get<std::string>());

        const Json& currency = Member(root, "currency");
        c.goldIdx = static_cast<int32_t>(Int(currency, "gold", 1));
        c.rubyIdx = static_cast<int32_t>(Int(currency, "ruby", 1));
        c.energyIdx = static_cast<int32_t>(Int(currency, "energy", 1));
        c.adsSkipIdx = static_cast<int32_t>(Int(currency, "adsSkip", 1));
        c.starterItems = Grants(root, "starterItems");
        c.levelUpItems = Grants(root, "levelUpItems");
        c.tutorialPatrolItems = Grants(root, "tutorialPatrolItems");

        c.gameInfo = Member(root, "gameInfo");
        c.shopInfo = Member(root, "shopInfo");
        // The check answers with an error text, and an empty text means the block is accepted.
        if (std::string shopError = CheckShopConfiguration(c.shopInfo); !shopError.empty())
            throw ConfigError("\"shopInfo\": " + shopError);
        // Without the member the seed keeps the default of 1 from the struct.
        if (root.contains("shopSeed")) c.shopSeed = Int(root, "shopSeed");
        for (const Json& key : Member(root, "shopSimpleKeys")) c.shopSimpleKeys.push_back(key.get<std::string>());
        c.notices = Member(root, "notices");
        c.offerOpenSeconds = Int(root, "offerOpenSeconds", 1);
        const Json& ads = Member(root, "shopAds");
        c.shopAdDailyCap = Int(ads, "dailyCap", 1);
        c.shopAdCooldownSeconds = Int(ads, "cooldownSeconds");
        c.challenges = Member(root, "challenges");
        if (!c.notices.is_array() || !c.challenges.is_array())
            throw ConfigError("\"notices\" and \"challenges\" must be arrays");

        // Read from the stored copy of gameInfo, the same block that is sent out, so a charge time
        // or cost applied here cannot differ from the one in the reply. The reference points into
        // `c`, so gameInfo must not be reassigned while it is in use.
        const Json& setting = Member(c.gameInfo, "gameSetting");
        c.energyChargeSeconds = Int(setting, "energyChargeTime", 1);
        c.energyMax = Int(setting, "energyChargeMaxCount", 1);
        c.stageEnergyCost = Int(setting, "gameStageEnergyPayCount");
        c.rebirthRubyCost = Int(setting, "rebirthPayRubyCount");
        c.shuffleRubyCosts = IntArray(setting, "shufflePayRubyCount");
        c.leagueShuffleRubyCosts = IntArray(setting, "shufflePayRubyCountForChampionLeague");
        c.profilePayIdx = static_cast<int32_t>(Int(setting, "profilePayItemIndex", 1));
        c.profilePayCount = Int(setting, "profilePayItemCount");
        c.nicknameFreeChanges = Int(setting, "profileNicknameChageFreeCount");

        const Json& patrolSetting = Member(c.gameInfo, "patrolSetting");
        PatrolRules& pr = c.patrol;
        pr.stageAddCount = Int(patrolSetting, "rewardStageAddCount");
        pr.goldConst = Int(patrolSetting, "rewardItemConst_1");
        pr.expConst = Int(patrolSetting, "rewardItemConst_2");
        pr.quickPayIdx = static_cast<int32_t>(Int(patrolSetting, "quickPayItemIndex_1", 1));
        pr.quickPayCount = Int(patrolSetting, "quickPayItemCount_1");
        const Json& patrol = Member(root, "patrol");
        // From here the values come from the root's own "patrol" block, not from gameInfo.
        pr.quickMinutes = Int(patrol, "quickMinutes", 1);
        pr.quickAdsCount = Int(patrol, "quickAdsCount");
        pr.quickEnergyCount = Int(patrol, "quickEnergyCount");
        pr.randomIntervalMinutes = Int(patrol, "randomIntervalMinutes", 1);
        // A weight of at least 1 gives each listed item a share in the draw, and the total is
        // above zero as soon as the list has an entry.
        for (const Json& r : Member(patrol, "randomItems"))
            pr.randomItems.push_back({static_cast<int32_t>(Int(r, "idx", 1)), Int(r, "count", 1), Int(r, "weight", 1)});

        const Json& battle = Member(root, "battle");
        BattleRules& b = c.battle;
        b.goldPerZoneCap = Int(battle, "goldPerZoneCap");
        b.expPerZoneCap = Int(battle, "expPerZoneCap");
        b.maxRunLevel = static_cast<int32_t>(Int(battle, "maxRunLevel", 1));
        b.maxZoneMilliseconds = Real(battle, "maxZoneMilliseconds");
        b.maxRevivesPerRun = static_cast<int32_t>(Int(battle, "maxRevivesPerRun"));
        b.maxShufflesPerRun = static_cast<int32_t>(Int(battle, "maxShufflesPerRun"));
        b.leagueDayEnterCount = static_cast<int32_t>(Int(battle, "leagueDayEnterCount", 1));
        b.maxLeagueDamage = Int(battle, "maxLeagueDamage");
        b.maxKillsPerRun = static_cast<int32_t>(Int(battle, "maxKillsPerRun"));
        b.maxLeagueSeconds = Real(battle, "maxLeagueSeconds");
        b.rankListSize = static_cast<int32_t>(Int(battle, "rankListSize", 1));
        // At least 1 because it divides the damage: 5000 damage with a divisor of 100 gives 50.
        b.leagueDamageDivisor = Int(battle, "leagueDamageDivisor", 1);
        b.leaguePointNormal = Int(battle, "leaguePointNormal");
        b.leaguePointElite = Int(battle, "leaguePointElite");
        b.leaguePointBoss = Int(battle, "leaguePointBoss");
        b.leaguePointSecond = Int(battle, "leaguePointSecond");
        b.maxBonusItemCount = Int(battle, "maxBonusItemCount", 1);
        b.leagueTurnSeconds = Int(battle, "leagueTurnSeconds", 1);
        b.leagueDamagePerSecond = Int(battle, "leagueDamagePerSecond", 1);
        b.maxKillsPerSecond = Int(battle, "maxKillsPerSecond", 1);
        // The league's entries as the client reads them from its challenge record.
        b.leagueEntryRubies = 0;
        // The first challenge overrides the battle block. With "leagueDayEnterCount" 3 and a
        // "dayEnterCount" of 5, the result is 5; here 0 is allowed too, meaning no free entries.
        // The battle value must be present even when it is overridden. Without "payItemCount" the
        // entry price stays 0.
        if (!c.challenges.empty()) {
            const Json& league = c.challenges.front();
            if (league.contains("dayEnterCount"))
                b.leagueDayEnterCount = static_cast<int32_t>(Int(league, "dayEnterCount"));
            if (league.contains("payItemCount")) b.leagueEntryRubies = Int(league, "payItemCount");
        }
    } catch (const std::exception& e) {
        // The file name goes in front, since the helpers' messages name only the key.
        error = file.string() + ": " + e.what();
        return std::nullopt;
    }
    return c;
}

namespace {
// Returns the first row with that index, as a pointer into `root`. A row without "idx" counts as
// 0, so asking for 0 can find such a row. The contains() test must come before the indexing, which
// is undefined for a missing key on a const object.
const Json* RowOf(const Json& root, const char* list, int32_t idx) {
    if (!root.is_object() || !root.contains(list) || !root[list].is_array()) return nullptr;
    for (const Json& row : root[list])
        if (row.is_object() && row.value("idx", 0) == idx) return &row;
    return nullptr;
}
}  // namespace

// The pointer stays good only while this configuration lives and its gameInfo is unchanged; the
// same holds for the two lookups below with their blocks.
const Json* ServerConfig::MembershipOffer(int32_t idx) const { return RowOf(gameInfo, "membershipInfo", idx); }

// Goes the other way round from MembershipOffer: it matches the shop row an offer points to, not
// the offer's own index. If two offers name the same shop row, the first one wins.
const Json* ServerConfig::MembershipOfferOfShopRow(int32_t shopIdx) const {
    auto offers = gameInfo.find("membershipInfo");
    if (offers == gameInfo.end() || !offers->is_array()) return nullptr;
    for (const Json& offer : *offers)
        if (offer.is_object() && offer.value("indexShopMembership", 0) == shopIdx) return &offer;
    return nullptr;
}

// Searches shopInfo, so its index counts shop rows and is the one MembershipOfferOfShopRow takes.
const Json* ServerConfig::MembershipShopRow(int32_t idx) const { return RowOf(shopInfo, "shopMembership", idx); }

}  // namespace server
