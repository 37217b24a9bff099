// The three independent checks of the installation, and its status texts.
#include "core/installation/install_status.h"

#include "core/installation/bios_cfg.h"
#include "core/installation/build_folder.h"
#include "core/texts/language.h"

#include <optional>

namespace {

// Checks whether the build folder holds what the game needs. CheckInstallationStatus finds the
// folder once, then looks for the BIOS, the disc image and the main executable independently, so
// one missing file does not hide the state of the others. The checks go by existence and size, and
// only the main executable has its content looked at. The label and button texts depend on the
// resulting ready flag alone.
constexpr int64_t kMinBiosBytes = 500'000;
constexpr int64_t kMinInstalledDiscBytes = 50'000'000;
constexpr int64_t kMinMainExecutableBytes = 500'000;

// Tried from first to last, and the first that exists ends the search.
const wchar_t *const kBiosCandidates[] = {L"bios\\openbios.bin", L"bios\\SCPH1001.BIN",
                                          L"bios\\SCPH5552.BIN"};

// The size of an existing entry; none when it does not exist.
std::optional<int64_t> SizeOf(const FileSystem &fs, const std::wstring &path) {
    const std::optional<FileAttributes> attributes = fs.Attributes(path);
    if (!attributes) return std::nullopt;
    return attributes->size;
}

std::optional<std::wstring> BiosFromCfg(const FileSystem &fs, const std::wstring &buildDir) {
    std::string start;
    const ReadOutcome read = ReadFileAtMost(fs, buildDir + L"\\" + kBiosCfgName, kLongestBiosCfgStart, start);
    const bool lineRead =
        read == ReadOutcome::Read || (read == ReadOutcome::TooLarge && start.find('\n') != std::string::npos);
    if (!lineRead) return std::nullopt;
    const std::wstring line = BiosCfgPath(start);
    if (line.empty()) return std::nullopt;
    const std::wstring candidate = buildDir + L"\\" + line;
    if (SizeOf(fs, candidate).value_or(0) < kMinBiosBytes) return std::nullopt;
    return candidate;
}

// The first candidate that exists decides, whatever its size.
std::optional<std::wstring> BiosFromCandidates(const FileSystem &fs, const std::wstring &buildDir) {
    // A 100-byte openbios.bin gives none even when a good SCPH1001.BIN lies beside it.
    for (const wchar_t *name : kBiosCandidates) {
        const std::wstring path = buildDir + L"\\" + name;
        if (std::optional<int64_t> size = SizeOf(fs, path))
            return *size >= kMinBiosBytes ? std::optional(path) : std::nullopt;
    }
    return std::nullopt;
}

// The installed image decides alone when it exists; the fall-backs test no size.
std::optional<std::wstring> FindDiscImage(const FileSystem &fs, const std::wstring &buildDir) {
    const std::wstring installed = buildDir + L"\\" + kInstalledDiscName;
    if (std::optional<int64_t> size = SizeOf(fs, installed))
        return *size >= kMinInstalledDiscBytes ? std::optional(installed) : std::nullopt;
    // The .bin pattern comes first, so an .iso is considered only when no .bin is there.
    for (const wchar_t *pattern : {L"\\gamedata\\*.bin", L"\\gamedata\\*.iso"}) {
        const std::vector<std::wstring> names = fs.Find(buildDir + pattern);
        // Find's results are joined to the folder again to make a full path; with several matches,
        // the first one listed is taken.
        if (!names.empty()) return buildDir + L"\\gamedata\\" + names.front();
    }
    return std::nullopt;
}

bool IsMainExecutable(const FileSystem &fs, const std::wstring &path) {
    // The size test comes first, so a missing or short file is never opened.
    if (SizeOf(fs, path).value_or(0) < kMinMainExecutableBytes) return false;
    std::unique_ptr<FileReader> reader = fs.OpenForReading(path);
    char signature[8];
    // The order matters: the reader may be null, and the array is compared only once all 8 bytes
    // were read. It has no terminating zero, so the view is given its length.
    return reader && reader->ReadAt(0, signature, sizeof signature) == sizeof signature &&
           std::string_view(signature, sizeof signature) == "PS-X EXE";
}

} // namespace

InstallStatus CheckInstallationStatus(const FileSystem &fs) {
    const std::wstring buildDir = GetBuildDir(fs);
    InstallStatus status;
    // A usable image named in bios.cfg wins over the fixed names, which are tried only when it
    // gives none.
    std::optional<std::wstring> bios = BiosFromCfg(fs, buildDir);
    if (!bios) bios = BiosFromCandidates(fs, buildDir);
    if (bios) {
        status.biosFound = true;
        status.biosPath = *bios;
    }
    if (std::optional<std::wstring> disc = FindDiscImage(fs, buildDir)) {
        status.discFound = true;
        status.discPath = *disc;
    }
    const std::wstring slus = buildDir + L"\\" + kMainExecutableName;
    if (IsMainExecutable(fs, slus)) {
        status.slusFound = true;
        status.slusPath = slus;
    }
    // Set last, because it sums up the three flags above.
    status.ready = status.biosFound && status.discFound && status.slusFound;
    return status;
}

std::wstring InstallStatusLabelText(bool ready) {
    static constexpr LocalisedText kReady = {L"\u25CF Ready to play", L"\u25CF Listo para jugar",
                                             L"\u25CF Pronto para jogar"};
    static constexpr LocalisedText kNotReady = {L"Choose your HM3 disc to begin",
                                                L"Elige tu disco de HM3 para empezar",
                                                L"Escolha o seu disco do HM3 para começar"};
    return L3(ready ? kReady : kNotReady);
}

// The button offers setup in both states: to install at first, and to change the disc once
// everything is found.
std::wstring InstallStatusButtonText(bool ready) {
    static constexpr LocalisedText kReady = {L"Change disc...", L"Cambiar disco...", L"Trocar disco..."};
    static constexpr LocalisedText kNotReady = {L"Install Game...", L"Instalar Juego...",
                                                L"Instalar Jogo..."};
    return L3(ready ? kReady : kNotReady);
}
