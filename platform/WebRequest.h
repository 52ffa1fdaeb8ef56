#pragma once
// Web requests: URL-encoded form posts, multipart posts and GETs, performed
// by a backend that the engine drives once per frame (Input phase). No
// threads and no blocking wait: a routine waits with
//   eng::WaitUntil done([req] { return req->isDone(); });
//   co_await done;
//
// The real backend is libcurl's multi interface; tests may install an
// in-process fake with Engine::SetWebBackend.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// "InProgress", "Success", "ConnectionError", "ProtocolError", "DataProcessingError".
const char* WebResultName(WebResult result);

struct MultipartSection {
    std::string name;
    std::string data;
    std::string fileName;  // set for file sections
    bool isFile = false;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Method { Get, PostForm, PostMultipart };

    // A form post with URL-encoded fields.
    static std::shared_ptr<WebRequest> PostForm(std::string url,
                                                std::vector<std::pair<std::string, std::string>> fields);
    static std::shared_ptr<WebRequest> PostMultipart(std::string url, std::vector<MultipartSection> sections);
    static std::shared_ptr<WebRequest> Get(std::string url);

    // Hands the request to the engine's backend. A request is sent once.
    void Send();
    // Stops a transfer under way; the request completes as a connection error.
    void Abort();

    Method method() const { return m_method; }
    const std::string& url() const { return m_url; }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return m_fields; }
    const std::vector<MultipartSection>& sections() const { return m_sections; }

    // Whole-transfer time-out in seconds; 0 means none.
    int timeoutSeconds = 0;
    // Connect time-out and low-speed abort, in seconds; 0 takes the engine's settings.
    int connectTimeoutSeconds = 0;
    int lowSpeedSeconds = 0;
    // A file of certificates to trust instead of the system's (HTTPS only); empty keeps the system's.
    std::string caFile;

    bool isDone() const { return m_result != WebResult::InProgress; }
    bool isSent() const { return m_sent; }
    WebResult result() const { return m_result; }
    long responseCode() const { return m_responseCode; }
    const std::string& error() const { return m_error; }
    // The downloaded body (text or bytes).
    const std::string& downloadedText() const { return m_body; }
    // Bytes of the body received so far, and the length the reply announced
    // (-1 while none is known).
    size_t downloadedBytes() const { return m_received; }
    int64_t announcedBytes() const { return m_announced; }
    // Bytes received of the announced length, in [0, 1]: 0 while no length
    // is known, 1 once the request is done.
    float downloadProgress() const;

    // For backends: reports the bytes received so far while the transfer runs.
    void ReportDownload(size_t received, int64_t announced);
    // For backends: completes the request.
    void Complete(WebResult result, long responseCode, std::string error, std::string body);

private:
    WebRequest(Method m, std::string url) : m_method(m), m_url(std::move(url)) {}
    Method m_method;
    std::string m_url;
    std::vector<std::pair<std::string, std::string>> m_fields;
    std::vector<MultipartSection> m_sections;
    bool m_sent = false;
    WebResult m_result = WebResult::InProgress;
    long m_responseCode = 0;
    std::string m_error;
    std::string m_body;
    size_t m_received = 0;
    int64_t m_announced = -1;
};

class WebBackend {
public:
    virtual ~WebBackend() = default;
    virtual void Start(const std::shared_ptr<WebRequest>& request) = 0;
    // Advances transfers without blocking and completes those that finished.
    virtual void Poll() = 0;
    // Waits until the deadline (the next frame's start), moving transfers on
    // while their sockets are ready, so a reply that arrives between frames
    // is complete at the next Poll. Completions are left to Poll.
    virtual void WaitUntil(std::chrono::steady_clock::time_point deadline);
    virtual void Abort(WebRequest* request) = 0;
    virtual size_t ActiveCount() const = 0;
};

struct WebTimeouts {
    int connectSeconds = 10;
    int lowSpeedSeconds = 10;
    // A reply body longer than this ends the request as a data-processing
    // error: every reply comes from outside, and none is trusted to be small.
    size_t maxReplyBytes = size_t{4} << 20;
};

// libcurl's multi interface. Certificate and host checks stay on.
std::unique_ptr<WebBackend> MakeCurlWebBackend(WebTimeouts defaults);

}  // namespace eng
