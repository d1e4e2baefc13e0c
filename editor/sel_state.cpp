#include "editor/sel_state.h"

CSelState::~CSelState() = default;

void CSelState::SetChangeFlags(int changed)
{
    m_cursorDevChanged = m_rawChanged = m_gridDevChanged = changed;
    m_gridChanged = m_finalDevChanged = m_finalChanged = changed;
}
