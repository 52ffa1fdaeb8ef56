/*
 * Connects rows to their links. A link's constructor registers the link with its owner row, and
 * later calls find it by name and hand it targets. The link can then list its target rows as text
 * or write them as table and index anchors.
 */
#include "Script/Data/Engine/rtData.h"

#include "Script/Data/Engine/rtDataException.h"
#include "Script/Data/Engine/rtDataFileFormat.h"
#include "Script/Data/Engine/rtDataLink.h"
#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/Util/rtDataFormat.h"

namespace tamrelData {

std::string rtData::Name() const {
    const rtDataMethod* method = theManagerData::Method();
    // With no manager method, a row with index 7 and the default key is named "7".
    return method ? method->GetLanguageByKey(GetDataName()) : GetDataName();
}

void rtData::AppendLinkname(std::string_view name, rtDataLink* link) {
    if (!Links) {
        Links = std::make_unique<LinkMap>();
        // Rows have a few links: room for them in one allocation.
        Links->reserve(4);
    }
    // The scan runs before the append because the vector itself would accept a second entry of the
    // same name.
    if (FindLink(name)) return;
    Links->emplace_back(name, link);
}

rtDataLink* rtData::FindLink(std::string_view name) const {
    if (!Links) return nullptr;
    for (const auto& [linkname, link] : *Links)
        if (linkname == name) return link;
    return nullptr;
}

rtDataEnum::Error rtData::AppendLinkData(const std::string& name, const rtData* target) {
    if (name.empty()) return rtDataEnum::Error::Success;
    if (!Links) throw rtDataException(rtDataFormat("m_dicLink is null : {0},{1}", {EnumText(Table), name}));
    rtDataLink* link = FindLink(name);
    if (!link) return rtDataEnum::Error::LinkNameNotFound;
    // A null target still reaches the link, with index 0.
    return link->AppendLinkData(target ? target->Index : 0, target);
}

rtDataLink::rtDataLink(rtData* owner, std::string_view linkname) : m_ownerData(owner), m_strLinkname(linkname) {
    // The row keeps this raw pointer, so the link must stay at the same address while the row uses
    // it.
    if (m_ownerData) m_ownerData->AppendLinkname(m_strLinkname, this);
}

void rtDataLink::EncodeDecodeAnchor(rtDataEncodeDecode& coder) const {
    for (const rtData* row : GetLinkList()) {
        fileDataLinkAnchor anchor;
        anchor.m_eTable = row->Table;
        anchor.m_nIndex = row->Index;
        anchor.EncodeDecode(ENCODEDECODE::Encode, coder);
    }
}

std::vector<std::string> rtDataLink::LinkList() const {
    std::vector<std::string> out;
    for (const rtData* row : GetLinkList())
        out.push_back(rtDataFormat("{0}:{1}:{2}", {EnumText(row->Table), std::to_string(row->Index), row->Name()}));
    return out;
}

}  // namespace tamrelData
