// The platform's window harness and leak suppressions, for the tests of the application
// object that run real windows.
#include "tests/platform/harness_support.cpp"
#include "tests/platform/lsan_support.cpp"
