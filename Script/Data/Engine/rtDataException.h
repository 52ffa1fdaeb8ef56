#pragma once
// The error the template-data engine raises to its caller (the data manager
// catches it and logs its message). The message is the engine's own text.

#include <stdexcept>
#include <string>

namespace tamrelData {

class rtDataException : public std::runtime_error {
public:
    explicit rtDataException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tamrelData
