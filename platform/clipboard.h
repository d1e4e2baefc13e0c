// The clipboard, in the framework's terms: formats registered by name, opened by one
// owner at a time, emptied, filled and read as byte blocks. The bytes live in a store:
// the program installs the system clipboard (CQtClipboardStore); until something is
// installed, an in-memory store of this process serves, which is what tests use.
#pragma once

#include "platform/cmdtarget.h"

#include <string>
#include <vector>

// The picture format: the drawing as SVG (it stands in for a metafile picture).
constexpr UINT CF_METAFILEPICT = 3;

// What a clipboard store keeps: byte blocks by format name (MIME type).
class IClipboardStore {
public:
    virtual ~IClipboardStore() = default;
    // Replaces everything with these blocks (names paired with data).
    virtual void SetAll(const std::vector<std::pair<std::string, std::vector<unsigned char>>>& blocks) = 0;
    virtual bool Has(const std::string& mime) const = 0;
    // false when there is no block of that name.
    virtual bool Get(const std::string& mime, std::vector<unsigned char>& out) const = 0;
};

// A store in this process's memory.
class CMemoryClipboardStore : public IClipboardStore {
public:
    void SetAll(const std::vector<std::pair<std::string, std::vector<unsigned char>>>& blocks) override;
    bool Has(const std::string& mime) const override;
    bool Get(const std::string& mime, std::vector<unsigned char>& out) const override;

private:
    std::vector<std::pair<std::string, std::vector<unsigned char>>> m_blocks;
};

// Installs a store (null: the in-memory one); returns the previous one.
IClipboardStore* AfxSetClipboardStore(IClipboardStore* store);
IClipboardStore& AfxGetClipboardStore();

// The same name always gives the same id (0xC000 and up); 0 for an empty name.
UINT RegisterClipboardFormat(const char* name);
// The MIME type under which a format's blocks are stored; empty for an unknown format.
std::string ClipboardFormatMime(UINT format);

// FALSE while another owner holds it open.
BOOL OpenClipboard(CCmdTarget* owner);
// Hands what was set since EmptyClipboard to the store.
BOOL CloseClipboard();
// Drops every format; FALSE unless the clipboard is open.
BOOL EmptyClipboard();
// FALSE unless the clipboard is open and was emptied by this owner, or the format is unknown.
BOOL SetClipboardData(UINT format, std::vector<unsigned char> data);
// FALSE unless the clipboard is open and holds the format.
BOOL GetClipboardData(UINT format, std::vector<unsigned char>& out);
BOOL IsClipboardFormatAvailable(UINT format);
