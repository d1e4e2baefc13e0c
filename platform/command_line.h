// The program's command line as the framework hands it to the application: each argument
// with whether it is a switch. A switch is "/" or "-" followed by its text; the text is
// passed on without that character.
#pragma once
#include <string>
#include <vector>

class CCommandLineInfo {
public:
    virtual ~CCommandLineInfo() = default;
    // One argument: pszParam without its switch character when bFlag; bLast for the last.
    // The base keeps the first plain argument as the file name.
    virtual void ParseParam(const char* pszParam, bool bFlag, bool bLast);

    std::string m_strFileName;
};

// Hands every argument after the program name to rInfo; one that starts with "/" or "-"
// is a switch. Which switch texts mean something is the application's business: it must
// take only exact forms, since an absolute path starts with "/" too.
void AfxParseCommandLine(CCommandLineInfo& rInfo, const std::vector<std::string>& args);
