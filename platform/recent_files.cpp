#include "platform/recent_files.h"

#include "platform/winapp.h"

#include <algorithm>

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart),
      m_strSection(lpszSection ? lpszSection : ""),
      m_strEntryFormat(lpszEntryFormat ? lpszEntryFormat : ""),
      m_entries(size_t(std::max(nSize, 0)))
{
}

std::string CRecentFileList::EntryKey(int n) const
{
    // The format holds one %d, as "File%d"; anything else is not a format we ask for.
    const size_t d = m_strEntryFormat.find("%d");
    if (d == std::string::npos)
        return m_strEntryFormat + std::to_string(n + 1);
    return m_strEntryFormat.substr(0, d) + std::to_string(n + 1) + m_strEntryFormat.substr(d + 2);
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_entries.empty())
        return;
    const std::string path = lpszPathName;
    auto it = std::find(m_entries.begin(), m_entries.end(), path);
    if (it == m_entries.end())
        it = m_entries.end() - 1;  // the oldest drops off
    std::rotate(m_entries.begin(), it, it + 1);
    m_entries.front() = path;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    m_entries.erase(m_entries.begin() + nIndex);
    m_entries.emplace_back();
}

std::string CRecentFileList::GetDisplayName(int nIndex, int nMaxDispLen) const
{
    if (nIndex < 0 || nIndex >= GetSize())
        return std::string();
    const std::string& path = m_entries[size_t(nIndex)];
    if (int(path.size()) <= nMaxDispLen)
        return path;
    // The file name always shows; the middle of the folder gives way.
    const size_t slash = path.find_last_of('/');
    const std::string tail = slash == std::string::npos ? path : path.substr(slash);
    const int keep = nMaxDispLen - 3 - int(tail.size());
    if (keep <= 0)
        return slash == std::string::npos ? path : path.substr(slash + 1);
    return path.substr(0, size_t(keep)) + "..." + tail;
}

void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    for (int i = 0; i < GetSize(); ++i)
        m_entries[size_t(i)] = app ? app->GetProfileString(m_strSection.c_str(), EntryKey(i).c_str(), "") : "";
}

void CRecentFileList::WriteList() const
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // The section is dropped and rewritten in one save: the list is never half there.
    app->BeginProfileBatch();
    app->WriteProfileString(m_strSection.c_str(), nullptr, nullptr);
    for (int i = 0; i < GetSize(); ++i)
        if (!m_entries[size_t(i)].empty())
            app->WriteProfileString(m_strSection.c_str(), EntryKey(i).c_str(), m_entries[size_t(i)].c_str());
    app->EndProfileBatch();
}
