/*
 * Forwards each log call to one process-wide method object, which by default formats the line and
 * prints it. Init swaps that object and UnInit leaves none, after which log calls do nothing until
 * Init installs another.
 */
#include "Script/Data/Util/npLogger.h"

#include "Script/Data/Util/rtDataFormat.h"

namespace tamrelData {

namespace {
// All four levels end here and the line carries no level, so a method that must tell them apart
// has to override them.
void WriteLine(std::string_view format, const std::vector<std::string>& args) {
    rtDataConsoleWrite(rtDataFormat(format, args));
}
}  // namespace

void logMethod::Error(std::string_view format, const std::vector<std::string>& args) { WriteLine(format, args); }
void logMethod::Warn(std::string_view format, const std::vector<std::string>& args) { WriteLine(format, args); }
void logMethod::Info(std::string_view format, const std::vector<std::string>& args) { WriteLine(format, args); }
void logMethod::Debug(std::string_view format, const std::vector<std::string>& args) { WriteLine(format, args); }

// The local static is built on first use, so logging works without Init. The reference lets Init
// and UnInit replace the pointer itself.
std::unique_ptr<logMethod>& npLogger::m_method() {
    static std::unique_ptr<logMethod> method = std::make_unique<logMethod>();
    return method;
}

bool npLogger::Init(std::unique_ptr<logMethod> method, const std::any& argument) {
    if (!method) return false;
    if (m_method()) m_method()->UnInit();
    m_method() = std::move(method);
    // The new method stays installed even when its Init returns false.
    return m_method()->Init(argument);
}

void npLogger::UnInit() {
    if (m_method()) m_method()->UnInit();
    m_method().reset();
}

void npLogger::Error(std::string_view format, const std::vector<std::string>& args) {
    if (m_method()) m_method()->Error(format, args);
}
void npLogger::Warn(std::string_view format, const std::vector<std::string>& args) {
    if (m_method()) m_method()->Warn(format, args);
}
void npLogger::Info(std::string_view format, const std::vector<std::string>& args) {
    if (m_method()) m_method()->Info(format, args);
}
void npLogger::Debug(std::string_view format, const std::vector<std::string>& args) {
    if (m_method()) m_method()->Debug(format, args);
}

}  // namespace tamrelData
