// Permission checks as an ordinary user meets them. The tests run as root here and in CI,
// and root ignores permission bits, so such a check runs in a child process that first drops
// to the unprivileged ids 65534 ("nobody") when it starts as root.
#pragma once
#include <functional>
#include <string>

// What RunAsOrdinaryUser gives when the child could not drop its rights or died.
constexpr int kOrdinaryUserFailed = -1000000;

// The body's result, run in the child process. Checks belong in the parent: a failure the
// child records is lost with it. A child that cannot drop its rights fails the test.
int RunAsOrdinaryUser(const std::function<int()>& body);

// Makes folder and everything below it that user's (owned by them when the tests run as
// root), folders open to all and files readable.
void HandToOrdinaryUser(const std::string& folder);
