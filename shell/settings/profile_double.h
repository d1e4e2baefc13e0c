// Doubles in the current profile: "%g" text, read back locale-free.
#pragma once

void WriteProfileDouble(const char* section, const char* key, double value);
// An empty or missing value, or one that is not a finite number, gives def; otherwise the
// text's leading number (0 without one).
double GetProfileDouble(const char* section, const char* key, double def);
