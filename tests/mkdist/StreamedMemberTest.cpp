// Members packed in a stream: deflated by zlib straight into the archive, or,
// when deflating does not make a file smaller, written again stored over what
// was written, the file then cut to its end. The installer's component reads
// every member back; a file that changes between the two readings, and an
// interrupted build, stop the packing.
#include "StreamedMember.h"

#include "ArchiveCheck.h"
#include "MemberName.h"
#include "MemberPacker.h"
#include "MkdistTestSupport.h"
#include "ZipWriter.h"
#include "engine/ArchivePassword.h"
#include "platform/ScratchDir.h"
#include "unzip/ZipExtractor.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using namespace mkdist_testing;
using mkdist::Member;

std::string Text(std::size_t size) {
    std::mt19937 random(5);
    std::string text;
    while (text.size() < size) {
        text += "line " + std::to_string(random() % 5000) + " of a text\n";
    }
    text.resize(size);
    return text;
}

std::string Noise(std::size_t size) {
    std::mt19937 random(9);
    std::string noise(size, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    return noise;
}

Member FileMember(const fs::path& dir, const std::string& name, const std::string& bytes) {
    WriteWholeFile(dir / name, bytes);
    Member member;
    member.source = dir / name;
    member.shownName = Arg(dir / name);
    member.name = std::get<mkdist::StoredName>(mkdist::MakeStoredName({name}, false));
    member.size = bytes.size();
    member.dosDateTime = 0x5A2B6C3D;
    return member;
}

TEST(MkdistStreamedMember, DeflatedOrStoredAndReadBackByTheComponent) {
    testing_support::ScratchDir scratch;
    const fs::path dir = testing_support::NativePath(scratch.Path());
    const std::string password(engine::kArchivePassword);
    const std::vector<Member> members = {
        FileMember(dir, "text.txt", Text(3u << 20)),
        FileMember(dir, "noise.bin", Noise(3u << 20)),
        FileMember(dir, "tail.txt", "after the streamed members"),
    };
    const fs::path archive = dir / "setup.dat";
    std::uint64_t size = 0;
    {
        mkdist::ZipWriter writer(archive);
        for (std::size_t i = 0; i < 2; ++i) {
            std::uint64_t lastProgress = 0;
            const std::uint32_t crc = mkdist::StreamedFileCrc(members[i], {});
            mkdist::WriteStreamedMember(writer, members[i], crc, password, {},
                                        [&](std::uint64_t read) { lastProgress = read; });
            EXPECT_EQ(lastProgress, members[i].size);
        }
        mkdist::MemberPacker packer;
        writer.AddFile(members[2], packer.Pack(members[2], password));
        writer.Finish();
        size = writer.Size();
    }
    // The deflate data of the noise, longer than the stored form, is gone.
    EXPECT_EQ(fs::file_size(archive), size);
    EXPECT_NO_THROW(mkdist::VerifyArchive(archive, members, password, [](int) {}));
    // The read-back stops where the component pauses for messages.
    EXPECT_THROW(mkdist::VerifyArchive(
                     archive, members, password, [](int) {}, [] { return true; }),
                 mkdist::BuildInterrupted);

    TZipExtractor zip;
    zip.SetZipName(platform::Utf8ToCp1251(Arg(archive)));
    zip.OpenZip();
    ASSERT_EQ(zip.Count(), 3);
    EXPECT_EQ(zip.Entry(0).CompressionMethod, mkdist::kMethodDeflated);
    EXPECT_LT(zip.Entry(0).CompressedSize, members[0].size / 2);
    EXPECT_EQ(zip.Entry(1).CompressionMethod, mkdist::kMethodStored);
    EXPECT_EQ(zip.Entry(1).CompressedSize, members[1].size + 12);
}

TEST(MkdistStreamedMember, AFileThatChangesOrAnInterruptionStopsIt) {
    testing_support::ScratchDir scratch;
    const fs::path dir = testing_support::NativePath(scratch.Path());
    const Member member = FileMember(dir, "text.txt", Text(1u << 20));
    const std::uint32_t crc = mkdist::StreamedFileCrc(member, {});
    {
        mkdist::ZipWriter writer(dir / "a.dat");
        EXPECT_THROW(mkdist::WriteStreamedMember(
                         writer, member, crc, "pw", [] { return true; }, [](std::uint64_t) {}),
                     mkdist::BuildInterrupted);
    }
    WriteWholeFile(dir / "text.txt", Text(1u << 20).replace(1000, 1, "#"));
    mkdist::ZipWriter writer(dir / "b.dat");
    try {
        mkdist::WriteStreamedMember(writer, member, crc, "pw", {}, [](std::uint64_t) {});
        ADD_FAILURE() << "written";
    } catch (const mkdist::MkdistError& error) {
        EXPECT_EQ(std::string(error.what()),
                  member.shownName + " changed while mkdist read it; build again");
    }
}

} // namespace
