#pragma once
// Test-only template rows and helpers for the template-data engine tests.

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Script/Data/Engine/CryptoAES.h"
#include "Script/Data/Engine/rtDataFileFormat.h"
#include "Script/Data/Engine/rtDataLink.h"
#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/Engine/theManagerData.h"

namespace datatest {

using namespace tamrelData;
using rtDataEnum::TABLE;

enum class Kind : int32_t { K_None = 0, K_One = 1, K_Two = 2, K_Three = 3 };

// A link target with two fields.
class TargetRow : public rtData {
public:
    using rtData::rtData;
    std::string m_strName;
    int32_t m_nValue = 0;
    bool EncodeDecode(ENCODEDECODE d, rtDataEncodeDecode& c) override {
        c.EncodeDecode(d, m_strName);
        c.EncodeDecode(d, m_nValue);
        return !c.HasError();
    }
    static std::unique_ptr<rtData> Alloc(TABLE t, int32_t i) { return std::make_unique<TargetRow>(t, i); }
};

// Another class, which links of TargetRow refuse.
class OtherRow : public rtData {
public:
    using rtData::rtData;
    int32_t m_nValue = 0;
    bool EncodeDecode(ENCODEDECODE d, rtDataEncodeDecode& c) override {
        c.EncodeDecode(d, m_nValue);
        return !c.HasError();
    }
    static std::unique_ptr<rtData> Alloc(TABLE t, int32_t i) { return std::make_unique<OtherRow>(t, i); }
};

// Every field type the rows use, and a link of each kind.
class FullRow : public rtData {
public:
    using rtData::rtData;
    int32_t m_nValue = 0;
    float m_fValue = 0;
    double m_dValue = 0;
    bool m_bFlag = false;
    std::string m_strText;
    Kind m_eKind = Kind::K_None;
    std::vector<int32_t> m_arrValue;
    std::vector<std::string> m_arrText;
    std::vector<Kind> m_arrKind;
    int64_t m_lValue = 0;
    int16_t m_sValue = 0;
    uint8_t m_byValue = 0;
    rtDataLinkOne<TargetRow> linkOne{this, "linkOne"};
    rtDataLinkList<TargetRow> linkList{this, "linkList"};
    rtDataLinkDic<TargetRow> linkDic{this, "linkDic"};
    // A second link under a name already taken: the first stays.
    rtDataLinkList<TargetRow> linkOneAgain{this, "linkOne"};

    bool EncodeDecode(ENCODEDECODE d, rtDataEncodeDecode& c) override {
        c.EncodeDecode(d, m_nValue);
        c.EncodeDecode(d, m_fValue);
        c.EncodeDecode(d, m_dValue);
        c.EncodeDecode(d, m_bFlag);
        c.EncodeDecode(d, m_strText);
        c.EncodeDecodeEnum(d, m_eKind);
        c.EncodeDecode(d, m_arrValue);
        c.EncodeDecode(d, m_arrText);
        c.EncodeDecodeEnum(d, m_arrKind);
        c.EncodeDecode(d, m_lValue);
        c.EncodeDecode(d, m_sValue);
        c.EncodeDecode(d, m_byValue);
        return !c.HasError();
    }
    static std::unique_ptr<rtData> Alloc(TABLE t, int32_t i) { return std::make_unique<FullRow>(t, i); }
};

// Test tables: FullRow in a flat table, targets in two tables of one group, and a
// flat table of rows without links.
inline constexpr TABLE kFullTable = TABLE::SkillLevelGauge;
inline constexpr TABLE kTargetA = TABLE::ItemCurrency;
inline constexpr TABLE kTargetB = TABLE::ItemEquip;
inline constexpr TABLE kOtherTable = TABLE::Buff;

// A store with the test factories registered ahead of the store's own.
template <class Store = rtDataMethod>
std::unique_ptr<Store> MakeStore() {
    auto store = std::make_unique<Store>();
    store->AddAlloc(kFullTable, FullRow::Alloc);
    store->AddAlloc(kTargetA, TargetRow::Alloc);
    store->AddAlloc(kTargetB, TargetRow::Alloc);
    store->AddAlloc(kOtherTable, OtherRow::Alloc);
    store->Init();
    return store;
}

// A plain stream written field by field, for files the writer would never make.
struct StreamBuilder {
    rtDataEncodeDecode coder;
    ENCODEDECODE e = ENCODEDECODE::Encode;

    StreamBuilder& Header(int64_t version = theManagerData::theVersion_Data) {
        fileDataHeader h{std::string(kFileContentType), version, "now"};
        h.EncodeDecode(e, coder);
        return *this;
    }
    StreamBuilder& Section(BODYTYPE type, int32_t count) {
        fileDataBody b;
        b.m_eData = type;
        b.m_nCount = count;
        b.EncodeDecode(e, coder);
        return *this;
    }
    StreamBuilder& Row(TABLE table, int32_t index, const std::function<void(rtDataEncodeDecode&)>& fields = {}) {
        fileDataProto p;
        p.m_eTable = table;
        p.m_nIndex = index;
        p.EncodeDecode(e, coder);
        if (fields) fields(coder);
        return *this;
    }
    // A TargetRow's fields.
    StreamBuilder& Target(TABLE table, int32_t index, std::string name = "t", int32_t value = 0) {
        return Row(table, index, [&](rtDataEncodeDecode& c) {
            c.EncodeDecode(e, name);
            c.EncodeDecode(e, value);
        });
    }
    StreamBuilder& Link(TABLE table, int32_t index, std::string name,
                        const std::vector<std::pair<TABLE, int32_t>>& anchors) {
        fileDataLinkShip s;
        s.m_eTable = table;
        s.m_nIndex = index;
        s.m_strLinkname = std::move(name);
        s.m_sCount = static_cast<int16_t>(anchors.size());
        s.EncodeDecode(e, coder);
        for (auto [t, i] : anchors) {
            fileDataLinkAnchor a;
            a.m_eTable = t;
            a.m_nIndex = i;
            a.EncodeDecode(e, coder);
        }
        return *this;
    }
    StreamBuilder& Footer() {
        fileDataFooter f{std::string(kFileFooterContentType)};
        f.EncodeDecode(e, coder);
        return *this;
    }
    std::vector<uint8_t> Plain() const { return coder.m_dataEncoder.GetBuffer(); }
};

inline const std::vector<uint8_t> kKey32(32, 0x5A);
inline const std::vector<uint8_t> kIv16(16, 0xA5);

// The container of a plain stream under a fixed key and IV with the split given.
inline std::vector<uint8_t> Seal(const std::vector<uint8_t>& plain, int32_t split = 5) {
    auto cipher = CryptoAES::Encrypt(plain, 0, static_cast<int32_t>(plain.size()), kKey32, kIv16);
    return rtDataMethod::BuildContainer(*cipher, kKey32, kIv16, split);
}

// The message of the E that call throws, or "no error".
template <class E, class F>
std::string CaughtMessage(F&& call) {
    try {
        call();
    } catch (const E& e) {
        return e.what();
    }
    return "no error";
}

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("tamrel-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace datatest
