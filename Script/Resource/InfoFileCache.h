#pragma once
// A cache of battle definition files (AI, bullet-pattern and path records)
// read by name from one folder of the read-only resources through the file
// store, enciphered. A record is shared: every holder of a name gets the same
// object, and a release drops only the cache's references.
//
// A file that is missing still gives a record (empty) that is cached, so it is
// not sought again until the cache is released. Main thread only: the path is
// built in the game's shared text builder.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Script/Common/GlobalFunction.h"
#include "framework/core/SerializerLib.h"

template <class TRecord>
class InfoFileCache {
public:
    using Ptr = std::shared_ptr<TRecord>;

    // folder ends with "/": "Info/AI/".
    explicit InfoFileCache(std::string folder) : m_strFolder(std::move(folder)) {}

    // The cached record, else the file read into a new record and cached,
    // found or not. An empty name reads the folder itself, which holds no
    // file, and caches an empty record under "".
    Ptr Get(const std::string& name) {
        if (Ptr cached = Find(name)) return cached;
        Ptr record = Read(name);
        Add(name, record);
        return record;
    }

    // Path records: made ready with the first caller's camera half sizes, once.
    Ptr GetReady(const std::string& name, float halfWidth, float halfHeight) {
        if (name.empty()) return nullptr;
        Ptr record = Get(name);
        if (!record->m_bReady) record->OnStartPathInfoTransform(halfWidth, halfHeight);
        return record;
    }

    // Reads and caches without making ready; nothing for an empty or cached name.
    void Load(const std::string& name) {
        if (name.empty() || Find(name)) return;
        Add(name, Read(name));
    }

    Ptr Find(const std::string& name) const {
        auto it = m_dicRecord.find(name);
        return it == m_dicRecord.end() ? nullptr : it->second;
    }
    // Every cached record, in the order of first load.
    std::vector<Ptr> GetList() const {
        std::vector<Ptr> list;
        list.reserve(m_listOrder.size());
        for (const std::string& name : m_listOrder) list.push_back(m_dicRecord.at(name));
        return list;
    }
    size_t Count() const { return m_dicRecord.size(); }
    void Release() {
        m_dicRecord.clear();
        m_listOrder.clear();
    }

private:
    Ptr Read(const std::string& name) const {
        auto record = std::make_shared<TRecord>();
        std::string& path = GlobalFunction::strLocal;
        path.clear();
        path += m_strFolder;
        path += name;
        const std::string resourcePath = path;  // the builder is free again before the file store runs
        SerializerLib::LoadResourceToBinaryJson(resourcePath, *record, true);
        return record;
    }
    void Add(const std::string& name, Ptr record) {
        if (m_dicRecord.emplace(name, std::move(record)).second) m_listOrder.push_back(name);
    }

    std::string m_strFolder;
    std::unordered_map<std::string, Ptr> m_dicRecord;
    std::vector<std::string> m_listOrder;
};
