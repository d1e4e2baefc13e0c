#include "editor/pick_size.h"

#include "shell/cad_settings.h"
#include "shell/etchel_app.h"

int SelectionBoxHalfSize()
{
    return PickHalfSize(GetCadSettings().selEntBoxSize);
}

int SnapApertureHalfSize()
{
    return PickHalfSize(g_snapAperture);
}
