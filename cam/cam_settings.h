// The program's settings as the CAM code reads and writes them: through the application's
// profile, defaults when there is no application, numbers locale-free.
#pragma once

#include <string>

std::string CamProfileString(const char* section, const char* key, const char* def);
int CamProfileInt(const char* section, const char* key, int def);
// A value read as text and converted; a missing or non-numeric one gives 0.
double CamProfileNumber(const char* section, const char* key);
void CamWriteProfileString(const char* section, const char* key, const char* value);
void CamWriteProfileInt(const char* section, const char* key, int value);
// The writes between these reach the settings file in one save (see CWinApp::BeginProfileBatch).
void CamBeginProfileBatch();
void CamEndProfileBatch();

// Up to max blank-separated numbers from the start of text, stopping at the first that
// does not parse; returns how many were read.
int CamParseNumbers(const char* text, double* out, int max);
