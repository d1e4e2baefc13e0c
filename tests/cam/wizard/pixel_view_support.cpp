#include "tests/model/draw_test_support.cpp"
