/*
 * Builds, signs and checks store receipts. Sign and Verify both work on CanonicalText rather than
 * on the JSON, so member order and spacing in the JSON don't matter. Verify first reads the
 * members into typed fields, then rebuilds the text from them and checks the signature over it.
 * Changing a name, the order or a separator in that text therefore invalidates the receipts signed
 * before.
 */
#include "tools/server/StoreReceipt.h"

#include <cstdio>

namespace server {

namespace {

// The signature is read under this limit too: 64 Ed25519 bytes take 86 base64url characters, which
// fits.
constexpr size_t kMaxMemberBytes = 128;

// `out` may already be overwritten when this returns false, so it counts only on true.
bool TextMember(const Json& value, const char* key, std::string& out) {
    auto it = value.find(key);
    if (it == value.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    // A line break would let one member's text pose as another's in the signed text.
    return !out.empty() && out.size() <= kMaxMemberBytes && out.find('\n') == std::string::npos;
}

// Takes JSON integers only: 5 passes, while 5.0 and "5" are refused.
bool IntMember(const Json& value, const char* key, int64_t& out) {
    auto it = value.find(key);
    if (it == value.end() || !it->is_number_integer()) return false;
    out = it->get<int64_t>();
    return true;
}

}  // namespace

// Always two decimals, so 5 becomes "5.00". The price is signed as text, which keeps number
// formatting from altering it.
std::string PriceText(double price) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", price);
    return text;
}

std::string StoreReceipt::CanonicalText() const {
    return "receiptId=" + receiptId + "\nproductId=" + productId + "\nloginId=" + loginId +
           "\nshopIndex=" + std::to_string(shopIndex) + "\npurchasedAt=" + std::to_string(purchasedAt) +
           "\nprice=" + price + "\ncurrency=" + currency + "\n";
}

Json StoreReceipt::Sign(EVP_PKEY* key) const {
    return Json{{"receiptId", receiptId},     {"productId", productId},
                {"loginId", loginId},         {"shopIndex", shopIndex},
                {"purchasedAt", purchasedAt}, {"price", price},
                {"currency", currency},       {"signature", Base64UrlEncode(SignEd25519(key, CanonicalText()))}};
}

std::optional<StoreReceipt> StoreReceipt::Verify(const Json& value, EVP_PKEY* publicKey, std::string& why) {
    StoreReceipt r;
    std::string signatureText, signature;
    if (!value.is_object() || !TextMember(value, "receiptId", r.receiptId) ||
        !TextMember(value, "productId", r.productId) || !TextMember(value, "loginId", r.loginId) ||
        !IntMember(value, "shopIndex", r.shopIndex) || !IntMember(value, "purchasedAt", r.purchasedAt) ||
        !TextMember(value, "price", r.price) || !TextMember(value, "currency", r.currency) ||
        !TextMember(value, "signature", signatureText)) {
        why = "the receipt lacks a member or has one of the wrong kind";
        return std::nullopt;
    }
    if (!publicKey || !Base64UrlDecode(signatureText, signature) ||
        !VerifyEd25519(publicKey, r.CanonicalText(), signature)) {
        why = "the receipt's signature does not check";
        return std::nullopt;
    }
    return r;
}

}  // namespace server
