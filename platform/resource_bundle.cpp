#include "platform/resource_bundle.h"

#include "platform/atomic_file.h"

#include <map>
#include <memory>
#include <sstream>

namespace {

constexpr size_t kMaxBundleBytes = 16 * 1024 * 1024;

std::unique_ptr<std::map<UINT, std::string>>& Bundle()
{
    static std::unique_ptr<std::map<UINT, std::string>> bundle;
    return bundle;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Decodes the quoted text starting at line[pos] (the opening quote); nothing but blanks
// may follow the closing quote.
bool ParseText(const std::string& line, size_t pos, std::string* out)
{
    if (pos >= line.size() || line[pos] != '"')
        return false;
    for (size_t i = pos + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            for (size_t j = i + 1; j < line.size(); ++j)
                if (!IsBlank(line[j]))
                    return false;
            return true;
        }
        if (c == '\0')
            return false;
        if (c != '\\') {
            out->push_back(c);
            continue;
        }
        if (++i >= line.size())
            return false;
        switch (line[i]) {
        case 'n': out->push_back('\n'); break;
        case 't': out->push_back('\t'); break;
        case 'r': out->push_back('\r'); break;
        case '\\': out->push_back('\\'); break;
        case '"': out->push_back('"'); break;
        case '\'': out->push_back('\''); break;
        case 'x': {
            const int hi = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
            const int lo = i + 2 < line.size() ? HexDigit(line[i + 2]) : -1;
            if (hi < 0 || lo < 0 || (hi == 0 && lo == 0))
                return false;
            out->push_back(char(hi * 16 + lo));
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return false;  // no closing quote
}

// One entry line into the map; false for a malformed line or a repeated id.
bool ParseEntry(const std::string& line, std::map<UINT, std::string>* entries)
{
    size_t i = 0;
    unsigned long id = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        id = id * 10 + unsigned(line[i] - '0');
        if (id > 65535)
            return false;
        ++i;
    }
    if (i == 0 || id == 0 || i >= line.size() || !IsBlank(line[i]))
        return false;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    std::string text;
    if (!ParseText(line, i, &text))
        return false;
    return entries->emplace(UINT(id), std::move(text)).second;
}

}  // namespace

BOOL AfxLoadResourceBundle(const char* lpszPath, int* pBadLine)
{
    if (pBadLine)
        *pBadLine = 0;
    std::string data;
    if (!AfxReadWholeFile(lpszPath, kMaxBundleBytes, &data))
        return FALSE;
    std::istringstream in(data);
    auto entries = std::make_unique<std::map<UINT, std::string>>();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t first = 0;
        while (first < line.size() && IsBlank(line[first]))
            ++first;
        if (first == line.size() || line[first] == '#')
            continue;
        if (first != 0 || !ParseEntry(line, entries.get())) {
            if (pBadLine)
                *pBadLine = number;
            return FALSE;
        }
    }
    Bundle() = std::move(entries);
    return TRUE;
}

void AfxFreeResourceBundle()
{
    Bundle().reset();
}

BOOL AfxIsResourceBundleLoaded()
{
    return Bundle() != nullptr;
}

const char* AfxFindBundleString(UINT nID)
{
    const auto& bundle = Bundle();
    if (!bundle)
        return nullptr;
    const auto it = bundle->find(nID);
    return it == bundle->end() ? nullptr : it->second.c_str();
}
