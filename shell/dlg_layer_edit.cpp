#include "shell/dlg_layer_edit.h"

CLayerEdit::CLayerEdit(CLayer* source) : CLayer(source->GetName(), source->GetColor(), source->IsOn()), m_pSource(source)
{
}
