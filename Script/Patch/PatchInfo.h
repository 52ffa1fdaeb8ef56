#pragma once
// The patch manifest: named entries with a hash text each, and the comparison
// of two manifests.

#include <string>
#include <utility>
#include <vector>

#include "Script/Data/Util/rtDataOrderedMap.h"
#include "framework/core/SerializerJson.h"

class PatchInfo : public SerializerJson {
public:
    std::string m_strName;
    std::string m_strHashing;

    JsonPtr JsonEncode() override;
    void JsonDecode() override;

private:
    void JsonFields(Fields& f);
};

// {"patchInfo": [ {"name": ..., "hashing": ...}, ... ]}
class PatchInfoManager : public SerializerJson {
public:
    // Name -> entry, in the order the entries came.
    tamrelData::rtDataOrderedMap<std::string, PatchInfo> m_dicPatchInfo;

    JsonPtr JsonEncode() override;
    // A "patchInfo" array replaces the entries (a name twice fails the decode);
    // anything else leaves them.
    void JsonDecode() override;

    // First: this manifest's entries that the local one lacks or hashes
    // differently; second: the local entries this one lacks. Both in map order.
    std::pair<std::vector<PatchInfo>, std::vector<PatchInfo>> GetDiffPatchInfoList(const PatchInfoManager& local) const;

private:
    void JsonFields(Fields& f);
};
