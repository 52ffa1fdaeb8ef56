/*
 * Converts three record types to and from JSON through SerializerJson. Each JsonEncode writes the
 * fields into m_JsonObject and returns it, and the matching JsonDecode reads them back under the
 * same keys, so a new or renamed field has to change in both. PlayerRecord runs its nested records
 * through StartJsonEncode and StartJsonDecode and turns a failed nested decode into a
 * JsonValueError. MakePlayer builds a record whose values depend only on the item count.
 */
#pragma once
// JSON records with nested members for the fuzz targets and the benchmarks: a
// player-like record holding an object member, an array of numbers and an
// array of records, with every scalar kind the typed getters convert.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/core/SerializerJson.h"

namespace samples {

enum class RewardKind : int32_t { RK_None = 0, RK_Gold = 1, RK_Ruby = 2, RK_Item = 3 };
// The unnamed parameter only selects this overload by its type. The array is static, so the
// returned span stays valid after the call; a new enumerator needs a row here to have a name.
inline std::span<const EnumName<RewardKind>> EnumNames(RewardKind) {
    static constexpr EnumName<RewardKind> kNames[] = {{RewardKind::RK_None, "RK_None"},
                                                      {RewardKind::RK_Gold, "RK_Gold"},
                                                      {RewardKind::RK_Ruby, "RK_Ruby"},
                                                      {RewardKind::RK_Item, "RK_Item"}};
    return kNames;
}

// One element of the "rewards" array.
struct RewardRecord : SerializerJson {
    RewardKind m_eKind = RewardKind::RK_None;
    int32_t m_nIndex = 0;
    int64_t m_lCount = 0;
    float m_fRate = 0;
    bool m_bDouble = false;

    JsonPtr JsonEncode() override {
        SetJsonValue("kind", m_eKind);
        SetJsonValue("index", m_nIndex);
        SetJsonValue("count", m_lCount);
        SetJsonValue("rate", m_fRate);
        SetJsonValue("double", m_bDouble);
        return m_JsonObject;
    }
    void JsonDecode() override {
        GetJsonValue("kind", m_eKind);
        GetJsonValue("index", m_nIndex);
        GetJsonValue("count", m_lCount);
        GetJsonValue("rate", m_fRate);
        GetJsonValue("double", m_bDouble);
    }
};

// The "profile" object member.
struct ProfileRecord : SerializerJson {
    std::string m_strNickname = "guest";
    int32_t m_nPortrait = 1;
    eng::DateTime m_dtCreated;

    JsonPtr JsonEncode() override {
        SetJsonValue("nickname", m_strNickname);
        SetJsonValue("portrait", m_nPortrait);
        SetJsonValue("created", m_dtCreated);
        return m_JsonObject;
    }
    void JsonDecode() override {
        GetJsonValue("nickname", m_strNickname);
        GetJsonValue("portrait", m_nPortrait);
        GetJsonValue("created", m_dtCreated);
    }
};

// The whole record. A nested member that does not decode fails the record's decode.
struct PlayerRecord : SerializerJson {
    std::string m_strId;
    int32_t m_nLevel = 1;
    uint32_t m_uExp = 0;
    int64_t m_lGold = 0;
    uint64_t m_ulFlags = 0;
    double m_dScore = 0;
    eng::DateTime m_dtLogin;
    eng::TimeSpan m_tsPlay;
    std::vector<int32_t> m_listStage;
    ProfileRecord m_profile;
    std::vector<RewardRecord> m_listReward;

    JsonPtr JsonEncode() override {
        SetJsonValue("id", m_strId);
        SetJsonValue("level", m_nLevel);
        SetJsonValue("exp", m_uExp);
        SetJsonValue("gold", m_lGold);
        SetJsonValue("flags", m_ulFlags);
        SetJsonValue("score", m_dScore);
        SetJsonValue("login", m_dtLogin);
        SetJsonValue("play", m_tsPlay);
        // Filled before it is assigned to the record below, because that assignment copies the
        // array and later additions would not reach the record.
        JsonPtr stages = GetNextJsonArray();
        for (int32_t stage : m_listStage) stages->push_back(stage);
        (*m_JsonObject)["stages"] = *stages;
        (*m_JsonObject)["profile"] = *m_profile.StartJsonEncode();
        JsonPtr rewards = GetNextJsonArray();
        // The reference is non-const because encoding a reward writes to the reward's own
        // m_JsonObject.
        for (RewardRecord& reward : m_listReward) rewards->push_back(*reward.StartJsonEncode());
        (*m_JsonObject)["rewards"] = *rewards;
        return m_JsonObject;
    }

    void JsonDecode() override {
        GetJsonValue("id", m_strId);
        GetJsonValue("level", m_nLevel);
        GetJsonValue("exp", m_uExp);
        GetJsonValue("gold", m_lGold);
        GetJsonValue("flags", m_ulFlags);
        GetJsonValue("score", m_dScore);
        GetJsonValue("login", m_dtLogin);
        GetJsonValue("play", m_tsPlay);
        // With no array returned, m_listStage keeps what it held before the decode.
        if (JsonPtr stages = GetJsonArrayValue("stages")) {
            // Gathered in a local first: a conversion that throws leaves the old list whole, and
            // decoding twice into one record replaces the stages instead of appending to them.
            std::vector<int32_t> read;
            for (const JsonValue& stage : *stages) read.push_back(GetJsonValue<int32_t>(&stage));
            m_listStage = std::move(read);
        }
        if (JsonPtr profile = GetJsonObjectValue("profile")) {
            // StartJsonDecode reports failure by its result, so without this throw the decode
            // would carry on past a bad profile. The throw undoes nothing: the scalars and stages
            // read above keep their new values.
            if (!m_profile.StartJsonDecode(profile)) throw JsonValueError("member \"profile\" does not decode");
        }
        if (JsonPtr rewards = GetJsonArrayValue("rewards")) {
            std::vector<RewardRecord> read;
            for (const JsonValue& item : *rewards) {
                // The reference points into the vector and would dangle once it grows, so each
                // element is decoded completely before the next emplace_back.
                RewardRecord& reward = read.emplace_back();
                if (!reward.StartJsonDecode(ShareJsonPart(rewards, item)))
                    throw JsonValueError("an element of \"rewards\" does not decode");
            }
            // Reached only when every element has decoded; otherwise the earlier rewards stay.
            m_listReward = std::move(read);
        }
    }
};

// A filled record of the given size (stages and rewards), for seeds and benchmarks.
inline PlayerRecord MakePlayer(int32_t items) {
    PlayerRecord p;
    p.m_strId = "player-00042";
    p.m_nLevel = 37;
    p.m_uExp = 123456;
    // Too large for 32 bits, so a narrowing on the way through JSON would show.
    p.m_lGold = 9'000'000'001;
    // The highest and lowest bits are both set: the value exceeds the int64_t range, and a double
    // would lose the low bit.
    p.m_ulFlags = 0x8000'0000'0000'0001ULL;
    // The fraction is 9/16, which a double holds exactly.
    p.m_dScore = 1234.5625;
    p.m_dtLogin = eng::DateTime(2026, 5, 6, 7, 8, 9, 0, eng::DateTimeKind::Utc);
    p.m_tsPlay = eng::TimeSpan(1, 2, 3);
    // The Hangul part takes several bytes per character in UTF-8, so the record also carries text
    // outside ASCII.
    p.m_profile.m_strNickname = "pilot 한글";
    p.m_profile.m_nPortrait = 7;
    p.m_profile.m_dtCreated = eng::DateTime(2025, 12, 31, 23, 59, 58);
    // A count of zero or less leaves both lists empty. As an example, i = 3 gives stage 1003 and a
    // reward of kind RK_Item with index 5003, count 30, rate 0.75 and double true.
    for (int32_t i = 0; i < items; ++i) {
        p.m_listStage.push_back(1000 + i);
        RewardRecord& r = p.m_listReward.emplace_back();
        // Cycles through the four kinds, so the fifth reward is RK_None again.
        r.m_eKind = static_cast<RewardKind>(i % 4);
        r.m_nIndex = 5000 + i;
        r.m_lCount = 10LL * i;
        r.m_fRate = 0.25f * static_cast<float>(i);
        r.m_bDouble = i % 2 == 1;
    }
    return p;
}

}  // namespace samples
