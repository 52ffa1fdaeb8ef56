/*
 * Holds the player's records, hands server replies to them and keeps a small device record on
 * disk. A full reply goes through SetInfo, which replaces missions and items, while UpdateInfo
 * applies a partial reply as edits; both share UpdateBaseInfo. Saved runs and patrols have their
 * own entry points. The device record is loaded with a fallback that rewrites it when it is absent
 * or unreadable.
 */
#include "Script/Info/GameData.h"

#include <fstream>
#include <iterator>

#include "framework/core/SerializerLib.h"
#include "platform/Engine.h"
#include "platform/Log.h"

GameData::GameData() = default;

// The upgrade record keeps its own pointer for reading equipped slots, so the model has to be set
// here for both to agree, and must outlive its use by them.
void GameData::SetPlayerModel(IGDPlayerModel* player) {
    m_player = player;
    m_infoUserUpgrade.SetPlayerModel(player);
}

void GameData::SetInfo(const JsonPtr& data) {
    UpdateBaseInfo(data);
    m_UserMissionInfoManager.UpdateMissionInfo(data);
    m_ItemInfoManager.SetItemInfo(data);
    // The handler is optional and runs last, after the records have taken the reply.
    if (s_accessTokenHandler) s_accessTokenHandler(data);
}

// Each record is given the whole reply and finds its own part in it.
void GameData::UpdateBaseInfo(const JsonPtr& data) {
    m_infoMy.Decode(data);
    m_infoUserGameStage.Decode(data);
    m_infoUserUpgrade.Decode(data);
    m_infoUserShop.Decode(data);
    m_infoUserDailyBonus.Decode(data);
    m_infoUserWelcomeBonus.Decode(data);
    m_infoUserChampionLeagueInfo.Decode(data);
    m_infoUserBM.Decode(data);
}

// The result describes the item edits alone; changes to the other records are not reported through
// it.
GDItemInfoManager::EditResult GameData::UpdateInfo(const JsonPtr& data) {
    UpdateBaseInfo(data);
    m_infoUserGrowthFund.Decode(data);
    // A purchase or claim that touches a membership carries the new list; other replies leave it.
    m_BMInfoManager.Decode(data);
    return m_ItemInfoManager.EditItemInfo(data);
}

// The reference is to the member, so the next call changes what the caller holds.
GDStageSaveGameInfo& GameData::SetStageSaveGameInfo(const JsonPtr& data) {
    m_infoStageSaveGame.Decode(data);
    return m_infoStageSaveGame;
}

GDStageSaveTrialsInfo& GameData::SetStageSaveTrialsInfo(const JsonPtr& data) {
    m_infoTrialSaveGame.Decode(data);
    return m_infoTrialSaveGame;
}

void GameData::SetPatrolNormalInfo(const JsonPtr& data) {
    m_infoUserPatrol.Decode(data);
    m_PatrolNormalInfoManager.Decode(data);
}

// Normal and quick patrols share one patrol state but keep separate reward lists, so one does not
// replace the other's rewards.
void GameData::SetPatrolQuickInfo(const JsonPtr& data) {
    m_infoUserPatrol.Decode(data);
    m_PatrolQuickInfoManager.Decode(data);
}

void GameData::SetTutorialPatrolInfo(const JsonPtr& data) {
    // Created on first use and then reused by later tutorial replies.
    if (!m_TutorialPatrolInfoManager) m_TutorialPatrolInfoManager = std::make_unique<GDPatrolInfoManager>();
    m_TutorialPatrolInfoManager->Decode(data);
}

// An explicitly set path wins. Otherwise the folder comes from the engine settings, or is
// "persistent" under the working directory when no engine is running.
std::filesystem::path GameData::GetClientInfoPath() const {
    if (!m_clientInfoPath.empty()) return m_clientInfoPath;
    std::filesystem::path folder = "persistent";
    if (auto* engine = eng::Engine::Current()) folder = engine->settings().GetPath("/folders/persistentData", folder);
    return folder / kClientInfoFileName;
}

void GameData::LoadClientInfo() {
    const std::filesystem::path path = GetClientInfoPath();
    std::error_code ec;
    // The error_code overloads report a file system failure as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        // No file is what a first run finds: said plainly, not as a fault.
        // Something else in its place is one, and the file store warns of it.
        if (!std::filesystem::exists(path, ec))
            eng::Log::Info("[GameData] no local record at " + path.string() + " yet; writing the defaults");
        else
            SerializerLib::LoadToBinaryJson(path, m_infoClient, true);
        SaveClientInfo();
        return;
    }
    JsonPtr object;
    std::ifstream in(path, std::ios::binary);
    SerializerLib::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        SerializerLib::Bytes plain = SerializerLib::DecryptByte(bytes);
        object = SerializerJson::ParseJson(std::string(plain.begin(), plain.end()));
    } catch (const std::exception&) {
        // A failed decryption and a failed parse both end as a null object, which takes the
        // damaged file path below.
        object = nullptr;
    }
    // Decoding into a temporary keeps a record that fails halfway from changing m_infoClient.
    GDClientInfo read;
    if (object && read.StartJsonDecode(object)) {
        m_infoClient.m_bNotificationPermission = read.m_bNotificationPermission;
        return;
    }
    // A damaged file would fail every start: replace it with the defaults.
    eng::Log::Warning("The device record does not read and is written anew: " + path.string());
    m_infoClient.m_bNotificationPermission = GDClientInfo{}.m_bNotificationPermission;
    SaveClientInfo();
}

bool GameData::SaveClientInfo() {
    const std::filesystem::path path = GetClientInfoPath();
    std::error_code ec;
    // The error is not checked here, because a folder that could not be made shows up as a failed
    // save below.
    std::filesystem::create_directories(path.parent_path(), ec);
    bool saved = false;
    try {
        saved = SerializerLib::SaveToBinaryJson(path, m_infoClient, true);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("The device record could not be written: ") + e.what());
        return false;
    }
    if (!saved) eng::Log::Error("The device record could not be written: " + path.string());
    return saved;
}
