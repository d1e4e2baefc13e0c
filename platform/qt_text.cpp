#include "platform/qt_text.h"

#include "platform/font_codepage.h"

QString AfxQStringFrom1252(const std::string& bytes)
{
    QString out;
    out.reserve(int(bytes.size()));
    for (unsigned char c : bytes) {
        const uint32_t u = FontCodeToUnicode(c);
        out.append(QChar(char16_t(u || !c ? u : 0xFFFD)));
    }
    return out;
}

std::string Afx1252FromQString(const QString& text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = char(u);
        } else {
            for (unsigned c = 0x80; c <= 0x9F; ++c)
                if (FontCodeToUnicode((unsigned char)c) == u) {
                    byte = char(c);
                    break;
                }
        }
        out.push_back(byte);
    }
    return out;
}
