#include "editor/pick_size.h"

#include "shell/settings/cad_settings.h"

int g_snapAperture = 5;

int SelectionBoxHalfSize()
{
    return PickHalfSize(GetCadSettings().selEntBoxSize);
}

int SnapApertureHalfSize()
{
    return PickHalfSize(g_snapAperture);
}
