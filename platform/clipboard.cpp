#include "platform/clipboard.h"

#include <cctype>

namespace {

constexpr UINT kFirstRegistered = 0xC000;

struct ClipboardState {
    CMemoryClipboardStore memory;
    IClipboardStore* store = nullptr;
    std::vector<std::string> names;  // registered formats, id - kFirstRegistered
    bool open = false;
    bool emptied = false;
    std::vector<std::pair<std::string, std::vector<unsigned char>>> pending;
};

ClipboardState& State()
{
    static ClipboardState state;
    return state;
}

}  // namespace

void CMemoryClipboardStore::SetAll(const std::vector<std::pair<std::string, std::vector<unsigned char>>>& blocks)
{
    m_blocks = blocks;
}

bool CMemoryClipboardStore::Has(const std::string& mime) const
{
    for (const auto& b : m_blocks)
        if (b.first == mime)
            return true;
    return false;
}

bool CMemoryClipboardStore::Get(const std::string& mime, std::vector<unsigned char>& out) const
{
    for (const auto& b : m_blocks)
        if (b.first == mime) {
            out = b.second;
            return true;
        }
    return false;
}

IClipboardStore* AfxSetClipboardStore(IClipboardStore* store)
{
    IClipboardStore* previous = State().store;
    State().store = store;
    return previous;
}

IClipboardStore& AfxGetClipboardStore()
{
    ClipboardState& s = State();
    return s.store ? *s.store : s.memory;
}

UINT RegisterClipboardFormat(const char* name)
{
    if (!name || !*name)
        return 0;
    std::vector<std::string>& names = State().names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return kFirstRegistered + UINT(i);
    names.push_back(name);
    return kFirstRegistered + UINT(names.size() - 1);
}

std::string ClipboardFormatMime(UINT format)
{
    if (format == CF_METAFILEPICT)
        return "image/svg+xml";
    const std::vector<std::string>& names = State().names;
    if (format < kFirstRegistered || format - kFirstRegistered >= names.size())
        return std::string();
    std::string mime = "application/x-etchelworks-";
    for (char c : names[format - kFirstRegistered])
        mime += std::isalnum((unsigned char)c) ? char(std::tolower((unsigned char)c)) : '-';
    return mime;
}

BOOL OpenClipboard(CCmdTarget*)
{
    ClipboardState& s = State();
    if (s.open)
        return FALSE;
    s.open = true;
    s.emptied = false;
    s.pending.clear();
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& s = State();
    if (!s.open)
        return FALSE;
    if (s.emptied)
        AfxGetClipboardStore().SetAll(s.pending);
    s.pending.clear();
    s.open = s.emptied = false;
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& s = State();
    if (!s.open)
        return FALSE;
    s.emptied = true;
    s.pending.clear();
    return TRUE;
}

BOOL SetClipboardData(UINT format, std::vector<unsigned char> data)
{
    ClipboardState& s = State();
    const std::string mime = ClipboardFormatMime(format);
    if (!s.open || !s.emptied || mime.empty())
        return FALSE;
    s.pending.emplace_back(mime, std::move(data));
    return TRUE;
}

BOOL GetClipboardData(UINT format, std::vector<unsigned char>& out)
{
    const std::string mime = ClipboardFormatMime(format);
    return State().open && !mime.empty() && AfxGetClipboardStore().Get(mime, out);
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    const std::string mime = ClipboardFormatMime(format);
    return !mime.empty() && AfxGetClipboardStore().Has(mime);
}
