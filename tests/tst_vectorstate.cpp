// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Clearing the vector registers' upper halves: after wide registers have
// been written and left in use, the processor reports them clear again.
// The processor itself is asked (XGETBV with ECX = 1 reports which register
// states are in use), so the check needs x86 with AVX and that report.
#include "vectorstate.h"

#include <QTest>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define QUELVARA_CAN_ASK_PROCESSOR 1
#endif

using namespace quelvara;

namespace {

#ifdef QUELVARA_CAN_ASK_PROCESSOR
// Bit 2 of the in-use report: the upper halves of the 256-bit registers.
constexpr unsigned long long UpperHalvesInUse = 1u << 2;

bool processorReportsStatesInUse()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_OSXSAVE) || !(ecx & bit_AVX))
        return false;
    if (!__get_cpuid_count(0xD, 1, &eax, &ebx, &ecx, &edx))
        return false;
    return eax & (1u << 2);
}

__attribute__((target("xsave"))) unsigned long long statesInUse() { return _xgetbv(1); }

// Writes a wide register behind the compiler's back, so that it adds no
// clearing of its own on the way out, as code built for AVX does.
__attribute__((target("avx"))) void leaveUpperHalvesInUse()
{
    asm volatile("vpcmpeqd %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");
}
#endif

} // namespace

class TestVectorState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void upperHalvesAreClearedAfterUse();
};

void TestVectorState::upperHalvesAreClearedAfterUse()
{
#ifdef QUELVARA_CAN_ASK_PROCESSOR
    if (!processorReportsStatesInUse())
        QSKIP("this processor does not report which register states are in use");
    leaveUpperHalvesInUse();
    QVERIFY2(statesInUse() & UpperHalvesInUse, "writing a wide register did not leave its upper half in use");
    clearVectorUpperHalves();
    QCOMPARE(statesInUse() & UpperHalvesInUse, 0u);
    // Clearing clean registers is harmless.
    clearVectorUpperHalves();
    QCOMPARE(statesInUse() & UpperHalvesInUse, 0u);
#else
    clearVectorUpperHalves();
    QSKIP("the registers are only asked about on x86");
#endif
}

QTEST_APPLESS_MAIN(TestVectorState)
#include "tst_vectorstate.moc"
