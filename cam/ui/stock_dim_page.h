// "Stock Size": the stock's origin and size in the job's units, beside a fixed diagram
// that shows what the two dimensions and the origin mean.
#pragma once
#include "cam/ui/owner_draw_picture.h"
#include "platform/property_sheet.h"

#include <string>

constexpr UINT IDD_STOCK_SIZE = 3051;
constexpr UINT IDC_STOCK_ORIGIN_X = 140;
constexpr UINT IDC_STOCK_ORIGIN_Y = 141;
constexpr UINT IDC_STOCK_ORIGIN_Z = 1065;
constexpr UINT IDC_STOCK_SIZE_X = 143;
constexpr UINT IDC_STOCK_SIZE_Y = 144;
constexpr UINT IDC_STOCK_SIZE_Z = 145;
constexpr UINT IDC_STOCK_UNITS = 194;
constexpr UINT IDC_STOCK_DIAGRAM = 1064;
constexpr UINT IDS_INCHES = 41;
constexpr UINT IDS_MILLIMETERS = 42;
constexpr UINT IDS_STOCK_X_DIM = 3090;
constexpr UINT IDS_STOCK_Y_DIM = 3091;
constexpr UINT IDS_STOCK_ORIGIN = 3092;

// The diagram: a framed card with a shadow, the stock in blue with its two dimension lines,
// and the origin marker at the stock's lower-left corner.
class CStockDimImageBut : public COwnerDrawPicture {
public:
    explicit CStockDimImageBut(QWidget* parent) : COwnerDrawPicture(parent, IDC_STOCK_DIAGRAM) {}
    void DrawItem(CDC* dc, const RECT& rc) override;
};

class CStockDim : public CPropertyPage {
public:
    CStockDim();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;

    double m_origin[3] = {0, 0, 0};
    double m_size[3] = {0, 0, 0};
    std::string m_unitsText;

protected:
    void CreateControls(QWidget& page) override;
};
