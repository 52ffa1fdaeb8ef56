#include "Script/Patch/PatchInfo.h"

JsonPtr PatchInfo::JsonEncode() {
    SetJsonValue("name", m_strName);
    SetJsonValue("hashing", m_strHashing);
    return m_JsonObject;
}

void PatchInfo::JsonDecode() {
    GetJsonValue("name", m_strName);
    GetJsonValue("hashing", m_strHashing);
}

JsonPtr PatchInfoManager::JsonEncode() {
    JsonPtr list = GetNextJsonArray();
    for (const auto& [name, info] : m_dicPatchInfo) {
        PatchInfo copy = info;
        list->push_back(*copy.StartJsonEncode());
    }
    (*m_JsonObject)["patchInfo"] = *list;
    return m_JsonObject;
}

void PatchInfoManager::JsonDecode() {
    JsonPtr list = GetJsonArrayValue("patchInfo");
    if (!list || !list->is_array()) return;
    m_dicPatchInfo.Clear();
    for (const JsonValue& element : *list) {
        PatchInfo info;
        info.StartJsonDecode(ShareJsonPart(list, element));
        const std::string name = info.m_strName;
        if (!m_dicPatchInfo.Add(name, std::move(info)))
            throw JsonValueError("patch entry \"" + name + "\" is listed twice");
    }
}

std::pair<std::vector<PatchInfo>, std::vector<PatchInfo>> PatchInfoManager::GetDiffPatchInfoList(
    const PatchInfoManager& local) const {
    std::pair<std::vector<PatchInfo>, std::vector<PatchInfo>> diff;
    for (const auto& [name, info] : m_dicPatchInfo) {
        const PatchInfo* mine = local.m_dicPatchInfo.Find(name);
        if (!mine || mine->m_strHashing != info.m_strHashing) diff.first.push_back(info);
    }
    for (const auto& [name, info] : local.m_dicPatchInfo)
        if (!m_dicPatchInfo.Contains(name)) diff.second.push_back(info);
    return diff;
}
