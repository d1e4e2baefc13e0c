/*
 * Records drawing in a QPicture and converts it to SVG bytes. Create puts a PainterSurface on the
 * picture and gives it to the base class; Close ends the recording and replays it into a
 * QSvgGenerator. The METAFILE it returns belongs to the caller until DeleteMetaFile.
 */
#include "platform/dc_metafile.h"

#include "platform/dc_painter.h"

#include <QBuffer>
#include <QPicture>
#include <QSvgGenerator>

// Large enough that nothing a drawing maps into the picture is clipped.
static const int kPictureExtent = 1 << 20;

CMetaFileDC::CMetaFileDC() = default;

CMetaFileDC::~CMetaFileDC()
{
    // The surface paints on the picture: it goes first.
    SetSurface(nullptr, false);
}

BOOL CMetaFileDC::Create()
{
    if (m_picture)
        return FALSE;
    m_picture = std::make_unique<QPicture>();
    auto surface = std::make_unique<PainterSurface>(m_picture.get(), DT_METAFILE,
                                                    QSize(kPictureExtent, kPictureExtent), 96, 96);
    if (!surface->Begin()) {
        m_picture.reset();
        return FALSE;
    }
    // Keep the raw pointer before the move empties surface; Close needs it to end the painter.
    m_painter = surface.get();
    SetSurface(std::move(surface), false);
    return TRUE;
}

HMETAFILE CMetaFileDC::Close()
{
    if (!m_picture)
        return nullptr;
    // The recording has to be finished before its bounds are read and it is replayed.
    m_painter->End();
    SetSurface(nullptr, false);
    m_painter = nullptr;
    QRect box = m_picture->boundingRect();
    // Extents may be negative: 800 by -600 gives a box of 800 by 600.
    if (GetMapMode() == MM_ANISOTROPIC)
        box = QRect(0, 0, std::abs(GetWindowExt().cx), std::abs(GetWindowExt().cy));
    if (box.isEmpty())
        box = QRect(0, 0, 1, 1);
    auto mf = std::make_unique<METAFILE>();
    QBuffer buffer(&mf->svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(box.size());
    svg.setViewBox(box);
    svg.setResolution(m_picture->logicalDpiX());  // drawn 1:1, not rescaled
    QPainter p;
    if (!p.begin(&svg))
        return nullptr;
    p.drawPicture(0, 0, *m_picture);
    p.end();
    m_picture.reset();
    mf->width = box.width();
    mf->height = box.height();
    return mf.release();
}

BOOL DeleteMetaFile(HMETAFILE mf)
{
    delete mf;
    return mf ? TRUE : FALSE;
}
