#pragma once
// The game-server request queue on the transport: requests wait first in,
// first out and go out one at a time; each request type has a busy flag that
// senders consult before sending; request records are pooled per type; a
// failed exchange is retried every second of game time until ten seconds of
// real time (the engine's monotonic clock) have passed; the access token is due for refresh after a fixed
// interval of unscaled real time.
//
// Timing callers rely on:
// - A type is busy from the moment a request of it is queued until its
//   exchange ends; the flag is one per type, not a count.
// - After a success the exchange ends at once and the callbacks run from a
//   later Update: the type is no longer busy, the record is back in its pool,
//   and the next waiting request has already been sent.
// - After the last failed attempt the callbacks run inside the exchange,
//   while the type is still busy.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/ClassPoolManager.h"
#include "framework/core/WebData.h"
#include "framework/core/iWebNetwork.h"
#include "platform/Engine.h"
#include "platform/Log.h"

// Callbacks of the text forms of sendWebPacket.
template <class S, class F>
concept TextCallbacks = std::is_invocable_v<S&, const std::string&> && std::is_invocable_v<F&, int, const std::string&>;

template <class T>
class iWebNetworkGame : public iWebNetwork<T> {
public:
    using WebData = ::WebData;
    using SuccessEvent = std::function<void(JsonPtr)>;
    using FailEvent = std::function<void(int, JsonPtr)>;
    using SuccessTextEvent = std::function<void(const std::string&)>;
    using FailTextEvent = std::function<void(int, const std::string&)>;
    using DoneEvent = std::function<void()>;
    using FileList = std::shared_ptr<std::vector<WebFileData>>;

    // The seconds of real time after which a failing request gives up.
    static constexpr double kRetryWindowSeconds = 10.0;
    // The pause between attempts, in scaled game time.
    static constexpr float kRetryPauseSeconds = 1.0f;

    virtual void Init(std::string address, float refreshSeconds) {
        iWebNetwork<T>::Init(std::move(address));
        ACCESSTOKEN_REFRESH_TIME = refreshSeconds;
    }
    using iWebNetwork<T>::Init;

    void SetEvent(std::function<bool(int)> usablePool, std::function<void()> refreshToken) {
        EventUsablePoolWebNetworkData = std::move(usablePool);
        EventSendRefreshToken = std::move(refreshToken);
    }
    // Requests already queued keep the callbacks they were queued with.
    void SetNetworkErrorEvent(std::function<void(const std::string&)> networkError,
                              std::function<void(int, const std::string&)> errorDefault) {
        EventNetworkError = std::move(networkError);
        EventErrorDefault = std::move(errorDefault);
    }
    // Also restarts the refresh count for the new token.
    void SetAccessToken(std::string token) override {
        iWebNetwork<T>::SetAccessToken(std::move(token));
        m_fAccessTokenRefreshTime = 0;
        m_bAccessTokenRefresh = false;
    }

    bool IsDoingNetworkDataPacket(int type) const {
        auto it = m_dicDoingNetwrokDataPacket.find(type);
        return it != m_dicDoingNetwrokDataPacket.end() && it->second;
    }

    // A record of class R for the type: a pooled one (keeping the values of
    // its last use) or a new one; always new for a type the pool predicate refuses.
    template <class R>
    std::shared_ptr<R> GetWebNetworkDataPool(int type) {
        if (EventUsablePoolWebNetworkData && !EventUsablePoolWebNetworkData(type)) return std::make_shared<R>();
        auto& stack = m_dicWebPacketDataPool[type];
        while (!stack.empty()) {
            std::shared_ptr<iWebNetworkData> top = std::move(stack.back());
            stack.pop_back();
            if (auto record = std::dynamic_pointer_cast<R>(top)) return record;
            eng::Log::Error("[iWebNetworkGame] pooled record of type " + std::to_string(type) +
                            " is not the requested class; making a new one");
        }
        return std::make_shared<R>();
    }

    // Queues a request; it never refuses (senders check IsDoingNetworkDataPacket first).
    void sendWebPacket(std::shared_ptr<iWebNetworkData> packet, SuccessEvent success, FailEvent fail, DoneEvent done) {
        sendWebPacket(std::move(packet), FileList(), std::move(success), std::move(fail), std::move(done));
    }
    void sendWebPacket(std::shared_ptr<iWebNetworkData> packet, const std::string& fileName,
                       std::optional<std::vector<uint8_t>> fileBytes, SuccessEvent success, FailEvent fail,
                       DoneEvent done) {
        sendWebPacket(std::move(packet), OneFile(fileName, std::move(fileBytes)), std::move(success), std::move(fail),
                      std::move(done));
    }
    void sendWebPacket(std::shared_ptr<iWebNetworkData> packet, FileList files, SuccessEvent success, FailEvent fail,
                       DoneEvent done) {
        std::shared_ptr<WebData> record = Enqueue(std::move(packet), std::move(files), std::move(done));
        if (!record) return;
        record->EventSuccess = std::move(success);
        record->EventFail = std::move(fail);
        LogQueued("[iWebNetworkGame] sendWebPacket : m_listNetwrokDataPacket ADD FOR FILE DATA -> Sending : ");
    }
    // The text forms: the callbacks receive the data as text. They are
    // templates so that null callbacks choose the object forms above.
    template <class S, class F>
    requires TextCallbacks<S, F>
    void sendWebPacket(std::shared_ptr<iWebNetworkData> packet, S success, F fail, DoneEvent done) {
        sendWebPacket(std::move(packet), FileList(), std::move(success), std::move(fail), std::move(done));
    }
    template <class S, class F>
    requires TextCallbacks<S, F>
    void sendWebPacket(std::shared_ptr<iWebNetworkData> packet, const std::string& fileName,
                       std::optional<std::vector<uint8_t>> fileBytes, S success, F fail, DoneEvent done) {
        sendWebPacket(std::move(packet), OneFile(fileName, std::move(fileBytes)), std::move(success), std::move(fail),
                      std::move(done));
    }
    template <class S, class F>
    requires TextCallbacks<S, F>
    void sendWebPacket(std::shared_ptr<iWebNetworkData> packet, FileList files, S success, F fail, DoneEvent done) {
        std::shared_ptr<WebData> record = Enqueue(std::move(packet), std::move(files), std::move(done));
        if (!record) return;
        record->EventSuccess_Old = SuccessTextEvent(std::move(success));
        record->EventFail_Old = FailTextEvent(std::move(fail));
        LogQueued("[OLD iWebNetworkGame] sendWebPacket : m_listNetwrokDataPacket ADD FOR FILE DATA -> Sending : ");
    }

    // Requests queued, in flight, or whose reply has not been handed out yet.
    int GetActiveWebDataCount() const { return m_classPoolWebData.GetActiveCount(); }
    bool IsSendingForGame() const { return m_bSendingForGame; }

protected:
    // Starts the next waiting request when none is in flight, counts the
    // token's age, then hands out at most one reply.
    void Update() override {
        if (!m_bSendingForGame && !m_listWaitWebData.empty()) {
            std::shared_ptr<WebData> record = std::move(m_listWaitWebData.front());
            m_listWaitWebData.erase(m_listWaitWebData.begin());
            this->StartRoutine(coSendWebPacket(std::move(record)));
            this->DebugLog("[iWebNetworkGame] iWebNetwork Update : Remain Packet Count = " +
                           std::to_string(m_listWaitWebData.size()));
        }
        if (!this->GetAccessToken().empty() && !m_bAccessTokenRefresh) {
            m_fAccessTokenRefreshTime += eng::Time().unscaledDeltaTime;
            if (m_fAccessTokenRefreshTime >= ACCESSTOKEN_REFRESH_TIME) {
                m_bAccessTokenRefresh = true;
                if (EventSendRefreshToken)
                    iWebNetworkCore::InvokeCallback("EventSendRefreshToken", EventSendRefreshToken);
            }
        }
        iWebNetwork<T>::Update();
    }

    void ActiveNetworkDataPacket(int type) { SetDoingNetworkDataPacket(type, true); }
    void InactiveNetworkDataPacket(int type) { SetDoingNetworkDataPacket(type, false); }
    void SetDoingNetworkDataPacket(int type, bool doing) {
        this->DebugLog("[iWebNetworkGame] SetDoingNetworkDataPacket(" + std::to_string(type) +
                       ") = " + (doing ? "True" : "False"));
        m_dicDoingNetwrokDataPacket[type] = doing;
    }

    // The release hook: forgets the record without recycling it.
    void OnInactiveWebData(WebData& record) {
        m_classPoolWebData.Remove(&record);
        this->DebugLog("[iWebNetworkGame] OnInactive WebData Remain Count : " +
                       std::to_string(m_classPoolWebData.GetActiveCount()));
    }

    // Only types that already have a stack take records back.
    void PushWebNetworkDataPool(const std::shared_ptr<iWebNetworkData>& packet) {
        auto it = m_dicWebPacketDataPool.find(packet->GetNetworkDataType());
        if (it != m_dicWebPacketDataPool.end()) it->second.push_back(packet);
    }

    struct Outcome {
        bool ended = false;   // the request has its result
        std::string failure;  // what raised before it had one
    };

    // One request from the queue: stamp the token, run the attempts, end.
    // Whatever raises on the way (the record's own code, an exhausted memory,
    // an exchange that ends without a result), the request ends with code -2
    // and its callbacks, the flags are cleared and the queue goes on.
    eng::Routine coSendWebPacket(std::shared_ptr<WebData> record) {
        m_bSendingForGame = true;
        auto outcome = std::make_shared<Outcome>();
        try {
            this->DebugLog("[iWebNetworkGame] START coSendWebPacket");
            record->packet->SetAccessTokenKey(this->GetAccessToken());
        } catch (const std::exception& e) {
            outcome->failure = e.what();
        }
        if (outcome->failure.empty()) {
            eng::Routine attempts = coSendWebRequest(record, outcome);
            co_await std::move(attempts);
        }
        if (!outcome->ended) EndAfterFailure(*record, outcome->failure);
        try {
            InactiveNetworkDataPacket(record->m_nPacketType);
            PushWebNetworkDataPool(record->packet);
            this->DebugLog("[iWebNetworkGame] END coSendWebPacket");
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("[iWebNetworkGame] ending a request raised: ") + e.what());
            m_dicDoingNetwrokDataPacket[record->m_nPacketType] = false;
        }
        m_bSendingForGame = false;
    }

    // The attempts of one request, all with the same body. Sets outcome->ended
    // once the request has its result (a queued reply, or its callbacks run
    // here); anything raised before that is left in outcome->failure.
    eng::Routine coSendWebRequest(std::shared_ptr<WebData> record, std::shared_ptr<Outcome> outcome) {
        try {
            WebRequestBody body;
            try {
                body = iWebNetworkCore::MakeFrom(*record->packet, record->listFileData);
            } catch (const std::exception& e) {
                // Nothing can be sent; the request still ends and its callbacks run.
                eng::Log::Error("[iWebNetworkGame] cannot build the body of " +
                                record->packet->GetNetworkDataTypeString() + ": " + e.what());
                record->m_nCode = static_cast<int32_t>(iWebErrorCodeType::ECT_WEB_SERVER_ERROR);
                outcome->ended = true;
                iWebNetworkCore::InvokeCallback("OnSendResult", [&] { record->OnSendResult(); });
                co_return;
            }
            this->DebugLog("[iWebNetworkGame] " + SerializerJson::HideSecretsForLog(record->packet->GetJsonString()));

            // Shared with the transport's callbacks, which may outlive this frame of the routine.
            auto attempt = std::make_shared<Attempt>();
            // Real time on the engine's monotonic frame clock: a step of the
            // device's wall clock (back or forward) neither stretches nor cuts the window.
            const double start = eng::Engine::Get().time().unscaledTime;
            while (true) {
                attempt->waiting = true;
                attempt->succeeded = false;
                attempt->failed = false;
                eng::Routine exchange = this->iWebNetworkCore::coSendWebRequest(
                    record->packet->GetNetworkUrl(), body.form, body.multipart, record,
                    [attempt](const eng::WebRequest&) {
                        attempt->waiting = false;
                        attempt->succeeded = true;
                    },
                    [attempt](const eng::WebRequest& request) {
                        attempt->waiting = false;
                        attempt->failed = true;
                        attempt->lastError = request.error();
                    });
                co_await std::move(exchange);
                ++attempt->number;
                // The exchange reports before it ends; one that ended silently was cut short.
                if (attempt->waiting) throw std::runtime_error("the exchange ended without a result");
                if (attempt->succeeded) {
                    if (record->m_nCode != static_cast<int32_t>(iWebErrorCodeType::ECT_WEB_SUCCESS)) {
                        LogFailure(*record, attempt->number,
                                   "the server answered code " + this->GetErrorCodeTypeString(record->m_nCode), false);
                    }
                    outcome->ended = true;
                    co_return;
                }

                co_await eng::WaitSeconds(kRetryPauseSeconds);
                double elapsed = eng::Engine::Get().time().unscaledTime - start;
                this->DebugLog("[iWebNetworkGame] Network Error : " + std::to_string(static_cast<float>(elapsed)));
                const bool last = elapsed >= kRetryWindowSeconds;
                LogFailure(*record, attempt->number, attempt->lastError, !last);
                if (!last) continue;
                record->m_nCode = static_cast<int32_t>(iWebErrorCodeType::ECT_WEB_NETWORK_ERROR);
                record->m_strError = attempt->lastError;
                outcome->ended = true;
                iWebNetworkCore::InvokeCallback("OnSendResult", [&] { record->OnSendResult(); });
                co_return;
            }
        } catch (const std::exception& e) {
            outcome->failure = e.what();
        }
    }

    // One line per failed attempt: the request's path, the address, the
    // attempt and the reason. The body (tokens, keys) never goes in it.
    void LogFailure(const WebData& record, int number, const std::string& reason, bool retrying) const {
        const std::string path = record.packet ? record.packet->GetNetworkUrl() : std::string("?");
        eng::Log::Warning("[iWebNetworkGame] request \"" + path + "\" to " +
                          (this->GetAddress().empty() ? std::string("(no address)") : this->GetAddress()) +
                          " failed, attempt " + std::to_string(number) + ": " +
                          (reason.empty() ? std::string("no reason given") : reason) +
                          (retrying ? "; trying again" : ""));
    }

    // A request that raised before it had its result: it ends as a server
    // error (code -2, no data) and its callbacks run now, in their order.
    void EndAfterFailure(WebData& record, const std::string& failure) {
        eng::Log::Error("[iWebNetworkGame] the request of type " + std::to_string(record.m_nPacketType) +
                        " failed: " + (failure.empty() ? std::string("it was cut short") : failure));
        // Handed out here, so never again from the reply list.
        std::erase_if(this->m_listResponseData, [&record](const auto& reply) { return reply.get() == &record; });
        record.m_nCode = static_cast<int32_t>(iWebErrorCodeType::ECT_WEB_SERVER_ERROR);
        record.m_JsonObjectData = nullptr;
        record.m_JsonTokenData = nullptr;
        record.m_strError.clear();
        iWebNetworkCore::InvokeCallback("OnSendResult", [&] { record.OnSendResult(); });
    }

    ClassPoolManager<WebData> m_classPoolWebData;
    std::vector<std::shared_ptr<WebData>> m_listWaitWebData;
    std::map<int, bool> m_dicDoingNetwrokDataPacket;
    std::map<int, std::vector<std::shared_ptr<iWebNetworkData>>> m_dicWebPacketDataPool;
    float m_fAccessTokenRefreshTime = 0;
    // Raised for the current token; true until the first token is set.
    bool m_bAccessTokenRefresh = true;
    float ACCESSTOKEN_REFRESH_TIME = 1500;
    bool m_bSendingForGame = false;
    std::function<void()> EventSendRefreshToken;
    std::function<bool(int)> EventUsablePoolWebNetworkData;
    std::function<void(const std::string&)> EventNetworkError;
    std::function<void(int, const std::string&)> EventErrorDefault;

private:
    struct Attempt {
        bool waiting = true;
        bool succeeded = false;
        bool failed = false;
        std::string lastError;  // of the last failed attempt
        int number = 0;         // attempts made so far
    };

    static FileList OneFile(const std::string& fileName, std::optional<std::vector<uint8_t>> bytes) {
        if (!bytes) return nullptr;
        return std::make_shared<std::vector<WebFileData>>(1, WebFileData{fileName, std::move(*bytes)});
    }

    std::shared_ptr<WebData> Enqueue(std::shared_ptr<iWebNetworkData> packet, FileList files, DoneEvent done) {
        if (!packet) {
            eng::Log::Error("[iWebNetworkGame] sendWebPacket without a request record");
            return nullptr;
        }
        const int type = packet->GetNetworkDataType();
        ActiveNetworkDataPacket(type);
        std::shared_ptr<WebData> record = m_classPoolWebData.Pop();
        record->Init();
        record->m_nPacketType = type;
        record->packet = std::move(packet);
        record->listFileData = std::move(files);
        record->EventDone = std::move(done);
        record->EventNetworkError = EventNetworkError;
        record->EventErrorDefault = EventErrorDefault;
        // The record may outlive the client; the hook then does nothing.
        record->EventInactive = [self = eng::Ref<T>(static_cast<T*>(this))](WebData& r) {
            if (T* client = self.Get()) static_cast<iWebNetworkGame*>(client)->OnInactiveWebData(r);
        };
        m_listWaitWebData.push_back(record);
        return record;
    }

    void LogQueued(const std::string& head) {
        this->DebugLog(head + (m_bSendingForGame ? "True" : "False") +
                       ", Remain Count : " + std::to_string(m_classPoolWebData.GetActiveCount()));
    }
};
