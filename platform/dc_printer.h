// A printer device context over a QPrinter (a PDF file in tests, the print preview's
// printer in the preview). The page is the printer's paint rectangle in device pixels.
// Its own font is the device default font at the printer's resolution, so that text in
// "the printer's current font" has the size it has on the screen.
#pragma once
#include "platform/dc.h"
#include "platform/font.h"

class QPrinter;
class PainterSurface;

class CPrinterDC : public CDC {
public:
    explicit CPrinterDC(QPrinter* printer);  // not owned; must outlive the DC
    ~CPrinterDC() override;

    // > 0 on success, as the Windows calls answer; the document is written at EndDoc.
    int StartDoc(const char* docName);
    int StartPage();
    int EndPage();
    int EndDoc();

private:
    QPrinter* m_printer;
    CFont m_deviceFont;
    PainterSurface* m_painter;  // owned by the CDC as its surface
    int m_pages = 0;
};
