/*
 * Sorts arguments into switches and plain ones, keeping the first plain one as file name.
 */
#include "platform/command_line.h"

void CCommandLineInfo::ParseParam(const char* pszParam, bool bFlag, bool)
{
    if (!bFlag && m_strFileName.empty() && pszParam)
        m_strFileName = pszParam;
}

void AfxParseCommandLine(CCommandLineInfo& rInfo, const std::vector<std::string>& args)
{
    // Index 0 is the program name. A lone "-" becomes an empty switch.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool flag = !a.empty() && (a[0] == '/' || a[0] == '-');
        rInfo.ParseParam(flag ? a.c_str() + 1 : a.c_str(), flag, i + 1 == args.size());
    }
}
