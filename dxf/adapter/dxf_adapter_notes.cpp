// After a drawing was read: what the user is told about what it could not carry over.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dxf/adapter/dxf_adapter_steps.h"
#include "dxf/dxf_entity.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"

namespace {

constexpr UINT kIdsNotRead = 2440;
constexpr UINT kIdsOtherKinds = 2441;
constexpr UINT kIdsChangedTexts = 2442;
constexpr UINT kIdsTooManyEntities = 2443;

// The string-table text id formatted with the arguments.
template <class... Args>
std::string Format(UINT id, Args... args)
{
    std::string format = LoadString(id);
    int n = snprintf(nullptr, 0, format.c_str(), args...);
    if (n < 0)
        return format;
    std::vector<char> out((size_t)n + 1);
    snprintf(out.data(), out.size(), format.c_str(), args...);
    return out.data();
}

int Count(double n) { return (int)std::min(n, 2e9); }

// A kind name as the file has it, control bytes shown as "?".
std::string Printable(const char* name)
{
    std::string out(name);
    for (char& c : out)
        if ((unsigned char)c < 0x20 || c == 0x7F)
            c = '?';
    return out;
}

// "9 ELLIPSE, 3 SPLINE": the most frequent kinds first.
std::string UnreadKinds(const DxfFile* file)
{
    std::vector<DxfUnreadKind> kinds;
    for (const DxfUnreadKind& k : file->unread)
        if (k.count > 0)
            kinds.push_back(k);
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const DxfUnreadKind& a, const DxfUnreadKind& b) { return a.count > b.count; });
    std::string list;
    for (const DxfUnreadKind& k : kinds)
        list += (list.empty() ? "" : ", ") + std::to_string(Count(k.count)) + " " + Printable(k.name);
    if (file->unreadOther > 0)
        list += (list.empty() ? "" : ", ") + Format(kIdsOtherKinds, Count(file->unreadOther));
    return list;
}

}  // namespace

void DxfTellReadNotes(const DxfFile* file, const char* path, int read)
{
    if (file->budgetExceeded) {
        AfxMessageBox(Format(kIdsTooManyEntities, path).c_str());
        return;
    }
    if (!read)
        return;  // the caller tells of the failure; nothing of the file is kept
    if (double unread = DxfUnreadTotal(file))
        AfxMessageBox(Format(kIdsNotRead, Count(unread), UnreadKinds(file).c_str()).c_str());
    if (file->changedTexts > 0)
        AfxMessageBox(Format(kIdsChangedTexts, Count(file->changedTexts)).c_str());
}
