// Fuzzes the scan of the 8-bit text files the launcher reads: the cue sheet
// for its image name, and bios.cfg, whose line must read back the same after
// the setup wizard writes it again.
#include "core/disc/cue_sheet.h"
#include "core/installation/bios_cfg.h"
#include "doubles/memory_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);

    MemoryFileSystem fs;
    fs.AddFile(L"C:\\Jogos L\u00e9o\\disc.cue", text);
    const std::wstring image = ResolveBinFromCue(fs, L"C:\\Jogos L\u00e9o\\disc.cue");
    if (CueSheetImageName(text).has_value() != !image.empty()) __builtin_trap();

    const std::wstring biosPath = BiosCfgPath(text);
    if (BiosCfgPath(BiosCfgContent(biosPath)) != biosPath) __builtin_trap();
    return 0;
}
