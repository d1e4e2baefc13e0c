#include "platform/profile.h"

#include "platform/atomic_file.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Larger files are not settings files; they are left alone rather than loaded.
constexpr size_t kMaxProfileBytes = 64 * 1024 * 1024;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Names are stored trimmed; the asked-for name is trimmed the same way.
bool SameName(const std::string& a, const char* b)
{
    const std::string t = Trim(b);
    if (a.size() != t.size())
        return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(t[i]))
            return false;
    return true;
}

std::string Unquote(const std::string& v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class LineKind { Other, Section, Key };

struct Line {
    std::string text;  // without its line end
    std::string eol;   // the line end as it stands in the file (CR LF, LF, a lone CR or none)
    LineKind kind = LineKind::Other;
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed and unquoted
};

Line ParseLine(std::string text)
{
    Line l;
    l.text = std::move(text);
    const std::string t = Trim(l.text);
    if (t.empty() || t[0] == ';')
        return l;
    if (t[0] == '[') {
        // A header without "]" names the rest of the line.
        const size_t close = t.find(']');
        l.kind = LineKind::Section;
        l.name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        return l;
    }
    const size_t eq = t.find('=');
    if (eq == std::string::npos)
        return l;
    l.kind = LineKind::Key;
    l.name = Trim(t.substr(0, eq));
    l.value = Unquote(Trim(t.substr(eq + 1)));
    return l;
}

struct IniFile {
    std::vector<Line> lines;
    bool crlf = false;       // the file's line-end style, given to new lines
    bool readable = false;   // the file exists and was read

    // Index range of the first section of that name: header index and one past its end.
    bool FindSection(const char* section, size_t* header, size_t* end) const
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].kind != LineKind::Section || !SameName(lines[i].name, section))
                continue;
            size_t j = i + 1;
            while (j < lines.size() && lines[j].kind != LineKind::Section)
                ++j;
            *header = i;
            *end = j;
            return true;
        }
        return false;
    }

    const Line* FindKey(const char* section, const char* key, size_t* index = nullptr) const
    {
        size_t h, e;
        if (!FindSection(section, &h, &e))
            return nullptr;
        for (size_t i = h + 1; i < e; ++i) {
            if (lines[i].kind == LineKind::Key && SameName(lines[i].name, key)) {
                if (index)
                    *index = i;
                return &lines[i];
            }
        }
        return nullptr;
    }

    // Lines keep their own line ends: a lone CR before one would otherwise join the line end
    // and the line would read differently on the next load.
    std::string Serialise() const
    {
        std::string out;
        for (const Line& l : lines)
            out += l.text, out += l.eol;
        return out;
    }

    Line NewLine(std::string text) const
    {
        Line l = ParseLine(std::move(text));
        l.eol = crlf ? "\r\n" : "\n";
        return l;
    }

    // A written file ends with a line end, so that a line added after the last reads alone.
    void EndLastLine()
    {
        if (!lines.empty() && lines.back().eol.find('\n') == std::string::npos)
            lines.back().eol = lines.back().eol.empty() ? (crlf ? "\r\n" : "\n") : "\r\n";
    }
};

IniFile Load(const char* path)
{
    IniFile f;
    std::string data;
    if (!AfxReadWholeFile(path, kMaxProfileBytes, &data))
        return f;
    f.readable = true;
    size_t pos = 0;
    bool first = true;
    while (pos < data.size()) {
        size_t nl = data.find('\n', pos);
        const bool hasEol = nl != std::string::npos;
        if (!hasEol)
            nl = data.size();
        std::string text = data.substr(pos, nl - pos);
        const bool cr = !text.empty() && text.back() == '\r';
        if (cr)
            text.pop_back();
        if (first && hasEol)
            f.crlf = cr;
        first = false;
        f.lines.push_back(ParseLine(std::move(text)));
        f.lines.back().eol = std::string(cr ? "\r" : "") + (hasEol ? "\n" : "");
        pos = nl + 1;
    }
    return f;
}

bool HasLineBreak(const char* s)
{
    return s && std::strpbrk(s, "\r\n") != nullptr;
}

bool ValidName(const char* s, const char* forbidden)
{
    return !HasLineBreak(s) && std::strpbrk(s, forbidden) == nullptr;
}

// Parses like the system's integer read: blanks, optional sign, decimal digits.
int ParseProfileInt(const std::string& v)
{
    size_t i = 0;
    while (i < v.size() && IsBlank(v[i]))
        ++i;
    bool neg = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-'))
        neg = v[i++] == '-';
    long long n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        n = n * 10 + (v[i] - '0');
        if (n > (long long)INT_MAX + 1)
            n = (long long)INT_MAX + 1;
    }
    if (neg)
        n = -n;
    if (n > INT_MAX)
        n = INT_MAX;
    return int(n);
}

std::string ReadString(const IniFile& f, LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault)
{
    if (!lpAppName || !lpKeyName)
        return lpDefault ? lpDefault : "";
    const Line* l = f.FindKey(lpAppName, lpKeyName);
    return l ? l->value : std::string(lpDefault ? lpDefault : "");
}

int ReadInt(const IniFile& f, LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault)
{
    const Line* l = lpAppName && lpKeyName ? f.FindKey(lpAppName, lpKeyName) : nullptr;
    return !l || l->value.empty() ? nDefault : ParseProfileInt(l->value);
}

// One write applied to the loaded file. FALSE when refused; *changed tells whether any
// line changed (deleting what is not there changes nothing).
BOOL EditFile(IniFile* f, LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, bool* changed)
{
    *changed = false;
    if (!lpAppName)
        return FALSE;
    // A "]" would end the header early and "=" would split the key: neither reads back.
    if (!ValidName(lpAppName, "]") || (lpKeyName && !ValidName(lpKeyName, "=")) ||
        HasLineBreak(lpString))
        return FALSE;
    // A key that would read as a comment or a section header could never be read back.
    if (lpKeyName) {
        const std::string k = Trim(lpKeyName);
        if (k.empty() || k[0] == ';' || k[0] == '[')
            return FALSE;
    }

    size_t header = 0, end = 0;
    const bool haveSection = f->FindSection(lpAppName, &header, &end);
    size_t index = 0;
    const bool haveKey = lpKeyName && f->FindKey(lpAppName, lpKeyName, &index) != nullptr;
    if ((!lpKeyName || !lpString) && !(lpKeyName ? haveKey : haveSection))
        return TRUE;  // deleting what is not there changes nothing
    // Every line then has its line end, old ones as well as new ones.
    f->EndLastLine();
    if (!lpKeyName) {
        f->lines.erase(f->lines.begin() + long(header), f->lines.begin() + long(end));
    } else if (!lpString) {
        f->lines.erase(f->lines.begin() + long(index));
    } else if (haveKey) {
        Line& l = f->lines[index];
        const std::string eol = l.eol;
        l = ParseLine(l.name + "=" + lpString);
        l.eol = eol;
    } else if (haveSection) {
        size_t at = header + 1;
        for (size_t i = header + 1; i < end; ++i)
            if (f->lines[i].kind == LineKind::Key)
                at = i + 1;
        f->lines.insert(f->lines.begin() + long(at), f->NewLine(std::string(lpKeyName) + "=" + lpString));
    } else {
        f->lines.push_back(f->NewLine("[" + std::string(lpAppName) + "]"));
        f->lines.push_back(f->NewLine(std::string(lpKeyName) + "=" + lpString));
    }
    *changed = true;
    return TRUE;
}

std::string IntText(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

std::string GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                    LPCSTR lpFileName)
{
    if (!lpFileName)
        return lpDefault ? lpDefault : "";
    return ReadString(Load(lpFileName), lpAppName, lpKeyName, lpDefault);
}

DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                              LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName)
{
    if (!lpReturnedString || nSize == 0)
        return 0;
    const std::string v = GetPrivateProfileString(lpAppName, lpKeyName, lpDefault, lpFileName);
    const size_t n = std::min<size_t>(v.size(), nSize - 1);
    std::memcpy(lpReturnedString, v.data(), n);
    lpReturnedString[n] = '\0';
    return DWORD(n);
}

int GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault, LPCSTR lpFileName)
{
    return lpFileName ? ReadInt(Load(lpFileName), lpAppName, lpKeyName, nDefault) : nDefault;
}

struct CProfileBatch::Data {
    std::string path;
    IniFile file;
    bool writable = false;  // a present file that cannot be read is never overwritten blind
    bool changed = false;
    bool refused = false;
};

CProfileBatch::CProfileBatch(LPCSTR lpFileName) : m(new Data)
{
    if (!lpFileName || !*lpFileName)
        return;
    m->path = lpFileName;
    m->file = Load(lpFileName);
    m->writable = m->file.readable || !AfxFileExists(lpFileName);
}

CProfileBatch::~CProfileBatch() = default;

std::string CProfileBatch::GetString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault) const
{
    return ReadString(m->file, lpAppName, lpKeyName, lpDefault);
}

int CProfileBatch::GetInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault) const
{
    return ReadInt(m->file, lpAppName, lpKeyName, nDefault);
}

BOOL CProfileBatch::WriteString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString)
{
    bool changed = false;
    const BOOL ok = m->writable && EditFile(&m->file, lpAppName, lpKeyName, lpString, &changed);
    m->changed = m->changed || changed;
    m->refused = m->refused || !ok;
    return ok;
}

BOOL CProfileBatch::WriteInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nValue)
{
    return WriteString(lpAppName, lpKeyName, IntText(nValue).c_str());
}

BOOL CProfileBatch::Commit()
{
    if (!m->writable)
        return FALSE;
    if (!m->changed)
        return TRUE;
    if (!AfxWriteFileAtomic(m->path.c_str(), m->file.Serialise()))
        return FALSE;
    m->changed = false;
    return TRUE;
}

bool CProfileBatch::Refused() const
{
    return m->refused;
}

BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                               LPCSTR lpFileName)
{
    CProfileBatch batch(lpFileName);
    return batch.WriteString(lpAppName, lpKeyName, lpString) && batch.Commit();
}

BOOL WritePrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nValue, LPCSTR lpFileName)
{
    return WritePrivateProfileString(lpAppName, lpKeyName, IntText(nValue).c_str(), lpFileName);
}
