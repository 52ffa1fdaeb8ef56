#pragma once
// The local server's configuration (config/server.json): where the shared
// client settings are, what the server answers for the game and shop
// information, and the rules it owns (starter set, token lifetimes, battle
// caps). Values the client also reads (the request key, the identity
// audience, the content folder) come from the client's settings file named
// here, so the two can never disagree.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace server {

using Json = nlohmann::ordered_json;

struct ItemGrant {
    int32_t idx = 0;
    int64_t count = 0;
    int32_t level = 0;
    bool equiped = false;
};

struct BattleRules {
    // Gold and account experience a result may report, per zone of the stage.
    int64_t goldPerZoneCap = 0;
    int64_t expPerZoneCap = 0;
    // In-run level cap and zone time cap (ms) a report may carry.
    int32_t maxRunLevel = 0;
    double maxZoneMilliseconds = 0;
    int32_t maxRevivesPerRun = 0;
    int32_t maxShufflesPerRun = 0;
    // Free league entries a day (the league challenge's "dayEnterCount" when
    // it has one), and the rubies of each further entry ("payItemCount").
    int32_t leagueDayEnterCount = 0;
    int64_t leagueEntryRubies = 0;
    // What a league run can do in a second it survived.
    int64_t leagueDamagePerSecond = 0;
    int64_t maxKillsPerSecond = 0;
    int64_t maxLeagueDamage = 0;
    int32_t maxKillsPerRun = 0;
    double maxLeagueSeconds = 0;
    int32_t rankListSize = 0;
    // Points of a league result: damage / divisor, kills by kind, seconds.
    int64_t leagueDamageDivisor = 1;
    int64_t leaguePointNormal = 0;
    int64_t leaguePointElite = 0;
    int64_t leaguePointBoss = 0;
    int64_t leaguePointSecond = 0;
    // Count a result may report for one bonus item.
    int64_t maxBonusItemCount = 0;
    // Length of one league turn; the rank lists and rewards are per turn.
    int64_t leagueTurnSeconds = 0;
};

// Patrol: the hourly rates the client also reads ("gameInfo.patrolSetting")
// and the server's own rules for what a patrol draws and how many quick
// patrols a day gives.
struct PatrolRules {
    int64_t stageAddCount = 0;
    int64_t goldConst = 0;
    int64_t expConst = 0;
    int32_t quickPayIdx = 0;
    int64_t quickPayCount = 0;
    // Minutes of patrol one quick patrol pays.
    int64_t quickMinutes = 0;
    // Quick patrols a server day gives, by advert and by energy.
    int64_t quickAdsCount = 0;
    int64_t quickEnergyCount = 0;
    // One random item is drawn for each whole interval of patrol.
    int64_t randomIntervalMinutes = 0;
    struct RandomItem {
        int32_t idx = 0;
        int64_t count = 0;
        int64_t weight = 0;
    };
    std::vector<RandomItem> randomItems;
};

struct ServerConfig {
    std::filesystem::path file;
    std::string requestKey;
    // The key of the enciphered content files (the stage files).
    std::string fileKey;
    std::string identityAudience;
    std::filesystem::path contentFolder;
    std::filesystem::path maintenanceFile;
    // Given in the settings; otherwise made in the data folder.
    std::filesystem::path identityKeyFile;
    // The store role's signing key: given in the settings, otherwise made in the data folder.
    std::filesystem::path storeKeyFile;
    // The currency code the store role prices every product in.
    std::string storeCurrency = "USD";

    int64_t accessTokenSeconds = 0;
    int64_t identityTokenSeconds = 0;
    size_t nicknameMaxLength = 0;
    std::vector<std::string> testerDeviceIds;

    // Currency rows of the content.
    int32_t goldIdx = 0;
    int32_t rubyIdx = 0;
    int32_t energyIdx = 0;
    // What a revive or shuffle paid by skipping the ad spends (one of it).
    int32_t adsSkipIdx = 0;
    std::vector<ItemGrant> starterItems;
    std::vector<ItemGrant> levelUpItems;
    std::vector<ItemGrant> tutorialPatrolItems;

    // Sent as they stand: the game information, the shop information and its
    // short form, the notices, the challenge events.
    Json gameInfo;
    Json shopInfo;
    std::vector<std::string> shopSimpleKeys;
    Json notices;
    Json challenges;

    // Rules read from the game setting the client also receives.
    int64_t energyChargeSeconds = 0;
    int64_t energyMax = 0;
    int64_t stageEnergyCost = 0;
    int64_t rebirthRubyCost = 0;
    std::vector<int64_t> shuffleRubyCosts;
    std::vector<int64_t> leagueShuffleRubyCosts;
    int32_t profilePayIdx = 0;
    int64_t profilePayCount = 0;
    int64_t nicknameFreeChanges = 0;
    // How long an opened starter or premium pack stays on offer.
    int64_t offerOpenSeconds = 0;
    // Ad-paid shop rows: how many a row sells a day and the wait between two.
    int64_t shopAdDailyCap = 0;
    int64_t shopAdCooldownSeconds = 0;
    // Seeds the shop's picks (the day's offers, crate draws).
    int64_t shopSeed = 1;

    BattleRules battle;
    PatrolRules patrol;

    // The membership offer ("gameInfo.membershipInfo") or its shop row
    // ("shopInfo.shopMembership") of an index; null when there is none.
    const Json* MembershipOffer(int32_t idx) const;
    // The membership offer sold by that shop row; null when none.
    const Json* MembershipOfferOfShopRow(int32_t shopIdx) const;
    const Json* MembershipShopRow(int32_t idx) const;

    // Reads the file; nullopt with the reason when a value is missing or wrong.
    static std::optional<ServerConfig> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace server
