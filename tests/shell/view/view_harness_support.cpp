#include "tests/editor/view_harness_support.cpp"
