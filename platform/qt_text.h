// Text across the Qt boundary: the program's strings are Windows-1252 bytes, Qt's are
// Unicode. Paths are not text of this kind: they are UTF-8 (QString::fromUtf8).
#pragma once
#include <QString>

#include <string>

QString AfxQStringFrom1252(const std::string& bytes);
// Characters the code page lacks become "?", one each.
std::string Afx1252FromQString(const QString& text);
