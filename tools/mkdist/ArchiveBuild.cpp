#include "ArchiveBuild.h"

#include "MemberPacker.h"
#include "OrderedPool.h"
#include "StreamedMember.h"
#include "ZipWriter.h"

#include <memory>
#include <thread>

namespace mkdist {

namespace {

bool Streamed(const Member& member) {
    return !member.directory && member.size > kWholeFileLimit;
}

} // namespace

std::uint64_t BuildArchive(const ProductTree& tree, const std::filesystem::path& archive,
                           std::string_view password, unsigned threads,
                           const std::function<void(int)>& progress,
                           const InterruptedFn& interrupted) {
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    const std::vector<Member>& members = tree.members;
    std::vector<std::unique_ptr<MemberPacker>> packers;
    std::vector<std::uint64_t> costs;
    for (unsigned i = 0; i < threads; ++i) {
        packers.push_back(std::make_unique<MemberPacker>());
    }
    // A streamed member costs a block of memory: ahead of its turn, a worker
    // only reads it for its CRC-32.
    for (const Member& member : members) {
        costs.push_back(Streamed(member) ? 0 : member.size);
    }
    const auto report = [&](std::uint64_t done) {
        progress(tree.fileBytes == 0 ? 100 : static_cast<int>(done * 100 / tree.fileBytes));
    };

    ZipWriter writer(archive);
    OrderedPool<PackedMember> pool(std::move(costs), threads, kPackingMemoryBudget,
                                   [&](unsigned worker, std::size_t index) {
                                       const Member& member = members[index];
                                       StopIfInterrupted(interrupted);
                                       if (member.directory) {
                                           return PackedMember{};
                                       }
                                       if (Streamed(member)) {
                                           PackedMember crcOnly;
                                           crcOnly.crc = StreamedFileCrc(member, interrupted);
                                           return crcOnly;
                                       }
                                       return packers[worker]->Pack(member, password);
                                   });
    std::uint64_t done = 0;
    for (const Member& member : members) {
        StopIfInterrupted(interrupted);
        const PackedMember packed = pool.Next();
        if (member.directory) {
            writer.AddFolder(member);
        } else if (Streamed(member)) {
            WriteStreamedMember(writer, member, packed.crc, password, interrupted,
                                [&](std::uint64_t read) { report(done + read); });
        } else {
            writer.AddFile(member, packed);
        }
        done += member.size;
        report(done);
    }
    writer.Finish();
    return writer.Size();
}

} // namespace mkdist
