#include "editor/typed_value_task.h"

#include "editor/draw_line.h"
#include "editor/edit_entities.h"
#include "model/db_view.h"
#include "platform/messages.h"
#include "platform/wnd.h"

CTypedValueTask::CTypedValueTask(int pointsPerRepetition, int options, const TypedTaskValue& value)
    : CSelPointTask(pointsPerRepetition, options), m_value(value)
{
}

CTypedValueTask::~CTypedValueTask()
{
    SendMessage(ViewWindow(), WM_STATUS_TEXT, 0, 0);
}

void CTypedValueTask::ShowValue()
{
    ShowValueStatus(m_pView, m_value.statusFormat, m_value.get());
}

void CTypedValueTask::TakeValue(double value)
{
    m_value.set(value);
    ShowValue();
}

BOOL CTypedValueTask::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (!StartsTypedValue(ch))
        return CSelPointTask::OnChar(ch, repeat, flags);
    double value = m_value.get();
    if (AskTaskValue(*this, m_value.titleId, m_value.labelId, ch, m_value.minimum, m_value.maximum, &value))
        TakeValue(value);
    return TRUE;
}
