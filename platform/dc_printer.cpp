#include "platform/dc_printer.h"

#include "platform/dc_painter.h"

#include <QPrinter>

CPrinterDC::CPrinterDC(QPrinter* printer) : m_printer(printer), m_painter(nullptr)
{
    if (!printer)
        return;
    auto surface = std::make_unique<PainterSurface>(printer, DT_RASPRINTER, QSize(printer->width(), printer->height()),
                                                    printer->logicalDpiX(), printer->logicalDpiY());
    m_painter = surface.get();
    SetSurface(std::move(surface), true);
    LOGFONT lf;
    if (GetStockFont(DEVICE_DEFAULT_FONT)->GetLogFont(&lf)) {
        lf.lfHeight = LONG(int64_t(lf.lfHeight) * printer->logicalDpiY() / 96);
        if (m_deviceFont.CreateFontIndirect(&lf))
            SelectObject(&m_deviceFont);
    }
}

CPrinterDC::~CPrinterDC() = default;

int CPrinterDC::StartDoc(const char* docName)
{
    if (!m_painter || m_painter->Active())
        return -1;
    if (docName)
        m_printer->setDocName(QString::fromLatin1(docName));
    m_pages = 0;
    return m_painter->Begin() ? 1 : -1;
}

int CPrinterDC::StartPage()
{
    if (!m_painter || !m_painter->Active())
        return -1;
    if (m_pages++ > 0 && !m_printer->newPage())
        return -1;
    return 1;
}

int CPrinterDC::EndPage()
{
    return m_painter && m_painter->Active() ? 1 : -1;
}

int CPrinterDC::EndDoc()
{
    if (!m_painter || !m_painter->Active())
        return -1;
    m_painter->End();
    return 1;
}
