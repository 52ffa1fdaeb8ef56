#pragma once
// The process-wide holder of the one template store, and the constants of the
// template-data file format.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "Script/Data/Engine/Singleton.h"
#include "Script/Data/Engine/rtDataMethod.h"

namespace tamrelData {

class theManagerData : public Singleton<theManagerData> {
public:
    static constexpr int64_t theVersion_Data = 202104301815LL;
    static constexpr std::string_view DefaultFileName = "TemplateData";
    static constexpr std::string_view DefaultFileExt = "bytes";

    std::unique_ptr<rtDataMethod> m_Method;

    // The held store, or null.
    static rtDataMethod* Method() { return Instance().m_Method.get(); }

    // The held store (if any) is shut down; the given one gets Init and is held.
    // Null leaves no store held.
    bool Init(std::unique_ptr<rtDataMethod> method);
    bool UnInit();

    // False without a store or when the file does not load; for the main file
    // also false when a key/value lookup has failed.
    bool Load(std::span<const uint8_t> buffer, int32_t size, bool isLanguage);
    bool Load(const std::filesystem::path& path, bool isLanguage);

private:
    friend class Singleton<theManagerData>;
    theManagerData() = default;
};

}  // namespace tamrelData
