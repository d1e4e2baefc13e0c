#include "tests/model/lsan_support.cpp"
