#pragma once
// What the game-server client needs of pieces that stand above it or beside
// it: the player model (login id, device id, device type), the popup manager
// (error boxes and the loading popup), the scene's input blocker, the
// player's attack and hit points, and the player's skills. Each is a small
// interface; the piece that owns the real thing implements it and installs it
// at start-up through WebNetworkServices. Implementations live as long as the
// process, so one that reaches a scene object holds an eng::Ref to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Script/Data/CommDefine.h"

// The player model's identity facts, read when a body is encoded.
class IWebNetworkPlayerInfo {
public:
    virtual ~IWebNetworkPlayerInfo() = default;
    // The login id of the logged-in user ("" before login).
    virtual std::string GetMyLoginId() const = 0;
    // The device's unique id as the player model keeps it.
    virtual std::string GetDeviceUID() const = 0;
    virtual tamrelData::CommDefine::DeviceType GetDeviceType() const = 0;
};

// The popups the client opens.
class IWebNetworkPopup {
public:
    virtual ~IWebNetworkPopup() = default;
    // The network-error box of a transport failure (code -1).
    virtual void OnNetworkErrorMessage(const std::string& errorText) = 0;
    // The error box of a failed reply that the caller did not handle.
    virtual void OnNetworkErrorMessage(int code, const std::string& errorText, std::function<void()> ok,
                                       std::function<void()> cancel) = 0;
    // The box of a server that cannot be reached: it names the address, and its
    // one button, Retry, runs `retry`.
    virtual void OnServerUnreachable(const std::string& address, std::function<void()> retry) = 0;
    virtual void ShowLoading(bool showNow) = 0;
    virtual void HideLoading() = 0;
};

// The scene's input-blocking overlay.
class IWebNetworkScreenBlock {
public:
    virtual ~IWebNetworkScreenBlock() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// The player's current attack and hit points, as the battle requests send them.
class IMyStatusInfo {
public:
    virtual ~IMyStatusInfo() = default;
    // Attack first, hit points second.
    virtual std::pair<int32_t, int32_t> GetMyStatusInfo() const = 0;
};

// One skill of the player's skill list, as the battle requests report it.
class IActiveSkillInfo {
public:
    virtual ~IActiveSkillInfo() = default;
    virtual int32_t GetSkillIndex() const = 0;
    virtual int32_t GetSkillLevel() const = 0;
    virtual tamrelData::CommDefine::SkillCategory GetSkillCategory() const = 0;
};
using ActiveSkillList = std::vector<const IActiveSkillInfo*>;

// The player's skill list as the battle senders take it, from any list of
// pointers (raw or shared) to skills that implement IActiveSkillInfo.
template <class Range>
ActiveSkillList ToActiveSkillList(const Range& skills) {
    ActiveSkillList list;
    for (const auto& skill : skills)
        if (skill) list.push_back(&*skill);
    return list;
}

// Where the installed implementations are kept. Without one, the client
// uses empty values (no login id, no device id, device type 0, attack and hit
// points 0) and writes the errors it would have shown to the log.
class WebNetworkServices {
public:
    WebNetworkServices() = delete;

    static void SetPlayerInfo(std::shared_ptr<IWebNetworkPlayerInfo> info) { s_playerInfo = std::move(info); }
    static void SetPopup(std::shared_ptr<IWebNetworkPopup> popup) { s_popup = std::move(popup); }
    static void SetScreenBlock(std::shared_ptr<IWebNetworkScreenBlock> block) { s_screenBlock = std::move(block); }
    static void SetStatusInfo(std::shared_ptr<IMyStatusInfo> status) { s_statusInfo = std::move(status); }
    // Forgets every implementation (tests, and a restart of the engine).
    static void Clear();

    static std::string GetMyLoginId();
    static std::string GetDeviceUID();
    static tamrelData::CommDefine::DeviceType GetDeviceType();
    static std::pair<int32_t, int32_t> GetMyStatusInfo();
    static const std::shared_ptr<IWebNetworkPopup>& Popup() { return s_popup; }
    static const std::shared_ptr<IWebNetworkScreenBlock>& ScreenBlock() { return s_screenBlock; }

private:
    static inline std::shared_ptr<IWebNetworkPlayerInfo> s_playerInfo;
    static inline std::shared_ptr<IWebNetworkPopup> s_popup;
    static inline std::shared_ptr<IWebNetworkScreenBlock> s_screenBlock;
    static inline std::shared_ptr<IMyStatusInfo> s_statusInfo;
};
