/*
 * Carries one POST exchange from request body to queued reply. MakeFrom enciphers the packet,
 * coSendWebRequest posts it and waits without blocking the frame, and a completed reply joins a
 * list from which UpdateWebResponse takes the oldest. Callers tell success from failure by which
 * callback ran, so the routine keeps exceptions from those callbacks apart from its own.
 */
#include "framework/core/iWebNetwork.h"

#include "framework/core/Security.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
// The whole-transfer time-out of form posts. A dead peer is caught much
// earlier by the connect time-out and the low-speed abort of the settings.
constexpr int kFormTimeoutSeconds = 5000;
}  // namespace

iWebNetworkCore::iWebNetworkCore() {
    // Requests go here until Init names the server.
    if (eng::Engine* engine = eng::Engine::Current())
        m_strAddress = engine->settings().GetString("/network/defaultAddress");
}

// Code -2 gives "ECT_WEB_SERVER_ERROR", while a code without a member, such as 150, gives "150".
std::string iWebNetworkCore::GetErrorCodeTypeString(int code) const {
    std::string_view name = EnumToName(static_cast<iWebErrorCodeType>(code));
    return name.empty() ? std::to_string(code) : std::string(name);
}

WebRequestBody iWebNetworkCore::MakeFrom(iWebNetworkData& packet,
                                         const std::shared_ptr<std::vector<WebFileData>>& files) {
    std::string text = Security::AESEncrypt256(packet.StartJsonEncodeToString(), Security::GetDefaultKey());
    WebRequestBody body;
    // A null list and an empty one both take the form path. Exactly one of the two body members is
    // filled, and coSendWebRequest picks the kind of post by whether multipart is set.
    if (files && !files->empty()) {
        std::vector<eng::MultipartSection> sections;
        sections.push_back({"data", std::move(text), "", false});
        for (const WebFileData& file : *files)
            sections.push_back(
                {"file", std::string(file.fileData.begin(), file.fileData.end()), file.strFileName, true});
        body.multipart = std::move(sections);
    } else {
        body.form = WebForm{{"data", std::move(text)}};
    }
    return body;
}

eng::Routine iWebNetworkCore::coSendWebRequest(std::string url, std::optional<WebForm> form,
                                               std::optional<std::vector<eng::MultipartSection>> multipart,
                                               std::shared_ptr<iWebNetworkResponseData> reply,
                                               WebRequestEvent onResponse, WebRequestEvent onError) {
    // Set when the routine starts to run and cleared on both ways out, the early return below
    // included; a new exit must clear it too, or IsSending stays true.
    m_bSending = true;
    eng::DateTime start;
    // Declared outside the try block because the wait and the second try block still need the
    // request and the start time.
    std::shared_ptr<eng::WebRequest> request;
    try {
        start = eng::Engine::Get().clock().NowLocal();
        const std::string requestUrl = m_strAddress + url;
        DebugLog(requestUrl);
        // Multipart wins when both bodies are given; with neither, an empty form is posted. The
        // long time-out is set on form posts alone.
        if (multipart) {
            request = eng::WebRequest::PostMultipart(requestUrl, std::move(*multipart));
        } else {
            request = eng::WebRequest::PostForm(requestUrl, form ? std::move(*form) : WebForm{});
            request->timeoutSeconds = kFormTimeoutSeconds;
        }
        request->Send();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("[iWebNetwork] the exchange could not start: ") + e.what());
        m_bSending = false;
        co_return;
    }
    // A named awaiter: the compiler may destroy a temporary one twice.
    eng::WaitUntil completed([request] { return request->isDone(); });
    co_await completed;

    try {
        if (m_bShowDebugLog) {
            double seconds = (eng::Engine::Get().clock().NowLocal() - start).TotalSeconds();
            // The body's length only: a reply may carry a new token.
            DebugLog(std::string("[Response] result : ") + eng::WebResultName(request->result()) + " - " + url + " : " +
                     std::to_string(seconds) + " sec  " +
                     ", length : " + std::to_string(request->downloadedText().size()));
        }
        // A failed exchange leaves the reply record untouched and off the list, so the caller can
        // pass the same record to another attempt.
        if (request->result() == eng::WebResult::ConnectionError ||
            request->result() == eng::WebResult::ProtocolError) {
            if (onError) InvokeCallback("on-error", [&] { onError(*request); });
        } else {
            if (reply) {
                // SetInfo must run before the reply is queued and before onResponse, so both the
                // callback and the later hand-out find the code and data filled in. A body that
                // cannot be read still counts as a response here and shows only in the reply's
                // code.
                reply->SetInfo(*request, m_bShowDebugLog);
                m_listResponseData.push_back(reply);
            }
            // Through InvokeCallback, so a throwing callback is logged under its own name and the
            // reply queued above stays queued.
            if (onResponse) InvokeCallback("on-response", [&] { onResponse(*request); });
        }
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("[iWebNetwork] the exchange failed: ") + e.what());
    }
    m_bSending = false;
}

// Takes one reply per call: with three waiting, the third is handed out by the third call.
void iWebNetworkCore::UpdateWebResponse() {
    if (m_listResponseData.empty()) return;
    DebugLog("Send Result - Web Response Data Start");
    // Off the list first, so a reply is handed out once whatever its callbacks do.
    std::shared_ptr<iWebNetworkResponseData> reply = std::move(m_listResponseData.front());
    m_listResponseData.erase(m_listResponseData.begin());
    InvokeCallback("OnSendResult", [&] { reply->OnSendResult(); });
    DebugLog("Update Web Response Data = count :" + std::to_string(m_listResponseData.size()));
}

// Either callback may be empty; onFail runs before onDone.
void iWebNetworkCore::FailResult(const std::string& error, const std::string& url,
                                 const std::function<void(const std::string&)>& onFail,
                                 const std::function<void()>& onDone) {
    DebugLogError(error + " = " + url);
    if (onFail) onFail(error);
    if (onDone) onDone();
}

// The second handler catches thrown values that do not derive from std::exception, which would
// otherwise escape into the routine or the per-frame update.
void iWebNetworkCore::InvokeCallback(std::string_view what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        eng::Log::Error("[iWebNetwork] " + std::string(what) + " raised: " + e.what());
    } catch (...) {
        eng::Log::Error("[iWebNetwork] " + std::string(what) + " raised an unknown exception");
    }
}

void iWebNetworkCore::DebugLog(std::string_view text) const {
    if (m_bShowDebugLog) eng::Log::Info("[iWebNetwork] " + std::string(text));
}

// Silent unless debug logging is on, unlike the direct eng::Log::Error calls above.
void iWebNetworkCore::DebugLogError(std::string_view text) const {
    if (m_bShowDebugLog) eng::Log::Error("[iWebNetwork] " + std::string(text));
}
