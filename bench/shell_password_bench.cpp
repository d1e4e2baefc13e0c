// links: etch_security
// One administrator-password check at the production iteration count; the count is chosen
// so that this takes 0.1 to 0.3 s on the build machine.
#include "shell/security/password_hash.h"

#include <benchmark/benchmark.h>

static void BM_VerifyAdminPassword(benchmark::State& state)
{
    const std::string stored = HashPassword("s3cret-Engraver");
    for (auto _ : state)
        benchmark::DoNotOptimize(VerifyPasswordHash(stored, "s3cret-Engraver"));
}
BENCHMARK(BM_VerifyAdminPassword)->Unit(benchmark::kMillisecond)->Iterations(5);
