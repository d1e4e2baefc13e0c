#include "cam/ui/stock_dim_page.h"

#include "cam/ui/eng_setup.h"
#include "cam/ui/page_layout.h"
#include "model/picture_helpers.h"
#include "platform/dc.h"
#include "platform/gdi.h"
#include "platform/string_table.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const UINT kOriginIds[3] = {IDC_STOCK_ORIGIN_X, IDC_STOCK_ORIGIN_Y, IDC_STOCK_ORIGIN_Z};
const UINT kSizeIds[3] = {IDC_STOCK_SIZE_X, IDC_STOCK_SIZE_Y, IDC_STOCK_SIZE_Z};

QGroupBox* FieldGroup(QWidget& page, const char* title, const UINT ids[3], const char* const labels[3])
{
    QGroupBox* group = new QGroupBox(QString::fromLatin1(title), &page);
    QGridLayout* grid = new QGridLayout(group);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(NewLabel(page, 0, labels[i]), i, 0);
        grid->addWidget(NewEdit(page, ids[i]), i, 1);
    }
    return group;
}

}  // namespace

void CStockDimImageBut::DrawItem(CDC* dc, const RECT& rc)
{
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
    dc->Rectangle(0, 0, w - 4, h - 4);
    CBrush* shadow = static_cast<CBrush*>(GetStockObject(DKGRAY_BRUSH));
    const RECT right{w - 4, 4, w, h}, below{4, h - 4, w, h};
    dc->FillRect(&right, shadow);
    dc->FillRect(&below, shadow);

    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    dc->SelectObject(&blue);
    dc->Rectangle(50, 50, w - 50, h - 50);
    const double xFrom[2] = {50, 35}, xTo[2] = {double(w - 50), 35};
    const double yFrom[2] = {30, 50}, yTo[2] = {30, double(h - 50)};
    DrawDimensionLine(dc, LoadString(IDS_STOCK_X_DIM), 8, 16, xFrom, xTo);
    DrawDimensionLine(dc, LoadString(IDS_STOCK_Y_DIM), 8, 16, yFrom, yTo);

    dc->Ellipse(42, h - 58, 58, h - 42);
    dc->SelectStockObject(BLACK_PEN);
    dc->MoveTo(50, h - 58);
    dc->LineTo(50, h - 42);
    dc->MoveTo(42, h - 50);
    dc->LineTo(58, h - 50);

    const std::string origin = LoadString(IDS_STOCK_ORIGIN);
    dc->TextOut(50, h - 50 + dc->GetTextExtent(origin.c_str()).cy, origin.c_str());
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

CStockDim::CStockDim() : CPropertyPage(IDD_STOCK_SIZE, "Stock Size") {}

void CStockDim::CreateControls(QWidget& page)
{
    static const char* const kOriginLabels[3] = {"X:", "Y:", "Z:"};
    static const char* const kSizeLabels[3] = {"X Dim", "Y Dim", "Z Dim"};
    QHBoxLayout* row = new QHBoxLayout(&page);
    CStockDimImageBut* diagram = new CStockDimImageBut(&page);
    diagram->setFixedSize(260, 200);
    row->addWidget(diagram);
    QGridLayout* fields = new QGridLayout;
    fields->addWidget(FieldGroup(page, "Origin", kOriginIds, kOriginLabels), 0, 0);
    fields->addWidget(FieldGroup(page, "Dimensions", kSizeIds, kSizeLabels), 1, 0);
    fields->addWidget(NewLabel(page, IDC_STOCK_UNITS, ""), 2, 0);
    row->addLayout(fields);
}

void CStockDim::DoDataExchange(CDataExchange* pDX)
{
    for (int i = 0; i < 3; ++i)
        DDX_Text(pDX, kOriginIds[i], m_origin[i]);
    for (int i = 0; i < 3; ++i)
        DDX_Text(pDX, kSizeIds[i], m_size[i]);
    DDX_Text(pDX, IDC_STOCK_UNITS, m_unitsText);
}

BOOL CStockDim::OnInitDialog()
{
    m_unitsText = LoadString(GetSheetCamInfo(this)->m_units == 1 ? IDS_MILLIMETERS : IDS_INCHES);
    return CPropertyPage::OnInitDialog();
}

BOOL CStockDim::OnSetActive()
{
    const CCamInfo* cam = GetSheetCamInfo(this);
    for (int i = 0; i < 3; ++i) {
        m_origin[i] = cam->m_stockOrigin[i];
        m_size[i] = cam->m_stockSize[i];
    }
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

void CStockDim::OnOK()
{
    CCamInfo* cam = GetSheetCamInfo(this);
    for (int i = 0; i < 3; ++i) {
        cam->m_stockOrigin[i] = m_origin[i];
        cam->m_stockSize[i] = m_size[i];
    }
    GetEngSetup(this)->ApplyChanges();
}
