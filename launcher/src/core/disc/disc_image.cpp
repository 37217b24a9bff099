// Extraction of the main executable: the volume descriptor in sector 16, the
// root directory, the executable's extent, and the messages of each failure.
#include "core/disc/disc_image.h"

#include "core/disc/iso_directory.h"
#include "core/disc/raw_sector_reader.h"
#include "core/settings/atomic_file.h"
#include "core/texts/language.h"
#include "core/texts/text_encoding.h"

#include <algorithm>

namespace {

// Pulls the main executable out of a raw disc image and words each way this can fail.
// ReadMainExecutable does the reading through one RawSectorReader and stops at the first check
// that fails, handing back a DiscError instead of bytes. ExtractSlusFromDisc opens the image,
// calls it, and touches the output file only when no error came back. The user-data offset found
// in sector 16 must be set on the reader before an extent is read, because ReadExtent cuts each
// sector at that offset.
constexpr int64_t kMinImageBytes = 1'000'000;
constexpr int64_t kVolumeDescriptorSector = 16;
// The directory length comes off the disc and ReadExtent builds as many bytes as it is asked for,
// so this bounds the memory a damaged descriptor can claim.
constexpr uint32_t kMaxRootDirectoryBytes = 10'000'000;
constexpr std::string_view kStandardId = "CD001";
constexpr std::string_view kExecutableSignature = "PS-X EXE";
constexpr std::string_view kSupportedExecutable = "SLUS_099.99";
// A PlayStation executable is a 2048-byte header and what it loads into the
// console's 2 MiB of RAM: any longer length comes from a damaged image.
constexpr uint32_t kExecutableHeaderBytes = 2048;
// 2,048 + 2,097,152 = 2,099,200 bytes; a record of exactly that length still passes.
constexpr uint32_t kLongestExecutable = kExecutableHeaderBytes + 2 * 1024 * 1024;

// The sector-16 offsets where a raw sector's user data begins: Mode 2 Form 1
// (sync, header, subheader) first, then Mode 1 (sync, header).
constexpr size_t kUserDataOffsets[] = {24, 16};

MainExecutableRead Failure(DiscError error, std::string identifier = {}) {
    return MainExecutableRead{error, std::move(identifier), {}};
}

// The identifier follows the descriptor's one-byte type, so a start of 24 compares bytes 25 to 29.
// The string must reach past the start, or compare throws; ReadAt pads its result to the full
// count, which ensures that here.
bool HoldsStandardIdAt(const std::string &bytes, size_t descriptorStart) {
    return bytes.compare(descriptorStart + 1, kStandardId.size(), kStandardId) == 0;
}

// True when the extent's last sector starts inside the image: a file whose
// sectors lie wholly past the end belongs to a cut or damaged image, and its
// length (up to 4 GB) must not be taken on trust.
bool ExtentStartsInImage(int64_t imageBytes, uint32_t location, uint32_t length) {
    // Rounds up to whole sectors: 2048 bytes give 1, 2049 give 2. Widening before the addition
    // keeps a length near 4 GB from wrapping. The caller has already turned away a zero length.
    const int64_t sectors = (int64_t(length) + kUserDataBytes - 1) / kUserDataBytes;
    // For location 100 and length 5000 there are 3 sectors; the last is 102 and starts at 102 *
    // 2352 = 239,904, so the image must be longer than that.
    return (int64_t(location) + sectors - 1) * kRawSectorBytes < imageBytes;
}

} // namespace

std::wstring DiscErrorMessage(DiscError error, const std::string &identifier) {
    switch (error) {
    case DiscError::OpenFailed:
        return L3(L"Could not open the disc image file.", L"No se pudo abrir la imagen del disco.",
                  L"Não foi possível abrir o arquivo de imagem do disco.");
    case DiscError::TooSmall:
        return L3(L"Disc image file is too small or corrupted.", L"Archivo de imagen demasiado pequeño.",
                  L"Arquivo de imagem muito pequeno ou corrompido.");
    case DiscError::PlainIso:
        return L3(
            L"This is a 2048-byte ISO. It lacks the game's XA audio and movies. Use a raw .bin/.cue dump "
            L"(2352-byte sectors).",
            L"Es una ISO de 2048 bytes. No contiene el audio XA ni los videos del juego. Use un volcado "
            L".bin/.cue (sectores de 2352 bytes).",
            L"Esta é uma ISO de 2048 bytes. Ela não contém o áudio XA nem os vídeos do jogo. Use um dump "
            L".bin/.cue (setores de 2352 bytes).");
    case DiscError::NoVolumeDescriptor:
        return L3(L"Primary Volume Descriptor (CD001) not found in disc image.",
                  L"PVD (CD001) no encontrado en la imagen.",
                  L"Descritor de Volume (CD001) não encontrado na imagem.");
    case DiscError::BadRootDirectory:
        return L3(L"Invalid root directory structure in disc image.",
                  L"Directorio raíz de la imagen inválido.",
                  L"Estrutura de diretório raiz inválida na imagem.");
    case DiscError::NoExecutable:
        return L3(L"No SLUS/SLES executable found in disc image.",
                  L"No se encontró el ejecutable SLUS/SLES en el disco.",
                  L"Nenhum executável SLUS/SLES encontrado no disco.");
    case DiscError::OtherDisc:
        // The identifier goes between two translated pieces, so the first ends in a blank and the
        // second begins with the full stop.
        return L3(L"This disc is ", L"Este disco es ", L"Este disco é ") + WidenBytes(identifier) +
               L3(L". Only Hollowmoor 3: Kelthorn USA (SLUS-09999) is supported.",
                  L". Solo se admite Hollowmoor 3: Kelthorn USA (SLUS-09999).",
                  L". Apenas Hollowmoor 3: Kelthorn USA (SLUS-09999) é suportado.");
    case DiscError::NoSignature:
        return L3(L"The extracted file does not contain 'PS-X EXE' signature.",
                  L"El archivo extraído no tiene la firma 'PS-X EXE'.",
                  L"O arquivo extraído não possui a assinatura 'PS-X EXE'.");
    case DiscError::WriteFailed:
        return L3(L"Could not write to disc\\SLUS_099.99.", L"No se pudo escribir en disc\\SLUS_099.99.",
                  L"Não foi possível gravar em disc\\SLUS_099.99.");
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

MainExecutableRead ReadMainExecutable(FileReader &image) {
    const int64_t imageBytes = image.Size();
    // Both sector-16 reads below end before byte 40,000, so after this check neither can run past
    // the end, which would make the reader yield only zeros from then on.
    if (imageBytes < kMinImageBytes) return Failure(DiscError::TooSmall);

    RawSectorReader reader(image);
    const std::string sector16 = reader.ReadAt(kVolumeDescriptorSector * kRawSectorBytes, kRawSectorBytes);
    std::optional<size_t> userDataOffset;
    // The first offset that matches is kept; a later one cannot replace it.
    for (size_t offset : kUserDataOffsets)
        if (!userDataOffset && HoldsStandardIdAt(sector16, offset)) userDataOffset = offset;
    if (!userDataOffset) {
        // With 2048-byte sectors, sector 16 starts at 32,768 instead of 37,632. This second look
        // only chooses the message: such an image is refused either way.
        const std::string plain = reader.ReadAt(kVolumeDescriptorSector * kUserDataBytes, kUserDataBytes);
        return Failure(HoldsStandardIdAt(plain, 0) ? DiscError::PlainIso : DiscError::NoVolumeDescriptor);
    }
    reader.SetUserDataOffset(*userDataOffset);

    // A view into sector16, which must stay alive and unchanged while the descriptor is read.
    const std::string_view descriptor = std::string_view(sector16).substr(*userDataOffset, kUserDataBytes);
    // The root directory's own record lies at byte 156 of the descriptor, so its extent is at 156
    // + 2 and its length at 156 + 10, the same field positions FindExecutableRecord uses.
    const uint32_t rootLocation = ReadLe32(descriptor, 158);
    const uint32_t rootLength = ReadLe32(descriptor, 166);
    if (rootLocation == 0 || rootLength == 0 || rootLength > kMaxRootDirectoryBytes)
        return Failure(DiscError::BadRootDirectory);

    // The directory bytes are a temporary that lives until this statement ends; the record holds
    // its own copy of the identifier, so nothing points into them afterwards.
    const std::optional<DirectoryRecord> record =
        FindExecutableRecord(reader.ReadExtent(rootLocation, rootLength));
    if (!record || record->location == 0 || record->length == 0) return Failure(DiscError::NoExecutable);
    // The whole name must match, case included. The walk stops at the first name with a known
    // prefix, so that one alone decides which disc this is.
    if (record->identifier != kSupportedExecutable) return Failure(DiscError::OtherDisc, record->identifier);
    if (record->length > kLongestExecutable ||
        !ExtentStartsInImage(imageBytes, record->location, record->length))
        return Failure(DiscError::TooSmall);

    // The first sector tells an executable from other data before the rest is read.
    std::string bytes = reader.ReadExtent(record->location, std::min(record->length, kUserDataBytes));
    if (!bytes.starts_with(kExecutableSignature)) return Failure(DiscError::NoSignature);
    // A length of 5000 takes 2048 bytes from the first sector and 2952 from the next one on. The
    // split falls on a sector border, so the parts join without a gap.
    if (record->length > kUserDataBytes)
        bytes += reader.ReadExtent(record->location + 1, record->length - kUserDataBytes);
    return MainExecutableRead{std::nullopt, record->identifier, std::move(bytes)};
}

bool ExtractSlusFromDisc(FileSystem &fs, const std::wstring &imagePath, const std::wstring &outputPath,
                         std::wstring &error) {
    std::unique_ptr<FileReader> image = fs.OpenForReading(imagePath);
    if (!image) {
        error = DiscErrorMessage(DiscError::OpenFailed, {});
        return false;
    }
    const MainExecutableRead read = ReadMainExecutable(*image);
    image.reset();
    if (read.error) {
        error = DiscErrorMessage(*read.error, read.identifier);
        return false;
    }
    // A cut executable could pass the installation check and crash the game,
    // so only a whole one bears its name, and a failed write keeps the earlier one.
    if (ReplaceFileAtomically(fs, outputPath, read.bytes, FailedTemporary::Delete)) return true;
    error = DiscErrorMessage(DiscError::WriteFailed, {});
    return false;
}
