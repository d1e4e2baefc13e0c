// The administrator password in "Security"/"Pwd" of the settings file. A missing key is the
// empty password; a value of at most 32 characters is a password an earlier version stored
// in the clear; anything longer is one of our hashes.
#pragma once
#include "shell/security/password_hash.h"

#include <string>

// True when entered is the administrator password. A matching clear value is replaced at
// once by its hash, so the secret does not stay in the file.
bool CheckAdminPassword(const std::string& entered);
// Stores the hash of password at once; false when it could not be written.
bool StoreAdminPassword(const std::string& password, int iterations = kPasswordIterations);
