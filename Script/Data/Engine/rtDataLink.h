#pragma once
// Named links from one row to other rows: one target, an ordered list of
// targets, or targets keyed by their index. A link only takes rows of its
// target class T.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Script/Data/Engine/rtData.h"
#include "Script/Data/Util/rtDataOrderedMap.h"

namespace tamrelData {

class rtDataLink {
public:
    // Registers itself in the owner's links under the name, which is not
    // copied: it must outlive the row (links are members named by literals).
    rtDataLink(rtData* owner, std::string_view linkname);
    virtual ~rtDataLink() = default;
    rtDataLink(const rtDataLink&) = delete;
    rtDataLink& operator=(const rtDataLink&) = delete;

    rtData* const m_ownerData;
    const std::string_view m_strLinkname;

    virtual rtDataEnum::Error AppendLinkData(int32_t index, const rtData* row) = 0;
    virtual const rtData* GetLinkData(int32_t index) const = 0;
    // The number of targets, at most what a file's 16-bit anchor count can carry.
    virtual int16_t GetCount() const = 0;
    // Writes one file anchor (table id, index) per target, in order.
    virtual void EncodeDecodeAnchor(rtDataEncodeDecode& coder) const;
    virtual const rtData* GetLinkOne() const = 0;
    // The targets as a new list (empty when there are none).
    virtual std::vector<const rtData*> GetLinkList() const = 0;

    const rtData* operator[](int32_t index) const { return GetLinkData(index); }
    // "{table}:{index}:{name}" for every target.
    std::vector<std::string> LinkList() const;

protected:
    static int16_t CountOf(size_t n) { return static_cast<int16_t>(n > kEncodeArrayLimit ? kEncodeArrayLimit : n); }
};

template <class T>
class rtDataLinkOne : public rtDataLink {
public:
    using rtDataLink::rtDataLink;
    const T* m_linkData = nullptr;

    rtDataEnum::Error AppendLinkData(int32_t, const rtData* row) override {
        const T* target = dynamic_cast<const T*>(row);
        if (!target) return rtDataEnum::Error::InputDataIsNull;
        if (m_linkData) return rtDataEnum::Error::LinkOneIsOnlyOneLink;
        m_linkData = target;
        return rtDataEnum::Error::Success;
    }
    const rtData* GetLinkData(int32_t) const override { return m_linkData; }
    int16_t GetCount() const override { return m_linkData ? 1 : 0; }
    const rtData* GetLinkOne() const override { return m_linkData; }
    std::vector<const rtData*> GetLinkList() const override {
        if (!m_linkData) return {};
        return {m_linkData};
    }

    const T* GetData() const { return m_linkData; }
    int32_t GetDataIndex() const { return m_linkData ? m_linkData->Index : 0; }
    bool IsExist(int32_t index) const { return m_linkData && m_linkData->Index == index; }
    const T* FindData(int32_t index) const { return IsExist(index) ? m_linkData : nullptr; }
};

template <class T>
class rtDataLinkList : public rtDataLink {
public:
    using rtDataLink::rtDataLink;
    std::vector<const T*> m_listLinks;

    // The same row may be appended twice.
    rtDataEnum::Error AppendLinkData(int32_t, const rtData* row) override {
        const T* target = dynamic_cast<const T*>(row);
        if (!target) return rtDataEnum::Error::InputDataIsNull;
        m_listLinks.push_back(target);
        return rtDataEnum::Error::Success;
    }
    const rtData* GetLinkData(int32_t index) const override {
        if (index < 0 || static_cast<size_t>(index) >= m_listLinks.size()) return nullptr;
        return m_listLinks[static_cast<size_t>(index)];
    }
    int16_t GetCount() const override { return CountOf(m_listLinks.size()); }
    const rtData* GetLinkOne() const override { return GetFirst(); }
    std::vector<const rtData*> GetLinkList() const override { return {m_listLinks.begin(), m_listLinks.end()}; }

    const std::vector<const T*>& ToList() const { return m_listLinks; }
    const T* GetFirst() const { return m_listLinks.empty() ? nullptr : m_listLinks.front(); }
    int32_t GetFirstDataIndex() const { return m_listLinks.empty() ? 0 : m_listLinks.front()->Index; }
    bool IsExist(int32_t index) const { return FindFirst(index) != nullptr; }
    const T* FindFirst(int32_t index) const {
        for (const T* row : m_listLinks)
            if (row->Index == index) return row;
        return nullptr;
    }
};

template <class T>
class rtDataLinkDic : public rtDataLink {
public:
    using rtDataLink::rtDataLink;
    rtDataOrderedMap<int32_t, const T*> m_dicLinks;

    // Index 0 is refused; a present index is refused.
    rtDataEnum::Error AppendLinkData(int32_t index, const rtData* row) override {
        const T* target = dynamic_cast<const T*>(row);
        if (index == 0 || !target) return rtDataEnum::Error::InputDataIsNull;
        if (!m_dicLinks.Add(index, target)) return rtDataEnum::Error::LinkDictionaryDuplicatedIndex;
        return rtDataEnum::Error::Success;
    }
    const rtData* GetLinkData(int32_t index) const override { return Find(index); }
    int16_t GetCount() const override { return CountOf(m_dicLinks.size()); }
    const rtData* GetLinkOne() const override { return GetFirst(); }
    std::vector<const rtData*> GetLinkList() const override {
        std::vector<const rtData*> out;
        for (const auto& [index, row] : m_dicLinks) out.push_back(row);
        return out;
    }

    const rtDataOrderedMap<int32_t, const T*>& ToDictionary() const { return m_dicLinks; }
    bool IsExist(int32_t index) const { return m_dicLinks.Contains(index); }
    const T* Find(int32_t index) const {
        const T* const* row = m_dicLinks.Find(index);
        return row ? *row : nullptr;
    }
    const T* GetFirst() const { return m_dicLinks.empty() ? nullptr : m_dicLinks.front().second; }
    int32_t GetFirstDataIndex() const { return m_dicLinks.empty() ? 0 : m_dicLinks.front().second->Index; }
};

}  // namespace tamrelData
