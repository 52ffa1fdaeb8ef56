// Account requests: the device check, login and token refresh, the level
// check, tutorials, unlocks, rate-us, nickname and portrait.

#include <algorithm>

#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataUnlockContents.h"
#include "framework/core/NicknameRule.h"
#include "platform/Log.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/IdentityService.h"
#include "tools/server/MissionCounter.h"
#include "tools/server/PatrolRules.h"
#include "tools/server/PlayerState.h"
#include "tools/server/RankList.h"
#include "tools/server/ServerContent.h"
#include "tools/server/ServerDatabase.h"
#include "tools/server/ShopOffers.h"
#include "tools/server/StageRules.h"

namespace server {

namespace {

constexpr size_t kIdBytes = 128;
constexpr size_t kTextBytes = 256;
constexpr int64_t kInt32Max = 2147483647;
constexpr int32_t kItemCharacter = 8;
constexpr int64_t kTutorialStart = 1, kTutorialShop = 4, kTutorialPatrol = 6, kTutorialMax = 6;
constexpr int64_t kUnlockMax = 20;
constexpr int64_t kUnlockShop = 3, kUnlockPatrol = 8;
constexpr int64_t kRateUsDone = 10;
constexpr int32_t kPatrolRewardNotExist = 2402;
constexpr int32_t kShopAlreadyBought = 80001;
constexpr int32_t kMarketAos = 1;
constexpr int32_t kSupplyNormal = 0;
constexpr int32_t kItemAd = 2;

int64_t Bit(int64_t n) { return int64_t{1} << n; }

std::string DeviceId(const RequestBody& body) {
    std::string id = body.Text("duid", kIdBytes);
    if (id.empty()) throw RequestError(code::kBadRequest, "empty device id");
    return id;
}

Json UserReply(Player& p) { return Json{{"user", p.UserRoot()}}; }

// Code points of valid UTF-8 without control characters; -1 when the text is not that.
int64_t PrintableLength(const std::string& text) {
    int64_t count = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return -1;
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d >> 6) != 2) return -1;
            cp = (cp << 6) | (d & 0x3F);
        }
        static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return -1;
        i += n;
        ++count;
    }
    return count;
}

Json Login(GameCall& call) {
    const RequestBody& b = call.body;
    b.Int("authProvider", 0, kInt32Max);
    std::string loginId = b.Text("loginId", kIdBytes);
    std::string idToken = b.Text("firebaseIdToken", 4096);
    std::string deviceId = DeviceId(b);
    b.Text("deviceModel", kTextBytes);
    int32_t deviceType = static_cast<int32_t>(b.Int("deviceType", 0, 2));
    b.Text("osVersion", kTextBytes);
    std::string country = b.Text("country", 16);
    std::string nickname = b.Text("nickname", kTextBytes);
    if (loginId.empty()) throw RequestError(code::kBadRequest, "empty login id");

    std::string why;
    auto subject = call.services.verifier.Verify(idToken, call.now, why);
    if (!subject) throw RequestError(code::kTokenInvalid, "identity token refused: " + why);
    if (*subject != loginId) throw RequestError(code::kTokenInvalid, "identity token of another user");

    const GameServices& s = call.services;
    Player player(s.db, s.config, s.content, call.now);
    auto row = s.db.QueryOne("SELECT id FROM accounts WHERE login_id = ?1", {loginId});
    bool newUser = !row;
    if (newUser) {
        // A name the rule refuses is not kept: the account starts without one, as a new player does.
        if (!IsValidNickname(nickname)) nickname.clear();
        player.Create(loginId, deviceId, deviceType, country, nickname);
        eng::Log::Info("[Server] a new account was made");
    } else {
        player.Load(row->Int(0));
        player.account().deviceId = deviceId;
        player.account().deviceType = deviceType;
        player.account().country = country;
        player.ChargeEnergy();
    }
    CountMissionLogin(player);
    player.Save();

    Json data = Json::object();
    player.AddBaseRoots(data);
    data["user"]["newUser"] = newUser;
    player.AddMissionRoots(data);
    data["items"] = player.AllItems();
    data["accessToken"] = s.NewSession(player.account().id, deviceId, call.now);
    return data;
}

Json RefreshToken(GameCall& call) {
    std::string deviceId = DeviceId(call.body);
    auto session = call.services.FindSession(call.accessToken, call.now);
    if (!session || session->deviceId != deviceId)
        throw RequestError(code::kDeviceMismatch, "the device id is not the session's");
    return Json{{"accessToken", call.services.NewSession(session->accountId, deviceId, call.now)}};
}

Json LevelCheck(GameCall& call) {
    Player& p = *call.player;
    Account& a = p.account();
    Json list = Json::array();
    // Each level's rewards are paid once: levels up to levelChecked were paid
    // by an earlier check, and only levels the AccountLevel table holds pay.
    for (int32_t level = a.levelChecked + 1; level <= a.level; ++level) {
        if (!call.services.content.HasLevel(level)) continue;
        std::vector<int32_t> granted;
        for (const ItemGrant& g : call.services.config.levelUpItems) {
            p.Grant(g.idx, g.count);
            granted.push_back(g.idx);
        }
        Json items = Json::array();
        for (int32_t idx : granted) items.push_back(p.ItemJson(*p.Find(idx)));
        list.push_back(Json{{"level", level}, {"items", items}});
    }
    a.levelChecked = std::max(a.levelChecked, a.level);
    return Json{{"arrUserLevelUpItem", list}, {"user", p.UserRoot()}};
}

Json TutorialComplete(GameCall& call) {
    int64_t type = call.body.Int("tutorialType", 1, kTutorialMax);
    call.player->account().tutorial |= Bit(type);
    return UserReply(*call.player);
}

// The lobby's energy counter asks when its countdown ends: the charges due
// by the server's clock are given; none due is refused with 2002.
Json EnergyCharge(GameCall& call) {
    Player& p = *call.player;
    const int32_t energy = call.services.config.energyIdx;
    const int64_t before = p.Count(energy);
    p.ChargeEnergy();
    if (p.Count(energy) == before) throw RequestError(code::kItemChargeNotEnough, "no energy charge is due");
    return Json{{"user", p.UserRoot()}, {"items", p.ChangedItems()}};
}

// The unlock row's condition on the server's own record of the account:
// its current stage, its level and its completed tutorials.
bool Reached(Player& p, const ServerContent& content, const qlData::rtDataUnlockContents& row) {
    qlData::UnlockConditionFacts facts;
    const Json& stage = p.StageState();
    if (const auto* current = content.StageByIndex(stage.value("stageIdx", 0))) facts.stageNum = current->m_nStageNum;
    facts.level = p.account().level;
    const int64_t tutorials = p.account().tutorial;
    facts.isTutorialComplete = [tutorials](tamrelData::CommDefine::TutorialType type) {
        return (tutorials & Bit(static_cast<int64_t>(type))) != 0;
    };
    return qlData::IsUnlockConditionHeld(row, facts, tamrelData::theManagerData::Method());
}

// The client reports a content as unlocked; it is, once the account reached its row's condition.
Json UnlockContents(GameCall& call) {
    int64_t type = call.body.Int("unlockContentsType", 1, kUnlockMax);
    Player& p = *call.player;
    const auto* row = call.services.content.UnlockRow(static_cast<int32_t>(type));
    if (!row) throw RequestError(code::kBadRequest, "no unlock row of that kind");
    Require(Reached(p, call.services.content, *row), code::kLocked,
            "the account has not reached the unlock's condition");
    // A repeat changes nothing: the bit is already set.
    p.account().unlockContents |= Bit(type);
    OpenFundPageTrack(p, type);
    StartPatrol(p);
    return UserReply(p);
}

Json TutorialGamePlay(GameCall& call) {
    call.body.Int("atk", 0, kInt32Max);
    call.body.Int("hp", 0, kInt32Max);
    Player& p = *call.player;
    // The start tutorial plays the current stage without the energy of a stage entry; its zone clears and
    // result are checked against a run like any other, so it opens one, for an account that has never
    // played a stage (once: the play counts, so a later call is the tutorial's record only).
    Json& progress = p.StageState();
    if (progress.value("playCount", int64_t{0}) == 0) {
        progress["playCount"] = 1;
        const auto* stage = CurrentStage(call);
        Json& run = EnterRun(call, kModeStage, stage->Index, stage, nullptr);
        MirrorRunState(p, run);
    }
    p.account().tutorial |= Bit(kTutorialStart);
    return Json{{"user", p.UserRoot()}, {"userGameStage", p.StageRoot()}};
}

// The shop tutorial's crate: the normal supply crate's key-paid row (the last
// row of the normal kind not paid by an ad), which the tutorial's crate widget sends.
const Json* TutorialCrateRow(const ServerConfig& config, const ServerContent& content) {
    const Json* found = nullptr;
    auto list = config.shopInfo.find("shopSupplyChest");
    if (list == config.shopInfo.end() || !list->is_array()) return nullptr;
    for (const Json& row : *list) {
        if (!row.is_object() || row.value("supplyType", -1) != kSupplyNormal) continue;
        if (content.ItemType(row.value("indexPaymentItem", 0)) == kItemAd) continue;
        found = &row;
    }
    return found;
}

bool Unlocked(Player& p, int64_t content) { return (p.account().unlockContents & Bit(content)) != 0; }

// The shop tutorial's one crate: only the tutorial's row, only once, only after the shop unlock, drawn by
// the shop's own seeded pick; any other row is refused with nothing granted.
Json TutorialShopBuy(GameCall& call) {
    int64_t idx = call.body.Int("shopIndex", 1, kInt32Max);
    if (call.body.Int("shopMarketType", 0, kInt32Max) != kMarketAos)
        throw RequestError(code::kBadRequest, "unknown market type");
    Player& p = *call.player;
    Require(Unlocked(p, kUnlockShop), code::kLocked, "the shop is not unlocked");
    if (p.account().tutorial & Bit(kTutorialShop)) throw RequestError(kShopAlreadyBought, "the tutorial buy is done");
    const Json* row = TutorialCrateRow(call.services.config, call.services.content);
    if (!row || row->value("idx", int64_t{-1}) != idx || !row->contains("indexBuyItem"))
        throw RequestError(code::kShopItemInvalid, "not the tutorial's crate");
    // The tutorial's one purchase is free.
    OpenTutorialCrate(call, *row);
    p.account().tutorial |= Bit(kTutorialShop);
    return Json{{"user", p.UserRoot()}, {"items", p.ChangedItems()}, {"userShop", p.ShopRoot()}};
}

Json RewardList(const std::vector<ItemGrant>& grants) {
    Json list = Json::array();
    for (const ItemGrant& g : grants) list.push_back(Json{{"idx", g.idx}, {"count", g.count}});
    return list;
}

Json TutorialPatrolGet(GameCall& call) {
    Require(Unlocked(*call.player, kUnlockPatrol), code::kLocked, "patrol is not unlocked");
    return Json{{"arrRewardItem", RewardList(call.services.config.tutorialPatrolItems)}};
}

Json TutorialPatrolComplete(GameCall& call) {
    Player& p = *call.player;
    Require(Unlocked(p, kUnlockPatrol), code::kLocked, "patrol is not unlocked");
    if (p.account().tutorial & Bit(kTutorialPatrol))
        throw RequestError(kPatrolRewardNotExist, "the tutorial patrol is done");
    // The tutorial's claim is the account's first patrol claim: it counts as one.
    for (const ItemGrant& g : call.services.config.tutorialPatrolItems) {
        p.GrantReward(g.idx, g.count);
        CountPatrolCurrency(p, g.idx, g.count);
    }
    CountMission(p, mission::kPatrolNormalCount, 0);
    p.account().tutorial |= Bit(kTutorialPatrol);
    StartPatrol(p);
    return Json{{"user", p.UserRoot()}, {"items", p.ChangedItems()}};
}

Json RateUsOpen(GameCall& call) {
    int64_t type = call.body.Int("rateUsOpen", 1, kRateUsDone);
    // Only a prompt the content offers can have been shown; the done bit is the rating's own request.
    if (type == kRateUsDone || !call.services.content.IsRateUsOpenKind(type))
        throw RequestError(code::kBadRequest, "no rate-us prompt of that kind");
    call.player->account().rateUs |= Bit(type);
    return UserReply(*call.player);
}

Json RateUsDone(GameCall& call) {
    call.player->account().rateUs |= Bit(kRateUsDone);
    return UserReply(*call.player);
}

void AddRankEdit(GameCall& call, Json& data) {
    auto own = OwnRankEntry(call.services.db, call.player->account().id,
                            LeagueTurn(call.now, call.services.config.battle.leagueTurnSeconds));
    if (own) data["rankChampion"] = *own;
}

Json ChangeNickname(GameCall& call) {
    const ServerConfig& config = call.services.config;
    std::string nickname = call.body.Text("changeNickname", config.nicknameMaxLength * 4);
    if (!IsValidNickname(nickname) || static_cast<size_t>(PrintableLength(nickname)) > config.nicknameMaxLength)
        throw RequestError(code::kBadRequest, "not a nickname");
    Player& p = *call.player;
    Account& a = p.account();
    if (a.nicknameChangeCount >= config.nicknameFreeChanges && config.profilePayCount > 0)
        p.Spend(config.profilePayIdx, config.profilePayCount);
    a.nickname = nickname;
    ++a.nicknameChangeCount;
    Json data{{"user", p.UserRoot()}, {"items", p.ChangedItems()}};
    AddRankEdit(call, data);
    return data;
}

Json ChangeProfile(GameCall& call) {
    int32_t idx = static_cast<int32_t>(call.body.Int("indexProfile", 1, kInt32Max));
    const ServerContent& content = call.services.content;
    if (content.ItemType(idx) != kItemCharacter) throw RequestError(code::kItemInvalid, "not a portrait");
    Player& p = *call.player;
    ItemRecord* chosen = p.Find(idx);
    if (!chosen) {
        // Not owned yet: a free portrait, or one whose unlock the account's own record has reached.
        const auto* row = dynamic_cast<const qlData::rtDataItemCharacter*>(content.Item(idx));
        const qlData::rtDataUnlockContents* unlock = row ? row->linkUnlockContents.m_linkData : nullptr;
        Require(content.IsFreeCharacter(idx) || (unlock && Reached(p, content, *unlock)), code::kItemInvalid,
                "the portrait is not owned");
        chosen = &p.Grant(idx, 1);
    }
    int64_t chosenId = chosen->id;
    for (const ItemRecord& item : p.items()) {
        if (item.type != kItemCharacter) continue;
        ItemRecord& record = *p.FindById(item.id);
        bool wear = record.id == chosenId;
        if (record.equiped != wear) {
            record.equiped = wear;
            p.MarkChanged(record);
        }
    }
    Json data{{"user", p.UserRoot()}, {"items", p.ChangedItems()}};
    AddRankEdit(call, data);
    return data;
}

}  // namespace

void AddAccountRoutes(GameRoutes& routes) {
    routes.Add(
        "auth/user_check", "NPDT_UserCheck",
        [](GameCall& call) {
            std::string deviceId = DeviceId(call.body);
            bool exists = call.services.db.QueryOne("SELECT 1 FROM accounts WHERE device_id = ?1 LIMIT 1", {deviceId})
                              .has_value();
            return Json{{"userExist", exists}};
        },
        false);
    routes.Add(
        "auth/admin_user_check", "NPDT_TesterUserCheck",
        [](GameCall& call) {
            std::string deviceId = DeviceId(call.body);
            const auto& testers = call.services.config.testerDeviceIds;
            return Json{{"admin", std::find(testers.begin(), testers.end(), deviceId) != testers.end()}};
        },
        false);
    routes.Add("auth/login", "NPDT_Login", Login, false);
    routes.Add("auth/token/refresh", "NPT_RefreshToken", RefreshToken);
    routes.Add("auth/level_check", "NPDT_UserAccountLevel", LevelCheck);
    routes.Add("item/energyCharge", "NPDT_ItemEnergyCharge", EnergyCharge);
    routes.Add("tutorial/complete", "NPDT_TutorialComplete", TutorialComplete);
    routes.Add("tutorial/unlock_contents", "NPDT_TutorialUnlockContents", UnlockContents);
    routes.Add("tutorial/game_play", "NPDT_TutorialGamePlay", TutorialGamePlay);
    routes.Add("tutorial/shop_buy_item", "NPDT_TutorialShopBuyItem", TutorialShopBuy);
    routes.Add("tutorial/patrol/get", "NPDT_TutorialPatrolGet", TutorialPatrolGet);
    routes.Add("tutorial/patrol/complete", "NPDT_TutorialPatrolComplete", TutorialPatrolComplete);
    routes.Add("rate_us/open", "NPDT_RateUsOpen", RateUsOpen);
    routes.Add("rate_us/done", "NPDT_RateUsDone", RateUsDone);
    routes.Add("auth/change/nickname", "NPDT_ChangeUserNickname", ChangeNickname);
    routes.Add("auth/change/profile", "NPDT_ChangeUserProfile", ChangeProfile);
}

}  // namespace server
