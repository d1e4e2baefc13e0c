#include "shell/security/security_table.h"

#include "platform/atomic_file.h"
#include "platform/ui_services.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

const uint16_t g_defaultLockableCommands[5] = {32829, 32826, 32827, 32828, 3075};

namespace {

const char kMagic[9] = {'D', 'V', 'M', 'S', 'E', 'C', 'v', '2', '\0'};
constexpr int kMaxSlots = 255;
constexpr size_t kMaxFileSize = 10 + 3 * kMaxSlots + 2;

// m = (n with its lowest bit set) - 2, but never 0 (a zero modulus would divide by zero).
int ModulusFor(int count)
{
    const int m = (count | 1) - 2;
    return m < 1 ? 1 : m;
}

// A modulus below the slot count, or 1 for a one-slot table, keeps every probe in range.
bool ModulusValid(int modulus, int count)
{
    return modulus >= 1 && (modulus < count || modulus == 1);
}

} // namespace

CSecurityTable::CSecurityTable() : m_mode(1), m_count(0), m_modulus(0), m_dirty(0) {}

int CSecurityTable::Init(const uint16_t* ids, int count)
{
    m_keys.reset();
    m_flags.reset();
    m_count = 0;
    m_modulus = 0;
    if (count < 1 || count > kMaxSlots)
        return 0;
    m_keys.reset(new (std::nothrow) uint16_t[count]());
    m_flags.reset(new (std::nothrow) uint8_t[count]());
    if (!m_keys || !m_flags) {
        m_keys.reset();
        m_flags.reset();
        return 0;
    }
    m_count = count;
    m_modulus = ModulusFor(count);
    for (int i = 0; i < count; ++i) {
        int slot = ids[i] % m_modulus;
        for (int tries = 0; tries < m_count && m_keys[slot] != 0; ++tries)
            slot = (slot + 1) % m_count;
        if (m_keys[slot] == 0)
            m_keys[slot] = ids[i];
    }
    return 1;
}

void CSecurityTable::SetAll(int value)
{
    for (int i = 0; m_flags && i < m_count; ++i)
        m_flags[i] = value != 0;
    m_dirty = 1;
}

int CSecurityTable::Find(uint16_t id) const
{
    if (!m_keys || m_modulus < 1)
        return -1;
    const int start = id % m_modulus % m_count;
    int slot = start;
    do {
        if (m_keys[slot] == id)
            return slot;
        slot = (slot + 1) % m_count;
    } while (slot != start);
    return -1;
}

uint16_t CSecurityTable::GetKeyAt(int slot) const
{
    return HasSlot(slot) ? m_keys[slot] : 0;
}

int CSecurityTable::GetFlagAt(int slot) const
{
    return HasSlot(slot) ? m_flags[slot] : 0;
}

void CSecurityTable::SetFlagAt(int slot, int flag)
{
    if (HasSlot(slot))
        m_flags[slot] = flag != 0;
}

int CSecurityTable::IsAllowedIn(uint16_t id, int mode) const
{
    if (mode != 0 || !m_keys)
        return 1;
    const int slot = Find(id);
    return slot < 0 ? 1 : m_flags[slot];
}

void CSecurityTable::SetAllowed(uint16_t id, int flag)
{
    const int slot = Find(id);
    if (slot < 0)
        return;
    m_flags[slot] = flag != 0;
    m_dirty = 1;
}

int CSecurityTable::Assign(const CSecurityTable& other)
{
    if (&other == this)
        return 1;
    std::unique_ptr<uint16_t[]> keys;
    std::unique_ptr<uint8_t[]> flags;
    if (other.m_keys) {
        keys.reset(new (std::nothrow) uint16_t[other.m_count]);
        flags.reset(new (std::nothrow) uint8_t[other.m_count]);
        if (!keys || !flags)
            return 0;
        std::memcpy(keys.get(), other.m_keys.get(), sizeof(uint16_t) * other.m_count);
        std::memcpy(flags.get(), other.m_flags.get(), other.m_count);
    }
    m_mode = other.m_mode;
    m_keys = std::move(keys);
    m_flags = std::move(flags);
    m_count = other.m_keys ? other.m_count : 0;
    m_modulus = other.m_modulus;
    m_dirty = other.m_dirty;
    return 1;
}

int CSecurityTable::Read(const char* path)
{
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return 0;
    unsigned char buf[kMaxFileSize];
    const size_t size = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    m_dirty = 0;

    if (size < 10 || std::memcmp(buf, kMagic, sizeof kMagic) != 0)
        return 0;
    const int count = buf[9];
    if (count == 0 || size < size_t(10 + 3 * count + 2))
        return 0;
    const unsigned char* flagBytes = buf + 10 + 2 * count;
    const int modulus = flagBytes[count] | (flagBytes[count + 1] << 8);
    if (!ModulusValid(modulus, count))
        return 0;

    std::unique_ptr<uint16_t[]> keys(new (std::nothrow) uint16_t[count]);
    std::unique_ptr<uint8_t[]> flags(new (std::nothrow) uint8_t[count]);
    if (!keys || !flags)
        return 0;
    for (int i = 0; i < count; ++i) {
        keys[i] = uint16_t(buf[10 + 2 * i] | (buf[11 + 2 * i] << 8));
        flags[i] = flagBytes[i] != 0;
    }
    m_keys = std::move(keys);
    m_flags = std::move(flags);
    m_count = count;
    m_modulus = modulus;
    return 1;
}

int CSecurityTable::Write(const char* path)
{
    if (!m_dirty)
        return 1;
    std::vector<unsigned char> bytes(kMagic, kMagic + sizeof kMagic);
    const int count = m_keys ? m_count : 0;
    bytes.push_back(uint8_t(count));
    for (int i = 0; i < count; ++i) {
        bytes.push_back(uint8_t(m_keys[i] & 0xFF));
        bytes.push_back(uint8_t(m_keys[i] >> 8));
    }
    for (int i = 0; i < count; ++i)
        bytes.push_back(m_flags[i]);
    bytes.push_back(uint8_t(m_modulus & 0xFF));
    bytes.push_back(uint8_t((m_modulus >> 8) & 0xFF));

    if (!AfxWriteFileAtomic(path, std::string(bytes.begin(), bytes.end()))) {
        // The old file stays whole and the table stays dirty, so the next close retries.
        AfxMessageBox("Error Saving Security Information", MB_OK);
        return 0;
    }
    m_dirty = 0;
    return 1;
}

int CSecurityTable::ReadOrDefault(const char* path)
{
    if (Read(path))
        return 1;
    Init(g_defaultLockableCommands, kDefaultLockableCount);
    SetAll(1);
    return 0;
}
