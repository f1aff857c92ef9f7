// Whole builds of a product tree with Cyrillic names, nested and empty
// folders, empty files, a SYSTEM folder and a file of 100 MB, read back by
// three readers that share no code: zipextract (the installer's component),
// Info-ZIP unzip and Python's zipfile. Each must give the tree's bytes, names
// and times; two builds must give the same archive byte for byte.
#include "MkdistTestSupport.h"
#include "engine/ArchivePassword.h"
#include "platform/CodePage.h"
#include "platform/ScratchDir.h"
#include "support/RandomBytes.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>

namespace {

using testing_support::RandomBytes;

using namespace mkdist_testing;

bool HaveReaders() {
    return Shell("unzip -v >/dev/null 2>&1") == 0 &&
           Shell("python3 -c 'import zipfile' >/dev/null 2>&1") == 0;
}

// A UTF-8 literal as the bytes of a std::string, and such bytes as a path.
std::string S(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

fs::path P(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Text(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string s;
    while (s.size() < size) {
        s += S(u8"строка ") + std::to_string(random() % 100000) + " of the sample text\n";
    }
    s.resize(size);
    return s;
}

// 100 MB that deflate halves at best: runs of text between random blocks.
std::string Large() {
    std::string s = Text(60u << 20, 5);
    const std::string noise = RandomBytes(40u << 20, 6);
    std::string mixed;
    mixed.reserve(s.size() + noise.size());
    for (std::size_t i = 0; i < 100; ++i) {
        mixed.append(s, i * (s.size() / 100), s.size() / 100);
        mixed.append(noise, i * (noise.size() / 100), noise.size() / 100);
    }
    return mixed;
}

struct SourceFile {
    std::string path; // UTF-8, "/"
    std::string bytes;
};

class MkdistRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = testing_support::NativePath(scratch_.Path());
        product_ = base_ / "product";
        files_ = {
            {"Mirvale/Mirvale.chm", Text(70000, 1)},
            {"Mirvale/readme.txt", "Mirvale\r\n"},
            {S(u8"Документы/Пример.txt"), Text(16001, 2)},
            {S(u8"Документы/Вложенная/глубже/ёлка № 1.txt"), Text(100, 3)},
            {"empty.txt", ""},
            {S(u8"Данные/пусто.dat"), ""},
            {"SYSTEM/dravelko.exe", RandomBytes(30000, 4)},
            {S(u8"SYSTEM/Библиотека.dll"), Text(5000, 8)},
            {"noise.bin", RandomBytes(100000, 9)},
            {"big/large.bin", Large()},
        };
        for (const SourceFile& file : files_) {
            WriteWholeFile(product_ / P(file.path), file.bytes);
        }
        fs::create_directories(product_ / P(S(u8"Пустая папка")));
        fs::create_directories(product_ / "a" / "b" / "c");
        SetLocalTime(product_ / "SYSTEM" / "dravelko.exe", 2015, 11, 20, 12, 34, 56);
        SetLocalTime(product_ / P(S(u8"Документы/Пример.txt")), 2003, 7, 1, 23, 59, 58);

        setup_ = base_ / "setup.exe";
        WriteWholeFile(setup_, FakeSetupExe());
        readme_ = base_ / "readme-source.txt";
        WriteWholeFile(readme_, S(u8"Описание продукта\nВторая строка\n"));
        license_ = base_ / "license-source.txt";
        WriteWholeFile(license_, platform::Utf8ToCp1251(S(u8"Лицензия\r\n")));
        settings_ = base_ / "settings.ini";
        WriteWholeFile(settings_, "[Main]\nAutoRun=1\nAutoStart=1\n[ExcludeDir]\n1=Extra\n");
    }

    std::vector<std::string> Arguments(const fs::path& out) const {
        // The tree brings its own uninstaller.
        return {"--setup",   Arg(setup_),   "--no-uninstaller", "--readme",     Arg(readme_),
                "--license", Arg(license_), "--settings",       Arg(settings_), Arg(product_),
                Arg(out)};
    }

    // Local time three hours off UTC: stored times must be local ones.
    FixedTimeZone zone_{"MSK-3"};
    testing_support::ScratchDir scratch_;
    fs::path base_;
    fs::path product_;
    fs::path setup_;
    fs::path readme_;
    fs::path license_;
    fs::path settings_;
    std::vector<SourceFile> files_;
};

constexpr const char* kEmptyFolder = ": an empty folder; the archive holds it, but the "
                                     "installer makes folders only for the files it places\n";

TEST_F(MkdistRoundTrip, ThreeReadersGiveBackTheTreeAndTwoBuildsAreIdentical) {
    if (!HaveReaders()) {
        GTEST_SKIP() << "Info-ZIP unzip or Python 3 is not installed";
    }
    const fs::path out = base_ / "dist";
    const RunResult built = RunTool(Arguments(out), "unused");
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_NE(built.out.find("setup.dat: 10 files (2 for the system directory) and 2 empty "
                             "folders, "),
              std::string::npos)
        << built.out;
    EXPECT_NE(built.out.find("every member verified"), std::string::npos);
    // The settings' unknown key, the empty folders and the excluded folder
    // the product lacks are named; the build goes on.
    EXPECT_EQ(built.err, "mkdist: warning: " + Arg(settings_) +
                             ", line 3: unknown key 'AutoStart' in section [Main]\n"
                             "mkdist: warning: " +
                             Arg(product_ / "a" / "b" / "c") + kEmptyFolder +
                             "mkdist: warning: " + Arg(product_ / P(S(u8"Пустая папка"))) +
                             kEmptyFolder + "mkdist: warning: " + Arg(settings_) +
                             ", line 5: [ExcludeDir] names 'Extra', which is no top-level folder "
                             "of the product: it leaves nothing out\n");

    EXPECT_EQ(EntriesBelow(out), (std::vector<std::string>{"license.txt", "readme.txt", "setup.dat",
                                                           "setup.exe", "setup.ini"}));
    EXPECT_EQ(ReadWholeFile(out / "setup.exe"), FakeSetupExe());
    EXPECT_EQ(ReadWholeFile(out / "readme.txt"),
              platform::Utf8ToCp1251(S(u8"Описание продукта\r\nВторая строка\r\n")));
    EXPECT_EQ(ReadWholeFile(out / "license.txt"), platform::Utf8ToCp1251(S(u8"Лицензия\r\n")));
    EXPECT_EQ(ReadWholeFile(out / "setup.ini"),
              "[Main]\r\nAutoRun=1\r\nAutoStart=1\r\n[ExcludeDir]\r\n1=Extra\r\n");
    const std::string archive = ReadWholeFile(out / "setup.dat");
    // Deflated where that pays: well below the 100 MB of the large file.
    EXPECT_LT(archive.size(), 90u << 20);

    {
        SCOPED_TRACE("the same tree again, by the program, and on one thread");
        const fs::path again = base_ / "again";
        std::string command = MKDIST_PROGRAM;
        for (const std::string& arg : Arguments(again)) {
            command += " " + Quote(arg);
        }
        ASSERT_EQ(Shell(command + " >/dev/null 2>&1"), 0) << command;
        EXPECT_TRUE(ReadWholeFile(again / "setup.dat") == archive);
        const fs::path serial = base_ / "serial";
        ASSERT_EQ(RunTool(Arguments(serial), "unused", 1).status, 0);
        EXPECT_TRUE(ReadWholeFile(serial / "setup.dat") == archive);
    }

    {
        SCOPED_TRACE("zipextract, the installer's component");
        const fs::path to = base_ / "by-zipextract";
        const std::string command = std::string(ZIPEXTRACT_PROGRAM) + " extract -p " +
                                    Quote(engine::kArchivePassword) + " -d " + QuotePath(to) + " " +
                                    QuotePath(out / "setup.dat") + " >/dev/null";
        ASSERT_EQ(Shell(command), 0) << command;
        for (const SourceFile& file : files_) {
            const fs::path extracted = to / P(file.path);
            EXPECT_TRUE(ReadWholeFile(extracted) == file.bytes) << file.path;
            // Stored to two seconds, in local time, and set back so.
            EXPECT_LE(
                std::abs(ModificationTime(extracted) - ModificationTime(product_ / P(file.path))),
                2)
                << file.path;
        }
        EXPECT_TRUE(fs::is_directory(to / P(S(u8"Пустая папка"))));
        EXPECT_TRUE(fs::is_directory(to / "a" / "b" / "c"));
    }

    // The stored names in the archive's order, as Python reads them.
    std::vector<std::string> order;
    {
        SCOPED_TRACE("Python's zipfile, names read as code page 866");
        // One line per member: name, date and time, size, flags, method,
        // whether it is a folder, and (but for the large file, which its
        // pure-Python decryption would take minutes over) the contents in
        // hex.
        const fs::path script = base_ / "list.py";
        WriteWholeFile(script, R"(import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], metadata_encoding="cp866")
for i in z.infolist():
    data = "" if i.file_size > 1000000 else z.read(i, pwd=sys.argv[2].encode()).hex()
    t = "%04d-%02d-%02d %02d:%02d:%02d" % i.date_time
    print(i.filename, t, i.file_size, i.flag_bits, i.compress_type, i.is_dir(), data, sep="\t")
)");
        const fs::path listing = base_ / "listing.txt";
        ASSERT_EQ(Shell("python3 " + QuotePath(script) + " " + QuotePath(out / "setup.dat") + " " +
                        Quote(engine::kArchivePassword) + " >" + QuotePath(listing)),
                  0);
        std::map<std::string, std::vector<std::string>> members;
        std::istringstream lines(ReadWholeFile(listing));
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::istringstream parts(line);
            for (std::string field; std::getline(parts, field, '\t');) {
                fields.push_back(field);
            }
            fields.resize(7);
            order.push_back(fields[0]);
            members[fields[0]] = fields;
        }
        EXPECT_EQ(members.size(), files_.size() + 2);
        const auto hex = [](const std::string& bytes) {
            std::string text;
            char two[3];
            for (unsigned char c : bytes) {
                std::snprintf(two, sizeof two, "%02x", c);
                text += two;
            }
            return text;
        };
        // Names as the zip format writes them: "/" between folders.
        for (const SourceFile& file : files_) {
            ASSERT_TRUE(members.count(file.path)) << file.path;
            const auto& m = members[file.path];
            EXPECT_EQ(m[2], std::to_string(file.bytes.size())) << file.path;
            EXPECT_EQ(m[3], "1") << file.path; // encrypted, no UTF-8 flag
            EXPECT_TRUE(m[4] == "8" || m[4] == "0") << file.path;
            EXPECT_EQ(m[5], "False") << file.path;
            if (file.bytes.size() <= 1000000) {
                EXPECT_EQ(m[6], hex(file.bytes)) << file.path;
            }
        }
        EXPECT_EQ(members["SYSTEM/dravelko.exe"][1], "2015-11-20 12:34:56");
        EXPECT_EQ(members[S(u8"Документы/Пример.txt")][1], "2003-07-01 23:59:58");
        EXPECT_EQ(members["noise.bin"][4], "0"); // stored: deflate does not shrink it
        EXPECT_EQ(members["Mirvale/Mirvale.chm"][4], "8");
        // Folder entries are folders to it, and not encrypted.
        for (const std::string& folder : {std::string("a/b/c/"), S(u8"Пустая папка/")}) {
            ASSERT_TRUE(members.count(folder)) << folder;
            EXPECT_EQ(members[folder][5], "True") << folder;
            EXPECT_EQ(members[folder][3], "0") << folder;
        }
    }

    {
        SCOPED_TRACE("Info-ZIP unzip");
        // Its Unix build turns the names of an archive made on MS-DOS into
        // Latin-1 by its own table, as if they were code page 850. Its names
        // are therefore paired with Python's by their place in the archive;
        // the names themselves are checked above. It extracts without a
        // warning (status 0) and makes the folders of the "/" names.
        const fs::path to = base_ / "by-unzip";
        const std::string command = "unzip -q -P " + Quote(engine::kArchivePassword) + " " +
                                    QuotePath(out / "setup.dat") + " -d " + QuotePath(to) +
                                    " >/dev/null 2>&1";
        EXPECT_EQ(Shell(command), 0) << command;
        const fs::path names = base_ / "unzip-names.txt";
        ASSERT_EQ(Shell("unzip -Z1 " + QuotePath(out / "setup.dat") + " >" + QuotePath(names)), 0);
        std::istringstream lines(ReadWholeFile(names));
        std::vector<std::string> unzipNames;
        for (std::string line; std::getline(lines, line);) {
            unzipNames.push_back(line);
        }
        ASSERT_EQ(unzipNames.size(), order.size());
        std::size_t compared = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto source =
                std::find_if(files_.begin(), files_.end(),
                             [&](const SourceFile& f) { return f.path == order[i]; });
            if (source == files_.end()) {
                EXPECT_TRUE(unzipNames[i].ends_with('/')) << order[i];
                EXPECT_TRUE(fs::is_directory(to / unzipNames[i])) << order[i];
                continue;
            }
            EXPECT_TRUE(ReadWholeFile(to / unzipNames[i]) == source->bytes) << order[i];
            ++compared;
        }
        EXPECT_EQ(compared, files_.size());
    }
}

} // namespace
