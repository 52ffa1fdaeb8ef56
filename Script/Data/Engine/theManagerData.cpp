/*
 * Swaps the one held store and drives its loading in two steps: the rows are read first and the
 * key/value lookups set up after, so a failed read never reaches the second step.
 */
#include "Script/Data/Engine/theManagerData.h"

namespace tamrelData {

bool theManagerData::Init(std::unique_ptr<rtDataMethod> method) {
    // The old store gets its UnInit before the assignment below destroys it.
    if (m_Method) m_Method->UnInit();
    m_Method = std::move(method);
    if (m_Method) m_Method->Init();
    return true;
}

bool theManagerData::UnInit() {
    if (m_Method) m_Method->UnInit();
    m_Method.reset();
    return true;
}

bool theManagerData::Load(std::span<const uint8_t> buffer, int32_t size, bool isLanguage) {
    if (!m_Method || !m_Method->LoadFromBinary(buffer, size, isLanguage)) return false;
    return m_Method->InitializeKeyValue(isLanguage);
}

bool theManagerData::Load(const std::filesystem::path& path, bool isLanguage) {
    if (!m_Method || !m_Method->LoadFromFile(path, isLanguage)) return false;
    return m_Method->InitializeKeyValue(isLanguage);
}

}  // namespace tamrelData
