// The DXF library tests' scratch files and ezdxf checker, for the adapter tests.
#include "tests/dxf/dxf_support.cpp"
