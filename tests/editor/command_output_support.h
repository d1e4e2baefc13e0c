// What a shell command prints (standard output, and standard error when the command sends
// it there), for the tests that hand our files to outside checkers.
#pragma once

#include <string>

std::string CommandOutput(const std::string& cmd);
