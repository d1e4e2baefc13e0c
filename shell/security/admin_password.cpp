#include "shell/security/admin_password.h"

#include "platform/winapp.h"
#include "shell/security/password_hash.h"

#include <openssl/crypto.h>

namespace {

const char kSection[] = "Security";
const char kKey[] = "Pwd";
constexpr size_t kLegacyMaxLength = 32;

bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

bool CheckAdminPassword(const std::string& entered)
{
    CWinApp* app = AfxGetApp();
    const std::string stored = app ? app->GetProfileString(kSection, kKey, "") : std::string();
    if (stored.size() > kLegacyMaxLength)
        return VerifyPasswordHash(stored, entered);
    if (!SameText(stored, entered))
        return false;
    if (!stored.empty())
        StoreAdminPassword(entered);
    return true;
}

bool StoreAdminPassword(const std::string& password, int iterations)
{
    CWinApp* app = AfxGetApp();
    const std::string hash = HashPassword(password, iterations);
    return app && !hash.empty() && app->WriteProfileString(kSection, kKey, hash.c_str());
}
