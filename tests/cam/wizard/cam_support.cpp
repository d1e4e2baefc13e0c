#include "tests/cam/cam_support.cpp"
