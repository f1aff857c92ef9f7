#pragma once
// What the processor offers beyond the instructions the program is compiled
// for. The decoders compile their fastest loops for these function by
// function (target attributes) and choose them at run time. All false on
// processors other than x86.
namespace unzip::decoders {

struct CpuFeatures {
    bool clmul = false;     // PCLMULQDQ, with SSE2
    bool wideClmul = false; // VPCLMULQDQ with AVX2, the system saving the 256-bit registers
    bool bmi2 = false;      // BMI2's flag-free shifts and bzhi
};

// Asked of the processor once, on first use.
const CpuFeatures& Cpu();

} // namespace unzip::decoders
