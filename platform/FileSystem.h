#pragma once
// Directory facts and creation on the device's file system.

#include <string>

namespace eng {

bool DirectoryExists(const std::string& path);
// Creates the directory with any missing parents; false with a reason when it cannot.
bool CreateDirectories(const std::string& path, std::string& error);
// The process's working directory, without a trailing separator.
std::string CurrentDirectory();

}  // namespace eng
