#pragma once
// The game's data index: the door to the template store, the indexes built
// over some tables once the template data is loaded (upgrades, daily bonuses,
// account levels, the equipment rules, bonus zones), the lookups the game
// makes over the tables (several with per-group caches, because battle code
// looks them up at every level change), and the server's configuration of the
// game and of the shop.
//
// Everything is static and lives for the process; main thread only. Lookups
// return null (or an empty list) for a missing key. Template rows belong to the
// store; the lists handed out are shared, must not be changed, and stay valid
// until the template data is loaded again.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/QLDataServices.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/Util/rtDataOrderedMap.h"
#include "Script/Data/rtDataEquip.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Data/rtDataSkill.h"
#include "platform/Routine.h"

class QLDataManager {
public:
    template <class T>
    using RowList = std::vector<const T*>;
    template <class K, class V>
    using OrderedMap = tamrelData::rtDataOrderedMap<K, V>;
    template <class T>
    using Record = std::shared_ptr<const T>;
    template <class T>
    using RecordList = std::vector<Record<T>>;
    // Item index -> count, in the order the items were first added.
    using RefundItemMap = OrderedMap<int32_t, int64_t>;

    using EquipClass = tamrelData::CommDefine::EquipClass;
    using EquipType = tamrelData::CommDefine::EquipType;
    using EquipGrade = tamrelData::CommDefine::EquipGrade;

    QLDataManager() = delete;

    // ---- the template data ----

    // The loaded store; null before the template engine made one.
    static tamrelData::rtDataMethod* GetMethod();
    // Loads the template data and the current language once; the first call
    // that loads the data builds the indexes. The data manager's result.
    static bool LoadLocalData();
    static LoadLanguageErrorCode LoadLanguageData(tamrelData::rtDataEnum::TABLE table);
    static bool IsLoaded();
    // Builds the load-time indexes from the store (anew, forgetting the caches).
    static void InitDataSetting();
    // Forgets every index, cache and server configuration (tests and tools;
    // the game keeps them for the process).
    static void Clear();

    // The game-server client and the player model, as the data index reaches them.
    static void SetServices(std::shared_ptr<IQLDataServices> services) { s_services = std::move(services); }
    static std::shared_ptr<IQLDataServices> GetServices() { return s_services; }

    // ---- lookups over the tables ----

    static const qlData::rtDataSkillPlayer* GetDataSkillPlayerLevel(int32_t skillGroupId, int32_t level);
    // The set's skills in table order; the list stays the same across calls.
    static const RowList<qlData::rtDataSetItemSkill>& GetDataSetItemSkillList(int32_t setId);
    static const qlData::rtDataBulletPlayer* GetDataBulletPlayer(int32_t bulletGroup, int32_t level);
    static const qlData::rtDataItemCurrency* GetDataItemCurrency(tamrelData::CommDefine::CurrencyType type);
    // The difficulties of the stage; rows without a stage are under 0.
    static const RowList<qlData::rtDataTrialsMainStage>* GetDataTrialsMainStages(int32_t stageIndex);
    static const RowList<qlData::rtDataStageSkillGroup>* GetDataStageSkillGroup(int32_t groupId);
    static const RowList<qlData::rtDataBonusZone>* GetGameBonusZone(tamrelData::CommDefine::BonusZoneGroupType type);
    // The upgrade after the one of that index (0: the first one), level by level.
    static const qlData::rtDataUpgradeNormal* GetDataUpgradeNoramlNext(int32_t upgradeIndex);
    static const qlData::rtDataUpgradeSpecial* GetDataUpgradeSpecialNext(int32_t upgradeIndex);

    // ---- equipment rules ----

    // One piece of equipment in all its grades, in table order.
    static const RowList<qlData::rtDataItemEquip>& GetDataItmEquipGradeGroup(int32_t gradeGroupId);
    // The same piece one grade up; null at the top grade or when the group skips that grade.
    static const qlData::rtDataItemEquip* GetDataNextGradeItemEquip(const qlData::rtDataItemEquip* row);
    static const qlData::rtDataEquipMerge* GetDataEquipMerge(const qlData::rtDataItemEquip* row);
    // The cost of going from the item's level to the next.
    static const qlData::rtDataEquipLevelUpCost* GetDataEquipLevelUpCost(const IItemEquipInfo* item);
    // 0 when the class or grade has no cost rows.
    static int32_t GetEquipMaxLevel(const qlData::rtDataItemEquip* row);
    static const qlData::rtDataEquipLevelUp* GetDataEquipLevelUp(const qlData::rtDataItemEquip* row);
    static int32_t GetEquipLevelUpInCreaseValue(const qlData::rtDataItemEquip* row);
    // The base value plus the increase per level above 1.
    static int32_t GetEquipTotalAbilityValue(const IItemEquipInfo* item);
    // What a level-down would give back (a preview; the server decides).
    static RefundItemMap GetEquipLevelDownRefundItem(const IItemEquipInfo* item);
    static const qlData::rtDataEquipDownGrade* GetDataEquipDownGrade(const IItemEquipInfo* item);
    // What a downgrade would give back; nothing when the item cannot be downgraded.
    static std::optional<RefundItemMap> GetEquipDowngradeRefundItem(const IItemEquipInfo* item);

    // ---- the server's game configuration ("info/gameInfo") ----

    static void SetGameInfo(const JsonPtr& data);
    static std::shared_ptr<const qlData::rtDataMembership> GetDataMembership(int32_t index);

    // ---- the server's shop configuration ("shop/getInfo", "shop/getInfo/simple") ----

    using ShopInfoEvent = std::function<void(JsonPtr)>;
    using ShopDoneEvent = std::function<void()>;
    // Requests the full shop information and waits for it. On success the
    // reply is applied, then userShop runs with it. done runs after the
    // exchange either way; failShop (when given) after a failed one. The wait
    // ends with the exchange, whatever its outcome.
    static eng::Routine coStartShopInfo(ShopInfoEvent userShop, ShopDoneEvent done, ShopDoneEvent failShop = {});
    static bool isLoadingShopInfo() { return m_bLoadingShopInfo; }
    // Applies a shop reply key by key; a key the reply lacks leaves its list.
    static void SetShopInfo(const JsonPtr& data);
    static Record<qlData::rtDataShop> GetShopData(int32_t idx);
    static Record<qlData::rtDataShopStagePackage> GetDataShopStagePackage(int32_t idx);
    static Record<qlData::rtDataShopRubyFree> GetDataShopRubyFree(int32_t idx);
    static Record<qlData::rtDataShopDaily> GetDataShopDaily(int32_t idx);
    // Drops the open packages of the stages the player has bought.
    static void UpdateStagePackageList(const std::vector<int32_t>& boughtStageNums);
    // The first free ruby offer after idx and how many remain from it.
    static std::pair<Record<qlData::rtDataShopRubyFree>, int32_t> GetDataShopRubyFreeNext(int32_t idx);
    static Record<qlData::rtDataShopGold> GetDataShopGoldFreeNext(int32_t idx);
    static const RecordList<qlData::rtDataRandomBoxProbabilityInfo>* GetDataRandomBoxProbability(int32_t groupId);
    // (current, next, purchases remaining from next).
    using ShopEnergyStep = std::tuple<Record<qlData::rtDataShopEnergy>, Record<qlData::rtDataShopEnergy>, int32_t>;
    static ShopEnergyStep GetDataShopEnergyFirst(tamrelData::CommDefine::ShopEnergyType type);
    static ShopEnergyStep GetDataShopEnergyNext(tamrelData::CommDefine::ShopEnergyType type, int32_t idx);
    static Record<qlData::rtDataShopGrowthFund> GetDataShopGrowthFund(tamrelData::CommDefine::GrowthFundGradeType type);

    // ---- load-time indexes ----
    static inline int32_t m_nUserMaxAccountLevel = 1;
    static inline OrderedMap<int32_t, RowList<qlData::rtDataUpgradeNormal>> m_dicUpgradeNormalList;
    static inline OrderedMap<int32_t, const qlData::rtDataUpgradeSpecial*> m_dicUpgradeSpecial;
    static inline RowList<qlData::rtDataDailyBonus> m_listDailyBonusDayReward;
    static inline RowList<qlData::rtDataDailyBonus> m_listDailyBonusAccrueReward;
    static inline std::unordered_map<EquipClass, std::unordered_map<EquipGrade, int32_t>> m_dicEquipMaxLevel;
    static inline std::unordered_map<
        EquipClass, std::unordered_map<EquipType, std::unordered_map<EquipGrade, const qlData::rtDataEquipLevelUp*>>>
        m_dicEquipLevelUp;
    static inline std::unordered_map<EquipType, std::unordered_map<EquipGrade, const qlData::rtDataEquipMerge*>>
        m_dicEquipMerge;
    static inline OrderedMap<tamrelData::CommDefine::BonusZoneGroupType, RowList<qlData::rtDataBonusZone>>
        m_dicBonusZone;

    // ---- caches filled by the lookups ----
    static inline std::unordered_map<int32_t, RowList<qlData::rtDataSkillPlayer>> m_dicSkillPlayerDataByLevelSort;
    static inline std::unordered_map<int32_t, RowList<qlData::rtDataBulletPlayer>> m_dicBulletPlayerInfo;
    static inline std::unordered_map<int32_t, RowList<qlData::rtDataItemEquip>> m_dicItemEquipGradeGroup;
    static inline std::unordered_map<int32_t, RowList<qlData::rtDataTrialsMainStage>> m_dicTrialsMainStageGroup;
    static inline std::unordered_map<int32_t, RowList<qlData::rtDataStageSkillGroup>> m_dicStageSkillGroup;
    static inline std::unordered_map<int32_t, RowList<qlData::rtDataSetItemSkill>> m_dicSetItemSkill;

    // ---- the game configuration ----
    static inline qlData::rtDataGameSetting m_GameSetting;
    static inline qlData::rtDataPatrolSetting m_PatrolSetting;
    static inline qlData::rtDataFirstPurchase m_dataFirstPurchase;
    static inline std::vector<std::shared_ptr<qlData::rtDataMembership>> m_listMembership;
    static inline RecordList<qlData::rtDataChampionLeagueReward> m_listChampionLeagueReward;
    static inline RecordList<qlData::rtDataChampionLeagueAttendReward> m_listChampionLeagueAttendReward;
    // Base address of the notice images.
    static inline std::string m_strNoticeUrl;

    // ---- the shop configuration ----
    static inline std::vector<std::string> m_listShopPlacement;
    static inline RecordList<qlData::rtDataShopStagePackage> m_listShopStagePackage;
    static inline RecordList<qlData::rtDataShopStagePackage> m_listShopStagePackageOpen;
    static inline RecordList<qlData::rtDataShopRubyFree> m_listShopRubyFree;
    static inline RecordList<qlData::rtDataShopDaily> m_listShopDaily;
    static inline RecordList<qlData::rtDataShopEventChest> m_listShopEventChest;
    static inline RecordList<qlData::rtDataShopSpecialChest> m_listShopSpecialChest;
    static inline OrderedMap<tamrelData::CommDefine::ShopSupplyType, RecordList<qlData::rtDataShopSupplyChest>>
        m_dicShopSupplyChest;
    static inline RecordList<qlData::rtDataShopRuby> m_listShopRuby;
    static inline std::vector<RecordList<qlData::rtDataShopGold>> m_listShopGold;
    static inline OrderedMap<tamrelData::CommDefine::ShopEnergyType, RecordList<qlData::rtDataShopEnergy>>
        m_dicShopEnergy;
    static inline RecordList<qlData::rtDataShopMembership> m_listShopMembership;
    // The two packs live across replies; a reply without one keeps it.
    static inline std::shared_ptr<qlData::rtDataShopStarterPack> m_dataShopStarterPack =
        std::make_shared<qlData::rtDataShopStarterPack>();
    static inline std::shared_ptr<qlData::rtDataShopPremiumPack> m_dataShopPremiumPack =
        std::make_shared<qlData::rtDataShopPremiumPack>();
    static inline OrderedMap<tamrelData::CommDefine::GrowthFundGradeType, Record<qlData::rtDataShopGrowthFund>>
        m_dicGrowthFund;
    static inline OrderedMap<int32_t, RecordList<qlData::rtDataRandomBoxProbabilityInfo>> m_dicRandomBoxProbabilityInfo;
    static inline OrderedMap<int32_t, Record<qlData::rtDataShop>> m_dicShop;
    static inline bool m_bLoadingShopInfo = false;

private:
    // Each row of the table that is a T, in table order.
    template <class T, class F>
    static void ForEachRow(tamrelData::rtDataEnum::TABLE table, F&& visit) {
        const tamrelData::rtDataMethod* method = GetMethod();
        const tamrelData::rtDataRowMap* rows = method ? method->GetTable(table) : nullptr;
        if (!rows) return;
        for (const auto& entry : *rows)
            if (const T* row = dynamic_cast<const T*>(entry.second)) visit(*row);
    }
    // The value under the key of a hash map, or null.
    template <class Map, class Key>
    static auto FindIn(const Map& map, const Key& key) -> const typename Map::mapped_type* {
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }
    // The cached rows of a group, gathered from the table in table order on first use.
    template <class T, class Belongs>
    static const RowList<T>& CachedGroup(std::unordered_map<int32_t, RowList<T>>& cache, int32_t key,
                                         tamrelData::rtDataEnum::TABLE table, Belongs&& belongs) {
        auto it = cache.find(key);
        if (it == cache.end()) {
            RowList<T> group;
            ForEachRow<T>(table, [&](const T& row) {
                if (belongs(row)) group.push_back(&row);
            });
            it = cache.emplace(key, std::move(group)).first;
        }
        return it->second;
    }
    static void ClearIndexes();
    static void BuildShopDictionary();
    // The pay items and chip counts of the item's class below its level.
    static void AddLevelCostRefund(const IItemEquipInfo& item, RefundItemMap& refund, int64_t& chipTotal);

    static inline std::shared_ptr<IQLDataServices> s_services;
    // Whether the last shop-information exchange succeeded.
    static inline bool s_bShopInfoSucceeded = false;
};
