#include "shell/security/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char kPrefix[] = "$pbkdf2-sha256$i=";
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
constexpr long kMaxIterations = 50000000; // a planted count must not freeze the check

const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const unsigned char* data, size_t size)
{
    std::string out;
    for (size_t i = 0; i < size; i += 3) {
        const unsigned v = (unsigned(data[i]) << 16) | (i + 1 < size ? unsigned(data[i + 1]) << 8 : 0u)
                           | (i + 2 < size ? unsigned(data[i + 2]) : 0u);
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        if (i + 1 < size)
            out += kB64[(v >> 6) & 63];
        if (i + 2 < size)
            out += kB64[v & 63];
    }
    return out;
}

// Strict decoding of unpadded base64; false on any foreign character or impossible length.
bool Unbase64(const std::string& text, std::vector<unsigned char>& out)
{
    if (text.size() % 4 == 1)
        return false;
    out.clear();
    unsigned v = 0;
    int bits = 0;
    for (char c : text) {
        const char* p = c ? std::strchr(kB64, c) : nullptr;
        if (!p)
            return false;
        v = (v << 6) | unsigned(p - kB64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back((unsigned char)((v >> bits) & 0xFF));
        }
    }
    return true;
}

bool Derive(const std::string& password, const std::vector<unsigned char>& salt, int iterations,
            unsigned char* digest)
{
    return PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt.data(), int(salt.size()),
                             iterations, EVP_sha256(), kDigestBytes, digest) == 1;
}

} // namespace

std::string HashPassword(const std::string& password, int iterations)
{
    std::vector<unsigned char> salt(kSaltBytes);
    unsigned char digest[kDigestBytes];
    if (iterations < 1 || RAND_bytes(salt.data(), kSaltBytes) != 1 || !Derive(password, salt, iterations, digest))
        return std::string();
    return kPrefix + std::to_string(iterations) + "$" + Base64(salt.data(), salt.size()) + "$"
           + Base64(digest, kDigestBytes);
}

bool VerifyPasswordHash(const std::string& text, const std::string& password)
{
    const size_t prefixLength = sizeof kPrefix - 1;
    if (text.compare(0, prefixLength, kPrefix) != 0)
        return false;
    const size_t saltStart = text.find('$', prefixLength);
    if (saltStart == std::string::npos)
        return false;
    const size_t digestStart = text.find('$', saltStart + 1);
    if (digestStart == std::string::npos)
        return false;

    const std::string count = text.substr(prefixLength, saltStart - prefixLength);
    if (count.empty() || count.size() > 9 || count[0] == '0'
        || count.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long iterations = std::strtol(count.c_str(), nullptr, 10);
    if (iterations > kMaxIterations)
        return false;

    std::vector<unsigned char> salt, expected;
    if (!Unbase64(text.substr(saltStart + 1, digestStart - saltStart - 1), salt) || salt.size() < 8
        || salt.size() > 64 || !Unbase64(text.substr(digestStart + 1), expected)
        || expected.size() != kDigestBytes)
        return false;

    unsigned char digest[kDigestBytes];
    if (!Derive(password, salt, int(iterations), digest))
        return false;
    return CRYPTO_memcmp(digest, expected.data(), kDigestBytes) == 0;
}
