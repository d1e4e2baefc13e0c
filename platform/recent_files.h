// The recent-file list: the last opened or saved documents, newest first, kept in the
// profile (section "Recent File List", keys "File1" to "File<n>").
#pragma once
#include "platform/windef.h"

#include <string>
#include <vector>

class CRecentFileList {
public:
    // nStart: the command index of the first entry; lpszEntryFormat: "File%d".
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);

    int GetSize() const { return int(m_entries.size()); }
    // Entry n ("" when empty).
    const std::string& operator[](int n) const { return m_entries[size_t(n)]; }
    // Puts the path at the head; an entry of the same path (compared exactly) moves up,
    // and the oldest entry drops off a full list. An empty path changes nothing.
    void Add(LPCTSTR lpszPathName);
    void Remove(int nIndex);
    // The menu text of entry n: the path, shortened in its middle to at most nMaxDispLen
    // characters ("" for an empty entry).
    std::string GetDisplayName(int nIndex, int nMaxDispLen = 60) const;

    // The profile's entries; missing ones are empty.
    void ReadList();
    // Rewrites the section: the section goes, then every non-empty entry is written.
    void WriteList() const;

    UINT m_nStart;

private:
    std::string EntryKey(int n) const;

    std::string m_strSection;
    std::string m_strEntryFormat;
    std::vector<std::string> m_entries;
};
