#include "shell/etchel_app_command_line.h"

#include <cctype>
#include <unistd.h>

namespace {

bool IsLetter(const char* text, char upper)
{
    return text[0] && std::toupper(static_cast<unsigned char>(text[0])) == upper;
}

// An extension is a "." in the file part of the path, with something after it.
bool HasExtension(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot + 1 < path.size();
}

}  // namespace

CMyCommandLineInfo::CMyCommandLineInfo(const std::string& documentsFolder) : m_strDocumentsFolder(documentsFolder) {}

CMyCommandLineInfo& CMyCommandLineInfo::operator=(const CMyCommandLineInfo& other)
{
    m_bL = other.m_bL;
    m_bT = other.m_bT;
    m_bE = other.m_bE;
    m_strFile = other.m_strFile;
    return *this;
}

void CMyCommandLineInfo::ParseParam(const char* pszParam, bool bFlag, bool bLast)
{
    const std::string text = pszParam ? pszParam : "";
    if (bFlag) {
        if (text.size() == 1 && IsLetter(pszParam, 'T')) {
            m_bT = 1;
        } else if (text.size() == 1 && IsLetter(pszParam, 'E')) {
            m_bE = 1;
        } else if (text.size() > 5 && IsLetter(pszParam, 'L') && (text[1] == ':' || text[1] == '=')) {
            m_bL = 1;
            m_strFile = text.substr(2);
            if (!HasExtension(m_strFile)) {
                m_bL = 0;
                m_strFile.clear();
            } else if (access(m_strFile.c_str(), F_OK) != 0 && !m_strDocumentsFolder.empty()) {
                const std::string inDocuments = m_strDocumentsFolder + m_strFile;
                if (access(inDocuments.c_str(), F_OK) == 0)
                    m_strFile = inDocuments;
            }
        }
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}
