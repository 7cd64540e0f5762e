#include "vectorstate.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUELVARA_HAS_VZEROUPPER 1
#endif

namespace quelvara {

#ifdef QUELVARA_HAS_VZEROUPPER
namespace {

__attribute__((target("avx"))) void zeroUpper() { _mm256_zeroupper(); }

// The instruction is undefined without AVX, and the system must have
// enabled the registers too, which the compiler's check includes.
bool processorHasAvx()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

} // namespace
#endif

void clearVectorUpperHalves()
{
#ifdef QUELVARA_HAS_VZEROUPPER
    if (processorHasAvx())
        zeroUpper();
#endif
}

} // namespace quelvara
