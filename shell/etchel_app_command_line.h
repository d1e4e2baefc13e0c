// The program's switches: "/T" (start Always on Top), "/E" (the first-run window leaves
// room at the left) and "/L" with one separator and a drawing to open ("/L:part.dxf").
// Letters in either case, "-" for "/". Only these exact forms are switches: a separator
// is ":" or "=", so an absolute path ("/tmp/x.dxf", "/lib.dxf") is never one.
#pragma once
#include "platform/command_line.h"

#include <string>

class CMyCommandLineInfo : public CCommandLineInfo {
public:
    // documentsFolder: where a "/L" file that is not found as given is looked for.
    explicit CMyCommandLineInfo(const std::string& documentsFolder = std::string());
    CMyCommandLineInfo(const CMyCommandLineInfo& other) = default;
    // Copies the three flags and the file only.
    CMyCommandLineInfo& operator=(const CMyCommandLineInfo& other);

    void ParseParam(const char* pszParam, bool bFlag, bool bLast) override;

    int m_bL = 0;  // a file was given with "/L"
    int m_bT = 0;  // start Always on Top (the live state the frame follows)
    int m_bE = 0;  // first-run window leaves room at the left
    std::string m_strFile;  // the "/L" path as typed (paths keep their case); "" = none

private:
    std::string m_strDocumentsFolder;
};
