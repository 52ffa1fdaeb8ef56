// The server's configuration of the game ("info/gameInfo") and of the shop
// ("shop/getInfo" and "shop/getInfo/simple"), applied key by key.

#include <algorithm>
#include <string>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataShop.h"
#include "platform/Log.h"

using namespace qlData;
namespace CommDefine = tamrelData::CommDefine;

namespace {

// A new record decoded from each element of the array; every element yields
// one, left at its initial values when the element is no object.
template <class T>
void DecodeEveryElement(const JsonPtr& array, std::vector<std::shared_ptr<T>>& out) {
    // StartJsonDecode's result is ignored on purpose: the records line up with the array, so three
    // elements give three records even if the second fails to decode. The records are appended, so
    // a caller that wants a replacement clears the vector first.
    for (const JsonValue& element : *array) {
        auto record = std::make_shared<T>();
        record->StartJsonDecode(SerializerJson::ShareJsonPart(array, element));
        out.push_back(std::move(record));
    }
}

// The records of the array that decode, in order.
template <class T>
std::vector<std::shared_ptr<T>> DecodeRows(const JsonPtr& array) {
    // Unlike DecodeEveryElement, a row whose decode returns false is dropped, so positions here
    // need not match those in the array: three elements with a failing second one give two rows.
    std::vector<std::shared_ptr<T>> rows;
    for (const JsonValue& element : *array) {
        auto row = std::make_shared<T>();
        if (row->StartJsonDecode(SerializerJson::ShareJsonPart(array, element))) rows.push_back(std::move(row));
    }
    return rows;
}

// Replaces the list with the decoded rows of the key's array; a reply without the key keeps it.
template <class T>
bool ReplaceRows(const JsonPtr& data, const char* key, QLDataManager::RecordList<T>& list) {
    // The null test comes before the clear, which separates two cases: a missing key leaves the
    // old rows in place, while a key with an empty array empties the list.
    JsonPtr array = SerializerJson::GetJsonArrayValue(data, key);
    if (!array) return false;
    list.clear();
    for (auto& row : DecodeRows<T>(array)) list.push_back(std::move(row));
    return true;
}

// Linear search in list order; with a repeated Index the earliest row wins, and null means no row
// has it.
template <class T>
QLDataManager::Record<T> FindByIndex(const QLDataManager::RecordList<T>& list, int32_t idx) {
    for (const auto& row : list)
        if (row->Index == idx) return row;
    return nullptr;
}

// Adding an empty list does nothing when the key is already there, so the Find that follows yields
// a list in both cases, either the new one or the one with the earlier rows. Rows of one key
// therefore keep their order of arrival.
template <class K, class T>
void AppendUnder(QLDataManager::OrderedMap<K, QLDataManager::RecordList<T>>& map, const K& key,
                 QLDataManager::Record<T> row) {
    map.Add(key, {});
    map.Find(key)->push_back(std::move(row));
}

}  // namespace

// ---- game configuration ----

void QLDataManager::SetGameInfo(const JsonPtr& data) {
    // A null reply changes nothing. Below, each array that is absent leaves its list as it was, so
    // a partial reply updates only the lists it carries.
    if (!data) return;
    m_GameSetting.StartJsonDecode(SerializerJson::GetJsonObjectValue(data, "gameSetting"));
    if (JsonPtr array = SerializerJson::GetJsonArrayValue(data, "championLeagueRewardInfo")) {
        // The rows are decoded into a local vector, and the member list is replaced in one step
        // once all of them are ready.
        std::vector<std::shared_ptr<rtDataChampionLeagueReward>> rows;
        DecodeEveryElement(array, rows);
        m_listChampionLeagueReward.assign(rows.begin(), rows.end());
    }
    if (JsonPtr array = SerializerJson::GetJsonArrayValue(data, "championLeagueAttendRewardInfo")) {
        std::vector<std::shared_ptr<rtDataChampionLeagueAttendReward>> rows;
        DecodeEveryElement(array, rows);
        m_listChampionLeagueAttendReward.assign(rows.begin(), rows.end());
    }
    m_PatrolSetting.StartJsonDecode(SerializerJson::GetJsonObjectValue(data, "patrolSetting"));
    if (JsonPtr array = SerializerJson::GetJsonArrayValue(data, "membershipInfo")) {
        // DecodeEveryElement appends, so the old memberships must go first. These records stay
        // changeable after decoding, because SetShopInfo attaches shop rows to them through
        // SetDataShop.
        m_listMembership.clear();
        DecodeEveryElement(array, m_listMembership);
    }
    m_dataFirstPurchase.StartJsonDecode(SerializerJson::GetJsonObjectValue(data, "firstPurchaseInfo"));
    // A value that cannot be converted costs only the notice address; the sections applied above
    // stay in force and the caller sees no exception.
    try {
        SerializerJson::GetJsonValue(data, "noticeURL", m_strNoticeUrl);
    } catch (const JsonValueError& e) {
        eng::Log::Warning(std::string("[QLDataManager] SetGameInfo : noticeURL ignored : ") + e.what());
    }
}

std::shared_ptr<const rtDataMembership> QLDataManager::GetDataMembership(int32_t index) {
    for (const auto& membership : m_listMembership)
        if (membership->Index == index) return membership;
    return nullptr;
}

// ---- shop configuration ----

eng::Routine QLDataManager::coStartShopInfo(ShopInfoEvent userShop, ShopDoneEvent done, ShopDoneEvent failShop) {
    // Read before the mark is set on the next line, since afterwards this routine could not tell
    // its own mark from one left by an earlier routine still waiting. The answer decides below
    // whether a refusal means waiting for that other request or failing at once.
    const bool anotherInFlight = m_bLoadingShopInfo;
    m_bLoadingShopInfo = true;
    bool refused = false;
    // The local copy shares ownership, so the client stays alive for as long as this routine runs,
    // even if another one is installed meanwhile.
    const std::shared_ptr<IQLDataServices> services = s_services;
    if (!services) {
        eng::Log::Error("[QLDataManager] coStartShopInfo : no game-server client to ask for the shop");
        m_bLoadingShopInfo = false;
        s_bShopInfoSucceeded = false;
    } else {
        // Order matters here. The result is recorded and the shop data applied before userShop
        // runs, so that callback can already use the shop getters. The loading mark is cleared
        // last, because waiting routines read the result as soon as it drops. The callback is
        // captured by value and the rest is static, so nothing here depends on the routine's
        // frame.
        auto success = [userShop](const JsonPtr& data) {
            s_bShopInfoSucceeded = true;
            SetShopInfo(data);
            if (userShop) userShop(data);
            m_bLoadingShopInfo = false;
        };
        // The mark also clears after a failure, so no waiting routine is left behind.
        auto finished = [done] {
            m_bLoadingShopInfo = false;
            if (done) done();
        };
        // No failure handler: a failure keeps the client's default error handling.
        if (!anotherInFlight) s_bShopInfoSucceeded = false;
        if (!services->sendShopInfo(services->GetShopMarketType(), success, nullptr, finished)) {
            // Refused: a request is in flight. This routine ends with that
            // request, and its own done runs then too (the shop tab's loading
            // overlay waits for it). A refusal with none of ours in flight
            // would never end: it fails at once.
            refused = true;
            if (!anotherInFlight) {
                eng::Log::Error("[QLDataManager] coStartShopInfo : the shop request was refused");
                m_bLoadingShopInfo = false;
                s_bShopInfoSucceeded = false;
            }
        }
    }
    while (m_bLoadingShopInfo) co_await eng::NextFrame{};
    // A refused request never runs the finished handler built above, so done is called here
    // instead. For an accepted request the client has that handler, and a call here would be a
    // second one.
    if (refused && done) done();
    // The flag becomes true only in the success handler. After a failed exchange just the finished
    // handler has run, the flag is still false, and failShop is told. A routine that waited on
    // another's request gets that request's outcome.
    if (!s_bShopInfoSucceeded && failShop) failShop();
}

// Applies a shop reply section by section; a list whose key is absent keeps its rows. The order is
// part of the contract: stage packages come before the open ones that refer to them, and the index
// by shop idx is rebuilt after every list that feeds it.
void QLDataManager::SetShopInfo(const JsonPtr& data) {
    if (!data) return;
    if (JsonPtr array = SerializerJson::GetJsonArrayValue(data, "shopPlacement")) {
        m_listShopPlacement.clear();
        for (const JsonValue& element : *array) {
            // The try sits inside the loop, so one unreadable element is skipped and the rest of
            // the placement list is still read.
            try {
                m_listShopPlacement.push_back(json_convert::ToString(element));
            } catch (const JsonValueError& e) {
                eng::Log::Warning(std::string("[QLDataManager] SetShopInfo : shopPlacement element ignored : ") +
                                  e.what());
            }
        }
    }
    ReplaceRows(data, "shopStagePackage", m_listShopStagePackage);
    if (JsonPtr array = SerializerJson::GetJsonArrayValue(data, "shopStagePackageOpen")) {
        // The reply names open packages by Index, and the list holds the matching records from
        // m_listShopStagePackage. That list must already be up to date; a number with no package
        // there is left out.
        m_listShopStagePackageOpen.clear();
        for (const JsonValue& element : *array)
            if (auto package = GetDataShopStagePackage(rtDataServerJson::TokenToInt(element)))
                m_listShopStagePackageOpen.push_back(std::move(package));
    }
    ReplaceRows(data, "shopRubyFree", m_listShopRubyFree);
    ReplaceRows(data, "shopDaily", m_listShopDaily);
    ReplaceRows(data, "shopEventChest", m_listShopEventChest);
    ReplaceRows(data, "shopSpecialChest", m_listShopSpecialChest);
    if (JsonPtr array = SerializerJson::GetJsonArrayValue(data, "shopSupplyChest")) {
        m_dicShopSupplyChest.Clear();
        // The row is passed as a copy, not moved, because the key in the same call is read through
        // it and the order in which arguments are evaluated is not fixed.
        for (auto& row : DecodeRows<rtDataShopSupplyChest>(array))
            AppendUnder<CommDefine::ShopSupplyType, rtDataShopSupplyChest>(m_dicShopSupplyChest, row->m_eSupplyType,
                                                                           row);
    }
    ReplaceRows(data, "shopRuby", m_listShopRuby);
    if (JsonPtr array = SerializerJson::GetJsonArrayValue(data, "shopGold")) {
        // Rows of one positive group id gather in the group that began with it;
        // the others stand alone.
        m_listShopGold.clear();
        // Rows with group ids 3, 0, 3, 5 become three groups: the first and third row together,
        // then the second alone, then the fourth. A group is recognised by its front row, and a
        // lone row with id 0 can never match, since only positive ids are searched for.
        for (auto& row : DecodeRows<rtDataShopGold>(array)) {
            auto group = row->m_nGroupId > 0
                             ? std::find_if(m_listShopGold.begin(), m_listShopGold.end(),
                                            [&](const auto& g) { return g.front()->m_nGroupId == row->m_nGroupId; })
                             : m_listShopGold.end();
            if (group != m_listShopGold.end())
                group->push_back(std::move(row));
            else
                m_listShopGold.push_back({std::move(row)});
        }
    }
    if (JsonPtr array = SerializerJson::GetJsonArrayValue(data, "shopEnergy")) {
        m_dicShopEnergy.Clear();
        for (auto& row : DecodeRows<rtDataShopEnergy>(array))
            AppendUnder<CommDefine::ShopEnergyType, rtDataShopEnergy>(m_dicShopEnergy, row->m_eEnergyType, row);
    }
    if (JsonPtr array = SerializerJson::GetJsonArrayValue(data, "shopMembership")) {
        m_listShopMembership.clear();
        for (auto& row : DecodeRows<rtDataShopMembership>(array)) {
            // The row goes to every membership loaded at this moment, so SetGameInfo has to fill
            // m_listMembership beforehand for the link to exist. The move into the list comes
            // after the loop, as it leaves row null.
            for (const auto& membership : m_listMembership) membership->SetDataShop(row);
            m_listShopMembership.push_back(std::move(row));
        }
    }
    // Both packs are decoded in place, into the records that BuildShopDictionary puts in the
    // index, rather than replaced by new ones.
    m_dataShopStarterPack->StartJsonDecode(SerializerJson::GetJsonObjectValue(data, "shopStarterPack"));
    m_dataShopPremiumPack->StartJsonDecode(SerializerJson::GetJsonObjectValue(data, "shopPremiumPack"));
    if (JsonPtr array = SerializerJson::GetJsonArrayValue(data, "shopGrowthFund")) {
        m_dicGrowthFund.Clear();
        for (auto& row : DecodeRows<rtDataShopGrowthFund>(array)) {
            if (!m_dicGrowthFund.Add(row->m_eGrowthFundGradeType, row))
                eng::Log::Warning("[QLDataManager] SetShopInfo : growth fund of grade type " +
                                  std::to_string(static_cast<int32_t>(row->m_eGrowthFundGradeType)) +
                                  " given twice; the first is kept");
        }
    }
    // Runs whatever keys the reply had: lists that were kept are indexed again along with the
    // replaced ones, so the index does not hold on to rows of a replaced list.
    BuildShopDictionary();
    if (JsonPtr array = SerializerJson::GetJsonArrayValue(data, "randomBoxProbability")) {
        m_dicRandomBoxProbabilityInfo.Clear();
        for (const JsonValue& element : *array) {
            int32_t key = 0;
            try {
                SerializerJson::GetJsonValue(&element, "key", key);
            } catch (const JsonValueError& e) {
                eng::Log::Warning(std::string("[QLDataManager] SetShopInfo : random box odds ignored : ") + e.what());
                continue;
            }
            // An entry without "infos" is still stored, with an empty list, so its key is known
            // but has no odds.
            RecordList<rtDataRandomBoxProbabilityInfo> infos;
            if (JsonPtr list =
                    SerializerJson::GetJsonArrayValue(SerializerJson::ShareJsonPart(array, element), "infos"))
                for (auto& info : DecodeRows<rtDataRandomBoxProbabilityInfo>(list)) infos.push_back(std::move(info));
            if (!m_dicRandomBoxProbabilityInfo.Add(key, std::move(infos)))
                eng::Log::Warning("[QLDataManager] SetShopInfo : random box odds of key " + std::to_string(key) +
                                  " given twice; the first are kept");
        }
    }
}

// Rebuilds the index by shop idx from all lists named below. The first row added under an idx
// stays, so the order of the calls is a priority: if a daily row and a ruby row both had idx 500,
// the daily one would be found. Free ruby rows are not indexed here; GetDataShopRubyFree looks
// them up.
void QLDataManager::BuildShopDictionary() {
    m_dicShop.Clear();
    auto add = [](Record<rtDataShop> row) {
        // Taken before the row is moved away, for use both as the key and in the warning.
        const int32_t idx = row->Index;
        if (!m_dicShop.Add(idx, std::move(row)))
            eng::Log::Warning("[QLDataManager] SetShopInfo : shop idx " + std::to_string(idx) +
                              " given twice; the first row is kept");
    };
    auto addAll = [&](const auto& rows) {
        for (const auto& row : rows) add(row);
    };
    addAll(m_listShopStagePackage);
    addAll(m_listShopDaily);
    addAll(m_listShopEventChest);
    addAll(m_listShopSpecialChest);
    addAll(m_listShopRuby);
    addAll(m_listShopMembership);
    // A pack no reply has filled yet is no offer.
    if (m_dataShopStarterPack->Index != 0) add(m_dataShopStarterPack);
    if (m_dataShopPremiumPack->Index != 0) add(m_dataShopPremiumPack);
    for (const auto& group : m_listShopGold) addAll(group);
    for (const auto& [type, rows] : m_dicShopSupplyChest) addAll(rows);
    for (const auto& [type, rows] : m_dicShopEnergy) addAll(rows);
    for (const auto& [grade, row] : m_dicGrowthFund) add(row);
}

QLDataManager::Record<rtDataShop> QLDataManager::GetShopData(int32_t idx) { return m_dicShop.Get(idx); }

QLDataManager::Record<rtDataShopStagePackage> QLDataManager::GetDataShopStagePackage(int32_t idx) {
    return FindByIndex(m_listShopStagePackage, idx);
}

QLDataManager::Record<rtDataShopRubyFree> QLDataManager::GetDataShopRubyFree(int32_t idx) {
    return FindByIndex(m_listShopRubyFree, idx);
}

QLDataManager::Record<rtDataShopDaily> QLDataManager::GetDataShopDaily(int32_t idx) {
    return FindByIndex(m_listShopDaily, idx);
}

// Compares stage numbers, not shop indices. Only the open list shrinks; the packages stay in
// m_listShopStagePackage and in the index, so lookups by idx still find them.
void QLDataManager::UpdateStagePackageList(const std::vector<int32_t>& boughtStageNums) {
    std::erase_if(m_listShopStagePackageOpen, [&](const auto& package) {
        return std::find(boughtStageNums.begin(), boughtStageNums.end(), package->m_nStageNum) != boughtStageNums.end();
    });
}

// Finds the first row whose Index is above idx, and counts the rows from it to the end, itself
// included. With Index 1 to 4 and idx 2, it gives row 3 and a count of 2. It is the nearest next
// row only if the list ascends by Index.
std::pair<QLDataManager::Record<rtDataShopRubyFree>, int32_t> QLDataManager::GetDataShopRubyFreeNext(int32_t idx) {
    for (size_t i = 0; i < m_listShopRubyFree.size(); ++i)
        if (m_listShopRubyFree[i]->Index > idx)
            return {m_listShopRubyFree[i], static_cast<int32_t>(m_listShopRubyFree.size() - i)};
    return {nullptr, 0};
}

// Steps through the first gold group of two or more rows; later groups are not consulted. With
// Index 11, 12, 13 in it, idx 0 gives 11, 12 gives 13, and 13 gives null.
QLDataManager::Record<rtDataShopGold> QLDataManager::GetDataShopGoldFreeNext(int32_t idx) {
    auto group =
        std::find_if(m_listShopGold.begin(), m_listShopGold.end(), [](const auto& g) { return g.size() >= 2; });
    if (group == m_listShopGold.end()) return nullptr;
    for (const auto& row : *group)
        if (row->Index > idx) return row;
    return nullptr;
}

// The pointer leads into the stored map, so it must not be kept across a SetShopInfo call that
// replaces the odds.
const QLDataManager::RecordList<rtDataRandomBoxProbabilityInfo>* QLDataManager::GetDataRandomBoxProbability(
    int32_t groupId) {
    return m_dicRandomBoxProbabilityInfo.Find(groupId);
}

// Nothing precedes the first step, so the first value is null; the count covers all rows of the
// type, the returned one included.
QLDataManager::ShopEnergyStep QLDataManager::GetDataShopEnergyFirst(CommDefine::ShopEnergyType type) {
    const auto* rows = m_dicShopEnergy.Find(type);
    if (!rows || rows->empty()) return {nullptr, nullptr, 0};
    return {nullptr, rows->front(), static_cast<int32_t>(rows->size())};
}

// The type matters only for idx 0; any other idx is searched in all types. With rows 21, 22, 23,
// idx 21 gives 21, 22 and 2 rows left. The last row, 23, gives itself twice and 0, which differs
// from an unknown idx, where both rows are null.
QLDataManager::ShopEnergyStep QLDataManager::GetDataShopEnergyNext(CommDefine::ShopEnergyType type, int32_t idx) {
    if (idx == 0) return GetDataShopEnergyFirst(type);
    for (const auto& [kind, rows] : m_dicShopEnergy) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->Index != idx) continue;
            if (i + 1 < rows.size()) return {rows[i], rows[i + 1], static_cast<int32_t>(rows.size() - i - 1)};
            return {rows[i], rows[i], 0};
        }
    }
    return {nullptr, nullptr, 0};
}

QLDataManager::Record<rtDataShopGrowthFund> QLDataManager::GetDataShopGrowthFund(CommDefine::GrowthFundGradeType type) {
    return m_dicGrowthFund.Get(type);
}
