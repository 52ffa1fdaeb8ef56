#pragma once
// The binary packet protocol of the socket client: packets are fixed-layout
// structures whose first 8 bytes are the header (size of the whole packet,
// type, checksum; little-endian), following one another on the stream.
//
// The ring buffer is written by the socket's receive thread and read by the
// owner's thread: every Push, Pop, Size and Clear holds the ring's lock for
// the whole operation, positions included.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace OstrelSocket {

static_assert(std::endian::native == std::endian::little, "packet structures are copied as little-endian bytes");

struct Constant {
    static constexpr int MAX_PACKET_LEN = 4096;
    static constexpr int SIZE_PACKET_SIZE = 2;
    static constexpr int SIZE_PACKET_TYPE = 2;
    static constexpr int SIZE_PACKET_CHECKSUM = 4;
    static constexpr int SIZE_PACKET_HEADER = 8;
    static constexpr int VARIABLE_PACKET = -1;
};

#pragma pack(push, 1)
struct PACKET_HEADER {
    uint16_t sSize = 0;
    uint16_t sType = 0;
    uint32_t nCheckSum = 0;
};
#pragma pack(pop)
static_assert(sizeof(PACKET_HEADER) == Constant::SIZE_PACKET_HEADER);

// Whether a declared packet size can be a packet: at least its header, at most the packet limit.
inline bool IsValidPacketSize(int size) {
    return size >= Constant::SIZE_PACKET_HEADER && size <= Constant::MAX_PACKET_LEN;
}

// Conversions between fixed-layout structures and their bytes.
class PacketConvert {
public:
    template <class T>
    static uint16_t Size(const T&) {
        static_assert(std::is_trivially_copyable_v<T>);
        return static_cast<uint16_t>(sizeof(T));
    }
    template <class T>
    static std::vector<uint8_t> StructureToByte(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::vector<uint8_t> out(sizeof(T));
        std::memcpy(out.data(), &value, sizeof(T));
        return out;
    }
    // The structure from the first size bytes; none when size is not the type's
    // size or the bytes are fewer.
    template <class T>
    static std::optional<T> ByteToStructure(std::span<const uint8_t> bytes, int size) {
        return ByteToStructureOffset<T>(bytes, 0, size);
    }
    template <class T>
    static std::optional<T> ByteToStructureOffset(std::span<const uint8_t> bytes, int start, int size) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (size != static_cast<int>(sizeof(T)) || start < 0 || static_cast<size_t>(start) + sizeof(T) > bytes.size())
            return std::nullopt;
        T out;
        std::memcpy(&out, bytes.data() + start, sizeof(T));
        return out;
    }
    template <class T>
    static std::vector<uint8_t> StructureToByteEx(const T& value) {
        return StructureToByte(value);
    }
    // False, with the result zeroed, when fewer bytes than the type's size are given.
    template <class T>
    static bool ByteToStructureEx(std::span<const uint8_t> bytes, T& result) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (bytes.size() < sizeof(T)) {
            std::memset(static_cast<void*>(&result), 0, sizeof(T));
            return false;
        }
        std::memcpy(static_cast<void*>(&result), bytes.data(), sizeof(T));
        return true;
    }
};

// A byte ring: at most capacity - 1 bytes are held.
class BufferManager {
public:
    explicit BufferManager(int capacity = 1024);
    virtual ~BufferManager() = default;

    // False, writing nothing, for no bytes or when they do not fit.
    bool Push(const uint8_t* bytes, int count);
    // -1 for no target, an empty ring or fewer than count bytes held; else
    // copies count bytes out (leaving them in place when peeking) and returns count.
    int Pop(uint8_t* target, int count, bool peek = false);
    int Size() const;
    bool Clear();

protected:
    int UsedLocked() const { return ((m_nTail - m_nHead) % m_nMaxSize + m_nMaxSize) % m_nMaxSize; }

    int m_nMaxSize;
    std::vector<uint8_t> m_pBuffer;
    int m_nHead = 0;
    int m_nTail = 0;
    mutable std::mutex m_lock;
};

// Cuts whole packets out of the ring by the size in their header.
class PacketManager : public BufferManager {
public:
    explicit PacketManager(int capacity = 4096) : BufferManager(capacity) {}

    // The header of the next whole packet, without consuming it; none while
    // fewer bytes than the header or its declared size are held. A declared
    // size that cannot be a packet gives none and marks the stream corrupt.
    std::optional<PACKET_HEADER> CheckPacket();
    // Pops the next whole packet and converts it (none when its size is not
    // the type's size; the bytes are consumed either way).
    template <class T>
    std::optional<T> GetPacket() {
        if (PopPacket() < 0) return std::nullopt;
        return PacketConvert::ByteToStructure<T>(std::span<const uint8_t>(pPacketTemp, m_nPacketSize), m_nPacketSize);
    }
    // Pops the next whole packet into the scratch; the offset of its body (8), or -1.
    int PopPacket();
    // The structure at the offset of the last packet taken out; the offset advances.
    template <class T>
    std::optional<T> ReadStructure(int& offset) const {
        if (offset < 0 || offset + static_cast<int>(sizeof(T)) > m_nPacketSize) return std::nullopt;
        auto value = PacketConvert::ByteToStructureOffset<T>(std::span<const uint8_t>(pPacketTemp, m_nPacketSize),
                                                             offset, sizeof(T));
        offset += static_cast<int>(sizeof(T));
        return value;
    }
    // The rest of the packet from the offset as whole elements, appended in order.
    template <class T>
    bool ReadStructureAry(int offset, std::vector<T>& list) const {
        int bytes = m_nPacketSize - offset;
        int elem = static_cast<int>(sizeof(T));
        if (offset < 0 || bytes < 0 || bytes % elem != 0) {
            eng::Log::Error("ReadStructureAry Fail : " + eng::TypeName<T>() + " (" + std::to_string(bytes) + " / " +
                            std::to_string(elem));
            return false;
        }
        for (int at = offset; at < m_nPacketSize; at += elem)
            list.push_back(*PacketConvert::ByteToStructureOffset<T>(
                std::span<const uint8_t>(pPacketTemp, m_nPacketSize), at, elem));
        return true;
    }
    // Whether a header declared a size that cannot be a packet.
    bool IsCorrupt() const { return m_bCorrupt; }
    // Empties the ring and forgets a corrupt stream: a new connection's bytes
    // must never be read as the rest of a packet the last one left behind.
    void Reset() {
        Clear();
        m_bCorrupt = false;
    }
    // The size of the last packet taken out.
    int CurrentPacketSize() const { return m_nPacketSize; }
    const uint8_t* CurrentPacket() const { return pPacketTemp; }

private:
    // The declared size of the next packet when it is whole; -1 otherwise.
    int PeekWholePacket(PACKET_HEADER* header);

    uint8_t pPacketSize[Constant::SIZE_PACKET_SIZE] = {};
    uint8_t pPacketHeader[Constant::SIZE_PACKET_HEADER] = {};
    uint8_t pPacketTemp[Constant::MAX_PACKET_LEN] = {};
    int m_nPacketSize = 0;
    bool m_bCorrupt = false;
};

struct SPacket {
    virtual ~SPacket() = default;
    int32_t m_nPacketType = 0;
};

template <class T>
struct SPacketInfo : SPacket {
    T m_packet{};
};

// Decoded packets kept for the owner, oldest first. Owner's thread only.
class PacketSaver {
public:
    template <class T>
    void AddRPacket(int32_t type, const T& value) {
        auto info = std::make_unique<SPacketInfo<T>>();
        info->m_nPacketType = type;
        info->m_packet = value;
        m_listRecievePacket.push_back(std::move(info));
    }
    SPacket* GetRPacket() { return m_listRecievePacket.empty() ? nullptr : m_listRecievePacket.front().get(); }
    void CompleteRPacket() {
        if (!m_listRecievePacket.empty()) m_listRecievePacket.erase(m_listRecievePacket.begin());
    }
    bool IsPacketSaved() const { return !m_listRecievePacket.empty(); }

private:
    std::vector<std::unique_ptr<SPacket>> m_listRecievePacket;
};

}  // namespace OstrelSocket
