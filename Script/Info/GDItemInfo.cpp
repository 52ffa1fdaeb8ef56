/*
 * Turns the server's item JSON into shared records kept in one list in arrival order. SetItemInfo
 * rebuilds that list, EditItemInfo merges elements into it by id, and DelItemInfo takes records
 * out by id. An edit decodes into the existing object, so whoever holds the shared pointer sees
 * the new values. Merge and delete both pick records by ElementId before touching them, and where
 * an id occurs twice the first record in list order is the one meant.
 */
#include "Script/Info/GDItemInfo.h"

#include <unordered_map>

namespace {

// The count difference as the server's 64-bit values wrap, never through signed overflow.
int64_t CountDelta(int64_t now, int64_t before) {
    // With 3 now and 5 before, the unsigned result is 2^64 - 2, which converts back to -2.
    return static_cast<int64_t>(static_cast<uint64_t>(now) - static_cast<uint64_t>(before));
}

// Reads the id ahead of the full decode, because the merge must know which record to decode into.
// A missing id gives 0 as well.
uint64_t ElementId(const JsonPtr& element) {
    uint64_t id = 0;
    try {
        SerializerJson::GetJsonValue(element, "id", id);
    } catch (const JsonValueError&) {
        // An id that does not convert names no record; the element's own decode logs it.
        id = 0;
    }
    return id;
}

// The first record of each id, built once per merge, so a merge of n elements
// into m records costs n + m rather than n times m.
using FirstById = std::unordered_map<uint64_t, GDItemInfoPtr>;

FirstById IndexById(const std::vector<GDItemInfoPtr>& list) {
    FirstById index;
    index.reserve(list.size());
    // try_emplace ignores a repeated id, so the index agrees with GetItemInfo, which also returns
    // the first match.
    for (const auto& record : list) index.try_emplace(record->m_ulId, record);
    return index;
}

}  // namespace

// Also runs on records already in the list, so a partial element changes just the members it
// carries. m_bNew is not part of the JSON and is left alone.
void GDItemInfo::JsonDecode() {
    GetJsonValue("itemType", m_eItemType);
    GetJsonValue("id", m_ulId);
    GetJsonValue("idx", m_nItemIndex);
    GetJsonValue("count", m_lCount);
    GetJsonValue("level", m_nLevel);
    GetJsonValue("equiped", m_bEquiped);
    m_dateEnergyChargeTime = eng::DateTime::MinValue();
    GetJsonDate("energyNextChargeTime", m_dateEnergyChargeTime);
}

void GDItemInfoManager::SetItemInfo(const JsonPtr& data) {
    m_listItemInfo.clear();
    m_listTempEditItem.clear();
    m_listTempDelItem.clear();
    m_listChangeItemInfo.clear();
    JsonPtr items = SerializerJson::GetJsonArrayValue(data, "items");
    if (!items) return;
    for (const auto& element : *items) {
        auto record = std::make_shared<GDItemInfo>();
        record->Decode(SerializerJson::ShareJsonPart(items, element));
        // Login keeps elements with id 0 or a repeated id too, unlike an edit, which only reports
        // id 0.
        m_listItemInfo.push_back(std::move(record));
    }
}

GDItemInfoManager::EditResult GDItemInfoManager::EditItemInfo(const JsonPtr& data) {
    m_listTempEditItem.clear();
    m_listChangeItemInfo.clear();
    JsonPtr items = SerializerJson::GetJsonArrayValue(data, "items");
    if (!items) return {m_listTempEditItem, m_listChangeItemInfo};
    // The index holds shared pointers, not positions, so appending to the list during the loop
    // does not invalidate it.
    FirstById byId = IndexById(m_listItemInfo);
    for (const auto& part : *items) {
        JsonPtr element = SerializerJson::ShareJsonPart(items, part);
        const uint64_t id = ElementId(element);
        if (id == 0) {
            // A fresh record per element makes missing members read as 0 instead of carrying over
            // from the previous reward.
            GDItemInfo scratch;
            scratch.Decode(element);
            // An element with neither a template index nor a count says nothing and is dropped;
            // one of the two is enough to report it.
            if (scratch.m_nItemIndex > 0 || scratch.m_lCount >= 1) {
                m_listChangeItemInfo.push_back({0, scratch.m_nItemIndex, scratch.m_lCount, {}, false});
            }
            continue;
        }
        ChangeItemInfo change;
        change.ulId = id;
        auto found = byId.find(id);
        GDItemInfoPtr record = found == byId.end() ? nullptr : found->second;
        if (record) {
            // Must be taken before Decode overwrites the count: 5 held and 8 sent reports a change
            // of 3.
            const int64_t before = record->m_lCount;
            record->Decode(element);
            change.nIndex = record->m_nItemIndex;
            change.lCount = CountDelta(record->m_lCount, before);
        } else {
            record = std::make_shared<GDItemInfo>();
            record->Decode(element);
            record->m_bNew = true;
            m_listItemInfo.push_back(record);
            // Lets a repeated id in the same reply edit this record instead of adding a second:
            // counts 4 and then 6 for a new id report 4 as new, then 2 as a change.
            byId.try_emplace(record->m_ulId, record);
            change.nIndex = record->m_nItemIndex;
            change.lCount = record->m_lCount;
            change.bNew = true;
        }
        change.eItemType = record->m_eItemType;
        // Reward-only elements join the change list alone, so positions in the two lists need not
        // correspond.
        m_listTempEditItem.push_back(record);
        m_listChangeItemInfo.push_back(change);
    }
    return {m_listTempEditItem, m_listChangeItemInfo};
}

const std::vector<uint64_t>& GDItemInfoManager::DelItemInfo(const JsonPtr& data) {
    m_listTempDelItem.clear();
    JsonPtr items = SerializerJson::GetJsonArrayValue(data, "delItems");
    if (!items) return m_listTempDelItem;
    // How often each id is named: that many of its first records go, in one
    // pass over the list, as deleting them one by one from the front would.
    std::unordered_map<uint64_t, size_t> named;
    for (const auto& part : *items) {
        const uint64_t id = ElementId(SerializerJson::ShareJsonPart(items, part));
        // With records 7, 8, 7, 7 and id 7 named twice, the first two 7s go and 8, 7 remain.
        ++named[id];
        m_listTempDelItem.push_back(id);
    }
    size_t kept = 0;
    for (auto& record : m_listItemInfo) {
        auto it = named.find(record->m_ulId);
        if (it != named.end() && it->second > 0) {
            --it->second;
            continue;
        }
        // kept never runs ahead of the record being read, so unread records are not overwritten.
        // Until the first removal the slot is the record itself, which shared_ptr's move
        // assignment leaves intact.
        m_listItemInfo[kept++] = std::move(record);
    }
    // The tail now holds only moved-from or removed entries.
    m_listItemInfo.resize(kept);
    return m_listTempDelItem;
}

GDItemInfoPtr GDItemInfoManager::GetItemInfo(uint64_t id) const {
    for (const auto& record : m_listItemInfo) {
        if (record->m_ulId == id) return record;
    }
    return nullptr;
}
