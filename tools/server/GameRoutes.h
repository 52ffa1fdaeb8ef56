#pragma once
// The game role's request table: one handler per path, each run inside the
// request's transaction with the body read and (for most) the account of the
// access token loaded. A handler returns the reply's "data" object or raises
// RequestError; either way nothing is half applied.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "tools/server/GameRequest.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace server {

class IdentityTokenVerifier;
class Player;
class ServerClock;
class ServerContent;
class ServerDatabase;

struct GameServices {
    const ServerConfig& config;
    const ServerContent& content;
    ServerDatabase& db;
    const ServerClock& clock;
    const IdentityTokenVerifier& verifier;
    // The store role's public key: what a money row's receipt must be signed with.
    EVP_PKEY* storeKey = nullptr;

    // A new access token for the account (only its digest is stored).
    std::string NewSession(int64_t accountId, const std::string& deviceId, int64_t now) const;
    struct Session {
        int64_t accountId;
        std::string deviceId;
    };
    std::optional<Session> FindSession(const std::string& token, int64_t now) const;
    void EndSession(const std::string& token) const;
};

struct GameCall {
    const RequestBody& body;
    const GameServices& services;
    int64_t now;  // seconds of the server clock at the request
    int64_t nowMs;
    // The token's account; null on the routes that need none.
    Player* player;
    // The access token the body carried ("" on open routes).
    std::string accessToken;
};

using GameHandler = std::function<Json(GameCall&)>;

struct GameRoute {
    std::string name;  // the request type's name, for the log
    bool needsToken = true;
    // Expected to change nothing: run on a read snapshot beside other requests, and
    // again as a writer should it try to write after all.
    bool readsOnly = false;
    GameHandler handler;
};

class GameRoutes {
public:
    void Add(const std::string& path, std::string name, GameHandler handler, bool needsToken = true) {
        m_routes[path] = GameRoute{std::move(name), needsToken, false, std::move(handler)};
    }
    // Marks routes as reads (see GameRoute::readsOnly); unknown paths are ignored.
    void MarkReads(std::initializer_list<const char*> paths) {
        for (const char* path : paths)
            if (auto found = m_routes.find(path); found != m_routes.end()) found->second.readsOnly = true;
    }
    // A path the client knows that this server does not serve yet: code 9001.
    void NotServed(const std::string& path, std::string name);
    const GameRoute* Find(const std::string& path) const {
        auto found = m_routes.find(path);
        return found == m_routes.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, GameRoute> m_routes;
};

// Deletes up to `limit` sessions that expired at `now` or before.
void PruneExpiredSessions(ServerDatabase& db, int64_t now, int64_t limit = INT64_MAX);

void AddAccountRoutes(GameRoutes& routes);
void AddInfoRoutes(GameRoutes& routes);
void AddStageRoutes(GameRoutes& routes);
void AddOfferRoutes(GameRoutes& routes);
// The fund state's key of a track's last claimed index ("indexRewardPremium_2"); empty for no track.
std::string GrowthFundIndexKey(int32_t grade);
// A fund page's unlock opens that page's free track.
void OpenFundPageTrack(Player& player, int64_t unlockType);
void AddUpgradeRoutes(GameRoutes& routes);
void AddChallengeRoutes(GameRoutes& routes);
void AddShopRoutes(GameRoutes& routes);
// The login bonuses' claims and the membership's daily reward.
void AddBonusRoutes(GameRoutes& routes);
void AddEquipRoutes(GameRoutes& routes);
// Patrol (its information, claim and quick patrols) and the stage prizes.
void AddPatrolRoutes(GameRoutes& routes);
void AddStagePrizeRoutes(GameRoutes& routes);
void AddNotServedRoutes(GameRoutes& routes);
// The information requests, marked as reads.
void MarkReadRoutes(GameRoutes& routes);

}  // namespace server
