// Small ini-file helpers for the CAM libraries: numbers read locale-free and checked, and
// a batch of profile writes that reaches the file in one atomic save.
#pragma once

#include <string>

// An empty or missing value, or one that is not a finite number, gives def; otherwise the
// text's leading number (0 without one).
double CamIniDouble(const char* path, const char* section, const char* key, double def);
// "%g" text, like the profile doubles of the settings.
int CamIniWriteDouble(const char* path, const char* section, const char* key, double value);
// Up to 10 significant digits.
std::string CamNumberText(double value);

// Profile writes collected on a private copy of the file in the same folder; Commit
// replaces the file with the copy in one atomic save, so that a failure half way leaves
// the old file whole. The copy is removed in every case.
class CIniBatch {
public:
    // copyExisting: start from the file's present contents (else from an empty file).
    CIniBatch(const char* path, bool copyExisting);
    ~CIniBatch();
    CIniBatch(const CIniBatch&) = delete;
    CIniBatch& operator=(const CIniBatch&) = delete;

    // The file the writes go to; empty when the copy could not be made.
    const char* file() const { return m_temp.c_str(); }
    bool ok() const { return !m_temp.empty() && !m_failed; }
    // Records the result of one write.
    void check(int written) { m_failed = m_failed || !written; }
    // 1 when every write succeeded and the file was replaced.
    int Commit();

private:
    std::string m_target;
    std::string m_temp;
    bool m_failed = false;
};
