/*
 * Reads and writes patch manifests and compares two of them. Each class names its keys once in
 * JsonFields, and JsonEncode and JsonDecode both run that list with their own direction, so a key
 * added there works both ways. The manager leaves the content of each array element to PatchInfo.
 */
#include "Script/Patch/PatchInfo.h"

#include "framework/core/SerializerJsonFields.h"

void PatchInfo::JsonFields(Fields& f) {
    f("name", m_strName);
    f("hashing", m_strHashing);
}

JsonPtr PatchInfo::JsonEncode() {
    Fields f(*this, Fields::Direction::Encode);
    JsonFields(f);
    return m_JsonObject;
}

void PatchInfo::JsonDecode() {
    Fields f(*this, Fields::Direction::Decode);
    JsonFields(f);
}

void PatchInfoManager::JsonFields(Fields& f) {
    f.Array(
        "patchInfo",
        [this](JsonValue& list) {
            for (const auto& [name, info] : m_dicPatchInfo) {
                // The loop gives const entries, while encoding is a non-const call that uses the
                // record's own JSON object, so a copy is encoded.
                PatchInfo copy = info;
                list.push_back(*copy.StartJsonEncode());
            }
        },
        [this](const JsonPtr& list) {
            m_dicPatchInfo.Clear();
            for (const JsonValue& element : *list) {
                PatchInfo info;
                info.StartJsonDecode(ShareJsonPart(list, element));
                // Taken before the move below, since the error text still needs it.
                const std::string name = info.m_strName;
                if (!m_dicPatchInfo.Add(name, std::move(info)))
                    throw JsonValueError("patch entry \"" + name + "\" is listed twice");
            }
        });
}

JsonPtr PatchInfoManager::JsonEncode() {
    Fields f(*this, Fields::Direction::Encode);
    JsonFields(f);
    return m_JsonObject;
}

void PatchInfoManager::JsonDecode() {
    Fields f(*this, Fields::Direction::Decode);
    JsonFields(f);
}

std::pair<std::vector<PatchInfo>, std::vector<PatchInfo>> PatchInfoManager::GetDiffPatchInfoList(
    const PatchInfoManager& local) const {
    std::pair<std::vector<PatchInfo>, std::vector<PatchInfo>> diff;
    for (const auto& [name, info] : m_dicPatchInfo) {
        const PatchInfo* mine = local.m_dicPatchInfo.Find(name);
        // With A:1, B:2 here and A:1, B:3, C:4 in the local manifest, B goes into the first list
        // and C into the second.
        if (!mine || mine->m_strHashing != info.m_strHashing) diff.first.push_back(info);
    }
    for (const auto& [name, info] : local.m_dicPatchInfo)
        if (!m_dicPatchInfo.Contains(name)) diff.second.push_back(info);
    return diff;
}
