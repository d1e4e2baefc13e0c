// The version data of a program file: the record the build puts into the program, read
// back from the file the way the About box asks for it.
#pragma once
#include <string>

constexpr int E_INVALIDARG = int(0x80070057u);
constexpr int E_UNEXPECTED = int(0x8000FFFFu);

// The value "\StringFileInfo\040904B0\FileVersion" of the file's version data into *text
// (emptied first): 0, or E_INVALIDARG when the file has none or cannot be read, or
// E_UNEXPECTED when reading fails in an unforeseen way.
int GetFileVersionString(const std::string& path, std::string* text);

// Every run of digits in a version text read as a number (automatic base, as strtol with
// base 0) and written in decimal, joined with ".": "3, 1, 0, 3" gives "3.1.0.3".
std::string FormatVersionNumbers(const std::string& version);

// The running program's version as FormatVersionNumbers gives it, empty when unreadable.
std::string GetExeVersionText(std::string* text);
