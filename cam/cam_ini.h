// Small ini-file helpers for the CAM libraries: numbers read locale-free and checked.
#pragma once

#include <string>

class CProfileBatch;

// An empty or missing value, or one that is not a finite number, gives def; otherwise the
// text's leading number (0 without one).
double CamIniDouble(const char* path, const char* section, const char* key, double def);
// "%g" text, like the profile doubles of the settings.
int CamIniWriteDouble(CProfileBatch* file, const char* section, const char* key, double value);
// Up to 10 significant digits.
std::string CamNumberText(double value);
