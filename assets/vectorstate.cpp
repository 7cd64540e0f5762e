// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vectorstate.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define QUELVARA_HAS_VZEROUPPER 1
#endif

namespace quelvara {

#ifdef QUELVARA_HAS_VZEROUPPER
namespace {

__attribute__((target("avx"))) void zeroUpper() { _mm256_zeroupper(); }

__attribute__((target("xsave"))) unsigned long long enabledStates() { return _xgetbv(0); }

// The instruction is undefined without AVX, and the system must have
// enabled the registers too. Asked once, when first needed: the compiler's
// own check would ask the processor about every feature at start-up, and
// in a virtual machine each question is a trip to the host.
bool processorHasAvx()
{
    static const bool has = [] {
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_OSXSAVE) || !(ecx & bit_AVX))
            return false;
        // The system saves and restores the SSE and AVX registers.
        return (enabledStates() & 0x6) == 0x6;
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
