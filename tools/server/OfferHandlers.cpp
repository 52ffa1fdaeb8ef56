// The pack offers the lobby opens: the starter pack (offer kind 2) and the
// premium pack (kind 3). Opening records the offer once, with its limit time
// from the server clock; asking again answers the stored record and never
// moves the limit. A pack already used is refused, and the premium pack only
// opens for a player who holds the first item its shop row sells.

#include "tools/server/GameRoutes.h"
#include "tools/server/PlayerState.h"

namespace server {

namespace {

constexpr int kStarterPack = 2;
constexpr int kPremiumPack = 3;

bool Has(int64_t set, int bit) { return ((set >> bit) & 1) != 0; }

// The item a premium pack row sells first ("indexBuyItem"); 0 when the row has none.
int32_t PremiumFirstItem(const ServerConfig& config) {
    const Json& row = config.shopInfo.is_object() ? config.shopInfo.value("shopPremiumPack", Json::object()) : Json{};
    return row.is_object() ? row.value("indexBuyItem", 0) : 0;
}

Json OpenPack(GameCall& call, int kind, const char* limitKey) {
    Player& player = *call.player;
    Json& bm = player.BMState();
    // Check: a used pack is never opened again; an open one answers its record as it stands.
    Require(!Has(bm["use"].get<int64_t>(), kind), code::kShopAlreadyBought, "the pack was used");
    if (Has(bm["open"].get<int64_t>(), kind)) return Json{{"userBM", player.BMRoot()}};
    if (kind == kPremiumPack) {
        const int32_t item = PremiumFirstItem(call.services.config);
        if (item == 0 || player.Count(item) <= 0)
            throw RequestError(code::kItemNotEnough, "the premium pack's first item is not held",
                               Json{{"item_idx", item}, {"item_count", 1}});
    }
    // Apply: the offer is open from now on, until its limit on the server clock.
    bm["open"] = bm["open"].get<int64_t>() | (int64_t{1} << kind);
    bm[limitKey] = call.now + call.services.config.offerOpenSeconds;
    return Json{{"userBM", player.BMRoot()}};
}

}  // namespace

void AddOfferRoutes(GameRoutes& routes) {
    routes.Add("bm/starter_pack/open", "NPDT_StarterPackOpen",
               [](GameCall& call) { return OpenPack(call, kStarterPack, "starterLimit"); });
    routes.Add("bm/premium_pack/open", "NPDT_PremiumPackOpen",
               [](GameCall& call) { return OpenPack(call, kPremiumPack, "premiumLimit"); });
}

}  // namespace server
