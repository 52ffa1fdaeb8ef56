#pragma once
// The identity role of the local server: anonymous accounts with a refresh
// secret, and signed identity tokens
//   base64url(header) "." base64url(payload) "." base64url(Ed25519 signature)
// with header {"alg":"EdDSA","typ":"JWT"} and payload {"sub", "iat", "exp", "aud"}.
// The signing key is the identity role's own; the game role checks tokens
// with the public half only (IdentityTokenVerifier).

#include <cstdint>
#include <optional>
#include <string>

#include "tools/server/ServerConfig.h"
#include "tools/server/ServerCrypto.h"

namespace server {

class ServerClock;
class ServerDatabase;

class IdentityService {
public:
    IdentityService(ServerDatabase& db, const ServerConfig& config, const ServerClock& clock, Pkey signingKey);

    // A new user with a new refresh secret (only its digest is stored).
    Json SignInAnonymously();
    // A fresh token for the user; nullopt when the user or the secret is wrong.
    std::optional<Json> IssueToken(const std::string& userId, const std::string& refreshToken);

    // A token over any subject and times, for the role's own use and for tests.
    static std::string MakeToken(EVP_PKEY* key, const std::string& subject, int64_t issuedAt, int64_t expiresAt,
                                 const std::string& audience);
    EVP_PKEY* publicKey() const { return m_publicKey.get(); }

private:
    ServerDatabase& m_db;
    const ServerConfig& m_config;
    const ServerClock& m_clock;
    Pkey m_signingKey;
    Pkey m_publicKey;
};

class IdentityTokenVerifier {
public:
    IdentityTokenVerifier(EVP_PKEY* publicKey, std::string audience)
        : m_key(publicKey), m_audience(std::move(audience)) {}
    // The token's subject when its signature, times and audience hold; nullopt
    // with the reason otherwise.
    std::optional<std::string> Verify(const std::string& token, int64_t now, std::string& why) const;

private:
    EVP_PKEY* m_key;
    std::string m_audience;
};

}  // namespace server
