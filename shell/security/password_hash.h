// Salted PBKDF2-HMAC-SHA256 password hashes in PHC-style text:
// "$pbkdf2-sha256$i=<iterations>$<salt, base64>$<digest, base64>" (base64 without padding).
#pragma once
#include <string>

// Iterations of a new hash; one check takes a few tenths of a second (see the benchmark).
constexpr int kPasswordIterations = 1000000;

// A new hash with a fresh random salt; empty when no random salt could be had.
std::string HashPassword(const std::string& password, int iterations = kPasswordIterations);
// True when text is a well-formed hash of ours and password hashes to its digest.
// Malformed text, an unknown scheme or an absurd iteration count never matches.
bool VerifyPasswordHash(const std::string& text, const std::string& password);
