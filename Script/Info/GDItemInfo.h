#pragma once
// The server's records of owned items ("items"), the change list a merge
// reports, and the manager that applies the login list, later edits and
// deletes.

#include <cstdint>
#include <memory>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Info/GDRecord.h"

// One owned item, an element of "items".
class GDItemInfo : public GDRecord {
public:
    void JsonDecode() override;

    tamrelData::CommDefine::ItemType m_eItemType{};
    // The server's item id; 0 marks a reward-only element.
    uint64_t m_ulId = 0;
    // Template index in table group Item.
    int32_t m_nItemIndex = 0;
    int64_t m_lCount = 0;
    int32_t m_nLevel = 0;
    bool m_bEquiped = false;
    // Reset to the minimum before every decode: an element without it leaves the minimum.
    eng::DateTime m_dateEnergyChargeTime;
    // Set on a record the last item edit created; the player model clears it
    // once it has made the record's wrapper.
    bool m_bNew = false;
};

using GDItemInfoPtr = std::shared_ptr<GDItemInfo>;

// One gained or changed item of a merged reply.
struct ChangeItemInfo {
    // 0 for a reward-only element.
    uint64_t ulId = 0;
    int32_t nIndex = 0;
    // The count of a new or reward-only element; new minus old for a record that existed.
    int64_t lCount = 0;
    // 0 for a reward-only element.
    tamrelData::CommDefine::ItemType eItemType{};
    bool bNew = false;

    friend bool operator==(const ChangeItemInfo&, const ChangeItemInfo&) = default;
};

class GDItemInfoManager {
public:
    // Login: every list emptied (whether or not "items" is present), then one
    // record per element of "items", in order, without new mark.
    void SetItemInfo(const JsonPtr& data);
    // A later merge's "items": elements with an id edit the first record of
    // that id in place or add a new record (new mark set); reward-only
    // elements (id 0) are only reported. Returns the edited records and the
    // change list: both are this manager's own lists, emptied by its next edit
    // or login, so callers copy what they keep.
    struct EditResult {
        const std::vector<GDItemInfoPtr>& edited;
        const std::vector<ChangeItemInfo>& changes;
    };
    EditResult EditItemInfo(const JsonPtr& data);
    // "delItems": removes the first record of each id and lists every id
    // named, owned or not. The list is reused by the next delete.
    const std::vector<uint64_t>& DelItemInfo(const JsonPtr& data);

    // The first record with the id, or null.
    GDItemInfoPtr GetItemInfo(uint64_t id) const;
    const std::vector<GDItemInfoPtr>& GetItemInfoList() const { return m_listItemInfo; }
    const std::vector<ChangeItemInfo>& GetChangeItemInfoList() const { return m_listChangeItemInfo; }

private:
    std::vector<GDItemInfoPtr> m_listItemInfo;
    std::vector<GDItemInfoPtr> m_listTempEditItem;
    std::vector<uint64_t> m_listTempDelItem;
    std::vector<ChangeItemInfo> m_listChangeItemInfo;
};
