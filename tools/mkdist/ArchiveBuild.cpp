#include "ArchiveBuild.h"

#include "MemberPacker.h"
#include "OrderedPool.h"
#include "ZipWriter.h"

#include <memory>
#include <thread>

namespace mkdist {

std::uint64_t BuildArchive(const ProductTree& tree, const std::filesystem::path& archive,
                           std::string_view password, unsigned threads,
                           const std::function<void(int)>& progress) {
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    const std::vector<Member>& members = tree.members;
    std::vector<std::unique_ptr<MemberPacker>> packers;
    std::vector<std::uint64_t> costs;
    for (unsigned i = 0; i < threads; ++i) {
        packers.push_back(std::make_unique<MemberPacker>());
    }
    for (const Member& member : members) {
        costs.push_back(member.size);
    }

    ZipWriter writer(archive);
    OrderedPool<PackedMember> pool(
        std::move(costs), threads, kPackingMemoryBudget, [&](unsigned worker, std::size_t index) {
            const Member& member = members[index];
            return member.directory ? PackedMember{} : packers[worker]->Pack(member, password);
        });
    std::uint64_t done = 0;
    for (const Member& member : members) {
        const PackedMember packed = pool.Next();
        if (member.directory) {
            writer.AddFolder(member);
        } else {
            writer.AddFile(member, packed);
        }
        done += member.size;
        progress(tree.fileBytes == 0 ? 100 : static_cast<int>(done * 100 / tree.fileBytes));
    }
    writer.Finish();
    return writer.Size();
}

} // namespace mkdist
