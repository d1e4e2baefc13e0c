// The picture device context: it stands in for a memory metafile. Drawing is recorded
// and, on Close, written as SVG whose view box is the window extent of MM_ANISOTROPIC
// (or the recorded drawing's bounds in MM_TEXT).
#pragma once
#include "platform/dc.h"

#include <QByteArray>
#include <memory>

struct METAFILE {
    QByteArray svg;
    int width;
    int height;
};
typedef METAFILE* HMETAFILE;

class QPicture;
class PainterSurface;

class CMetaFileDC : public CDC {
public:
    CMetaFileDC();
    ~CMetaFileDC() override;

    BOOL Create();
    // The finished picture (the caller owns it: DeleteMetaFile), or null.
    HMETAFILE Close();

private:
    std::unique_ptr<QPicture> m_picture;
    PainterSurface* m_painter = nullptr;  // owned by the CDC as its surface
};

BOOL DeleteMetaFile(HMETAFILE mf);
