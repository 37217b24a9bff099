// Reading the main executable from raw disc images: hand-made images for each
// failure and for the edges of the directory walk, and images made by a real
// ISO 9660 tool, extracted through real files under Wine.
#include "core/disc/disc_image.h"
#include "core/texts/language.h"
#include "doubles/memory_file_system.h"
#include "folder_test.h"
#include "test_discs.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace {

// Sectors count 2048 bytes of user data each. The root directory has sectors 20 to 39 to itself
// before it would run into the executable.
constexpr uint32_t kRootSector = 20;
constexpr uint32_t kExeSector = 40;

// "PS-X EXE" and a pattern: 5000 bytes end inside the executable's third sector.
std::string TestExecutable(size_t size = 5000) {
    // 5000 is 2 * 2048 + 904. The multiplier 7 is odd, so only one byte in 256 of the pattern is
    // zero, and data wrongly read as zeros stands out.
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    // Both lengths are cut to `size`, so the replacement never makes the string longer than asked.
    // A size of 7 would give "PS-X EX".
    bytes.replace(0, std::min<size_t>(8, size), std::string_view("PS-X EXE").substr(0, size));
    return bytes;
}

// The directory's entry for itself, whose identifier in ISO 9660 is a single zero byte. It comes
// first in these directories, so a walk has to step over it.
std::string Dot() {
    return DirectoryRecordBytes(std::string(1, '\0'), kRootSector, 2048);
}
// `length` is only what the record claims. The bytes placed at sector 40 do not change with it,
// which lets a case claim more or less than is there.
std::string Slus(uint32_t length = 5000) {
    return DirectoryRecordBytes("SLUS_099.99;1", kExeSector, length);
}

// A disc whose root directory holds `directory`, its length the directory's
// own unless given, and the test executable at sector 40.
HandMadeIso Disc(const std::string &directory, std::optional<uint32_t> rootLength = std::nullopt) {
    // The root length is separate from the bytes placed, so a case can cut the last record short
    // or claim a huge directory without building one.
    HandMadeIso iso;
    iso.Root(kRootSector, rootLength.value_or(static_cast<uint32_t>(directory.size())));
    iso.Place(kRootSector, directory).Place(kExeSector, TestExecutable());
    return iso;
}

// 2048 + 2,097,152 = 2,099,200 bytes, which is exactly 1025 sectors.
constexpr uint32_t kLongestExecutable = 2048 + 2 * 1024 * 1024;

// A disc just large enough for a test executable of `length` bytes at sector 40.
HandMadeIso ExecutableDisc(uint32_t length) {
    // The added sector holds a partial last one. One byte over the limit fills 1025 sectors from
    // sector 40 and puts its last byte in sector 1065, the last of the 1066.
    HandMadeIso iso(kExeSector + length / 2048 + 1);
    iso.Root(kRootSector, 2048).Place(kRootSector, Dot() + Slus(length));
    iso.Place(kExeSector, TestExecutable(length));
    return iso;
}

// Turns the 2048-byte sectors into raw ones of 2352 bytes, in which the user data starts at byte
// 24 for Mode 2 Form 1 and at byte 16 for Mode 1.
std::string Raw(HandMadeIso iso, RawMode mode = RawMode::Mode2Form1) {
    return ToRawImage(iso.bytes(), mode);
}

// Cuts the image when `size` is smaller and pads it with zeros when it is larger.
std::string Resized(std::string bytes, size_t size) {
    bytes.resize(size, '\0');
    return bytes;
}

// One image and the outcome expected from reading it.
struct ReadCase {
    const char *name;
    // A function instead of the bytes, so each image, some of them over 2 MiB, is built when its
    // case runs and not when the table is set up.
    std::function<std::string()> image;
    // Empty when the read is expected to succeed.
    std::optional<DiscError> error;
    std::string identifier;               // expected for OtherDisc
    std::function<std::string()> bytes{}; // the executable expected on success; the test executable if empty
};
void PrintTo(const ReadCase &c, std::ostream *out) {
    *out << c.name;
}

// A zero length byte ends the records of a sector. The skipped record lies right behind it, so a
// walk that moved on by just one byte would find it. The padding puts whatever follows at the
// start of the next sector.
std::string SectorWithZeroByteThen(const std::string &skipped) {
    std::string sector = Dot() + std::string(1, '\0') + skipped;
    sector.resize(2048, '\0');
    return sector;
}

// Limits come in pairs, one case on each side: 999,999 and 1,000,000 bytes for the image,
// 10,000,000 and 10,000,001 for the root, and the longest executable and one byte more. Cases that
// skip a record put the good one behind it, so success proves that the walk went on.
const ReadCase kReadCases[] = {
    {"Mode2Form1ReadsUserDataAt24", [] { return Raw(Disc(Dot() + Slus())); }, std::nullopt, ""},
    {"Mode1ReadsUserDataAt16", [] { return Raw(Disc(Dot() + Slus()), RawMode::Mode1); }, std::nullopt, ""},
    {"ImageOf999999BytesIsTooSmall", [] { return Resized(Raw(Disc(Dot() + Slus())), 999'999); },
     DiscError::TooSmall, ""},
    {"ImageOf1000000BytesIsRead", [] { return Resized(Raw(Disc(Dot() + Slus())), 1'000'000); }, std::nullopt,
     ""},
    {"PlainIsoIsRefused", [] { return HandMadeIso(500).Root(kRootSector, 2048).bytes(); },
     DiscError::PlainIso, ""},
    {"NoDescriptorInSector16",
     [] {
         HandMadeIso iso = Disc(Dot() + Slus());
         // Blanks the volume descriptor and leaves the rest of the disc valid, so nothing else can
         // cause the failure.
         iso.Place(16, std::string(2048, '\0'));
         return Raw(iso);
     },
     DiscError::NoVolumeDescriptor, ""},
    {"RootAtSector0", [] { return Raw(Disc(Dot() + Slus()).Root(0, 2048)); }, DiscError::BadRootDirectory,
     ""},
    {"RootOfLength0", [] { return Raw(Disc(Dot() + Slus(), 0)); }, DiscError::BadRootDirectory, ""},
    {"RootOf10000001Bytes", [] { return Raw(Disc(Dot() + Slus(), 10'000'001)); }, DiscError::BadRootDirectory,
     ""},
    {"RootOf10000000BytesIsAccepted",
     [] {
         // 10,000,000 / 2048 rounds up to 4883. If the root ran past the end of the image, the
         // executable would afterwards read as zeros and the case would fail for another reason.
         HandMadeIso iso(kRootSector + 4883); // the root's 4883 sectors lie inside the image
         iso.Root(kRootSector, 10'000'000)
             .Place(kRootSector, Dot() + Slus())
             .Place(kExeSector, TestExecutable());
         return Raw(iso);
     },
     std::nullopt, ""},
    {"FirstMatchWinsEvenBeforeTheSupportedOne",
     [] { return Raw(Disc(Dot() + DirectoryRecordBytes("SLES_123.45;1", kExeSector, 5000) + Slus())); },
     DiscError::OtherDisc, "SLES_123.45"},
    {"JapaneseDiscIsNamed",
     [] { return Raw(Disc(Dot() + DirectoryRecordBytes("SLPS_000.01", kExeSector, 5000))); },
     DiscError::OtherDisc, "SLPS_000.01"},
    {"LowerCaseNameMatchesNoPrefix",
     [] { return Raw(Disc(Dot() + DirectoryRecordBytes("slus_099.99;1", kExeSector, 5000))); },
     DiscError::NoExecutable, ""},
    {"ZeroLengthByteSkipsToTheNextSector",
     [] {
         // Names another disc on purpose: if the walk did read this record, the result would be
         // OtherDisc instead of success.
         const std::string skipped = DirectoryRecordBytes("SLES_123.45;1", kExeSector, 5000);
         return Raw(Disc(SectorWithZeroByteThen(skipped) + Slus()));
     },
     std::nullopt, ""},
    {"ExecutableOf7Bytes", [] { return Raw(Disc(Dot() + Slus(7))); }, DiscError::NoSignature, ""},
    {"WrongEighthByte",
     [] {
         HandMadeIso iso = Disc(Dot() + Slus());
         // Overwrites just the first eight bytes. Seven of them still match, so the signature must
         // be compared in full.
         iso.Place(kExeSector, "PS-X EXF");
         return Raw(iso);
     },
     DiscError::NoSignature, ""},
    {"MatchAtSector0", [] { return Raw(Disc(Dot() + DirectoryRecordBytes("SLUS_099.99;1", 0, 5000))); },
     DiscError::NoExecutable, ""},
    {"MatchOfLength0", [] { return Raw(Disc(Dot() + Slus(0))); }, DiscError::NoExecutable, ""},
    {"RecordEndingPastTheDirectoryEndsTheWalk",
     [] { return Raw(Disc(Dot() + Slus(), static_cast<uint32_t>(Dot().size() + Slus().size() - 1))); },
     DiscError::NoExecutable, ""},
    // A record too short for its fixed part and identifier is skipped.
    {"TooShortRecordIsSkipped",
     [] {
         // The fixed part of a directory record is 33 bytes long, so 20 cannot hold it. Its length
         // byte is still used to step to the next record.
         std::string shortRecord(20, '\0');
         shortRecord[0] = 20;
         return Raw(Disc(Dot() + shortRecord + Slus()));
     },
     std::nullopt, ""},
    {"IdentifierLongerThanItsRecordIsSkipped",
     [] {
         std::string overlong = DirectoryRecordBytes("SLES_123.45", kExeSector, 5000);
         // Byte 32 holds the identifier's length, and 200 reaches far past the end of this record.
         // The record's own length stays right, so the walk can go on, and the SLES name must not
         // be reported.
         overlong[32] = static_cast<char>(200);
         return Raw(Disc(Dot() + overlong + Slus()));
     },
     std::nullopt, ""},
    {"ExecutableWhollyPastTheEndIsRefused", [] { return Raw(Disc(Dot() + Slus(0xFFFFFFFF))); },
     DiscError::TooSmall, ""},
    // The console's 2 MiB of RAM and the executable's 2048-byte header bound its length.
    {"ExecutableLongerThanRamHoldsIsRefused", [] { return Raw(ExecutableDisc(kLongestExecutable + 1)); },
     DiscError::TooSmall, ""},
    {"ExecutableAsLongAsRamHoldsIsRead", [] { return Raw(ExecutableDisc(kLongestExecutable)); }, std::nullopt,
     "", [] { return TestExecutable(kLongestExecutable); }},
    // The last sector of the executable is cut off in the middle: the rest reads as zeros.
    {"LastSectorCutReadsAsZeros",
     [] {
         // The executable takes sectors 425 to 427. Being so far back lets the image be cut inside
         // it and still stay above the minimum size.
         HandMadeIso iso = Disc(Dot() + DirectoryRecordBytes("SLUS_099.99;1", 425, 5000));
         iso.Place(425, TestExecutable());
         // 427 * 2352 + 24 + 100 = 1,004,428 bytes: two whole sectors of the executable, then the
         // third one's 24 leading bytes and 100 bytes of its data.
         return Resized(Raw(iso), 427 * 2352 + 24 + 100);
     },
     std::nullopt, "",
     [] {
         std::string expected = TestExecutable();
         // The first 2 * 2048 + 100 = 4196 bytes survive, and the remaining 804 of the 5000 are
         // zeros.
         std::fill(expected.begin() + 2 * 2048 + 100, expected.end(), '\0');
         return expected;
     }},
    {"RootPastTheEndReadsAsZeros", [] { return Raw(Disc(Dot() + Slus()).Root(5000, 2048)); },
     DiscError::NoExecutable, ""},
    // Once a read reached past the end, every later read yields zeros.
    {"ReadsAfterTheEndYieldZeros",
     [] {
         HandMadeIso iso = Disc(Dot() + Slus());
         // The directory claims two sectors, and the second lies past the end. The name is still
         // found in the first, but the executable at sector 40, though intact, then reads as zeros
         // and has no signature.
         iso.Root(429, 4096).Place(429, Dot() + Slus());
         return Raw(iso);
     },
     DiscError::NoSignature, ""},
};

class DiscReading : public testing::TestWithParam<ReadCase> {};

// Reads each image from memory, without a file system, and compares the failure first. An empty
// error on both sides means success.
TEST_P(DiscReading, GivesTheExecutableOrTheFailure) {
    const std::string image = GetParam().image();
    BytesReader reader(image);
    const MainExecutableRead read = ReadMainExecutable(reader);
    EXPECT_EQ(read.error, GetParam().error);
    // The identifier is checked only here, as it matters for no other failure.
    if (GetParam().error == DiscError::OtherDisc) {
        EXPECT_EQ(read.identifier, GetParam().identifier);
    }
    if (!GetParam().error) {
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both executables, which can
        // be over 2 MiB long. A case without its own `bytes` expects the standard test executable.
        EXPECT_TRUE(read.bytes == (GetParam().bytes ? GetParam().bytes() : TestExecutable()));
    }
}

INSTANTIATE_TEST_SUITE_P(HandMade, DiscReading, testing::ValuesIn(kReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A 4 GiB image whose sectors past the first hand-made ones read as zeros, and
// that stops the test when more than a few dozen sectors are read from it.
class SparseImage : public FileReader {
  public:
    explicit SparseImage(std::string start) : start_(std::move(start)) {}
    // The cast comes before the shift because 4 << 30 does not fit in a 32-bit int.
    int64_t Size() override { return int64_t(4) << 30; }
    size_t ReadAt(int64_t offset, void *buffer, size_t count) override {
        // Counts the bytes asked for, before anything is copied, so a single huge read goes over
        // the budget at once. GoogleTest reports the exception as a failure of the test.
        read_ += count;
        if (read_ > kReadBudget) throw std::length_error("read on past the executable's first sector");
        BytesReader(start_).ReadAt(offset, buffer, count);
        // The number of bytes the real start can supply, held between 0 and `count`. With a start
        // of 96,432 bytes, a read at 96,000 gets 432 of them, and a read at or past 96,432 gets
        // none.
        const int64_t inStart = std::clamp<int64_t>(int64_t(start_.size()) - offset, 0, int64_t(count));
        std::memset(static_cast<char *>(buffer) + inStart, 0, count - size_t(inStart));
        // Reports a full read even where the bytes are filled in, so to the caller the image
        // really is 4 GiB long.
        return count;
    }

  private:
    // 64 raw sectors, 150,528 bytes: room for the descriptor, the directory and one sector of the
    // executable, but far less than either executable in the test below.
    static constexpr size_t kReadBudget = 64 * 2352;
    std::string start_;
    size_t read_ = 0;
};

// A damaged directory record makes the executable gigabytes long, or a
// PlayStation-sized file holds no executable: either is refused after reading
// its first sector at most.
TEST(DamagedDisc, ExecutableIsRefusedBeforeItIsRead) {
    // The first length would fit in the image, as 3,500,000,000 bytes take about 4.02 billion raw
    // bytes of its 4.29 billion, so only the limit on the length can refuse it. The second length
    // is allowed, so only the wrong signature can.
    const struct {
        uint32_t length;
        std::string_view start;
        DiscError error;
    } cases[] = {
        {3'500'000'000u, "PS-X EXE", DiscError::TooSmall},
        {kLongestExecutable, "PS-X EXF", DiscError::NoSignature},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        // 41 sectors, so the executable's first sector is the last real one and everything after
        // it comes from the zero fill.
        HandMadeIso iso(kExeSector + 1);
        iso.Root(kRootSector, 2048).Place(kRootSector, Dot() + Slus(c.length)).Place(kExeSector, c.start);
        SparseImage image(Raw(iso));
        EXPECT_EQ(ReadMainExecutable(image).error, c.error);
    }
}

// Images from genisoimage, extracted through the file system under test into
// a build folder whose path holds blanks and non-ASCII letters.
struct RealDiscCase {
    const char *name;
    const char *iso;
    std::optional<RawMode> mode; // none: the plain 2048-byte image itself
    std::optional<DiscError> error;
};

// The same USA disc is read in both raw modes and must give the same bytes. Its plain form and the
// European disc must both be refused.
const RealDiscCase kRealDiscCases[] = {
    {"UsaMode2Form1", "usa.iso", RawMode::Mode2Form1, std::nullopt},
    {"UsaMode1", "usa.iso", RawMode::Mode1, std::nullopt},
    {"UsaPlainIso", "usa.iso", std::nullopt, DiscError::PlainIso},
    {"EuropeMode2Form1", "europe.iso", RawMode::Mode2Form1, DiscError::OtherDisc},
};

// Takes the file system as its test parameter, so the disc cases are looped over inside the test
// instead.
class RealDisc : public FolderTest {};

TEST_P(RealDisc, ExtractsTheExecutableByteForByte) {
    const std::string expected = ReadTestDiscFile("usa/SLUS_099.99");
    // Guards the test data itself. 600,001 is 292 * 2048 + 1985, so the last sector is used only
    // in part and extraction has to stop inside it.
    ASSERT_EQ(expected.size(), 600'001u);
    for (const RealDiscCase &c : kRealDiscCases) {
        SCOPED_TRACE(c.name);
        const std::string plain = ReadTestDiscFile(c.iso);
        Put(L"Cópia do disco\\Disco Léo.bin", c.mode ? ToRawImage(plain, *c.mode) : plain);
        // Extraction does not make the output folder, so the test has to.
        fs().MakeFolder(At(L"disc"));
        // Removes the result of the previous case. Otherwise a refused disc would seem to have
        // produced a file.
        fs().Remove(At(L"disc\\SLUS_099.99"));
        // A marker that shows whether `error` was written: it must stay as it is on success.
        std::wstring error = L"untouched";
        const bool ok =
            ExtractSlusFromDisc(fs(), At(L"Cópia do disco\\Disco Léo.bin"), At(L"disc\\SLUS_099.99"), error);
        EXPECT_EQ(ok, !c.error);
        if (c.error) {
            // The identifier shows up only in the OtherDisc message, so passing it for the plain
            // image does no harm.
            EXPECT_EQ(error, DiscErrorMessage(*c.error, "SLES_123.45"));
            EXPECT_FALSE(fs().Exists(At(L"disc\\SLUS_099.99")));
        } else {
            EXPECT_EQ(error, L"untouched");
            EXPECT_TRUE(Read(L"disc\\SLUS_099.99") == expected) << "the extracted executable differs";
        }
    }
}

// Provides a good image under a path with a blank and a non-ASCII letter, so what goes wrong in
// these tests comes from the output side unless a test names another image.
class Extraction : public FolderTest {
  protected:
    void SetUp() override {
        // Has to run first, as it prepares the folder that Put writes into.
        FolderTest::SetUp();
        Put(L"gamedata\\Disco Léo.bin", Raw(Disc(Dot() + Slus())));
    }
    bool Extract(const std::wstring &output) {
        return ExtractSlusFromDisc(fs(), At(L"gamedata\\Disco Léo.bin"), At(output), error_);
    }
    std::wstring error_;
};

// The old file is 4000 bytes longer than the new one, so writing over it without cutting it would
// leave a tail of x.
TEST_P(Extraction, ReplacesAnOlderLongerExecutableWhole) {
    Put(L"disc\\SLUS_099.99", std::string(9000, 'x'));
    ASSERT_TRUE(Extract(L"disc\\SLUS_099.99"));
    EXPECT_TRUE(Read(L"disc\\SLUS_099.99") == TestExecutable());
}

// No test step makes the disc folder here. The extraction must fail and must not create the folder
// on its own.
TEST_P(Extraction, MissingOutputFolderWritesNothing) {
    EXPECT_FALSE(Extract(L"disc\\SLUS_099.99"));
    EXPECT_EQ(error_, L"Could not write to disc\\SLUS_099.99.");
    EXPECT_FALSE(fs().Exists(At(L"disc")));
}

TEST_P(Extraction, LockedOutputKeepsItsContent) {
    Put(L"elsewhere\\SLUS.EXE", "old");
    // Locked after its content is in place. The failed extraction must then leave that content
    // alone, neither emptying nor deleting it.
    under_.lock(At(L"elsewhere\\SLUS.EXE"));
    EXPECT_FALSE(Extract(L"elsewhere\\SLUS.EXE"));
    EXPECT_EQ(error_, L"Could not write to disc\\SLUS_099.99.") << "the message names the usual path";
    EXPECT_EQ(Read(L"elsewhere\\SLUS.EXE"), "old");
}

// The image path is wrong while the output path is fine, so the message must be about opening and
// not about writing.
TEST_P(Extraction, MissingImageCannotBeOpened) {
    EXPECT_FALSE(ExtractSlusFromDisc(fs(), At(L"gamedata\\none.bin"), At(L"SLUS_099.99"), error_));
    EXPECT_EQ(error_, L"Could not open the disc image file.");
}

// Runs the suite once for each file system that the macro lists.
INSTANTIATE_ON_FILE_SYSTEMS(RealDisc);
INSTANTIATE_ON_FILE_SYSTEMS(Extraction);

TEST(Extraction, WriteFailingPartWayKeepsTheEarlierExecutable) {
    MemoryFileSystem fs;
    fs.AddFile(L"C:\\b\\image.bin", Raw(Disc(Dot() + Slus())));
    fs.AddFile(L"C:\\b\\disc\\SLUS_099.99", "PS-X EXE earlier");
    fs.FailWritesTo(L"C:\\b\\disc\\SLUS_099.99.tmp");
    std::wstring error;
    EXPECT_FALSE(ExtractSlusFromDisc(fs, L"C:\\b\\image.bin", L"C:\\b\\disc\\SLUS_099.99", error));
    EXPECT_EQ(error, L"Could not write to disc\\SLUS_099.99.");
    EXPECT_EQ(fs.Content(L"C:\\b\\disc\\SLUS_099.99"), "PS-X EXE earlier");
    EXPECT_FALSE(fs.Exists(L"C:\\b\\disc\\SLUS_099.99.tmp"));
}

// Every message in every language, and the language current when the failure
// happens picks it.
struct MessageCase {
    const char *name;
    const wchar_t *language;
    DiscError error;
    const wchar_t *message;
};
void PrintTo(const MessageCase &c, std::ostream *out) {
    *out << c.name;
}

// The OtherDisc texts contain the identifier that the test passes in, so the two have to change
// together. The last two rows show that the language code must match exactly: "pt" and "ES" both
// fall back to English.
const MessageCase kMessageCases[] = {
    {"OpenFailedEnglish", L"en", DiscError::OpenFailed, L"Could not open the disc image file."},
    {"OpenFailedSpanish", L"es", DiscError::OpenFailed, L"No se pudo abrir la imagen del disco."},
    {"OpenFailedPortuguese", L"pt-br", DiscError::OpenFailed,
     L"Não foi possível abrir o arquivo de imagem do disco."},
    {"TooSmallEnglish", L"en", DiscError::TooSmall, L"Disc image file is too small or corrupted."},
    {"TooSmallSpanish", L"es", DiscError::TooSmall, L"Archivo de imagen demasiado pequeño."},
    {"TooSmallPortuguese", L"pt-br", DiscError::TooSmall, L"Arquivo de imagem muito pequeno ou corrompido."},
    {"PlainIsoEnglish", L"en", DiscError::PlainIso,
     L"This is a 2048-byte ISO. It lacks the game's XA audio and movies. Use a raw .bin/.cue dump (2352-byte "
     L"sectors)."},
    {"PlainIsoSpanish", L"es", DiscError::PlainIso,
     L"Es una ISO de 2048 bytes. No contiene el audio XA ni los videos del juego. Use un volcado .bin/.cue "
     L"(sectores de 2352 bytes)."},
    {"PlainIsoPortuguese", L"pt-br", DiscError::PlainIso,
     L"Esta é uma ISO de 2048 bytes. Ela não contém o áudio XA nem os vídeos do jogo. Use um dump .bin/.cue "
     L"(setores de 2352 bytes)."},
    {"NoVolumeDescriptorEnglish", L"en", DiscError::NoVolumeDescriptor,
     L"Primary Volume Descriptor (CD001) not found in disc image."},
    {"NoVolumeDescriptorSpanish", L"es", DiscError::NoVolumeDescriptor,
     L"PVD (CD001) no encontrado en la imagen."},
    {"NoVolumeDescriptorPortuguese", L"pt-br", DiscError::NoVolumeDescriptor,
     L"Descritor de Volume (CD001) não encontrado na imagem."},
    {"BadRootDirectoryEnglish", L"en", DiscError::BadRootDirectory,
     L"Invalid root directory structure in disc image."},
    {"BadRootDirectorySpanish", L"es", DiscError::BadRootDirectory,
     L"Directorio raíz de la imagen inválido."},
    {"BadRootDirectoryPortuguese", L"pt-br", DiscError::BadRootDirectory,
     L"Estrutura de diretório raiz inválida na imagem."},
    {"NoExecutableEnglish", L"en", DiscError::NoExecutable, L"No SLUS/SLES executable found in disc image."},
    {"NoExecutableSpanish", L"es", DiscError::NoExecutable,
     L"No se encontró el ejecutable SLUS/SLES en el disco."},
    {"NoExecutablePortuguese", L"pt-br", DiscError::NoExecutable,
     L"Nenhum executável SLUS/SLES encontrado no disco."},
    {"OtherDiscEnglish", L"en", DiscError::OtherDisc,
     L"This disc is SLES_123.45. Only Hollowmoor 3: Kelthorn USA (SLUS-09999) is supported."},
    {"OtherDiscSpanish", L"es", DiscError::OtherDisc,
     L"Este disco es SLES_123.45. Solo se admite Hollowmoor 3: Kelthorn USA (SLUS-09999)."},
    {"OtherDiscPortuguese", L"pt-br", DiscError::OtherDisc,
     L"Este disco é SLES_123.45. Apenas Hollowmoor 3: Kelthorn USA (SLUS-09999) é suportado."},
    {"NoSignatureEnglish", L"en", DiscError::NoSignature,
     L"The extracted file does not contain 'PS-X EXE' signature."},
    {"NoSignatureSpanish", L"es", DiscError::NoSignature,
     L"El archivo extraído no tiene la firma 'PS-X EXE'."},
    {"NoSignaturePortuguese", L"pt-br", DiscError::NoSignature,
     L"O arquivo extraído não possui a assinatura 'PS-X EXE'."},
    {"WriteFailedEnglish", L"en", DiscError::WriteFailed, L"Could not write to disc\\SLUS_099.99."},
    {"WriteFailedSpanish", L"es", DiscError::WriteFailed, L"No se pudo escribir en disc\\SLUS_099.99."},
    {"WriteFailedPortuguese", L"pt-br", DiscError::WriteFailed,
     L"Não foi possível gravar em disc\\SLUS_099.99."},
    // Any other code picks English.
    {"OtherDiscForPt", L"pt", DiscError::OtherDisc,
     L"This disc is SLES_123.45. Only Hollowmoor 3: Kelthorn USA (SLUS-09999) is supported."},
    {"TooSmallForUpperCaseES", L"ES", DiscError::TooSmall, L"Disc image file is too small or corrupted."},
};

class DiscMessage : public testing::TestWithParam<MessageCase> {
  protected:
    // The language is a global shared by the whole test program, so it goes back to English for
    // the tests that run afterwards.
    void TearDown() override { g_currentLang = L"en"; }
};

TEST_P(DiscMessage, IsInTheCurrentLanguage) {
    // Set just before the call, since the message is chosen by the language at that moment.
    g_currentLang = GetParam().language;
    EXPECT_EQ(DiscErrorMessage(GetParam().error, "SLES_123.45"), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Languages, DiscMessage, testing::ValuesIn(kMessageCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The identifier comes from the disc as raw bytes. Each byte becomes the character with the same
// number, so 0xE9 gives U+00E9, and it is not decoded as UTF-8, where a lone 0xE9 would be
// invalid.
TEST(DiscMessage, IdentifierBytesAreCharacters) {
    EXPECT_EQ(DiscErrorMessage(DiscError::OtherDisc, "SLES\xe9"),
              L"This disc is SLES\u00e9. Only Hollowmoor 3: Kelthorn USA (SLUS-09999) is supported.");
}

} // namespace
