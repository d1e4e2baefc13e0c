// A text of the drawing: a string (lines split by line feeds) at an insertion point with a
// height, an angle and a mirror flag, in its own font. It keeps the text's box as laid out
// at angle 0 and the closed outline of that box turned by the angle about the insertion
// point, which serve as extents, for picking and for box selection.
#pragma once

#include "model/db_entity.h"
#include "model/font_attr.h"

#include <memory>
#include <string>

struct GeoCurve;
struct GeoList;

class CText : public CDBEntity {
    DECLARE_DYNAMIC(CText)
public:
    CText();
    CText(const CPt2& insertion, double height, double angle, int mirror, const char* text, const CFontAttr& font);
    ~CText() override;

    virtual int SetText(const char* text);  // 0 when the memory cannot be had
    virtual const char* GetText() const;    // null for a text without one
    virtual void GetTextString(std::string& out) const;
    // Copies out what is asked for; the insertion point is always written. Always 1.
    virtual int GetProperties(std::string* text, CPt2* insertion, double* height, double* angle, int* mirror) const;
    // New kernel lines and arcs tracing the text; the caller owns the list and its curves.
    virtual GeoList* BuildStrokeCurves() const;

    CFontAttr* GetFont() const { return m_font.get(); }
    void SetFont(const CFontAttr& font);
    void Recalc();
    void RebuildOutline();
    const GeoBox& GetTextBox() const { return m_box; }
    const GeoCurve* GetOutline() const { return m_outline; }

    int GetType() const override { return DB_ITEM_TEXT; }
    void Draw(CViewport* vp, int mode) override;
    int HitTest(const CPt2& pick, double* dist) const override;
    int IsInRegion(const CPickRegion* region) const override;
    const GeoBox* GetExtentsBox() const override;
    int SnapPoint(const CPt2& pick, CPt2& out) const override;
    int AddContextCommands(CWordArray& ids) const override;
    int GetInfoText(int kind, std::string& text) const override;
    int Move(const CPt2& delta) override;
    int Scale(const CPt2& centre, double factor) override;
    int Rotate(const CPt2& centre, double angle) override;
    int Mirror(const CPt2 line[2]) override;  // 0, nothing changed, for a line of two equal points
    CDBEntity* Clone(CDBEntity* into) const override;
    CDBEntity* CreateNew() const override { return new CText(); }
    int GetDirection(CPt2& dir) const override;
    // The "EXTT" record; 0 (nothing written) for a text or font name too long for its
    // length byte, so that the block leaves the text out.
    int WriteClipRecord(void* buf) const override;
    int IsDuplicateOf(const CDBEntity* other) const override;
    int IsNonCurve() const override { return 1; }

private:
    // The pick turned into the text's unrotated frame.
    CPt2 ToTextFrame(const CPt2& p) const;

    std::string m_text;
    bool m_hasText = false;
    CPt2 m_insertion;
    double m_height = 0;
    double m_angle = 0;
    int m_mirror = 0;
    GeoBox m_box{0, 0, 0, 0};
    GeoCurve* m_outline = nullptr;  // owned
    std::unique_ptr<CFontAttr> m_font;
};
