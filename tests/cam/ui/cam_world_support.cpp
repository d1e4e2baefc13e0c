#include "tests/cam/cam_world_support.cpp"
