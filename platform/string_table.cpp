#include "platform/string_table.h"

#include "platform/resource_bundle.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

const std::unordered_map<UINT, const char*>& Index()
{
    static const std::unordered_map<UINT, const char*> index = [] {
        std::unordered_map<UINT, const char*> m;
        for (unsigned i = 0; i < g_afxStringTableCount; ++i)
            m.emplace(g_afxStringTable[i].id, g_afxStringTable[i].text);
        return m;
    }();
    return index;
}

}  // namespace

const char* AfxFindString(UINT nID)
{
    if (const char* s = AfxFindBundleString(nID))
        return s;
    const auto& index = Index();
    const auto it = index.find(nID);
    return it == index.end() ? nullptr : it->second;
}

std::string LoadString(UINT nID)
{
    const char* s = AfxFindString(nID);
    return s ? std::string(s) : std::string();
}

int LoadString(UINT nID, LPSTR lpBuffer, int cchBufferMax)
{
    if (!lpBuffer || cchBufferMax <= 0)
        return 0;
    const char* s = AfxFindString(nID);
    const size_t n = s ? std::min(std::strlen(s), size_t(cchBufferMax - 1)) : 0;
    if (n)
        std::memcpy(lpBuffer, s, n);
    lpBuffer[n] = '\0';
    return int(n);
}
