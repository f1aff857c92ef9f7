#include "unzip/decoders/CpuFeatures.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace unzip::decoders {

namespace {

CpuFeatures Detect() {
    CpuFeatures features;
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
        return features;
    }
    features.clmul = (ecx & bit_PCLMUL) != 0 && (edx & bit_SSE2) != 0;
    // The system must save the vector registers' upper halves on a switch.
    bool wideRegisters = false;
    if ((ecx & bit_OSXSAVE) != 0 && (ecx & bit_AVX) != 0) {
        unsigned xcr0 = 0, xcr0High = 0;
        __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
        wideRegisters = (xcr0 & 0x6) == 0x6;
    }
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0) {
        features.wideClmul =
            features.clmul && wideRegisters && (ebx & bit_AVX2) != 0 && (ecx & bit_VPCLMULQDQ) != 0;
        features.bmi2 = (ebx & bit_BMI2) != 0;
    }
#endif
    return features;
}

} // namespace

const CpuFeatures& Cpu() {
    static const CpuFeatures features = Detect();
    return features;
}

} // namespace unzip::decoders
