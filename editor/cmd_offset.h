// Modify > Offset: a curve or a whole polyline picked, then the side to offset it to at
// the offset distance, with the offsets shown live on the cursor's side; the distance can
// be typed at any time. One undo record for the curves of an offset; repeats until ESC.
#pragma once

#include "editor/offset_band.h"
#include "editor/typed_value_task.h"

class CDBEntity;
class CEtchelView;
struct GeoList;

class COffset : public CTypedValueTask {
public:
    // Keeps the first curve or polyline of the pre-selection (null: none) and frees it.
    explicit COffset(GeoList* preSelection);
    ~COffset() override;  // the source's highlight goes

    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    void BeginStep2() override;
    BOOL Execute() override;

    CDBEntity* GetSource() const { return m_source; }
    const COffsetBkProc& GetPreview() const { return m_preview; }

protected:
    // A distance the same as the current one to within 1e-6 leaves the preview alone.
    void TakeValue(double distance) override;

private:
    // 0 when nothing was made (the message is shown).
    int OffsetSource(const CPt2& side);
    void DropSource();

    CDBEntity* m_source = nullptr;  // not owned
    COffsetBkProc m_preview;
};

CSelTask* CreateOffsetTask(CEtchelView& view);
