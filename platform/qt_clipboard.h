// The system clipboard through Qt: each block becomes one MIME type of the clipboard's
// data, so another process (another copy of the program, xclip) sees and supplies them.
#pragma once

#include "platform/clipboard.h"

class CQtClipboardStore : public IClipboardStore {
public:
    void SetAll(const std::vector<std::pair<std::string, std::vector<unsigned char>>>& blocks) override;
    bool Has(const std::string& mime) const override;
    bool Get(const std::string& mime, std::vector<unsigned char>& out) const override;
};
