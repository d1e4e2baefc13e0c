#include "model/pt2.h"

CPt2::~CPt2() = default;
