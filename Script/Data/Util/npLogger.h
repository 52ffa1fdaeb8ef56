#pragma once
// The template-data engine's own replaceable logger. The default method writes
// every line to the process's standard output; an authoring tool may install
// its own method.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tamrelData {

class logMethod {
public:
    virtual ~logMethod() = default;
    virtual bool Init(const std::any& argument) { return true; }
    virtual bool UnInit() { return true; }
    // Each writes the composite-formatted line ("{0}" ... ) to standard output.
    virtual void Error(std::string_view format, const std::vector<std::string>& args);
    virtual void Warn(std::string_view format, const std::vector<std::string>& args);
    virtual void Info(std::string_view format, const std::vector<std::string>& args);
    virtual void Debug(std::string_view format, const std::vector<std::string>& args);
};

class npLogger {
public:
    // False when no method is given; otherwise the installed method is shut down,
    // the new one installed, and the new one's Init result returned.
    static bool Init(std::unique_ptr<logMethod> method, const std::any& argument = {});
    // Shuts the installed method down; nothing is logged afterwards.
    static void UnInit();

    static void Error(std::string_view format, const std::vector<std::string>& args = {});
    static void Warn(std::string_view format, const std::vector<std::string>& args = {});
    static void Info(std::string_view format, const std::vector<std::string>& args = {});
    static void Debug(std::string_view format, const std::vector<std::string>& args = {});

private:
    static std::unique_ptr<logMethod>& m_method();
};

}  // namespace tamrelData
