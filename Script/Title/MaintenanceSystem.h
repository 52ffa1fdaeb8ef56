#pragma once
// The maintenance and version gate. A small JSON document, fetched over
// HTTPS, says whether the game may run: shut down, not yet open, a coming
// maintenance (notice, then the last half hour closed), a running
// maintenance (testers pass), and the range of app versions allowed.
// `MaintenanceSystem` keeps the last document read and runs the gate as a
// routine that ends only when the game may go on.
//
// Every time comparison uses the game's server-based UTC clock. The
// document's host is the setting "/maintenance/url"; certificates are
// checked against "/network/caBundle" when it is set. A reply that is not
// 2xx (a redirect included: none is followed) or larger than 64 KiB is a
// fetch error.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Script/Info/GDRecord.h"
#include "framework/core/ComponentSingleton.h"
#include "platform/Routine.h"

enum class ServiceStateType : int32_t { SST_Active = 0, SST_GrandOpenReady = 1, SST_ShutDown = 2 };

class MaintenanceMessage : public GDRecord {
public:
    void JsonDecode() override;
    // The "en" entry, whatever the player's language; "" when absent.
    std::string GetMaintenanceMessage() const;
    std::map<std::string, std::string> m_dicMessage;
};

class Maintenance : public GDRecord {
public:
    void JsonDecode() override;
    // start - 2 h <= now < start - 30 min (a start is set).
    bool IsMaintenanceNotice(const eng::DateTime& nowUtc) const;
    // start - 30 min <= now < start (a start is set).
    bool IsMaintenanceNoticeExit(const eng::DateTime& nowUtc) const;
    // start <= now < end; no start counts as already started, no end as no maintenance.
    bool IsMaintenanceDoing(const eng::DateTime& nowUtc) const;

    std::optional<eng::DateTime> m_dateStart;
    std::optional<eng::DateTime> m_dateEnd;
    MaintenanceMessage m_Message;
    ServiceStateType m_eServiceState = ServiceStateType::SST_Active;
};

class TargetVersion : public GDRecord {
public:
    void JsonDecode() override;
    int32_t m_MinVersion = 0;
    int32_t m_PatchVersion = 0;
};

class MaintenanceConfig : public GDRecord {
public:
    void JsonDecode() override;
    // Fetches the document at the address and reads it. On a fetch error the
    // error box is shown and the routine never ends (the box's action ends
    // the app or changes the scene); so it does for a body that is not a JSON
    // object, whose box starts the title again.
    eng::Routine coLoadMaintenanceInfo(std::string address, std::string caFile);

    bool IsMaintenanceNotice(const eng::DateTime& now) const { return m_Maintenance.IsMaintenanceNotice(now); }
    bool IsMaintenanceNoticeExit(const eng::DateTime& now) const { return m_Maintenance.IsMaintenanceNoticeExit(now); }
    bool IsMaintenanceDoing(const eng::DateTime& now) const { return m_Maintenance.IsMaintenanceDoing(now); }
    // Outside [min, patch].
    bool IsValidateVersion(int32_t version) const {
        return version < m_TargetVersion.m_MinVersion || version > m_TargetVersion.m_PatchVersion;
    }
    bool IsHigherVersion(int32_t version) const { return version > m_TargetVersion.m_PatchVersion; }

    Maintenance m_Maintenance;
    TargetVersion m_TargetVersion;
    bool m_bLoaded = false;

    static constexpr size_t kMaxDocumentBytes = size_t{64} * 1024;
};

class MaintenanceSystem : public ComponentSingleton<MaintenanceSystem> {
public:
    MaintenanceSystem();

    eng::Routine coLoadMaintenanceInfo();
    // The maintenance process, then the version gate. Ends only when the game may go on.
    eng::Routine coCheckMaintenance(bool bGotoTitle);
    eng::Routine coMaintenanceProcess(bool bGotoTitle);

    // "2025-03-07 09:05".
    static std::string GetMaintenanceTimeString(const eng::DateTime& date);
    // a.b.c -> a * 1000000 + b * 1000 + c; a part that is not a decimal number counts 0.
    static int32_t ParsingVersion(const std::string& text);

    const MaintenanceConfig& GetConfig() const { return m_MaintenanceConfig; }
    // The store page the version gate opens.
    static std::string GetStoreUrl();

    MaintenanceConfig m_MaintenanceConfig;
    std::string m_strMaintenanceUrl;

private:
    // Opens an OK-only notice box and waits until OK.
    static eng::Routine coNoticeBox(std::string text);
    // Opens an OK-only notice box whose OK runs `action`, then waits for ever.
    static eng::Routine coFinalBox(std::string text, std::function<void()> action);
};
