#include "tests/platform/harness_support.cpp"
