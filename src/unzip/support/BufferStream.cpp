#include "unzip/support/BufferStream.h"

#include "platform/Errors.h"
#include "unzip/support/StringResource.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Entries of the string table "S_Stream".
constexpr std::uint16_t kSeekError = 1;
constexpr std::uint16_t kInvalidSeekOrigin = 2;
constexpr std::uint16_t kPutbackOverflow = 3;

std::string StreamText(std::uint16_t id) {
    return LoadTableString("S_Stream", id);
}

} // namespace

TS_BufferStream::TS_BufferStream(platform::Stream& underlying)
    : underlying_(underlying), buffer_(std::make_unique<std::uint8_t[]>(kBufferSize)) {}

TS_BufferStream::~TS_BufferStream() {
    if (state_ == TBufferState::Writing) {
        try {
            FlushBuffer();
        } catch (...) {
            // Only a notification callback can throw; a destructor must not.
        }
    }
}

std::int64_t TS_BufferStream::BufferOffset() const {
    switch (state_) {
    case TBufferState::Reading:
        return pointer_ - end_;
    case TBufferState::Writing:
        return pointer_ - start();
    default:
        return 0;
    }
}

std::int64_t TS_BufferStream::UnderlyingPosition() {
    if (underlyingPosition_ < 0) {
        underlyingPosition_ = underlying_.Position();
    }
    return underlyingPosition_;
}

bool TS_BufferStream::MoveUnderlying(std::int64_t position) {
    const bool moved =
        position >= 0 && underlying_.Seek(position, platform::kSeekFromBeginning) == position;
    // After a failure the underlying position is not known; ask again.
    underlyingPosition_ = moved ? position : -1;
    return moved;
}

void TS_BufferStream::Discard() {
    pointer_ = nullptr;
    end_ = nullptr;
    state_ = TBufferState::Idle;
}

bool TS_BufferStream::FillBuffer() {
    if (state_ == TBufferState::Writing && !FlushBuffer()) {
        return false;
    }
    const std::int32_t got = underlying_.Read(start(), kBufferSize);
    if (underlyingPosition_ >= 0 && got > 0) {
        underlyingPosition_ += got;
    }
    pointer_ = start();
    end_ = start() + std::max(got, 0);
    state_ = got > 0 ? TBufferState::Reading : TBufferState::Idle;
    if (OnFillBuffer) {
        OnFillBuffer(*this);
    }
    return got > 0;
}

bool TS_BufferStream::FlushBuffer() {
    if (state_ != TBufferState::Writing) {
        return true;
    }
    const std::int32_t pending = static_cast<std::int32_t>(pointer_ - start());
    const std::int32_t written = std::max(underlying_.Write(start(), pending), 0);
    if (underlyingPosition_ >= 0) {
        underlyingPosition_ += written;
    }
    if (written < pending) {
        // Keep what the underlying stream refused, so that nothing is lost
        // and the logical position stays where the writer left it.
        std::memmove(start(), start() + written, static_cast<std::size_t>(pending - written));
        pointer_ = start() + (pending - written);
    } else {
        pointer_ = start();
        state_ = TBufferState::Idle;
    }
    if (OnFlushBuffer) {
        OnFlushBuffer(*this);
    }
    return written == pending;
}

std::int32_t TS_BufferStream::ReadDirect(std::uint8_t* out, std::int32_t count) {
    const std::int32_t got = std::max(underlying_.Read(out, count), 0);
    if (underlyingPosition_ >= 0) {
        underlyingPosition_ += got;
    }
    // The last bytes read stay in the buffer, already handed out, for PutBack.
    const std::int32_t kept = std::min(got, kPutBackReserve);
    std::memcpy(start(), out + got - kept, static_cast<std::size_t>(kept));
    pointer_ = start() + kept;
    end_ = pointer_;
    state_ = kept > 0 ? TBufferState::Reading : TBufferState::Idle;
    return got;
}

std::int32_t TS_BufferStream::Read(void* buffer, std::int32_t count) {
    if (count <= 0) {
        return 0;
    }
    if (state_ != TBufferState::Reading) {
        // Pending writes go first, so that the bytes read are those at the
        // logical position. An idle buffer holds nothing to hand out.
        if (state_ == TBufferState::Writing && !FlushBuffer()) {
            return 0;
        }
        pointer_ = start();
        end_ = start();
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::int32_t done = 0;
    while (done < count) {
        if (pointer_ == end_ && count - done >= kBufferSize) {
            // Going through the buffer would only add a copy and a call.
            const std::int32_t got = ReadDirect(out + done, count - done);
            if (got == 0) {
                break;
            }
            done += got;
            continue;
        }
        if (pointer_ == end_ && !FillBuffer()) {
            break;
        }
        const std::int32_t n = std::min(static_cast<std::int32_t>(end_ - pointer_), count - done);
        std::memcpy(out + done, pointer_, static_cast<std::size_t>(n));
        pointer_ += n;
        done += n;
    }
    return done;
}

std::int32_t TS_BufferStream::Write(const void* buffer, std::int32_t count) {
    if (count <= 0) {
        return 0;
    }
    if (state_ == TBufferState::Reading) {
        // The underlying stream is ahead by the bytes read ahead; move it back
        // to the logical position before anything is written.
        const std::int64_t position = UnderlyingPosition() + BufferOffset();
        Discard();
        if (!MoveUnderlying(position)) {
            return 0;
        }
    }
    if (state_ == TBufferState::Idle) {
        pointer_ = start();
        end_ = start() + kBufferSize;
    }
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    std::int32_t done = 0;
    while (done < count) {
        if (pointer_ == start() && count - done >= kBufferSize) {
            // Nothing pending: the bytes go straight on, in one call. What
            // the underlying stream does not take is not counted.
            const std::int32_t put = std::max(underlying_.Write(in + done, count - done), 0);
            if (underlyingPosition_ >= 0) {
                underlyingPosition_ += put;
            }
            done += put;
            break;
        }
        const std::int32_t n = std::min(static_cast<std::int32_t>(end_ - pointer_), count - done);
        std::memcpy(pointer_, in + done, static_cast<std::size_t>(n));
        pointer_ += n;
        done += n;
        if (pointer_ == end_) {
            state_ = TBufferState::Writing;
            if (!FlushBuffer()) {
                break;
            }
        }
    }
    if (pointer_ != start()) {
        state_ = TBufferState::Writing;
    }
    return done;
}

std::int64_t TS_BufferStream::Seek(std::int64_t offset, int origin) {
    const std::int64_t current = UnderlyingPosition() + BufferOffset();
    std::int64_t target;
    switch (origin) {
    case platform::kSeekFromBeginning:
        target = offset;
        break;
    case platform::kSeekFromCurrent:
        target = current + offset;
        break;
    case platform::kSeekFromEnd:
        target = std::max(underlying_.Size(), current) - std::abs(offset);
        break;
    default: {
        std::string text = StreamText(kInvalidSeekOrigin);
        if (const auto at = text.find("%d"); at != std::string::npos) {
            text.replace(at, 2, std::to_string(origin));
        }
        throw EGeneralError(text);
    }
    }
    if (target == current) {
        return target;
    }
    if (state_ == TBufferState::Reading && target > current &&
        target - current <= end_ - pointer_) {
        // Past a local header's name and extra field: already read ahead.
        pointer_ += target - current;
        return target;
    }
    if (state_ == TBufferState::Writing && !FlushBuffer()) {
        throw EStreamError(StreamText(kSeekError));
    }
    Discard();
    if (!MoveUnderlying(target)) {
        throw EStreamError(StreamText(kSeekError));
    }
    return target;
}

std::int64_t TS_BufferStream::Size() {
    const std::int64_t size = underlying_.Size();
    if (state_ != TBufferState::Writing) {
        return size;
    }
    return std::max(size, UnderlyingPosition() + BufferOffset());
}

void TS_BufferStream::PutBack(std::uint8_t b) {
    if (state_ != TBufferState::Reading || pointer_ == nullptr || pointer_ == start()) {
        throw EStreamError(StreamText(kPutbackOverflow));
    }
    *--pointer_ = b;
}
