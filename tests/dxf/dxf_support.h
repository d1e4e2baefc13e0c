// Shared helpers of the DXF tests: scratch files, whole-file reads, and the ezdxf checker.
#pragma once

#include <string>

struct DxfFile;

// A fresh path in the test's scratch folder (the folder is created on first use).
std::string DxfTestPath(const std::string& name);
// A fresh path for a DXF file the test writes with our writer. When the test program ends,
// every such file is read by ezdxf (readfile and audit); an error there fails the program.
std::string DxfTestOutput(const std::string& name);
// Writes bytes to a scratch file and returns its path.
std::string DxfTestWrite(const std::string& name, const std::string& bytes);
std::string DxfTestSlurp(const std::string& path);
// Golden files live under tests/data/dxf.
std::string DxfGoldenPath(const std::string& name);
// Runs /usr/bin/python3 with the script and arguments; returns its exit code, its output in out.
int DxfRunPython(const std::string& script, const std::string& args, std::string* out);
// Groups of a file as "code|value" lines joined by '\n' (CR LF and leading blanks removed).
std::string DxfGroupsOf(const std::string& text);
// Opens bytes as a file for reading.
DxfFile* DxfTestOpen(const std::string& name, const std::string& bytes);
