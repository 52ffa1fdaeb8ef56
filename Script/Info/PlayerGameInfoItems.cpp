// Items and equipment of the player model.
#include <algorithm>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/PlayerGameInfo.h"

using namespace tamrelData;

namespace {

// The first wrapper of the list that passes, or null.
template <class T, class Pred>
std::shared_ptr<T> FirstOf(const PlayerGameInfo::List<T>& list, Pred pred) {
    // Scans from the front and returns a shared pointer to the first match, so list order decides
    // between several. Null elements are skipped before pred runs, which is why the predicates can
    // take a plain reference.
    for (const auto& item : list) {
        if (item && pred(*item)) return item;
    }
    return nullptr;
}

// Removes the first wrapper whose main record has the id.
template <class T>
void RemoveFirstById(PlayerGameInfo::List<T>& list, uint64_t id) {
    // The uid comes from GetItemUID, and null elements are passed over. At most one element goes
    // per call, and an absent id leaves the list as it was.
    auto it =
        std::find_if(list.begin(), list.end(), [id](const auto& item) { return item && item->GetItemUID() == id; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

// Chooses the wrapper class from the row's item type, binds row and record to it and returns it
// unlisted; AddItemInfo does the listing. Null means one of three things: no row, a type without a
// wrapper, or a ruby or gold record that was handed to a wrapper already listed.
std::shared_ptr<ItemInfo> PlayerGameInfo::CreateItemInfo(const qlData::rtDataItem* row, const GDItemInfoPtr& record) {
    if (!row) return nullptr;
    std::shared_ptr<ItemInfo> wrapper;
    switch (row->m_eItemType) {
        case ItemType::IT_Currency: {
            // A currency row that is not an rtDataItemCurrency reads as CT_None and so ends up
            // with the plain ItemCurrencyInfo.
            const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(row);
            const CurrencyType type = currency ? currency->m_eCurrencyType : CurrencyType::CT_None;
            if (type == CurrencyType::CT_RubyFree || type == CurrencyType::CT_Ruby ||
                type == CurrencyType::CT_GoldFree || type == CurrencyType::CT_Gold) {
                // Free and paid variants of a currency share one wrapper. The lookup asks for
                // CT_Ruby or CT_Gold even when the row is the free variant, so a CT_RubyFree
                // record is merged into a listed wrapper that answers to CT_Ruby.
                const bool ruby = type == CurrencyType::CT_RubyFree || type == CurrencyType::CT_Ruby;
                if (auto merged = GetItemCurrencyInfo(ruby ? CurrencyType::CT_Ruby : CurrencyType::CT_Gold)) {
                    merged->SetData(row, record);
                    // Null keeps AddItemInfo from listing the merged wrapper a second time.
                    return nullptr;
                }
                if (ruby) {
                    wrapper = std::make_shared<ItemCurrencyRubyInfo>();
                } else {
                    wrapper = std::make_shared<ItemCurrencyGoldInfo>();
                }
            } else if (type == CurrencyType::CT_Energy) {
                auto energy = std::make_shared<ItemCurrencyEnergyInfo>();
                // The address points inside m_GameData, so it is good only as long as that object
                // lives. Without game data the wrapper is given null.
                energy->SetMyInfo(m_GameData ? &m_GameData->m_infoMy : nullptr);
                wrapper = energy;
            } else {
                wrapper = std::make_shared<ItemCurrencyInfo>();
            }
            break;
        }
        case ItemType::IT_Flight: wrapper = std::make_shared<ItemFlightInfo>(); break;
        case ItemType::IT_Chip: wrapper = std::make_shared<ItemChipInfo>(); break;
        case ItemType::IT_Equip: {
            auto equip = std::make_shared<ItemEquipInfo>();
            // The wrapper gets its player before the shared SetData call below binds the row and
            // record.
            equip->SetPlayer(this);
            wrapper = equip;
            break;
        }
        case ItemType::IT_Material: wrapper = std::make_shared<ItemMaterialInfo>(); break;
        case ItemType::IT_Character: wrapper = std::make_shared<ItemCharacterInfo>(); break;
        default: return nullptr;  // experience, cash, ads, random boxes, free and patrol gold have no wrapper
    }
    // Each case that reaches this point has set wrapper, since the others return early; a new case
    // must do one or the other.
    wrapper->SetData(row, record);
    return wrapper;
}

// Turns a server record into a listed wrapper: the record's item index finds the table row,
// CreateItemInfo builds the wrapper and AddToKindList files it. A null result is not always a
// failure, because a merged ruby or gold record also ends in null.
std::shared_ptr<ItemInfo> PlayerGameInfo::AddItemInfo(const GDItemInfoPtr& record) {
    if (!record) return nullptr;
    auto* method = QLDataManager::GetMethod();
    // Without a data method, or when the index has no item row, the record gets no wrapper at all.
    const auto* row =
        method ? dynamic_cast<const qlData::rtDataItem*>(method->GetData(rtDataEnum::GROUP::Item, record->m_nItemIndex))
               : nullptr;
    if (!row) return nullptr;
    auto wrapper = CreateItemInfo(row, record);
    if (!wrapper) return nullptr;
    AddToKindList(wrapper);
    return wrapper;
}

// Files the wrapper in the list of its kind. The static casts are unchecked: they rely on
// CreateItemInfo having made the class that belongs to the reported type, so both switches must
// change together. The wrapper must not be null.
void PlayerGameInfo::AddToKindList(const std::shared_ptr<ItemInfo>& wrapper) {
    switch (wrapper->GetItemType()) {
        case ItemType::IT_Currency:
            m_listItemCurrencyInfo.push_back(std::static_pointer_cast<ItemCurrencyInfo>(wrapper));
            break;
        case ItemType::IT_Flight:
            m_listItemFlightInfo.push_back(std::static_pointer_cast<ItemFlightInfo>(wrapper));
            break;
        case ItemType::IT_Chip: m_listItemChipInfo.push_back(std::static_pointer_cast<ItemChipInfo>(wrapper)); break;
        case ItemType::IT_Equip: {
            auto equip = std::static_pointer_cast<ItemEquipInfo>(wrapper);
            m_listItemEquipInfo.push_back(equip);
            // A piece that arrives already equipped also takes its slot, so the equipment list and
            // the slot map then share ownership of it.
            if (equip->IsEquiped()) SetEquipedSlot(equip);
            break;
        }
        case ItemType::IT_Material:
            m_listItemMaterial.push_back(std::static_pointer_cast<ItemMaterialInfo>(wrapper));
            break;
        case ItemType::IT_Character:
            m_listItemCharacter.push_back(std::static_pointer_cast<ItemCharacterInfo>(wrapper));
            break;
        default: m_listOtherItemInfo.push_back(wrapper); break;
    }
}

// Keeps one piece per equip type. A previous occupant loses only its place in the map and stays in
// the equipment list.
void PlayerGameInfo::SetEquipedSlot(const std::shared_ptr<ItemEquipInfo>& item) {
    const EquipType slot = item->GetEquipType();
    if (auto* held = m_dicEquipedItemEquipInfo.Find(slot)) {
        *held = item;
    } else {
        m_dicEquipedItemEquipInfo.Add(slot, item);
    }
}

// Lookups by kind also search the plane and character lists, which hold those kinds.
std::shared_ptr<ItemInfo> PlayerGameInfo::GetItemInfo(ItemType type, uint64_t id) const {
    auto match = [id](const ItemInfo& item) { return item.CheckItemUID(id); };
    switch (type) {
        case ItemType::IT_Currency: return FirstOf(m_listItemCurrencyInfo, match);
        case ItemType::IT_Chip: return FirstOf(m_listItemChipInfo, match);
        case ItemType::IT_Equip: return FirstOf(m_listItemEquipInfo, match);
        case ItemType::IT_Material: return FirstOf(m_listItemMaterial, match);
        case ItemType::IT_Flight: return FirstOf(m_listItemFlightInfo, match);
        case ItemType::IT_Character: return FirstOf(m_listItemCharacter, match);
        // Kinds without a list of their own are looked up among the other items.
        default: return FirstOf(m_listOtherItemInfo, match);
    }
}

// For callers that know the id but not the kind. The lists are tried in a fixed order and the
// first hit ends the search, so the order would matter only if two lists held the same id.
std::shared_ptr<ItemInfo> PlayerGameInfo::GetItemInfo(uint64_t id) const {
    auto match = [id](const ItemInfo& item) { return item.CheckItemUID(id); };
    if (auto item = FirstOf(m_listItemCurrencyInfo, match)) return item;
    if (auto item = FirstOf(m_listItemEquipInfo, match)) return item;
    if (auto item = FirstOf(m_listItemChipInfo, match)) return item;
    if (auto item = FirstOf(m_listItemMaterial, match)) return item;
    if (auto item = FirstOf(m_listOtherItemInfo, match)) return item;
    if (auto item = FirstOf(m_listItemFlightInfo, match)) return item;
    return FirstOf(m_listItemCharacter, match);
}

// Equipment is counted by wrappers, other kinds by the amount stored in the first wrapper of that
// index. Three equipment wrappers with the same index give 3, while a single material wrapper
// holding 40 gives 40. Nothing owned gives 0.
int64_t PlayerGameInfo::GetItemCount(ItemType type, int32_t index) const {
    auto match = [index](const ItemInfo& item) { return item.CompareItemIndex(index); };
    auto countOf = [](const std::shared_ptr<ItemInfo>& item) { return item ? item->GetItemCount() : 0; };
    switch (type) {
        case ItemType::IT_Equip:
            return std::count_if(m_listItemEquipInfo.begin(), m_listItemEquipInfo.end(),
                                 [&](const auto& item) { return item && match(*item); });
        case ItemType::IT_Currency: return countOf(FirstOf(m_listItemCurrencyInfo, match));
        case ItemType::IT_Chip: return countOf(FirstOf(m_listItemChipInfo, match));
        case ItemType::IT_Material: return countOf(FirstOf(m_listItemMaterial, match));
        case ItemType::IT_Flight: return countOf(FirstOf(m_listItemFlightInfo, match));
        case ItemType::IT_Character: return countOf(FirstOf(m_listItemCharacter, match));
        default: return countOf(FirstOf(m_listOtherItemInfo, match));
    }
}

// Chips are found by the equip type they serve and not by item index; only the first matching chip
// is counted.
int64_t PlayerGameInfo::GetItemChipCount(EquipType type) const {
    auto chip = FirstOf(m_listItemChipInfo, [type](const ItemChipInfo& item) { return item.GetEquipType() == type; });
    return chip ? chip->GetItemCount() : 0;
}

std::shared_ptr<ItemCurrencyInfo> PlayerGameInfo::GetItemCurrencyInfo(CurrencyType type) const {
    return FirstOf(m_listItemCurrencyInfo,
                   [type](const ItemCurrencyInfo& item) { return item.GetCurrencyType() == type; });
}

// A currency without a wrapper counts as 0, so callers need no null check.
int64_t PlayerGameInfo::GetItemCurrencyCount(CurrencyType type) const {
    auto item = GetItemCurrencyInfo(type);
    return item ? item->GetItemCount() : 0;
}

std::shared_ptr<ItemFlightInfo> PlayerGameInfo::GetItemEquipedFlightInfo() const {
    return FirstOf(m_listItemFlightInfo, [](const ItemFlightInfo& item) { return item.IsEquiped(); });
}

// The profile character is the first one flagged as equipped, or null if none is.
std::shared_ptr<ItemCharacterInfo> PlayerGameInfo::GetMyprofileInfo() const {
    return FirstOf(m_listItemCharacter, [](const ItemCharacterInfo& item) { return item.IsEquiped(); });
}

// The game data deletes its records first and reports their ids; the wrappers are then dropped to
// match.
void PlayerGameInfo::DelGameInfo(const JsonPtr& data) {
    if (!m_GameData) return;
    const std::vector<uint64_t> deleted = m_GameData->DelItemInfo(data);
    for (uint64_t id : deleted) {
        // A bare id does not tell its kind, so each list is tried; those without the id stay
        // unchanged.
        RemoveFirstById(m_listOtherItemInfo, id);
        RemoveFirstById(m_listItemCurrencyInfo, id);
        RemoveFirstById(m_listItemEquipInfo, id);
        RemoveFirstById(m_listItemChipInfo, id);
        RemoveFirstById(m_listItemMaterial, id);
        RemoveFirstById(m_listItemFlightInfo, id);
        RemoveFirstById(m_listItemCharacter, id);
        // The slot map holds its own shared pointer, so a deleted piece would stay equipped here
        // if it were removed from the list alone.
        for (const auto& [slot, item] : m_dicEquipedItemEquipInfo) {
            if (item && item->CheckItemUID(id)) {
                // The key is copied because slot may refer into the entry being erased. The break
                // then ends the walk before it continues over a map that has just changed.
                const EquipType emptied = slot;
                m_dicEquipedItemEquipInfo.Erase(emptied);
                break;
            }
        }
    }
}

// Brings the slot map in line with the pieces a reply names. Only ids are read from the reply; the
// equipped state comes from the wrappers, so the records must already have been updated when this
// runs.
void PlayerGameInfo::UpdateEquipedItemInfo(const JsonPtr& data) {
    JsonPtr items = SerializerJson::GetJsonArrayValue(data, "items");
    if (items) {
        for (const auto& part : *items) {
            uint64_t id = 0;
            try {
                SerializerJson::GetJsonValue(SerializerJson::ShareJsonPart(items, part), "id", id);
            } catch (const JsonValueError&) {
                // An unreadable id is treated like a missing one: that element is skipped and the
                // rest are still handled.
                id = 0;
            }
            if (id == 0) continue;
            // Replies list currencies before equipment: an element that is
            // not owned equipment is passed over, not the end of the walk.
            auto equip = std::static_pointer_cast<ItemEquipInfo>(GetItemInfo(ItemType::IT_Equip, id));
            if (!equip) continue;
            const EquipType slot = equip->GetEquipType();
            // Clears the slot if its holder is no longer equipped, then lets the named piece claim
            // it. Suppose B replaces A. If A is listed first, A is erased and B fills the slot at
            // its own turn. If B is first, A is erased and B set at once, and A's later turn finds
            // B equipped and changes nothing.
            if (const auto* held = m_dicEquipedItemEquipInfo.Find(slot); held && *held && !(*held)->IsEquiped()) {
                m_dicEquipedItemEquipInfo.Erase(slot);
            }
            if (equip->IsEquiped()) SetEquipedSlot(equip);
        }
    }
    // Runs even when the reply has no items, and after the loop, because the comparison is made
    // against the finished slot map.
    UpdateHigherEquipAble();
}

std::shared_ptr<ItemEquipInfo> PlayerGameInfo::GetItemEquipedInfo(EquipType type) const {
    return m_dicEquipedItemEquipInfo.Get(type);
}

const qlData::rtDataItemEquip* PlayerGameInfo::GetEquipedItemData(EquipType slot) const {
    auto item = GetItemEquipedInfo(slot);
    return item ? item->GetDataItemEquip() : nullptr;
}

// Rebuilds m_bEquipNoti from scratch. There is no early exit at the first true, since each piece
// has to receive its update call.
void PlayerGameInfo::UpdateHigherEquipAble() {
    m_bEquipNoti = false;
    for (const auto& item : m_listItemEquipInfo) {
        if (item && item->OnUpdateHigherEquipAble(m_dicEquipedItemEquipInfo)) m_bEquipNoti = true;
    }
}

void PlayerGameInfo::UpdateEquipItemInfo() {
    for (const auto& item : m_listItemEquipInfo) {
        if (item) item->OnUpdateEquipLevelUpAble();
    }
}

// Looks only at pieces in the slot map, so spare equipment does not count. As a pure query it can
// stop at the first hit.
bool PlayerGameInfo::IsEquipedItemLevelUpAble() const {
    for (const auto& [slot, item] : m_dicEquipedItemEquipInfo) {
        if (item && item->IsLevelUpAble()) return true;
    }
    return false;
}

EquipSortType PlayerGameInfo::GetMyEquipSortType() const {
    // The enum's number is what is stored, so renumbering EquipSortType would change the meaning
    // of saved settings. With nothing saved, the value 0 is used.
    return static_cast<EquipSortType>(eng::Prefs().GetInt(kEquipSortTypeKey, 0));
}

void PlayerGameInfo::SetMyEquipSortType(EquipSortType type) {
    eng::Prefs().SetInt(kEquipSortTypeKey, static_cast<int>(type));
}
