#pragma once
// A template store filled in code with the test row classes, key/value
// settings and two languages' texts, for the fuzz seeds and the benchmarks.
// The store must come from datatest::MakeStore, which registers the classes.

#include <cstdint>
#include <string>

#include "Script/Data/Engine/rtDataKeyValue.h"
#include "Script/Data/Engine/rtDataLanguage.h"
#include "tests/support/DataTestSupport.h"

namespace samples {

// rows FullRow rows (each linked to target rows of both target tables), as many
// targets, a key/value row per ten rows and every key's text in two languages.
inline void FillSampleStore(tamrelData::rtDataMethod& store, int32_t rows) {
    using namespace datatest;
    for (int32_t i = 1; i <= rows; ++i) {
        auto* a = store.AllocRow<TargetRow>(kTargetA, i);
        a->m_strName = "target " + std::to_string(i);
        a->m_nValue = i * 3;
        auto* b = store.AllocRow<TargetRow>(kTargetB, rows + i);
        b->m_strName = "second target " + std::to_string(i);
        b->m_nValue = -i;
    }
    for (int32_t i = 1; i <= rows; ++i) {
        auto* row = store.AllocRow<FullRow>(kFullTable, i);
        row->m_nValue = i;
        row->m_fValue = 0.5f * static_cast<float>(i);
        row->m_dValue = 1.0 / i;
        row->m_bFlag = i % 2 == 0;
        row->m_strText = "$strKey_Row_" + std::to_string(i);
        row->m_eKind = static_cast<Kind>(i % 4);
        row->m_arrValue = {i, i + 1, i + 2};
        row->m_arrText = {"one", "two 둘"};
        row->m_arrKind = {Kind::K_One, Kind::K_Three};
        row->m_lValue = 10'000'000'000LL + i;
        row->m_sValue = static_cast<int16_t>(-i);
        row->m_byValue = static_cast<uint8_t>(i);
        const auto* a = store.GetData(kTargetA, i);
        const auto* b = store.GetData(kTargetB, rows + i);
        row->linkOne.AppendLinkData(0, a);
        row->linkList.AppendLinkData(0, a);
        row->linkList.AppendLinkData(0, b);
        row->linkDic.AppendLinkData(b->Index, b);
    }
    for (int32_t i = 1; i <= rows / 10 + 1; ++i) {
        auto* kv = store.AllocRow<tamrelData::rtDataKeyValue>(TABLE::KeyValue, i);
        kv->m_strKey = "Setting_" + std::to_string(i);
        kv->m_nValue = i * 100;
        kv->m_dValue = i * 0.25;
        kv->m_strValue = "value " + std::to_string(i);
    }
    for (int32_t i = 1; i <= rows; ++i) {
        auto* en = store.AllocRow<tamrelData::rtDataLanguageEnglish>(TABLE::LanguageEnglish, i);
        en->m_strKey = "$strKey_Row_" + std::to_string(i);
        en->m_strValue = "Row number " + std::to_string(i);
        auto* ko = store.AllocRow<tamrelData::rtDataLanguageKorean>(TABLE::LanguageKorean, i);
        ko->m_strKey = en->m_strKey;
        ko->m_strValue = std::to_string(i) + "번째 줄";
    }
}

}  // namespace samples
