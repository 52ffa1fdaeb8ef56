/*
 * Carries a web request from its factory through a libcurl transfer to a single final result. Send
 * hands the request to the engine's backend, which sets up an easy handle and keeps it in a map
 * with the buffers libcurl points into. Poll moves the transfers on, reports their progress and
 * completes the finished ones, while WaitUntil only moves them on between polls. The write and
 * progress callbacks can end a transfer early, leaving a flag from which Finish picks the error.
 * The map shares ownership of a request, so it lives until its transfer ends even if the caller
 * lets go.
 */
#include "platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace eng {

// The default for a backend with no sockets to watch: it just sleeps, and returns at once when the
// deadline has passed.
void WebBackend::WaitUntil(std::chrono::steady_clock::time_point deadline) { std::this_thread::sleep_until(deadline); }

const char* WebResultName(WebResult result) {
    switch (result) {
        case WebResult::InProgress: return "InProgress";
        case WebResult::Success: return "Success";
        case WebResult::ConnectionError: return "ConnectionError";
        case WebResult::ProtocolError: return "ProtocolError";
        case WebResult::DataProcessingError: return "DataProcessingError";
    }
    // Reached only by a value that is none of the enumerators.
    return "InProgress";
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url,
                                                 std::vector<std::pair<std::string, std::string>> fields) {
    // The constructor is private, which std::make_shared cannot reach, hence the plain new. A
    // shared_ptr must own the request, because Send calls shared_from_this.
    auto r = std::shared_ptr<WebRequest>(new WebRequest(Method::PostForm, std::move(url)));
    r->m_fields = std::move(fields);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::PostMultipart(std::string url, std::vector<MultipartSection> sections) {
    auto r = std::shared_ptr<WebRequest>(new WebRequest(Method::PostMultipart, std::move(url)));
    r->m_sections = std::move(sections);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(Method::Get, std::move(url)));
}

void WebRequest::Send() {
    if (m_sent) {
        Log::Error("Web request sent twice: " + m_url);
        return;
    }
    // Set before Start, since a backend may complete the request inside that call, as the libcurl
    // one does when it gets no handle.
    m_sent = true;
    Engine::Get().webBackend().Start(shared_from_this());
}

void WebRequest::Abort() {
    // Without effect before Send and after completion; a request that was not yet sent can still
    // be sent afterwards.
    if (!isDone() && m_sent) Engine::Get().webBackend().Abort(this);
}

float WebRequest::downloadProgress() const {
    if (isDone()) return 1.0f;
    // Covers both an unknown length (-1) and an announced length of 0, which would otherwise
    // divide by zero.
    if (m_announced <= 0) return 0.0f;
    // 512 bytes of 2048 give 0.25. The cap holds the value at 1 if more bytes arrive than were
    // announced.
    return std::min(1.0f, static_cast<float>(static_cast<double>(m_received) / static_cast<double>(m_announced)));
}

void WebRequest::ReportDownload(size_t received, int64_t announced) {
    if (isDone()) return;
    m_received = received;
    m_announced = announced;
}

void WebRequest::Complete(WebResult result, long responseCode, std::string error, std::string body) {
    // The first completion wins; a later one cannot change the result a waiting routine has seen.
    if (isDone()) return;
    m_result = result;
    m_responseCode = responseCode;
    m_error = std::move(error);
    m_body = std::move(body);
    // The count follows the body handed over, so an ending that passes an empty body, such as an
    // abort, sets it back to 0.
    m_received = m_body.size();
}

// --- libcurl backend ---

namespace {

void GlobalCurlInit() {
    static std::once_flag once;
    // libcurl's global set-up is to run once per process, however many backends are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The body as it arrives, refused once it would pass the cap (libcurl then
// ends the transfer with a write error).
struct ReplyBody {
    std::string bytes;
    size_t cap = 0;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<ReplyBody*>(user);
    size_t n = size * count;
    // Comparing with the room left, instead of adding n to the size, cannot overflow, and the
    // inner min keeps the subtraction from going below zero. With a cap of 1000 and 900 bytes
    // held, a piece of 100 is taken and one of 101 refused.
    if (n > body->cap - std::min(body->cap, body->bytes.size())) {
        body->tooLarge = true;
        // Any return other than n makes libcurl fail the transfer with CURLE_WRITE_ERROR; the flag
        // lets Finish tell this case from other write errors.
        return 0;
    }
    body->bytes.append(data, n);
    return n;
}

// The stall check. libcurl's own low-speed abort averages the speed over
// several seconds, so the request body just sent keeps a silent peer above
// the limit for a while; this one aborts once no byte has moved either way
// for the given seconds.
struct StallWatch {
    std::chrono::seconds limit{0};
    // No real byte count is -1, so the first callback always counts as movement and starts the
    // clock there.
    curl_off_t moved = -1;
    std::chrono::steady_clock::time_point lastMove = std::chrono::steady_clock::now();
    bool stalled = false;
};

int CheckStall(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto* watch = static_cast<StallWatch*>(user);
    auto now = std::chrono::steady_clock::now();
    // Counts both directions together, so a long upload with no reply yet is not a stall. With a
    // limit of 10 and the last byte at second 3, the first callback from second 13 on aborts.
    if (downloaded + uploaded != watch->moved) {
        watch->moved = downloaded + uploaded;
        watch->lastMove = now;
        return 0;
    }
    if (now - watch->lastMove < watch->limit) return 0;
    watch->stalled = true;
    // A nonzero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
    return 1;
}

class CurlWebBackend final : public WebBackend {
public:
    explicit CurlWebBackend(WebTimeouts defaults) : m_defaults(defaults) {
        GlobalCurlInit();
        m_multi = curl_multi_init();
    }
    ~CurlWebBackend() override {
        for (auto& [easy, t] : m_transfers) {
            // Each easy handle leaves the multi handle before it is cleaned up, and the multi
            // handle itself goes last.
            curl_multi_remove_handle(m_multi, easy);
            Cleanup(easy, t);
        }
        curl_multi_cleanup(m_multi);
    }

    void Start(const std::shared_ptr<WebRequest>& request) override {
        CURL* easy = curl_easy_init();
        if (!easy) {
            request->Complete(WebResult::ConnectionError, 0, "cannot create a transfer", "");
            return;
        }
        // libcurl keeps raw pointers to the reply body, the form body and the stall watch. They
        // live on the heap behind unique_ptrs, so their addresses stay the same when the Transfer
        // is moved into the map.
        Transfer t;
        t.request = request;
        curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
        // Keeps libcurl from using signals for its time-outs, which would affect the whole
        // process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Redirects are not followed: a 302 reaches the caller as it is, and Finish reports it as
        // Success because its status is below 400.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        if (!request->caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request->caFile.c_str());
        // A value of 0 or less on the request takes the backend's default; if that is not positive
        // either, the option is left alone.
        int connect = request->connectTimeoutSeconds > 0 ? request->connectTimeoutSeconds : m_defaults.connectSeconds;
        int lowSpeed = request->lowSpeedSeconds > 0 ? request->lowSpeedSeconds : m_defaults.lowSpeedSeconds;
        if (connect > 0) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connect));
        if (lowSpeed > 0) {
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(lowSpeed));
            t.stall = std::make_unique<StallWatch>();
            t.stall->limit = std::chrono::seconds(lowSpeed);
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, CheckStall);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.stall.get());
            // libcurl calls the progress callback only while NOPROGRESS is off; without this line
            // CheckStall would never run.
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        }
        if (request->timeoutSeconds > 0)
            curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(request->timeoutSeconds));

        switch (request->method()) {
            case WebRequest::Method::Get: curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L); break;
            case WebRequest::Method::PostForm: {
                std::string body;
                for (auto& [k, v] : request->fields()) {
                    if (!body.empty()) body += '&';
                    // Names and values are escaped separately, so their own '&' and '=' cannot
                    // split a field: ("a", "1 2") and ("b", "x&y") become "a=1%202&b=x%26y".
                    body += Escape(easy, k) + "=" + Escape(easy, v);
                }
                t.formBody = std::make_unique<std::string>(std::move(body));
                curl_easy_setopt(easy, CURLOPT_POST, 1L);
                // libcurl does not copy POSTFIELDS, so the string must outlive the transfer; the
                // Transfer holds it until then.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.formBody->c_str());
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.formBody->size()));
                break;
            }
            case WebRequest::Method::PostMultipart: {
                t.mime = curl_mime_init(easy);
                for (auto& s : request->sections()) {
                    curl_mimepart* part = curl_mime_addpart(t.mime);
                    curl_mime_name(part, s.name.c_str());
                    // The data is copied with its explicit length, so a section may hold zero
                    // bytes.
                    curl_mime_data(part, s.data.data(), s.data.size());
                    // The file name is what makes the receiver see the part as an uploaded file
                    // instead of a plain field.
                    if (s.isFile) curl_mime_filename(part, s.fileName.c_str());
                }
                curl_easy_setopt(easy, CURLOPT_MIMEPOST, t.mime);
                break;
            }
        }
        t.body = std::make_unique<ReplyBody>();
        t.body->cap = m_defaults.maxReplyBytes;
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.body.get());
        curl_multi_add_handle(m_multi, easy);
        // The transfer makes its progress in later Poll and WaitUntil calls; the map entry must
        // exist by then, as Poll finds the request through its handle.
        m_transfers.emplace(easy, std::move(t));
    }

    void Poll() override {
        if (m_transfers.empty()) return;
        int running = 0;
        curl_multi_perform(m_multi, &running);
        // Runs before the completions below because a finished request ignores reports; a transfer
        // that ends in this very poll still gets its announced length recorded.
        for (auto& [easy, t] : m_transfers) {
            curl_off_t announced = -1;
            curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
            t.request->ReportDownload(t.body->bytes.size(), announced);
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The handle and code are copied out first, since the message is no longer valid once
            // the handle is removed from the multi handle.
            CURL* easy = msg->easy_handle;
            CURLcode code = msg->data.result;
            auto it = m_transfers.find(easy);
            if (it == m_transfers.end()) continue;
            // Taken out of the map before the handle is freed, so no entry is left under a dead
            // key; the local Transfer keeps the buffers alive until Cleanup is through.
            Transfer t = std::move(it->second);
            m_transfers.erase(it);
            curl_multi_remove_handle(m_multi, easy);
            // Stays 0 when the transfer failed before any reply status came in.
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            Finish(t, code, status);
            Cleanup(easy, t);
        }
    }

    void WaitUntil(std::chrono::steady_clock::time_point deadline) override {
        using namespace std::chrono;
        for (;;) {
            auto now = steady_clock::now();
            if (now >= deadline) return;
            if (m_transfers.empty()) {
                std::this_thread::sleep_until(deadline);
                return;
            }
            // libcurl caps the wait at its own next time-out; a transfer that
            // needs nothing more waits the rest of the time here.
            auto left = duration_cast<milliseconds>(deadline - now).count();
            // Less than a millisecond left truncates to 0, which would make this loop spin;
            // waiting at least 1 ms may overrun the deadline by a fraction of that instead.
            curl_multi_poll(m_multi, nullptr, 0, static_cast<int>(std::max<int64_t>(left, 1)), nullptr);
            int running = 0;
            // Finished transfers leave their messages queued in the multi handle, where the next
            // Poll reads them.
            curl_multi_perform(m_multi, &running);
        }
    }

    void Abort(WebRequest* request) override {
        for (auto it = m_transfers.begin(); it != m_transfers.end(); ++it) {
            if (it->second.request.get() != request) continue;
            curl_multi_remove_handle(m_multi, it->first);
            it->second.request->Complete(WebResult::ConnectionError, 0, "Request aborted", "");
            // The entry is erased only after this, as it owns the buffers the handle points to;
            // the return then avoids stepping an erased iterator.
            Cleanup(it->first, it->second);
            m_transfers.erase(it);
            return;
        }
    }

    size_t ActiveCount() const override { return m_transfers.size(); }

private:
    struct Transfer {
        std::shared_ptr<WebRequest> request;
        std::unique_ptr<ReplyBody> body;
        std::unique_ptr<std::string> formBody;
        std::unique_ptr<StallWatch> stall;
        curl_mime* mime = nullptr;
    };

    static std::string Escape(CURL* easy, const std::string& s) {
        char* e = curl_easy_escape(easy, s.c_str(), static_cast<int>(s.size()));
        // A failed escape yields an empty string, and curl_free accepts null.
        std::string out = e ? e : "";
        curl_free(e);
        return out;
    }

    static void Finish(Transfer& t, CURLcode code, long status) {
        // Tested first, because libcurl reports this case as a plain write error, which would lose
        // the message with the limit. The partial body is dropped.
        if (t.body && t.body->tooLarge) {
            t.request->Complete(WebResult::DataProcessingError, status,
                                "the reply is larger than " + std::to_string(t.body->cap) + " bytes", "");
            return;
        }
        std::string body = t.body ? std::move(t.body->bytes) : std::string();
        if (code == CURLE_OK) {
            // libcurl counts any complete HTTP exchange as OK, so error statuses are sorted out
            // here: a 404 becomes a ProtocolError that still carries the reply's body.
            if (status >= 400) {
                t.request->Complete(WebResult::ProtocolError, status, "HTTP/1.1 " + std::to_string(status), body);
            } else {
                t.request->Complete(WebResult::Success, status, "", body);
            }
            return;
        }
        // The flag shows that CheckStall ended the transfer, so the message can name the limit in
        // seconds.
        if (code == CURLE_ABORTED_BY_CALLBACK && t.stall && t.stall->stalled) {
            t.request->Complete(
                WebResult::ConnectionError, status,
                "Operation too slow: no data for " + std::to_string(t.stall->limit.count()) + " seconds", body);
            return;
        }
        WebResult kind = WebResult::ConnectionError;
        // Failures in storing or decoding the reply are data errors; all others, a receive error
        // or time-out among them, stay connection errors. Whatever part of the body had arrived is
        // passed along.
        if (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_RECV_ERROR)
            kind = code == CURLE_RECV_ERROR ? WebResult::ConnectionError : WebResult::DataProcessingError;
        t.request->Complete(kind, status, curl_easy_strerror(code), body);
    }

    // Callers first remove the handle from the multi handle. The form parts are freed here because
    // libcurl leaves them to the application.
    static void Cleanup(CURL* easy, Transfer& t) {
        if (t.mime) curl_mime_free(t.mime);
        t.mime = nullptr;
        curl_easy_cleanup(easy);
    }

    WebTimeouts m_defaults;
    CURLM* m_multi = nullptr;
    std::map<CURL*, Transfer> m_transfers;
};

}  // namespace

std::unique_ptr<WebBackend> MakeCurlWebBackend(WebTimeouts defaults) {
    return std::make_unique<CurlWebBackend>(defaults);
}

}  // namespace eng
