#include "tests/cam/job_support.cpp"
