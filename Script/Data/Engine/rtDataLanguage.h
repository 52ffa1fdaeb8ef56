#pragma once
// A row of a language table: one localisation key and its text. Each language
// table has its own subclass, which carries the table's factory.

#include <memory>
#include <string>

#include "Script/Data/Engine/rtDataFields.h"

namespace tamrelData {

class rtDataLanguage : public rtData {
public:
    using rtData::rtData;

    std::string m_strKey;
    std::string m_strValue;
    RTDATA_FIELDS(rtData, m_strKey, m_strValue)

    std::string GetDataName() const override { return m_strKey; }

    // The base class makes no rows; only the per-language subclasses do.
    static std::unique_ptr<rtData> Alloc(rtDataEnum::TABLE, int32_t) { return nullptr; }
};

#define TAMREL_LANGUAGE_ROW(Language)                        \
    class rtDataLanguage##Language : public rtDataLanguage { \
        RTDATA_ROW(rtDataLanguage##Language, rtDataLanguage) \
    };
TAMREL_LANGUAGE_ROW(English)
TAMREL_LANGUAGE_ROW(Korean)
TAMREL_LANGUAGE_ROW(Japan)
TAMREL_LANGUAGE_ROW(Italy)
TAMREL_LANGUAGE_ROW(Germany)
TAMREL_LANGUAGE_ROW(Spain)
TAMREL_LANGUAGE_ROW(Brazil)
TAMREL_LANGUAGE_ROW(Netherlands)
TAMREL_LANGUAGE_ROW(Poland)
TAMREL_LANGUAGE_ROW(Russian)
TAMREL_LANGUAGE_ROW(Israel)
#undef TAMREL_LANGUAGE_ROW

}  // namespace tamrelData
