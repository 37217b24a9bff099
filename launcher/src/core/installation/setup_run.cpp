// The setup run: the BIOS step, then the disc step, whatever the first gave.
#include "core/installation/setup_run.h"

#include "core/disc/cue_sheet.h"
#include "core/disc/disc_image.h"
#include "core/installation/bios_cfg.h"
#include "core/installation/build_folder.h"
#include "core/installation/install_status.h"
#include "core/settings/atomic_file.h"
#include "core/texts/setup_texts.h"
#include "core/texts/text_encoding.h"

#include <optional>

namespace {

const wchar_t *const kSetupFolders[] = {L"bios", L"gamedata", L"disc", L"saves", L"cache"};

// Case folding for ASCII and Latin-1 letters: the paths compared below come
// from the file dialog and the launcher's own module name, both in the case
// the file system stores, so a fuller folding is not needed to tell one file.
wchar_t FoldCase(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 32);
    return c;
}

bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

// Copying a file onto itself would fail, so a source that already is the
// target is left in place.
bool SameFile(const FileSystem &fs, const std::wstring &a, const std::wstring &b) {
    return EqualIgnoringCase(fs.FullPath(a), fs.FullPath(b));
}

std::wstring CueSheetPath(const std::wstring &buildDir) {
    std::wstring image = buildDir + L"\\" + kInstalledDiscName;
    return image.replace(image.size() - 4, 4, L".cue");
}

class SetupRun {
  public:
    SetupRun(FileSystem &fs, const SetupLog &log) : fs_(fs), log_(log), buildDir_(GetBuildDir(fs)) {}

    SetupOutcome Run(const SetupPaths &paths) {
        for (const wchar_t *folder : kSetupFolders)
            fs_.MakeFolder(buildDir_ + L"\\" + folder); // an existing folder is fine
        log_(kSetupSeparator);
        log_(L3(kSetupLogStart));
        SetupOutcome outcome;
        outcome.biosOk = BiosStep(paths.biosPath);
        outcome.discOk = DiscStep(paths.discPath);
        log_(kSetupSeparator);
        log_(L3(outcome.Complete() ? kSetupLogComplete : kSetupLogNotCompleted));
        return outcome;
    }

  private:
    bool BiosStep(const std::wstring &picked) {
        const std::optional<std::wstring> value = InstallBios(picked);
        if (!value) return false;
        // Without the line the installation check would not find a BIOS of
        // any other name, or would find the one recorded before. The file is
        // replaced whole, so that a full disk or a kill leaves the line it had.
        if (!ReplaceFileAtomically(fs_, buildDir_ + L"\\" + kBiosCfgName, BiosCfgContent(*value),
                                   FailedTemporary::Delete)) {
            log_(L3(kSetupLogBiosCfgError));
            return false;
        }
        return true;
    }

    // The BIOS in bios\ and the value for bios.cfg; none when the step failed.
    std::optional<std::wstring> InstallBios(const std::wstring &picked) {
        if (picked.empty()) {
            if (!fs_.Exists(buildDir_ + L"\\bios\\openbios.bin")) {
                log_(L3(kSetupLogNoBios));
                return std::nullopt;
            }
            log_(L3(kSetupLogOpenBiosInPlace));
            return L"bios/openbios.bin";
        }
        std::wstring source = fs_.FullPath(picked);
        if (source.empty()) source = picked;
        const std::wstring name =
            PathBeforeLastSeparator(source) ? PathAfterLastSeparator(source) : L"SCPH1001.BIN";
        const std::wstring target = buildDir_ + L"\\bios\\" + name;
        if (SameFile(fs_, source, target)) {
            log_(L"[1/3] BIOS: bios\\" + name);
        } else {
            log_(L3(kSetupLogBiosCopying));
            // The installation check takes a BIOS by its name and size, so only a
            // whole copy may bear its name.
            if (!CopyFileAtomically(fs_, source, target)) {
                log_(L3(kSetupLogBiosCopyError));
                return std::nullopt;
            }
            log_(L"  OK: bios\\" + name);
        }
        return L"bios/" + name;
    }

    // The image the run reads: the picked one, else the one the installation
    // check finds; a cue sheet stands for the image it names.
    std::wstring DiscSource(std::wstring source) {
        if (source.empty()) {
            const InstallStatus status = CheckInstallationStatus(fs_);
            if (status.discFound) source = status.discPath;
        }
        if (source.size() >= 4 &&
            EqualIgnoringCase(std::wstring_view(source).substr(source.size() - 4), L".cue")) {
            const std::wstring named = ResolveBinFromCue(fs_, source);
            if (!named.empty() && fs_.Exists(named)) return named;
            source.replace(source.size() - 4, 4, L".bin");
        }
        return source;
    }

    bool DiscStep(const std::wstring &picked) {
        const std::wstring source = DiscSource(picked);
        if (source.empty() || !fs_.Exists(source)) {
            log_(L3(kSetupLogNoDisc));
            return false;
        }
        log_(L3(kSetupLogChecking));
        std::wstring error;
        if (!ExtractSlusFromDisc(fs_, source, buildDir_ + L"\\" + kMainExecutableName, error)) {
            log_(L3(kSetupLogErrorPrefix) + error);
            return false;
        }
        log_(L3(kSetupLogExtracted));
        if (const std::optional<FileAttributes> attributes = fs_.Attributes(source))
            if (attributes->size != kKnownDiscImageBytes) log_(L3(kSetupLogSizeWarning));

        const std::wstring installed = buildDir_ + L"\\" + kInstalledDiscName;
        if (!SameFile(fs_, source, installed)) {
            log_(L3(kSetupLogImageCopying));
            // The installation check takes an image of the installed name
            // by its size alone, so only a whole copy may ever bear that name.
            if (!CopyFileAtomically(fs_, source, installed)) {
                log_(L3(kSetupLogImageCopyError));
                return false;
            }
        }
        // The cue sheet is what describes the installed image's track; a run
        // that could not write it has not installed the disc.
        if (!ReplaceFileAtomically(fs_, CueSheetPath(buildDir_), InstalledCueSheet(),
                                   FailedTemporary::Delete)) {
            log_(L3(kSetupLogCueSheetError));
            return false;
        }
        log_(std::wstring(L"  OK: ") + kInstalledDiscName + L"/.cue");
        return true;
    }

    FileSystem &fs_;
    const SetupLog &log_;
    const std::wstring buildDir_; // taken once for the whole run
};

} // namespace

std::string InstalledCueSheet() {
    return "FILE \"" + EncodeUtf8(PathAfterLastSeparator(kInstalledDiscName)) +
           "\" BINARY\r\n"
           "  TRACK 01 MODE2/2352\r\n"
           "    INDEX 01 00:00:00\r\n";
}

SetupOutcome RunSetup(FileSystem &fs, const SetupPaths &paths, const SetupLog &log) {
    return SetupRun(fs, log).Run(paths);
}
