/*
 * Drives the socket client against a real TCP peer on the loopback interface, then checks the byte
 * ring, the packet framing and the helper functions without a network. A test creates a
 * LoopbackPeer, connects a PingClient to its port, moves raw bytes through the peer and waits with
 * Eventually, because the client finishes its receiving and sending at its own pace. Arrived bytes
 * gather in the client's packet manager until the test calls ProcessPacket, which moves whole
 * packets into a vector for inspection. The peer accepts on its own thread, so sending, receiving
 * and closing join that thread before they touch the accepted socket.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>

#include "framework/core/SocketClient.h"
#include "framework/core/SocketUtils.h"
#include "platform/testing/TestEngine.h"

using namespace OstrelSocket;

namespace {

#pragma pack(push, 1)
// Packed so that the object's bytes are the wire bytes. The header's first field states the size
// of the whole packet, the second its type.
struct PingPacket {
    PACKET_HEADER header{20, 7, 0};
    int32_t values[3] = {1, 2, 3};
};
#pragma pack(pop)
// 8 header bytes plus 3 * 4 value bytes. The literal 20 in the header has to change together with
// this layout.
static_assert(sizeof(PingPacket) == 20);

// Polls until the condition holds or a generous deadline passes.
bool Eventually(const std::function<bool()>& condition) {
    // The steady clock does not jump when the wall clock is adjusted, so the wait keeps its
    // length.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last look, so a condition that came true during the final sleep still counts.
    return condition();
}

// A TCP peer on 127.0.0.1 that accepts one client.
class LoopbackPeer {
public:
    LoopbackPeer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, which lets the system choose a free one, so runs side by side do not
        // collide.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(m_listen, 1) != 0)
            throw std::runtime_error("loopback peer cannot listen");
        // Reads back the port the system chose; clients need it to connect.
        socklen_t len = sizeof(addr);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // Accepting on a thread lets the constructor return before any client exists. The thread
        // writes m_peer, so other code may read it only after the join.
        m_accept = std::thread([this] { m_peer = ::accept(m_listen, nullptr, nullptr); });
    }
    ~LoopbackPeer() {
        ::shutdown(m_listen, SHUT_RDWR);  // wakes an accept still waiting
        // Joins the accept thread before the listening descriptor is closed, so accept never works
        // on a number that has been given to something else. Without the shutdown above, this join
        // would hang when no client ever connected.
        Close();
        ::close(m_listen);
    }
    int port() const { return m_port; }
    // Blocks until a client has connected or the listener was shut down. Later calls find nothing
    // to join and return at once.
    void WaitAccepted() {
        if (m_accept.joinable()) m_accept.join();
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error result instead of a SIGPIPE
    // that ends the process. A failed ASSERT leaves only this function; the calling test goes on.
    void Send(const void* bytes, size_t count) {
        WaitAccepted();
        ASSERT_EQ(::send(m_peer, bytes, count, MSG_NOSIGNAL), static_cast<ssize_t>(count));
    }
    // TCP may hand over fewer bytes than asked for, so the loop collects until the count is
    // reached. A closed connection or an error ends it early and the result is cut to what came;
    // there is no timeout.
    std::vector<uint8_t> Receive(size_t count) {
        WaitAccepted();
        std::vector<uint8_t> out(count);
        size_t got = 0;
        while (got < count) {
            ssize_t n = ::recv(m_peer, out.data() + got, count - got, 0);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        out.resize(got);
        return out;
    }
    void Close() {
        WaitAccepted();
        if (m_peer >= 0) ::close(m_peer);
        // Makes a second call harmless: the destructor closes again after a test has already done
        // so.
        m_peer = -1;
    }

private:
    int m_listen = -1;
    int m_peer = -1;
    int m_port = 0;
    std::thread m_accept;
};

// Nothing here calls ProcessPacket by itself; the tests do, and so decide when buffered bytes
// become packets.
class PingClient : public SocketClient {
public:
    PingClient() : SocketClient(nullptr) {}
    // Takes packets until none is complete. The bytes of a partial packet stay buffered for the
    // next call.
    bool ProcessPacket() override {
        while (auto packet = m_PacketManager.GetPacket<PingPacket>()) received.push_back(*packet);
        return true;
    }
    // Counts bytes, not packets, and includes those of an unfinished packet.
    int Buffered() const { return m_PacketManager.Size(); }
    std::vector<PingPacket> received;
};

struct SocketClientTest : ::testing::Test {
    // Declared in the fixture, so the engine and its log outlive the clients and peers local to a
    // test.
    eng::test::TestEngine t;
};

TEST_F(SocketClientTest, APacketArrivingInTwoChunksIsDeliveredAfterTheSecond) {
    LoopbackPeer peer;
    PingClient client;
    client.ConnectToServer("127.0.0.1", peer.port());
    ASSERT_TRUE(client.Connected());
    PingPacket packet;
    auto bytes = PacketConvert::StructureToByte(packet);
    // Ten bytes cover the 8-byte header and 2 bytes of the first value: the size is known, but the
    // packet is not complete.
    peer.Send(bytes.data(), 10);
    ASSERT_TRUE(Eventually([&] { return client.Buffered() == 10; }));
    client.ProcessPacket();
    EXPECT_TRUE(client.received.empty());
    peer.Send(bytes.data() + 10, 10);
    ASSERT_TRUE(Eventually([&] { return client.Buffered() == 20; }));
    client.ProcessPacket();
    ASSERT_EQ(client.received.size(), 1u);
    EXPECT_EQ(client.received[0].header.sType, 7);
    EXPECT_EQ(client.received[0].values[2], 3);
    EXPECT_TRUE(client.Connected());

    // The peer closing its side is a disconnect.
    peer.Close();
    EXPECT_TRUE(Eventually([&] { return !client.Connected(); }));
    // An orderly close by the peer ends the connection without counting as an error.
    EXPECT_FALSE(client.ConnectError());
}

TEST_F(SocketClientTest, AReconnectDeliversOnlyTheNewConnectionsPackets) {
    PingClient client;
    PingPacket packet;
    auto bytes = PacketConvert::StructureToByte(packet);
    {
        LoopbackPeer first;
        client.ConnectToServer("127.0.0.1", first.port());
        ASSERT_TRUE(client.Connected());
        first.Send(bytes.data(), 10);  // half a packet, then the peer goes away
        ASSERT_TRUE(Eventually([&] { return client.Buffered() == 10; }));
        first.Close();
        ASSERT_TRUE(Eventually([&] { return !client.Connected(); }));
    }
    LoopbackPeer second;
    client.ConnectToServer("127.0.0.1", second.port());
    ASSERT_TRUE(client.Connected());
    PingPacket fresh;
    fresh.values[0] = 99;
    auto freshBytes = PacketConvert::StructureToByte(fresh);
    second.Send(freshBytes.data(), freshBytes.size());
    // If the 10 old bytes had survived the reconnect, the count would end at 30, and the old
    // header would claim the first 10 bytes of the new packet as its own tail.
    ASSERT_TRUE(Eventually([&] { return client.Buffered() == 20; }));
    client.ProcessPacket();
    ASSERT_EQ(client.received.size(), 1u);
    EXPECT_EQ(client.received[0].values[0], 99);
    EXPECT_EQ(client.Buffered(), 0);
    EXPECT_FALSE(client.ConnectError());
}

TEST_F(SocketClientTest, AHeaderOfImpossibleSizeClosesTheConnection) {
    // 4 is less than the 8-byte header itself, and 5000 is more than the client accepts.
    for (uint16_t size : {uint16_t{4}, uint16_t{5000}}) {
        SCOPED_TRACE(size);
        LoopbackPeer peer;
        PingClient client;
        client.ConnectToServer("127.0.0.1", peer.port());
        ASSERT_TRUE(client.Connected());
        PingPacket good;
        PACKET_HEADER bad{size, 1, 0};
        peer.Send(&good, sizeof(good));
        // Waits until the good packet is buffered, so the refusal that follows can be shown not to
        // discard it.
        ASSERT_TRUE(Eventually([&] { return client.Buffered() == 20; }));
        peer.Send(&bad, sizeof(bad));
        ASSERT_TRUE(Eventually([&] { return !client.Connected(); }));
        EXPECT_TRUE(client.ConnectError());
        EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "Socket packet refused"));
        client.ProcessPacket();
        EXPECT_EQ(client.received.size(), 1u);  // what came before is still read
        // The 8 bytes of the refused header are not left behind as a partial packet.
        EXPECT_EQ(client.Buffered(), 0);
    }
}

TEST_F(SocketClientTest, QueuedPacketsAreSentOneAfterTheOther) {
    LoopbackPeer peer;
    PingClient client;
    client.ConnectToServer("127.0.0.1", peer.port());
    PingPacket first, second;
    second.values[0] = 42;
    client.SendPacket(first);
    client.SendPacket(second);
    EXPECT_TRUE(client.ProcessSend());
    // While the first is in flight the second waits in the queue.
    EXPECT_EQ(client.QueuedCount(), 1u);
    ASSERT_TRUE(Eventually([&] { return !client.IsSending(); }));
    client.ProcessSend();
    // Both conditions are needed: between two packets nothing is in flight although one may still
    // be queued.
    ASSERT_TRUE(Eventually([&] { return !client.IsSending() && client.QueuedCount() == 0; }));
    auto bytes = peer.Receive(40);
    ASSERT_EQ(bytes.size(), 40u);
    PingPacket got;
    // The stream carries no boundaries of its own, so the second packet is found by skipping the
    // 20 bytes of the first.
    ASSERT_TRUE(PacketConvert::ByteToStructureEx(std::span<const uint8_t>(bytes).subspan(20), got));
    EXPECT_EQ(got.values[0], 42);
}

TEST_F(SocketClientTest, AFailedConnectSetsTheErrorFlag) {
    int port;
    {
        // No client connects here, so the peer's destructor has to wake the waiting accept.
        LoopbackPeer closed;  // take a port, then free it
        port = closed.port();
    }
    PingClient client;
    client.ShowDebugLog(true);
    client.ConnectToServer("127.0.0.1", port);
    EXPECT_FALSE(client.Connected());
    EXPECT_TRUE(client.ConnectError());
    // Matched only up to the colon, because the port differs from run to run.
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Info, "연결 실패! xx 127.0.0.1:"));
    EXPECT_FALSE(client.ProcessSend());
}

TEST(SocketBufferTest, RingWrapsAndPeekKeepsBytes) {
    // A ring made with 8 holds at most 7 bytes, so the eighth byte is refused below.
    BufferManager ring(8);
    uint8_t in[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(ring.Push(in, 7));
    EXPECT_FALSE(ring.Push(in, 1));
    uint8_t out[8] = {};
    // With true as third argument the bytes are copied but stay in the ring; two peeks leave Size
    // at 7.
    EXPECT_EQ(ring.Pop(out, 3, true), 3);
    EXPECT_EQ(ring.Pop(out, 3, true), 3);
    EXPECT_EQ(ring.Size(), 7);
    EXPECT_EQ(ring.Pop(out, 3), 3);
    EXPECT_TRUE(ring.Push(in + 5, 3));  // 6, 7, 8 wrap round the end
    // Asking for more than is stored fails as a whole and removes nothing, so the next call still
    // gets all 7.
    EXPECT_EQ(ring.Pop(out, 8), -1);
    EXPECT_EQ(ring.Pop(out, 7), 7);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 7), (std::vector<uint8_t>{4, 5, 6, 7, 6, 7, 8}));
    EXPECT_EQ(ring.Pop(out, 1), -1);
    EXPECT_EQ(ring.Pop(nullptr, 1), -1);
}

TEST(SocketBufferTest, PacketManagerNeedsWholeValidPackets) {
    eng::test::TestEngine t;
    PacketManager pm;
    uint8_t partial[7] = {4, 0, 0, 0, 0, 0, 0};
    pm.Push(partial, 7);
    EXPECT_FALSE(pm.CheckPacket());  // fewer than a header, whatever the size says
    pm.Clear();

    uint8_t packet[20] = {20, 0, 9, 0};
    pm.Push(packet, 20);
    ASSERT_TRUE(pm.CheckPacket());
    EXPECT_EQ(pm.CheckPacket()->sType, 9);
    // The result is the offset of the first byte after the header, where reading starts.
    EXPECT_EQ(pm.PopPacket(), 8);
    std::vector<int32_t> ints;
    EXPECT_TRUE(pm.ReadStructureAry(8, ints));
    EXPECT_EQ(ints.size(), 3u);
    // From offset 8, 12 bytes remain and give 3 ints. From 10 there are 10 left, which is no
    // multiple of 4.
    EXPECT_FALSE(pm.ReadStructureAry(10, ints));
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "ReadStructureAry Fail : int (10 / 4"));
    // Each successful read moves the offset: 8 to 16, then to 20, the packet's end, where the
    // third read fails.
    int offset = 8;
    EXPECT_TRUE(pm.ReadStructure<int64_t>(offset));
    EXPECT_TRUE(pm.ReadStructure<int32_t>(offset));
    EXPECT_FALSE(pm.ReadStructure<int32_t>(offset));

    uint8_t huge[8] = {0x00, 0x90, 1, 0};  // 36864: negative as a signed size
    pm.Push(huge, 8);
    // Unlike a partial packet, an impossible size marks the manager as corrupt.
    EXPECT_FALSE(pm.CheckPacket());
    EXPECT_EQ(pm.PopPacket(), -1);
    EXPECT_TRUE(pm.IsCorrupt());
}

TEST(SocketUtilsTest, FormatListsAndCopies) {
    // {0} takes the argument; {} and the index past the last argument take the fallback "?"; {x}
    // is no index and stays as written.
    EXPECT_EQ(SocketUtils::FormatOpt("a{0} b{} c{x} d{1}", "?", 5), "a5 b? c{x} d?");
    EXPECT_EQ(SocketUtils::FormatOpt("} {12}", "-", "p", "q"), "} p");
    uint64_t values[] = {0, 5, 0};
    // With true, zeros are left out of the list.
    EXPECT_EQ(SocketUtils::ToList(values, true), std::vector<uint64_t>{5});
    EXPECT_EQ(SocketUtils::ToList(values).size(), 3u);
    std::vector<uint8_t> src{1, 2, 3}, dst(4);
    // Copies 2 bytes from index 1 of the source to index 2 of the target; the target must already
    // be large enough.
    SocketUtils::Copy(src, 1, dst, 2, 2);
    EXPECT_EQ(dst, (std::vector<uint8_t>{0, 0, 2, 3}));
    EXPECT_THROW(SocketUtils::Copy(src, 2, dst, 0, 2), std::invalid_argument);
    EXPECT_THROW(SocketUtils::Copy(src, -1, dst, 0, 1), std::invalid_argument);
    // An empty source is refused even for a count of 0.
    EXPECT_THROW(SocketUtils::Copy({}, 0, dst, 0, 0), std::invalid_argument);

    PacketSaver saver;
    EXPECT_FALSE(saver.IsPacketSaved());
    saver.AddRPacket(3, PingPacket{});
    saver.AddRPacket(4, 7);
    // Reads the oldest entry without removing it; CompleteRPacket removes it.
    EXPECT_EQ(saver.GetRPacket()->m_nPacketType, 3);
    saver.CompleteRPacket();
    // The cast is right only because the second entry was added as an int; callers pick the type
    // from m_nPacketType.
    EXPECT_EQ(static_cast<SPacketInfo<int>*>(saver.GetRPacket())->m_packet, 7);
    saver.CompleteRPacket();
    // Both entries are gone by now; completing an empty saver changes nothing.
    saver.CompleteRPacket();
    EXPECT_FALSE(saver.IsPacketSaved());
}

}  // namespace
