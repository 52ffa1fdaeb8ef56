#pragma once
// The HTTP request base of the game-server and analytics clients: the server
// address, the access token, the enciphered request body, one POST exchange
// as a routine, and completed replies handed out one per frame from the
// client's Update, never from inside the exchange.
//
// It knows nothing of retries or queues; iWebNetworkGame<T> adds those.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "framework/core/iWebNetworkData.h"
#include "platform/Routine.h"
#include "platform/WebRequest.h"

// URL-encoded form fields, in order.
using WebForm = std::vector<std::pair<std::string, std::string>>;

// A request body: a form post, or multipart sections when files go with it.
struct WebRequestBody {
    std::optional<WebForm> form;
    std::optional<std::vector<eng::MultipartSection>> multipart;
};

// The part of iWebNetwork<T> that does not depend on the client's class.
class iWebNetworkCore {
public:
    using WebRequestEvent = std::function<void(const eng::WebRequest&)>;

    iWebNetworkCore();
    virtual ~iWebNetworkCore() = default;

    // Replaces the address for every request sent after it.
    virtual void Init(std::string address) { m_strAddress = std::move(address); }
    virtual void SetAccessToken(std::string token) { m_strAccessToken = std::move(token); }
    // The iWebErrorCodeType member's name, or the number when no member has it.
    virtual std::string GetErrorCodeTypeString(int code) const;

    void SetShowDebugLog(bool show) { m_bShowDebugLog = show; }
    const std::string& GetAccessToken() const { return m_strAccessToken; }
    const std::string& GetAddress() const { return m_strAddress; }
    bool IsSending() const { return m_bSending; }

    // The packet's indented JSON enciphered under the default key: the form
    // field "data", or with at least one file a "data" section followed by
    // one "file" section per file. Raises when the packet does not encode or
    // the key does not fit the cipher.
    static WebRequestBody MakeFrom(iWebNetworkData& packet, const std::shared_ptr<std::vector<WebFileData>>& files);

    // One exchange: posts to the address followed by `url`. A connection or
    // HTTP error goes to onError only; anything else goes through the reply
    // record's SetInfo (when given), joins the replies waiting to be handed
    // out, and then goes to onResponse. An exception on the way is logged and
    // ends the exchange with neither callback: a caller that sees the routine
    // end without a report treats the exchange as failed.
    eng::Routine coSendWebRequest(std::string url, std::optional<WebForm> form,
                                  std::optional<std::vector<eng::MultipartSection>> multipart,
                                  std::shared_ptr<iWebNetworkResponseData> reply, WebRequestEvent onResponse,
                                  WebRequestEvent onError);

    void FailResult(const std::string& error, const std::string& url,
                    const std::function<void(const std::string&)>& onFail, const std::function<void()>& onDone);

    // Runs a caller's callback; an exception it raises is logged and goes no further.
    static void InvokeCallback(std::string_view what, const std::function<void()>& call);

protected:
    // The per-frame step of the base: hands out the oldest waiting reply, if any.
    void UpdateWebResponse();
    void DebugLog(std::string_view text) const;
    void DebugLogError(std::string_view text) const;

    std::string m_strAddress;
    std::string m_strAccessToken;
    std::vector<std::shared_ptr<iWebNetworkResponseData>> m_listResponseData;
    bool m_bSending = false;
    bool m_bShowDebugLog = false;
};

// Each concrete client exists once, is made on first use and survives scene loads.
template <class T>
class iWebNetwork : public ComponentSingleton<T>, public iWebNetworkCore {
protected:
    void Update() override { UpdateWebResponse(); }
};
