#include "framework/core/SocketClient.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace OstrelSocket {

SocketClient::SocketClient(IProtocolHandler* protocol) : m_pProtocol(protocol) {}

SocketClient::~SocketClient() {
    {
        std::lock_guard guard(m_socketLock);
        if (m_ClientSocket >= 0) ::shutdown(m_ClientSocket, SHUT_RDWR);
    }
    m_Connected = false;
    StopThreads();
}

void SocketClient::Debug(const std::string& text) {
    if (m_bShowDebugLog) eng::Log::Info(text);
}

void SocketClient::DebugWarning(const std::string& text) {
    if (m_bShowDebugLog) eng::Log::Warning(text);
}

void SocketClient::StopThreads() {
    {
        std::lock_guard guard(m_sendLock);
        m_stopThreads = true;
    }
    m_sendWake.notify_all();
    if (m_receiveThread.joinable()) m_receiveThread.join();
    if (m_sendThread.joinable()) m_sendThread.join();
    std::lock_guard guard(m_socketLock);
    if (m_ClientSocket >= 0) ::close(m_ClientSocket);
    m_ClientSocket = -1;
}

void SocketClient::ConnectToServer(const std::string& hostName, int port) {
    // A previous connection's threads end before the new one starts.
    if (m_Connected) DisConnect();
    StopThreads();
    m_stopThreads = false;
    m_sendJob = false;
    m_SenderObject.bWorking = false;
    m_nFrameRemaining = 0;
    m_nSizeBytesSeen = 0;
    // The receive thread has ended: nothing writes the ring while it is emptied.
    m_PacketManager.Reset();

    auto fail = [&] {
        m_Connected = false;
        m_bConnecctError = true;
        Debug("연결 실패! xx " + hostName + ":" + std::to_string(port));
    };
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (port <= 0 || port > 65535 ||
        ::getaddrinfo(hostName.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        fail();
        return;
    }
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0) {
        fail();
        return;
    }
    {
        std::lock_guard guard(m_socketLock);
        m_ClientSocket = fd;
    }
    m_SenderObject.WorkingSocket = fd;
    m_ReceiveObject.WorkingSocket = fd;
    m_Connected = true;
    m_bConnecctError = false;
    m_sendThread = std::thread([this] { SendLoop(); });
    m_receiveThread = std::thread([this, fd] { ReceiveLoop(fd); });
    Debug("연결 성공! => " + hostName + ":" + std::to_string(port));
}

void SocketClient::DisConnect() {
    eng::Log::Info("<<<<<< Disconnected!!!!!!");
    m_Connected = false;
    // Shutting down wakes the threads; the descriptor is released once they have ended.
    std::lock_guard guard(m_socketLock);
    if (m_ClientSocket >= 0) ::shutdown(m_ClientSocket, SHUT_RDWR);
}

void SocketClient::FailConnection(const std::string& warning) {
    eng::Log::Error(warning);
    m_bConnecctError = true;
    DisConnect();
}

// --- receiving ---

void SocketClient::ReceiveLoop(int socket) {
    for (;;) {
        ssize_t n = ::recv(socket, m_ReceiveObject.Buffer.data(), m_ReceiveObject.Buffer.size(), 0);
        if (n < 0 && errno == EINTR) continue;
        handleSocketReceive(n < 0 ? -1 : static_cast<int>(n), n < 0 ? errno : 0);
        if (n <= 0 || !m_Connected) return;
    }
}

void SocketClient::handleSocketReceive(int count, int error) {
    if (count < 0) {
        if (!m_Connected) return;  // our own shutdown ended the wait
        DebugWarning("자료 수신 대기 도중 오류 발생!");
        m_bConnecctError = true;
        DisConnect();
        (void)error;
        return;
    }
    if (count == 0) {
        // The peer closed its side.
        if (m_Connected) DisConnect();
        return;
    }
    const uint8_t* bytes = m_ReceiveObject.Buffer.data();
    if (!CheckFraming(bytes, count)) {
        FailConnection("Socket packet refused: its header declares a size below " +
                       std::to_string(Constant::SIZE_PACKET_HEADER) + " or above " +
                       std::to_string(Constant::MAX_PACKET_LEN) + " bytes");
        return;
    }
    if (!m_PacketManager.Push(bytes, count)) {
        FailConnection("Socket receive buffer is full; " + std::to_string(count) + " bytes could not be kept");
        return;
    }
    Debug("메세지 받음: " + std::to_string(count) + "Byte");
}

bool SocketClient::CheckFraming(const uint8_t* bytes, int count) {
    int at = 0;
    while (at < count) {
        if (m_nFrameRemaining > 0) {
            int take = std::min(m_nFrameRemaining, count - at);
            m_nFrameRemaining -= take;
            at += take;
            continue;
        }
        m_sizeBytes[m_nSizeBytesSeen++] = bytes[at++];
        if (m_nSizeBytesSeen < 2) continue;
        m_nSizeBytesSeen = 0;
        int size = m_sizeBytes[0] | (m_sizeBytes[1] << 8);
        if (!IsValidPacketSize(size)) return false;
        m_nFrameRemaining = size - Constant::SIZE_PACKET_SIZE;
    }
    return true;
}

// --- sending ---

void SocketClient::QueueBytes(std::vector<uint8_t> bytes) {
    std::lock_guard guard(m_sendLock);
    m_SendQue.push_back(std::move(bytes));
}

size_t SocketClient::QueuedCount() const {
    std::lock_guard guard(m_sendLock);
    return m_SendQue.size();
}

bool SocketClient::ProcessSend() {
    bool connected = m_Connected;
    if (!connected || m_SenderObject.bWorking) return connected;
    {
        std::lock_guard guard(m_sendLock);
        if (m_SendQue.empty()) return connected;
        m_SenderObject.Buffer = std::move(m_SendQue.front());
        m_SendQue.pop_front();
        m_SenderObject.CheckLen = 0;
        m_SenderObject.bWorking = true;
        m_sendJob = true;
    }
    m_sendWake.notify_all();
    return connected;
}

void SocketClient::SendLoop() {
    for (;;) {
        {
            std::unique_lock lock(m_sendLock);
            m_sendWake.wait(lock, [this] { return m_sendJob || m_stopThreads; });
            if (m_stopThreads) return;
            m_sendJob = false;
        }
        const std::vector<uint8_t>& packet = m_SenderObject.Buffer;
        // A send that takes fewer bytes than the packet goes on with the rest.
        while (m_SenderObject.bWorking) {
            size_t sent = static_cast<size_t>(m_SenderObject.CheckLen.load());
            ssize_t n = ::send(m_SenderObject.WorkingSocket, packet.data() + sent, packet.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            handleSocketSend(n < 0 ? -1 : static_cast<int>(n), n < 0 ? errno : 0);
        }
    }
}

void SocketClient::handleSocketSend(int count, int error) {
    if (count < 0) {
        m_SenderObject.bWorking = false;
        DebugWarning(std::string("자료 송신 도중 오류 발생! 메세지: ") + std::strerror(error));
        m_bConnecctError = true;
        DisConnect();
        return;
    }
    m_SenderObject.CheckLen += count;
    if (m_SenderObject.CheckLen >= static_cast<int>(m_SenderObject.Buffer.size())) {
        Debug("메세지 보냄: " + std::to_string(count) + "Byte");
        m_SenderObject.bWorking = false;
    }
}

}  // namespace OstrelSocket
