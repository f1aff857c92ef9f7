#pragma once
// Deflate (zip method 8, RFC 1951).
#include "unzip/decoders/CompressedSource.h"
#include "unzip/decoders/DecodeResult.h"
#include "unzip/decoders/DecoderWorkspace.h"
#include "unzip/decoders/OutputSink.h"

namespace unzip::decoders {

// Decodes blocks until the one marked final has been decoded, then hands the
// rest of the window to the sink: Completed. A malformed stream (block type 3,
// a stored length that does not match its complement, more than 286
// literal/length or 30 distance codes, a code-length repeat past the number
// of codes or without a previous length, an over-subscribed or incomplete
// code set, an invalid code, a distance before the member's first byte, data
// ending before the final block) ends it at once with Malformed, dropping
// what is still in the window. OutOfMemory when the workspace cannot provide
// the window or the tables.
DecodeResult Inflate(CompressedSource& source, OutputSink& sink, DecoderWorkspace& workspace);

// The same, always with the fast loop compiled for every processor. Inflate
// takes the one compiled for BMI2 where the processor has it; tests hold the
// two against each other.
DecodeResult InflateWithoutBmi2(CompressedSource& source, OutputSink& sink,
                                DecoderWorkspace& workspace);

} // namespace unzip::decoders
