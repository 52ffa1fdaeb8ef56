#pragma once
// A TCP client for the binary packet protocol (framework/core/SocketPacket.h).
// A game derives its client, implements ProcessPacket (take whole packets out
// of m_PacketManager and handle them) and calls ProcessSend and ProcessPacket
// from its main loop.
//
// Threads: bytes are received on the client's receive thread and packets are
// sent on its send thread; everything else runs on the owner's thread. The
// flags they share are atomic, the send queue has its own lock and the ring
// locks around each whole push and pop. The peer is not trusted: a header
// whose size is below 8 or above the packet limit, bytes that overflow the
// ring, and a receive error all close the connection with the error flag set;
// a receive of zero bytes (the peer closed its side) closes it too.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/SocketPacket.h"

namespace OstrelSocket {

class IProtocolHandler {
public:
    virtual ~IProtocolHandler() = default;
};

// The state of one socket operation.
struct AsyncObject {
    explicit AsyncObject(size_t size = 4096) : Buffer(size) {}
    std::vector<uint8_t> Buffer;
    std::atomic<bool> bWorking{false};  // a send is in flight
    std::atomic<int> CheckLen{0};       // bytes of the current packet sent so far
    int WorkingSocket = -1;
};

class SocketClient {
public:
    explicit SocketClient(IProtocolHandler* protocol);
    virtual ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    bool Connected() const { return m_Connected; }
    bool ConnectError() const { return m_bConnecctError; }
    void ShowDebugLog(bool show) { m_bShowDebugLog = show; }

    // Connects (blocking the caller) over IPv4 and starts receiving. A failure sets the error flag.
    void ConnectToServer(const std::string& hostName, int port);
    void OnConnectError() { m_bConnecctError = true; }
    void DisConnect();

    // Queues the structure's bytes for sending.
    template <class T>
    void SendPacket(const T& packet) {
        QueueBytes(PacketConvert::StructureToByte(packet));
    }
    void QueueBytes(std::vector<uint8_t> bytes);
    // Starts the oldest queued packet when connected and no send is in
    // flight; returns whether the client was connected on entry.
    bool ProcessSend();
    // Takes whole packets out of m_PacketManager and handles them.
    virtual bool ProcessPacket() = 0;

    // Queued packets not yet started.
    size_t QueuedCount() const;
    bool IsSending() const { return m_SenderObject.bWorking; }

protected:
    PacketManager m_PacketManager{81920};
    IProtocolHandler* m_pProtocol;

private:
    void handleSocketReceive(int count, int error);
    void handleSocketSend(int count, int error);
    void ReceiveLoop(int socket);
    void SendLoop();
    // Checks the headers of the received bytes as they cross packet boundaries.
    bool CheckFraming(const uint8_t* bytes, int count);
    void FailConnection(const std::string& warning);
    void StopThreads();
    void Debug(const std::string& text);
    void DebugWarning(const std::string& text);

    std::atomic<bool> m_Connected{false};
    std::atomic<bool> m_bConnecctError{false};
    std::atomic<bool> m_bShowDebugLog{false};
    std::mutex m_socketLock;
    int m_ClientSocket = -1;

    mutable std::mutex m_sendLock;
    std::deque<std::vector<uint8_t>> m_SendQue;
    AsyncObject m_SenderObject{1};
    AsyncObject m_ReceiveObject{4096};

    // Send thread hand-off.
    std::condition_variable m_sendWake;
    bool m_sendJob = false;
    bool m_stopThreads = false;
    std::thread m_sendThread;
    std::thread m_receiveThread;

    // Receive framing: bytes still to come of the current packet, and the size bytes seen of the next header.
    int m_nFrameRemaining = 0;
    uint8_t m_sizeBytes[2] = {};
    int m_nSizeBytesSeen = 0;
};

}  // namespace OstrelSocket
