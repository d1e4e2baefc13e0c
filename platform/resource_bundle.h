// The optional resource bundle: a data-only file beside the program whose string texts
// take the place of the compiled-in ones while it is loaded (translations, customer
// texts). It is outside input, checked line by line; a file with any bad line is refused
// whole and changes nothing.
//
// Format: the one of resources/strings/strings.txt. Each entry is a decimal id (1 to 65535),
// blanks, and a double-quoted text with the escapes \n \t \r \\ \" \' and \xNN (exactly
// two hex digits, a Windows-1252 byte other than 0). Empty lines and lines starting with
// "#" are ignored; an id may appear once.
#pragma once
#include "platform/windef.h"

#include <string>

// Loads the bundle, replacing one loaded before. FALSE (and the previous bundle kept) when
// the file cannot be read, is larger than 16 MB or holds a bad line; *pBadLine, when
// given, gets the 1-based number of the first bad line (0 when the file was unreadable).
BOOL AfxLoadResourceBundle(const char* lpszPath, int* pBadLine = nullptr);
// Back to the compiled-in texts.
void AfxFreeResourceBundle();
BOOL AfxIsResourceBundleLoaded();

// The bundle's text of an id, or null (used by LoadString).
const char* AfxFindBundleString(UINT nID);
