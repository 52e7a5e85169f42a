#pragma once

#include <string>

// File and folder queries on UTF-8 paths.
class IKmFileProvider
{
public:
    // True when a file or folder exists at the path.
    static bool PathFileExist(const std::string &pathUtf8);
    // The path followed by one component, joined with the native separator.
    static std::string AppendPathComponent(const std::string &pathUtf8, const std::string &componentUtf8);
    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool CreateDir(const std::string &pathUtf8);
};
