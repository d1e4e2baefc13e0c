#include "editor/typed_value_task.h"

#include "editor/dlg_value_real.h"
#include "editor/draw_line.h"
#include "platform/messages.h"
#include "platform/wnd.h"
#include "shell/settings/number_format.h"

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
    char text[64];
    FormatPrecision(text, sizeof text, m_value.statusFormat, m_value.get());
    SendMessage(ViewWindow(), WM_STATUS_TEXT, 0, LPARAM(text));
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
    const ValueLimits limits{m_value.minimum, m_value.maximum};
    double value = m_value.get();
    if (AskTaskValue(*this, m_value.titleId, m_value.labelId, ch, &limits, &value))
        TakeValue(value);
    return TRUE;
}
