// User/Administrator rights per lockable command id, kept in "Security.dat".
#pragma once
#include <cstdint>
#include <memory>

// The five operations of the engraving set-up sheet that can be locked in User mode.
extern const uint16_t g_defaultLockableCommands[5];
constexpr int kDefaultLockableCount = 5;

class CSecurityTable {
public:
    CSecurityTable();
    CSecurityTable(const CSecurityTable&) = delete;
    CSecurityTable& operator=(const CSecurityTable&) = delete;

    int Init(const uint16_t* ids, int count);
    void SetAll(int value);
    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }

    int Find(uint16_t id) const;
    uint16_t GetKeyAt(int slot) const;
    int GetFlagAt(int slot) const;
    void SetFlagAt(int slot, int flag);
    int GetCount() const { return m_count; }
    int GetModulus() const { return m_modulus; }
    int IsDirty() const { return m_dirty; }

    int IsAllowed(uint16_t id) const { return IsAllowedIn(id, m_mode); }
    int IsAllowedIn(uint16_t id, int mode) const;
    void SetAllowed(uint16_t id, int flag);

    int Assign(const CSecurityTable& other);
    int Read(const char* path);
    int Write(const char* path);
    // Start-up load: the file, or without a readable one the default table with every
    // command allowed in User mode (dirty, so the next close writes it). 1 when read.
    int ReadOrDefault(const char* path);

private:
    bool HasSlot(int slot) const { return m_keys && slot >= 0 && slot < m_count; }

    int m_mode;
    std::unique_ptr<uint16_t[]> m_keys;
    int m_count;
    int m_modulus;
    std::unique_ptr<uint8_t[]> m_flags;
    int m_dirty;
};
