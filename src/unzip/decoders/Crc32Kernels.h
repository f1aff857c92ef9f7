#pragma once
// The two ways UpdateCRC (Crc32.h) computes CRC-32, exposed so that tests and
// benchmarks can hold them against each other. Both advance a running CRC
// exactly as UpdateCRC does.
#include <cstdint>
#include <span>

namespace unzip::decoders::crc32_kernels {

// Slicing by eight table look-ups: any processor.
std::uint32_t TableUpdate(std::uint32_t crc, std::span<const std::uint8_t> data);

// True when the processor multiplies without carries (PCLMULQDQ with SSE2),
// so that ClmulUpdate may be called.
bool ClmulSupported();
// Folding with carry-less multiplication; only when ClmulSupported().
std::uint32_t ClmulUpdate(std::uint32_t crc, std::span<const std::uint8_t> data);

// True when the processor also multiplies two pairs of halves at once
// (VPCLMULQDQ with AVX2, the system saving the 256-bit registers), so that
// WideClmulUpdate may be called.
bool WideClmulSupported();
// The same folding, 256 bits per instruction; only when WideClmulSupported().
std::uint32_t WideClmulUpdate(std::uint32_t crc, std::span<const std::uint8_t> data);

} // namespace unzip::decoders::crc32_kernels
