// A printer device context over a QPrinter (a PDF file in tests, the print preview's
// printer in the preview). The page is the printer's paint rectangle in device pixels.
#pragma once
#include "platform/dc.h"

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
    PainterSurface* m_painter;  // owned by the CDC as its surface
    int m_pages = 0;
};
