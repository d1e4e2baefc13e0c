#include "platform/resource.h"

#include <strings.h>
#include <deque>

namespace {

// A deque keeps handed-out handles valid when later sources register.
std::deque<AfxResource>& Registry()
{
    static std::deque<AfxResource> resources;
    return resources;
}

}  // namespace

AfxResourceRegistrar::AfxResourceRegistrar(const char* type, UINT id, const void* data, size_t size)
{
    // Resources are small compiled-in blobs; a size beyond 4 GB cannot be a real one.
    if (type && data && size <= 0xFFFFFFFFu)
        Registry().push_back(AfxResource{type, id, data, DWORD(size)});
}

HRSRC FindResource(UINT nID, LPCSTR lpType)
{
    if (!lpType)
        return nullptr;
    for (const AfxResource& r : Registry())
        if (r.id == nID && strcasecmp(r.type, lpType) == 0)
            return &r;
    return nullptr;
}

const void* LockResource(HRSRC hRes)
{
    return hRes ? hRes->data : nullptr;
}

DWORD SizeofResource(HRSRC hRes)
{
    return hRes ? hRes->size : 0;
}
