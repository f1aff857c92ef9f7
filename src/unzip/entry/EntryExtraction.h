#pragma once
// The decoding of one member: from its directory entry to an accepted file
// (OnEndUnZip) or a rejected one (deleted, the run's count lowered).
#include "unzip/ExtractionRun.h"
#include "unzip/ZipExtractor.h"
#include "unzip/decoders/Decoders.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class TLFNFileStream;

class TEntryExtraction {
public:
    TEntryExtraction(TZipExtractor& owner, TExtractionRun& run, int index);
    TEntryExtraction(const TEntryExtraction&) = delete;
    TEntryExtraction& operator=(const TEntryExtraction&) = delete;
    ~TEntryExtraction();

    void Run();

private:
    // The member's compressed data, block by block: refilled from the archive
    // (continuing on later volumes), decrypted, with the application's
    // messages handled before each refill.
    class TInput final : public unzip::decoders::CompressedSource {
    public:
        explicit TInput(TEntryExtraction& member) : member_(member) {}
        std::span<const std::uint8_t> NextBlock() override;

    private:
        TEntryExtraction& member_;
    };

    // The decoded bytes, cut into output blocks: each block is checked
    // against the member's size, written, added to the CRC and reported.
    class TOutput final : public unzip::decoders::OutputSink {
    public:
        explicit TOutput(TEntryExtraction& member) : member_(member) {}
        void Write(std::span<const std::uint8_t> bytes) override;
        // Passes on the last, shorter block.
        void Finish();
        void FlushOutput(const std::uint8_t* block, std::int32_t size);

    private:
        TEntryExtraction& member_;
        std::int32_t pending_ = 0;
    };

    void Skip(TSkipReason reason);
    void PositionOnData();
    bool PasswordAccepted();
    bool MayWrite();
    void Decode();
    void CopyStored();
    void FinishFile(bool completed);
    void Verdict();

    TZipExtractor& owner_;
    TExtractionRun& run_;
    const int index_;
    TZipHeaderInfo& entry_; // the component's current entry, a copy of the directory's
    std::string target_;
    std::unique_ptr<TLFNFileStream> output_;
    unzip::decoders::ZipCryptoKeys keys_;
    TInput input_{*this};
    TOutput sink_{*this};
    std::uint32_t compressedLeft_ = 0; // not yet handed to the decoder
    std::uint32_t crc_ = 0xFFFFFFFF;
    std::uint32_t written_ = 0;
};
