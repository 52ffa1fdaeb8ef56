/*
 * Creates anonymous users, trades their refresh secret for short-lived signed tokens, and checks
 * such tokens. SignInAnonymously stores the secret's digest, IssueToken compares against it and
 * signs through MakeToken, and Verify takes the result apart with the public key alone, without
 * the database. Issuer and verifier must agree on the audience and on the clock's unit.
 */
#include "tools/server/IdentityService.h"

#include "tools/server/GameRequest.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server {

namespace {
// The user id: 21 random bytes, 28 base64url characters.
constexpr size_t kUserIdBytes = 21;
constexpr size_t kRefreshBytes = 32;
// Tokens larger than this are not read at all.
constexpr size_t kMaxTokenBytes = 4096;
// A token issued this far in the future is refused (clock skew allowed).
constexpr int64_t kSkewSeconds = 60;
}  // namespace

IdentityService::IdentityService(ServerDatabase& db, const ServerConfig& config, const ServerClock& clock,
                                 Pkey signingKey)
    : m_db(db), m_config(config), m_clock(clock), m_signingKey(std::move(signingKey)) {
    // Reads the member, not the parameter, which has been moved from by now.
    m_publicKey = PublicOf(m_signingKey.get());
}

Json IdentityService::SignInAnonymously() {
    std::string userId = RandomToken(kUserIdBytes);
    std::string refresh = RandomToken(kRefreshBytes);
    m_db.Query("INSERT INTO identity_users (user_id, refresh_hash, created_at) VALUES (?1, ?2, ?3)",
               {userId, HashSecret(refresh), m_clock.Now()});
    // The only time the plain secret is handed out; the row holds its digest, from which it cannot
    // be read back.
    return Json{{"userId", userId}, {"refreshToken", refresh}, {"providerIds", Json::array({"anonymous"})}};
}

std::optional<Json> IdentityService::IssueToken(const std::string& userId, const std::string& refreshToken) {
    auto row = m_db.QueryOne("SELECT refresh_hash FROM identity_users WHERE user_id = ?1", {userId});
    // An unknown user and a wrong secret give the same result, so the caller cannot tell which it
    // was.
    if (!row || !SecretEquals(row->Text(0), HashSecret(refreshToken))) return std::nullopt;
    int64_t now = m_clock.Now();
    return Json{{"idToken", MakeToken(m_signingKey.get(), userId, now, now + m_config.identityTokenSeconds,
                                      m_config.identityAudience)},
                {"expiresIn", m_config.identityTokenSeconds}};
}

std::string IdentityService::MakeToken(EVP_PKEY* key, const std::string& subject, int64_t issuedAt, int64_t expiresAt,
                                       const std::string& audience) {
    std::string head = Base64UrlEncode(R"({"alg":"EdDSA","typ":"JWT"})");
    Json payload{{"sub", subject}, {"iat", issuedAt}, {"exp", expiresAt}, {"aud", audience}};
    // The signature covers the encoded text, not the JSON, so Verify can check the bytes it
    // received without having to serialize them the same way again.
    std::string signingInput = head + "." + Base64UrlEncode(payload.dump());
    return signingInput + "." + Base64UrlEncode(SignEd25519(key, signingInput));
}

std::optional<std::string> IdentityTokenVerifier::Verify(const std::string& token, int64_t now,
                                                         std::string& why) const {
    if (token.empty() || token.size() > kMaxTokenBytes) {
        why = "no token";
        return std::nullopt;
    }
    size_t first = token.find('.');
    // Without a first dot the search is skipped, since npos + 1 would wrap to 0. In "a.b.c" the
    // dots are at 1 and 3, and the middle part is substr(2, 1).
    size_t second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) {
        why = "not three parts";
        return std::nullopt;
    }
    std::string headText, payloadText, signature;
    if (!Base64UrlDecode(token.substr(0, first), headText) ||
        !Base64UrlDecode(token.substr(first + 1, second - first - 1), payloadText) ||
        !Base64UrlDecode(token.substr(second + 1), signature)) {
        why = "not base64url";
        return std::nullopt;
    }
    // Checked before the JSON is parsed, so only content signed with the matching key reaches the
    // parser.
    if (!VerifyEd25519(m_key, token.substr(0, second), signature)) {
        why = "bad signature";
        return std::nullopt;
    }
    Json head = ParseBoundedJson(headText);
    Json payload = ParseBoundedJson(payloadText);
    if (!head.is_object() || head.value("alg", "") != "EdDSA" || !payload.is_object()) {
        why = "not a token of this service";
        return std::nullopt;
    }
    auto sub = payload.find("sub");
    auto iat = payload.find("iat");
    auto exp = payload.find("exp");
    auto aud = payload.find("aud");
    // Types are tested here because the typed reads below would throw on a member of another kind.
    if (sub == payload.end() || !sub->is_string() || sub->get_ref<const std::string&>().empty() ||
        iat == payload.end() || !iat->is_number_integer() || exp == payload.end() || !exp->is_number_integer() ||
        aud == payload.end() || !aud->is_string()) {
        why = "members missing";
        return std::nullopt;
    }
    if (aud->get<std::string>() != m_audience) {
        why = "another audience";
        return std::nullopt;
    }
    // The expiry moment itself is already too late: with exp 1000 the token holds at 999 and fails
    // at 1000.
    if (exp->get<int64_t>() <= now) {
        why = "expired";
        return std::nullopt;
    }
    // With now at 1000, an iat of 1060 passes and 1061 is refused.
    if (iat->get<int64_t>() > now + kSkewSeconds) {
        why = "issued in the future";
        return std::nullopt;
    }
    return sub->get<std::string>();
}

}  // namespace server
