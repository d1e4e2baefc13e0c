#include "model/undo.h"

#include "platform/string_table.h"

IMPLEMENT_DYNAMIC(CUndo, CObject)

CUndo::CUndo(UINT descriptionId, const char* text) : m_description(text ? std::string(text) : LoadString(descriptionId)) {}
