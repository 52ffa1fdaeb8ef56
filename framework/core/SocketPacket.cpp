/*
 * Keeps received bytes in a fixed ring and cuts whole packets from its head. Packet reads first
 * peek at the header without moving the head, so a packet is consumed only once all its bytes are
 * held. The scratch arrays, packet size and corrupt flag lie outside the ring's lock, so packet
 * reads must stay on one thread.
 */
#include "framework/core/SocketPacket.h"

#include <algorithm>

namespace OstrelSocket {

BufferManager::BufferManager(int capacity)
    : m_nMaxSize(capacity < 2 ? 2 : capacity), m_pBuffer(static_cast<size_t>(m_nMaxSize)) {}

bool BufferManager::Push(const uint8_t* bytes, int count) {
    if (!bytes || count < 0) return false;
    std::lock_guard guard(m_lock);
    // One byte stays free, because equal head and tail mean an empty ring.
    if (UsedLocked() + count >= m_nMaxSize) return false;
    // Splits at the end of the storage: with size 10, tail 8 and count 5, 2 bytes go to the end, 3
    // to the start, and the tail becomes 3.
    int first = std::min(count, m_nMaxSize - m_nTail);
    std::memcpy(m_pBuffer.data() + m_nTail, bytes, static_cast<size_t>(first));
    std::memcpy(m_pBuffer.data(), bytes + first, static_cast<size_t>(count - first));
    m_nTail = (m_nTail + count) % m_nMaxSize;
    return true;
}

int BufferManager::Pop(uint8_t* target, int count, bool peek) {
    if (!target || count < 0) return -1;
    std::lock_guard guard(m_lock);
    int used = UsedLocked();
    if (used == 0 || used < count) return -1;
    int first = std::min(count, m_nMaxSize - m_nHead);
    std::memcpy(target, m_pBuffer.data() + m_nHead, static_cast<size_t>(first));
    std::memcpy(target + first, m_pBuffer.data(), static_cast<size_t>(count - first));
    if (!peek) m_nHead = (m_nHead + count) % m_nMaxSize;
    return count;
}

int BufferManager::Size() const {
    std::lock_guard guard(m_lock);
    return UsedLocked();
}

bool BufferManager::Clear() {
    std::lock_guard guard(m_lock);
    m_nHead = m_nTail = 0;
    std::fill(m_pBuffer.begin(), m_pBuffer.end(), uint8_t{0});
    return true;
}

int PacketManager::PeekWholePacket(PACKET_HEADER* header) {
    if (Pop(pPacketHeader, Constant::SIZE_PACKET_HEADER, true) < 0) return -1;
    std::memcpy(pPacketSize, pPacketHeader, sizeof(pPacketSize));
    // Read unsigned: a size above 32767 is simply too large, never negative.
    int size = pPacketSize[0] | (pPacketSize[1] << 8);
    // The bad header is not consumed, so later calls fail on it too until the ring is emptied.
    if (!IsValidPacketSize(size)) {
        m_bCorrupt = true;
        return -1;
    }
    if (Size() < size) return -1;
    if (header) std::memcpy(header, pPacketHeader, sizeof(PACKET_HEADER));
    return size;
}

std::optional<PACKET_HEADER> PacketManager::CheckPacket() {
    PACKET_HEADER header;
    if (PeekWholePacket(&header) < 0) return std::nullopt;
    return header;
}

int PacketManager::PopPacket() {
    int size = PeekWholePacket(nullptr);
    // The size limit checked by the peek keeps this copy inside the scratch.
    if (size < 0 || Pop(pPacketTemp, size) < 0) return -1;
    m_nPacketSize = size;
    return Constant::SIZE_PACKET_HEADER;
}

}  // namespace OstrelSocket
