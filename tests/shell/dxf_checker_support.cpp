// The DXF tests' scratch files and ezdxf checker, for the dialogs that write drawings.
#include "tests/dxf/dxf_support.cpp"
