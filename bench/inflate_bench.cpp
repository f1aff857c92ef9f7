// Inflate against zlib's inflate and libdeflate on the same streams: about
// 100 MB of text, binary and incompressible data, deflated by zlib at levels
// 1, 6 and 9. Prints the output throughput of each decoder and our ratio to
// each.
//
// Both decoders deliver into the same kind of output: a buffer of the whole
// member. zlib gets its best case (all input and output at once); ours reads
// 16000-byte input blocks and hands its runs to a sink that copies them, as
// the extraction component will. libdeflate decodes a whole buffer at once,
// its only way.
#include "unzip/decoders/Decoders.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#if __has_include(<libdeflate.h>)
#include <libdeflate.h>
#define BENCH_LIBDEFLATE 1
#endif
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using unzip::decoders::CompressedSource;
using unzip::decoders::DecodeResult;
using unzip::decoders::DecoderWorkspace;
using unzip::decoders::OutputSink;

constexpr std::size_t kMB = 1024 * 1024;

// Prose-like text: words of a vocabulary with a skewed choice, and lines.
Bytes Text(std::size_t size) {
    std::vector<std::string> words;
    std::mt19937 rng(11);
    for (int i = 0; i < 3000; ++i) {
        std::string w;
        for (unsigned n = 2 + rng() % 9; n > 0; --n) {
            w.push_back(static_cast<char>('a' + rng() % 26));
        }
        words.push_back(w);
    }
    Bytes out;
    out.reserve(size + 64);
    std::geometric_distribution<int> pick(0.01);
    while (out.size() < size) {
        const std::string& w = words[static_cast<std::size_t>(pick(rng)) % words.size()];
        out.insert(out.end(), w.begin(), w.end());
        out.push_back(rng() % 12 == 0 ? '\n' : ' ');
    }
    out.resize(size);
    return out;
}

// Real executables and libraries of this machine, as an installer ships them.
Bytes Binary(std::size_t size) {
    Bytes out;
    out.reserve(size);
    for (const char* dir : {"/usr/bin", "/usr/lib/x86_64-linux-gnu"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (out.size() >= size) {
                break;
            }
            if (!entry.is_regular_file(ec) || entry.file_size(ec) < 4096) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            out.insert(out.end(), std::istreambuf_iterator<char>(in),
                       std::istreambuf_iterator<char>());
        }
    }
    // Fall back to structured records where there are not enough files.
    for (std::uint32_t i = 0; out.size() < size; ++i) {
        for (std::uint32_t f : {i, i * 4 + 0x401000, i % 7}) {
            for (int b = 0; b < 4; ++b) {
                out.push_back(static_cast<std::uint8_t>(f >> (8 * b)));
            }
        }
    }
    out.resize(size);
    return out;
}

Bytes Random(std::size_t size) {
    std::mt19937_64 rng(13);
    Bytes out(size);
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint64_t v = rng();
        std::memcpy(out.data() + i, &v, 8);
    }
    return out;
}

Bytes Deflate(const Bytes& data, int level) {
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) {
        std::fprintf(stderr, "deflate failed\n");
        std::exit(1);
    }
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

class Blocks final : public CompressedSource {
public:
    explicit Blocks(const Bytes& data) : data_(data) {}
    std::span<const std::uint8_t> NextBlock() override {
        const std::size_t n = std::min<std::size_t>(16000, data_.size() - pos_);
        const std::span<const std::uint8_t> block(data_.data() + pos_, n);
        pos_ += n;
        return block;
    }

private:
    const Bytes& data_;
    std::size_t pos_ = 0;
};

class CopySink final : public OutputSink {
public:
    explicit CopySink(Bytes& out) : out_(out) {}
    void Write(std::span<const std::uint8_t> bytes) override {
        if (bytes.size() > out_.size() - pos_) {
            std::fprintf(stderr, "output larger than expected\n");
            std::exit(1);
        }
        std::memcpy(out_.data() + pos_, bytes.data(), bytes.size());
        pos_ += bytes.size();
    }
    std::size_t size() const { return pos_; }

private:
    Bytes& out_;
    std::size_t pos_ = 0;
};

template <typename F> double BestSeconds(int runs, F&& f) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const std::chrono::duration<double> t = std::chrono::steady_clock::now() - start;
        best = std::min(best, t.count());
    }
    return best;
}

struct Sample {
    const char* name;
    Bytes data;
};

// libdeflate's whole-buffer decoding, best of runs; 0 in a build without it.
class Libdeflate {
public:
#if BENCH_LIBDEFLATE
    Libdeflate() : d_(libdeflate_alloc_decompressor()) {}
    ~Libdeflate() {
        libdeflate_free_decompressor(d_);
    }
    double Seconds(int runs, const Bytes& stream, Bytes& out) {
        return BestSeconds(runs, [&] {
            std::size_t produced = 0;
            if (libdeflate_deflate_decompress(d_, stream.data(), stream.size(), out.data(),
                                              out.size(), &produced) != LIBDEFLATE_SUCCESS ||
                produced != out.size()) {
                std::fprintf(stderr, "libdeflate failed\n");
                std::exit(1);
            }
        });
    }

private:
    libdeflate_decompressor* d_;
#else
    double Seconds(int, const Bytes&, Bytes&) {
        return 0;
    }
#endif
};

// Throughput and ratio columns; "n/a" for a reference this build lacks.
void PrintReference(double mb, double seconds, double ours) {
    if (seconds > 0) {
        std::printf(" %10.1f %8.2fx", mb / seconds, seconds / ours);
    } else {
        std::printf(" %10s %9s", "n/a", "n/a");
    }
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    std::vector<Sample> samples;
    samples.push_back({"text", Text(45 * kMB)});
    samples.push_back({"binary", Binary(35 * kMB)});
    samples.push_back({"random", Random(20 * kMB)});

    DecoderWorkspace workspace;
    Libdeflate libdeflate;
    std::printf("Inflate against zlib %s and libdeflate (output MB/s, best of %d; %d-bit build)\n",
                zlibVersion(), runs, static_cast<int>(sizeof(void*) * 8));
    std::printf("%-7s %-6s %9s %9s %9s %9s %10s %9s\n", "level", "data", "ratio%", "ours", "zlib",
                "ours/zlib", "libdeflate", "ours/libd");
    for (int level : {1, 6, 9}) {
        double oursTotal = 0;
        double zlibTotal = 0;
        double libdeflateTotal = 0;
        std::size_t bytesTotal = 0;
        for (const Sample& s : samples) {
            const Bytes stream = Deflate(s.data, level);
            Bytes out(s.data.size());

            const double ours = BestSeconds(runs, [&] {
                Blocks source(stream);
                CopySink sink(out);
                if (unzip::decoders::Inflate(source, sink, workspace) != DecodeResult::Completed ||
                    sink.size() != s.data.size()) {
                    std::fprintf(stderr, "our inflate failed\n");
                    std::exit(1);
                }
            });
            if (out != s.data) {
                std::fprintf(stderr, "our inflate produced wrong output\n");
                return 1;
            }
            const double theirs = BestSeconds(runs, [&] {
                z_stream z{};
                inflateInit2(&z, -15);
                z.next_in = const_cast<Bytef*>(stream.data());
                z.avail_in = static_cast<uInt>(stream.size());
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
                if (inflate(&z, Z_FINISH) != Z_STREAM_END) {
                    std::fprintf(stderr, "zlib inflate failed\n");
                    std::exit(1);
                }
                inflateEnd(&z);
            });
            const double fastest = libdeflate.Seconds(runs, stream, out);
            const double mb = static_cast<double>(s.data.size()) / kMB;
            std::printf("%-7d %-6s %8.1f%% %9.1f", level, s.name,
                        100.0 * static_cast<double>(stream.size()) /
                            static_cast<double>(s.data.size()),
                        mb / ours);
            PrintReference(mb, theirs, ours);
            PrintReference(mb, fastest, ours);
            std::printf("\n");
            oursTotal += ours;
            zlibTotal += theirs;
            libdeflateTotal += fastest;
            bytesTotal += s.data.size();
        }
        const double mb = static_cast<double>(bytesTotal) / kMB;
        std::printf("%-7d %-6s %9s %9.1f", level, "all", "", mb / oursTotal);
        PrintReference(mb, zlibTotal, oursTotal);
        PrintReference(mb, libdeflateTotal, oursTotal);
        std::printf(" (target >= 0.90x libdeflate)\n");
    }
    return 0;
}
