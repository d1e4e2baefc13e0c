// The Display page's preview: a small drawing window of its own (world (0, 0)-(4, 3)) with
// the grid, the cross-hair in the chosen style and colour, and a sample status text at the
// bottom centre, all in the colours the page's lists show now.
#pragma once
#include "editor/rubber_band.h"
#include "editor/sel_state.h"
#include "model/db_view.h"

#include <QWidget>

class CColorList;
class CXORColorList;

// Shows string 3027 ("0.1234") as a screen label centred on the state's world point, then
// passes on.
class CTextTrackProc : public CSelBkProc {
public:
    void Draw(CSelState* task, BOOL erase) override;
};

// The lists whose selections the preview shows (a list without a selection leaves its
// setting), and the cross-hair style.
struct PreviewSources {
    const CColorList* background = nullptr;
    const CXORColorList* crosshair = nullptr;
    const CXORColorList* statusText = nullptr;
    const CColorList* grid = nullptr;
    const int* crosshairStyle = nullptr;
};

class CColorPreview : public QWidget {
public:
    CColorPreview(const PreviewSources& sources, QWidget* parent);

    // Takes the selections into the preview's background, the cross-hair colour and style
    // and the status-text colour, then draws the whole preview.
    void DrawItem(CDC* pDC, const RECT& rcItem);
    int GetBackground() const { return m_view.GetBackgroundColor(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PreviewSources m_sources;
    CDBView m_view;
    CSelState m_state;
    CSelBkProcDflt m_crosshair;
    CTextTrackProc m_sample;
};
