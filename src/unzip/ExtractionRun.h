#pragma once
// The state of one UnZip call that the entry decoding shares: the buffers
// obtained once for the whole run, the count of members still counted as
// extracted, and the flag that asks for the same member again.
#include "unzip/decoders/Decoders.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

struct TExtractionRun {
    // Archive reads and file writes go in blocks of this size.
    static constexpr std::int32_t kBlockSize = 16000;

    std::unique_ptr<std::uint8_t[]> inputBuffer{new std::uint8_t[kBlockSize]};
    std::unique_ptr<std::uint8_t[]> outputBuffer{new std::uint8_t[kBlockSize]};
    // The decoders' window and tables, obtained on first use and kept for
    // every later member of the run.
    unzip::decoders::DecoderWorkspace workspace;

    // Target directories that exist because this run made or found them:
    // each is looked up on the disk once, not once per member.
    std::unordered_set<std::string> knownDirs;

    int count = 0;
    bool retry = false;
};
