#pragma once
// A buffered stream over another stream, which it does not own. The component
// reads its archives and writes every output file through it, so that its many
// small reads (30-byte local headers, 46-byte central records, single bytes
// while scanning) cost a memory copy, not a system call.
//
// The buffer holds either bytes read ahead of the logical position (state
// Reading) or bytes written but not yet passed on (state Writing), never both:
// logical position = underlying position + buffer offset, where the offset is
// -(bytes read ahead) while reading, +(bytes pending) while writing, 0 when
// idle.
//
// A read or write of at least a buffer's size that finds the buffer empty
// (nothing read ahead, nothing pending) goes straight to the underlying stream
// in one call: the bulk of member data costs neither a copy nor a second
// call. Such a transfer is not a fill or a flush (OnFillBuffer and
// OnFlushBuffer are not called).
//
// The underlying stream must not be moved by anyone else while the buffered
// stream is in use: its position is queried once and then followed, so that
// a position query (Seek by 0 from the current position) costs no call on it.
#include "platform/Stream.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

class TS_BufferStream : public platform::Stream {
public:
    // The size of every stream's buffer.
    static constexpr std::int32_t kBufferSize = 8192;
    // How far PutBack can step back after a read that bypassed the buffer:
    // enough for a scanner that backs up over a signature.
    static constexpr std::int32_t kPutBackReserve = 64;

    enum class TBufferState : std::uint8_t { Idle = 0, Reading = 1, Writing = 2 };

    explicit TS_BufferStream(platform::Stream& underlying);
    // Passes pending writes on; a failure to do so cannot be reported here, so
    // a writer that must know its data arrived calls FlushBuffer first.
    ~TS_BufferStream() override;

    // Fewer bytes than asked only at the end of the underlying data (or when
    // pending writes cannot be passed on first: then none).
    std::int32_t Read(void* buffer, std::int32_t count) override;
    // Fewer bytes than asked when the underlying stream stops taking them; the
    // bytes counted are either written or still pending, never dropped.
    std::int32_t Write(const void* buffer, std::int32_t count) override;
    // Origins 0 (start), 1 (logical position) and 2 (end; the sign of the
    // offset is ignored, and pending writes count towards the end). A target
    // equal to the logical position, or ahead of it within the bytes read
    // ahead, leaves the buffer as it is and costs no call. Raises
    // EGeneralError for any other origin and EStreamError ("Seek error") when
    // pending writes cannot be passed on or the position cannot be set.
    std::int64_t Seek(std::int64_t offset, int origin) override;
    std::int64_t Size() override;

    // One byte at the logical position; false at the end of the data. The
    // byte-by-byte scanner's path: a buffer access, no call, while data is
    // buffered.
    bool ReadByte(std::uint8_t& byte) {
        if (state_ == TBufferState::Reading && pointer_ != end_) {
            byte = *pointer_++;
            return true;
        }
        return Read(&byte, 1) == 1;
    }

    // Reads up to kBufferSize bytes from the underlying stream's position into
    // the empty buffer; false when none came.
    virtual bool FillBuffer();
    // Passes the pending bytes on; true when the underlying stream took all of
    // them. What it did not take stays pending.
    virtual bool FlushBuffer();
    // Steps back over the byte last read and stores b there, so that the next
    // read returns b. Raises EStreamError ("Putback overflow") when no byte
    // read from the current buffer lies before the logical position, and also
    // while writes are pending: taking back a byte not yet written would
    // change what the file receives, which no caller wants. After a read that
    // went straight to the underlying stream, its last kPutBackReserve bytes
    // count as read from the buffer.
    virtual void PutBack(std::uint8_t b);

    // Called after every fill and flush when set.
    std::function<void(TS_BufferStream&)> OnFillBuffer;
    std::function<void(TS_BufferStream&)> OnFlushBuffer;

    TBufferState BufferState() const { return state_; }
    // Bytes read ahead and not yet handed out (Reading), else 0.
    std::int32_t ReadAhead() const {
        return state_ == TBufferState::Reading ? static_cast<std::int32_t>(end_ - pointer_) : 0;
    }
    // Bytes written and not yet passed on (Writing), else 0.
    std::int32_t PendingWrites() const {
        return state_ == TBufferState::Writing ? static_cast<std::int32_t>(pointer_ - start()) : 0;
    }

private:
    std::uint8_t* start() const { return buffer_.get(); }
    std::int64_t BufferOffset() const;
    // Reads into the caller's memory, bypassing the buffer; returns the
    // bytes read, keeping the last of them for PutBack.
    std::int32_t ReadDirect(std::uint8_t* out, std::int32_t count);
    std::int64_t UnderlyingPosition();
    bool MoveUnderlying(std::int64_t position);
    void Discard();

    platform::Stream& underlying_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    // Next byte to hand out (Reading) or to fill (Writing); null when the
    // buffer holds nothing.
    std::uint8_t* pointer_ = nullptr;
    // End of the valid bytes (Reading) or of the usable space (Writing).
    std::uint8_t* end_ = nullptr;
    TBufferState state_ = TBufferState::Idle;
    // The underlying stream's position; -1 until first needed.
    std::int64_t underlyingPosition_ = -1;
};
