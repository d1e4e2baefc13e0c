// links: etch_security
// Reads the input as a "Security.dat" rights file; a table that reads must answer every
// lookup and survive a write and read back unchanged.
#include "shell/security/security_table.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string TempPath(const char* name)
{
    return "/tmp/fuzz_security_" + std::to_string(getpid()) + "_" + name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string in = TempPath("in"), out = TempPath("out");
    FILE* f = std::fopen(in.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    CSecurityTable table;
    table.SetMode(0);
    if (table.Read(in.c_str())) {
        for (unsigned id = 0; id <= 0xFFFF; id += 97)
            table.IsAllowed(uint16_t(id));
        table.SetAll(1);
        CSecurityTable back;
        if (!table.Write(out.c_str()) || !back.Read(out.c_str()) || back.GetCount() != table.GetCount()
            || back.GetModulus() != table.GetModulus())
            std::abort();
        for (int slot = 0; slot < table.GetCount(); ++slot)
            if (back.GetKeyAt(slot) != table.GetKeyAt(slot) || back.GetFlagAt(slot) != 1)
                std::abort();
    }
    unlink(in.c_str());
    unlink(out.c_str());
    return 0;
}
