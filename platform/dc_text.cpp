// Text on every back end goes through a QPainter on the surface, in the QFont that
// stands for the selected CFont. Raster operations do not apply to text, as on Windows.
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/qt_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstring>

namespace {
QString FromAnsi(const char* text, int n)
{
    if (!text)
        return QString();
    return AfxQStringFrom1252(std::string(text, n < 0 ? std::strlen(text) : size_t(n)));
}

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// "&x" marks a mnemonic and "&&" is a literal ampersand; the mark itself is not drawn.
QString StripPrefix(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&') && i + 1 < s.size())
            ++i;
        else if (s[i] == QLatin1Char('&'))
            continue;
        out.append(s[i]);
    }
    return out;
}

// Lines end at CR LF, CR or LF.
QStringList SplitLines(const QString& s)
{
    QStringList lines;
    QString cur;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\r') || s[i] == QLatin1Char('\n')) {
            if (s[i] == QLatin1Char('\r') && i + 1 < s.size() && s[i + 1] == QLatin1Char('\n'))
                ++i;
            lines.append(cur);
            cur.clear();
        } else {
            cur.append(s[i]);
        }
    }
    lines.append(cur);
    return lines;
}

// Breaks a line between words so that each piece fits the width; a word wider than the
// width stands alone.
QStringList WrapLine(const QString& line, const QFontMetrics& fm, int width)
{
    QStringList out;
    QString cur;
    for (const QString& word : line.split(QLatin1Char(' '))) {
        const QString trial = cur.isEmpty() ? word : cur + QLatin1Char(' ') + word;
        if (!cur.isEmpty() && fm.horizontalAdvance(trial) > width) {
            out.append(cur);
            cur = word;
        } else {
            cur = trial;
        }
    }
    out.append(cur);
    return out;
}

// A painter on the surface, clipped to the DC's clip, released on scope exit.
class TextPainter {
public:
    TextPainter(DcSurface* s, const QRegion& clip, const QFont& font) : m_surface(s), m_p(s->BeginPainter())
    {
        if (!m_p)
            return;
        m_p->save();
        m_p->setClipRegion(clip);
        m_p->setFont(font);
        m_p->setBackgroundMode(Qt::TransparentMode);  // the cell is filled by the caller
    }
    ~TextPainter()
    {
        if (!m_p)
            return;
        m_p->restore();
        m_surface->EndPainter();
    }
    QPainter* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    DcSurface* m_surface;
    QPainter* m_p;
};
}  // namespace

SIZE CDC::GetTextExtent(const char* text, int n) const
{
    const QFont font = QFontFromCFont(m_font);
    const QFontMetrics fm = m_surface ? QFontMetrics(font, m_surface->Device()) : QFontMetrics(font);
    return SIZE{fm.horizontalAdvance(FromAnsi(text, n)), fm.height()};
}

BOOL GetTextExtentPoint32(HDC dc, const char* text, int n, SIZE* size)
{
    if (!dc || !size)
        return FALSE;
    *size = dc->GetTextExtent(text, n);
    return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    return FontGetTextMetrics(m_font, tm);
}

BOOL CDC::TextOut(int x, int y, const char* text, int n)
{
    return ExtTextOut(x, y, 0, nullptr, text, n);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* r, const char* text, int n, const int* dx)
{
    if (!m_surface)
        return FALSE;
    const QFont font = QFontFromCFont(m_font);
    TextPainter p(m_surface.get(), m_clip.region, font);
    if (!p)
        return FALSE;
    if (r) {
        const POINT a = ToDevice(r->left, r->top), b = ToDevice(r->right, r->bottom);
        const QRect box = QRectFromRECT(RECT{a.x, a.y, b.x, b.y});
        if (options & ETO_OPAQUE)
            p->fillRect(box, ToQColor(m_bkColor));
        if (options & ETO_CLIPPED)
            p->setClipRect(box, Qt::IntersectClip);
    }
    const QString s = FromAnsi(text, n);
    const QFontMetrics fm(font, m_surface->Device());
    int w = 0;
    for (int i = 0; dx && i < s.size(); ++i)
        w += dx[i];
    if (!dx)
        w = fm.horizontalAdvance(s);
    const POINT d = ToDevice(x, y);
    int left = d.x, top = d.y;
    if ((m_textAlign & TA_CENTER) == TA_CENTER)
        left -= w / 2;
    else if (m_textAlign & TA_RIGHT)
        left -= w;
    if ((m_textAlign & TA_BASELINE) == TA_BASELINE)
        top -= fm.ascent();
    else if (m_textAlign & TA_BOTTOM)
        top -= fm.height();
    if (m_bkMode == OPAQUE)
        p->fillRect(QRect(left, top, w, fm.height()), ToQColor(m_bkColor));
    p->setPen(ToQColor(m_textColor));
    if (!dx) {
        p->drawText(QPoint(left, top + fm.ascent()), s);
        return TRUE;
    }
    for (int i = 0, cx = left; i < s.size(); cx += dx[i++])
        p->drawText(QPoint(cx, top + fm.ascent()), QString(s[i]));
    return TRUE;
}

int CDC::DrawText(const char* text, int n, RECT* r, UINT format)
{
    if (!r)
        return 0;
    const QFont font = QFontFromCFont(m_font);
    const QFontMetrics fm = m_surface ? QFontMetrics(font, m_surface->Device()) : QFontMetrics(font);
    QString s = FromAnsi(text, n);
    if (!(format & DT_NOPREFIX))
        s = StripPrefix(s);
    QStringList lines;
    if (format & DT_SINGLELINE) {
        lines.append(s.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
    } else {
        for (const QString& line : SplitLines(s))
            lines += (format & DT_WORDBREAK) ? WrapLine(line, fm, r->right - r->left) : QStringList{line};
    }
    const int lineHeight = fm.height();
    const int height = lineHeight * int(lines.size());
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    if (format & DT_CALCRECT) {
        r->right = r->left + widest;
        r->bottom = r->top + height;
        return height;
    }
    if (!m_surface)
        return 0;
    TextPainter p(m_surface.get(), m_clip.region, font);
    if (!p)
        return 0;
    const POINT a = ToDevice(r->left, r->top), b = ToDevice(r->right, r->bottom);
    const QRect box(QPoint(a.x, a.y), QPoint(b.x - 1, b.y - 1));
    if (!(format & DT_NOCLIP))
        p->setClipRect(box, Qt::IntersectClip);
    int y = box.top();
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = box.top() + (box.height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = box.bottom() + 1 - lineHeight;
    }
    p->setPen(ToQColor(m_textColor));
    for (const QString& line : lines) {
        const int w = fm.horizontalAdvance(line);
        int x = box.left();
        if (format & DT_CENTER)
            x = box.left() + (box.width() - w) / 2;
        else if (format & DT_RIGHT)
            x = box.right() + 1 - w;
        if (m_bkMode == OPAQUE)
            p->fillRect(QRect(x, y, w, lineHeight), ToQColor(m_bkColor));
        p->drawText(QPoint(x, y + fm.ascent()), line);
        y += lineHeight;
    }
    return height;
}
