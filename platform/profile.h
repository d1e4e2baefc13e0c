// Ini-file ("profile") access with the behaviour the program relies on:
// - section and key names compare without regard to ASCII case; the first matching
//   section and the first matching key in it win, for reads and for writes;
// - keys and values are trimmed of blanks and tabs; a value wholly enclosed in a matching
//   pair of " or ' loses the pair;
// - a missing file, section or key gives the default; a present empty value reads "";
// - every write goes to disk at once (a batch's at its commit) through a safe save (its
//   permission bits kept); lines that are not touched, comments and the file's CR LF or LF
//   line ends are kept;
// - numbers are written and read locale-free ("C" formatting);
// - a write whose section, key or value holds CR, LF or NUL is refused, as is a write to a
//   file that is not writable; the functions then return FALSE and change nothing.
// Bytes pass through untouched (Windows-1252 text stays as it is).
#pragma once
#include "platform/windef.h"

#include <memory>
#include <string>

// Explicit-file ("private profile") calls.
std::string GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                    LPCSTR lpFileName);
// Buffer form: copies at most nSize - 1 bytes and a NUL; returns the bytes copied.
DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                              LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
// A missing key or an empty value gives nDefault; otherwise leading blanks, an optional
// sign and the decimal digits up to the first other character (no digits: 0).
int GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault, LPCSTR lpFileName);
// A null value deletes the key; a null key deletes the section. Creates the file, the
// section (at the end of the file) and the key (after the last key of its section).
BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                               LPCSTR lpFileName);
BOOL WritePrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nValue, LPCSTR lpFileName);

// Many writes to one file saved at once: a whole section or file in one atomic write instead
// of one save per key. Writes follow the rules and give the results of the calls above, but
// change only the batch's copy, which reads through the batch see; Commit saves it. A
// dropped batch leaves the file as it was.
class CProfileBatch {
public:
    explicit CProfileBatch(LPCSTR lpFileName);
    ~CProfileBatch();
    CProfileBatch(const CProfileBatch&) = delete;
    CProfileBatch& operator=(const CProfileBatch&) = delete;

    std::string GetString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault) const;
    int GetInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault) const;
    BOOL WriteString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString);
    BOOL WriteInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nValue);
    // TRUE when the changes are saved (or there were none); FALSE leaves the file whole.
    BOOL Commit();
    // Whether a write was refused, for callers that save all or nothing.
    bool Refused() const;

private:
    struct Data;
    std::unique_ptr<Data> m;
};
