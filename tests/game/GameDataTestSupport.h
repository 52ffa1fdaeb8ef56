#pragma once
// Server-state fixtures: a template store built in code, JSON from text, and
// a recording stand-in for the player model the records ask.

#include <map>
#include <string>
#include <vector>

#include "QLDataTestSupport.h"
#include "Script/Info/GameData.h"
#include "Script/Info/IGDPlayerModel.h"

namespace gamedatatest {

inline JsonPtr J(const std::string& text) { return SerializerJson::ParseJson(text); }

// Answers equipped slots from a map and merges each element into the given GameData.
class RecordingPlayerModel : public IGDPlayerModel {
public:
    explicit RecordingPlayerModel(GameData* data = nullptr) : m_data(data) {}
    const qlData::rtDataItemEquip* GetEquipedItemData(tamrelData::CommDefine::EquipType slot) const override {
        auto it = equipped.find(slot);
        return it == equipped.end() ? nullptr : it->second;
    }
    const std::vector<ChangeItemInfo>& UpdateGameInfo(const JsonPtr& data) override {
        merged.push_back(data);
        if (m_data) return m_data->UpdateInfo(data).changes;
        return m_empty;
    }

    std::map<tamrelData::CommDefine::EquipType, const qlData::rtDataItemEquip*> equipped;
    std::vector<JsonPtr> merged;

private:
    GameData* m_data;
    std::vector<ChangeItemInfo> m_empty;
};

}  // namespace gamedatatest
