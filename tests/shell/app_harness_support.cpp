// The platform's window harness, for the tests of the application
// object that run real windows.
#include "tests/platform/harness_support.cpp"
