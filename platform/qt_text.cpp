#include "platform/qt_text.h"

#include "platform/windows_1252.h"

QString AfxQStringFrom1252(const std::string& bytes)
{
    QString out;
    out.reserve(int(bytes.size()));
    for (unsigned char c : bytes) {
        const uint32_t u = AfxUnicodeFromAnsi(c);
        out.append(QChar(char16_t(u || !c ? u : 0xFFFD)));
    }
    return out;
}

std::string Afx1252FromQString(const QString& text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A character beyond the first plane (two UTF-16 units) is one character lacking.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const BYTE b = ch.unicode() && !ch.isSurrogate() ? AfxAnsiFromUnicode(ch.unicode()) : 0;
        out.push_back(b ? char(b) : '?');
    }
    return out;
}
