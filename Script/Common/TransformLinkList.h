#pragma once
// The named fire-point groups of a monster model: the model's animation
// events name a group, and AI acts fire from its transforms by index.

#include <string>
#include <vector>

#include "platform/Object.h"

class TransformLinkItem {
public:
    std::string m_strName;
    std::vector<eng::Ref<eng::Transform>> m_arrTran;

    // Null past the end (or for a transform that is gone).
    eng::Transform* GetTransformByIndex(int index) const {
        if (index < 0 || index >= static_cast<int>(m_arrTran.size())) return nullptr;
        return m_arrTran[static_cast<size_t>(index)].Get();
    }
    void AddTransform(eng::Transform* tran) { m_arrTran.emplace_back(tran); }
};

class TransformLinkList : public eng::Component {
public:
    std::vector<TransformLinkItem> m_arrLinkItem;

    // The first group of exactly that name, or null.
    const TransformLinkItem* GetTransformLink(const std::string& name) const {
        for (const TransformLinkItem& item : m_arrLinkItem)
            if (item.m_strName == name) return &item;
        return nullptr;
    }
};
