/*
 * Delivers the outcome of a web request to the callbacks set on it and gives its reply data as
 * text. OnSendResult takes one of two paths: a non-empty m_strError means the request itself
 * failed, otherwise m_nCode decides between success and failure. A success can still turn into a
 * failure when its callback cannot read the data. EventDone and then EventInactive close both
 * paths.
 */
#include "framework/core/WebData.h"

#include "framework/core/iWebNetwork.h"
#include "platform/Log.h"

void WebData::Init() {
    iWebNetworkResponseData::Init();
    // A callback emptied here tests as false in OnSendResult and is passed over.
    packet = nullptr;
    listFileData = nullptr;
    EventSuccess = nullptr;
    EventFail = nullptr;
    EventDone = nullptr;
}

std::string WebData::DataText() const {
    if (m_JsonTokenData) {
        // A string token is returned as its bare content, without JSON quotes; other kinds are
        // written out as JSON. The token takes precedence over the object.
        if (m_JsonTokenData->is_string()) return m_JsonTokenData->get<std::string>();
        if (m_JsonTokenData->is_null()) return "";
        return GetJsonTextOfData(*m_JsonTokenData);
    }
    return m_JsonObjectData ? GetJsonTextOfData(*m_JsonObjectData) : std::string();
}

void WebData::OnSendResult() {
    using Call = std::function<void()>;
    auto invoke = [](const char* what, const Call& call) { iWebNetworkCore::InvokeCallback(what, call); };
    // The record's own code may raise; the callbacks must run all the same.
    std::string typeName;
    invoke("GetNetworkDataTypeString", [&] {
        if (packet) typeName = packet->GetNetworkDataTypeString();
    });

    if (!m_strError.empty()) {
        // The older callback is used only when EventFail is not set, while EventNetworkError runs
        // in addition to either. No data is passed on, and m_nCode does not influence the path.
        if (EventFail) {
            invoke("EventFail", [&] { EventFail(m_nCode, nullptr); });
        } else if (EventFail_Old) {
            invoke("EventFail_Old", [&] { EventFail_Old(m_nCode, m_strError); });
        }
        if (EventNetworkError) invoke("EventNetworkError", [&] { EventNetworkError(m_strError); });
    } else {
        // A failure code, or a success whose data the success callback could
        // not read (a member of the wrong kind): the request's error path.
        bool failed = m_nCode != static_cast<int32_t>(iWebErrorCodeType::ECT_WEB_SUCCESS);
        if (!failed) {
            if (m_bDebugLog) eng::Log::Info("[WebData] " + typeName + " Success!");
            if (EventSuccess) {
                // Called directly rather than through invoke, because the type of the exception
                // decides what follows: unreadable data makes the request fail, while any other
                // error is only logged and the result stays a success.
                try {
                    EventSuccess(m_JsonObjectData);
                } catch (const JsonValueError& e) {
                    eng::Log::Warning("[WebData] the reply of " + typeName + " could not be read: " + e.what());
                    // Replaces the success code, so that the failure callbacks below, which are
                    // given m_nCode, report an error.
                    m_nCode = static_cast<int32_t>(iWebErrorCodeType::ECT_WEB_SERVER_ERROR);
                    failed = true;
                } catch (const std::exception& e) {
                    eng::Log::Error("[iWebNetwork] EventSuccess raised: " + std::string(e.what()));
                }
            }
            // Runs in addition to EventSuccess, unlike the failure callbacks, of which only the
            // first one set is called. It is skipped once the data proved unreadable.
            if (!failed && EventSuccess_Old) {
                std::string text = m_JsonObjectData ? GetJsonTextOfData(*m_JsonObjectData) : std::string();
                invoke("EventSuccess_Old", [&] { EventSuccess_Old(text); });
            }
        }
        if (failed) {
            if (m_bDebugLog) eng::Log::Info("[WebData] " + typeName + " Fail!");
            if (EventFail) {
                invoke("EventFail", [&] { EventFail(m_nCode, m_JsonObjectData); });
            } else if (EventFail_Old) {
                invoke("EventFail_Old", [&] { EventFail_Old(m_nCode, DataText()); });
            } else if (EventErrorDefault) {
                // The box names only the code: the log says which request it answers.
                eng::Log::Warning("[WebData] " + typeName + " failed with code " + std::to_string(m_nCode));
                invoke("EventErrorDefault", [&] { EventErrorDefault(m_nCode, DataText()); });
            }
        }
    }
    if (EventDone) invoke("EventDone", [&] { EventDone(); });
    // Kept last because it receives the record itself, after the other callbacks have finished
    // with its fields.
    if (EventInactive) invoke("EventInactive", [&] { EventInactive(*this); });
}
