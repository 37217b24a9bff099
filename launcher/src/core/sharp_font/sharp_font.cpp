// Folders, listings and the build of the sharp font.
#include "core/sharp_font/sharp_font.h"

#include "core/installation/build_folder.h"

namespace {

std::wstring DumpsDir(const FileSystem &fs) {
    return SharpFontDir(fs) + L"\\dumps";
}
std::wstring ReplacementsDir(const FileSystem &fs) {
    return SharpFontDir(fs) + L"\\replacements";
}

void MakeSharpFontFolders(FileSystem &fs) {
    // The list below runs from parent to child, so that each folder's parent has been requested
    // before it. Results are not looked at; a folder that could not be made shows up later as an
    // empty listing or a failed save.
    const std::wstring mods = GetBuildDir(fs) + L"\\mods";
    for (const std::wstring &folder :
         {mods, mods + L"\\hd-pack", SharpFontDir(fs), ReplacementsDir(fs), DumpsDir(fs)})
        fs.MakeFolder(folder);
}

// Enlarges one dump four times and saves it under its own name.
bool BuildReplacement(ImageCodec &codec, const std::wstring &dumps, const std::wstring &replacements,
                      const FontDump &dump) {
    std::optional<Argb> image = codec.LoadPng(dumps + L"\\" + dump.fileName);
    if (!image) return false;
    // Each pass doubles both sides, so 64x32 becomes 128x64 and then 256x128.
    return codec.SavePng(replacements + L"\\" + dump.fileName, Epx2(Epx2(*image)));
}

} // namespace

std::wstring SharpFontDir(const FileSystem &fs) {
    return GetBuildDir(fs) + L"\\mods\\hd-pack\\sharp-font";
}

std::vector<std::wstring> ListPngs(const FileSystem &fs, const std::wstring &folder) {
    return fs.Find(folder + L"\\*.png");
}

std::vector<FontDump> FontDumps(const FileSystem &fs) {
    return CollectFontDumps(ListPngs(fs, DumpsDir(fs)));
}

bool FontDumpReady(const FileSystem &fs) {
    return AnyDumpReady(FontDumps(fs));
}

std::string_view BuildSharpFont(FileSystem &fs, ImageCodec &codec) {
    MakeSharpFontFolders(fs);
    const std::wstring dumps = DumpsDir(fs);
    const std::wstring replacements = ReplacementsDir(fs);
    // Old replacements go before the dumps are judged, so a build that finds nothing to use does
    // not leave them in place deliberately.
    for (const std::wstring &name : ListPngs(fs, replacements))
        fs.Remove(replacements + L"\\" + name);

    const std::vector<FontDump> fonts = FontDumps(fs);
    // Returns before the pruning below, so the other PNG files in the dumps folder stay until a
    // large enough main-font dump exists.
    if (!AnyDumpReady(fonts)) return "true";
    bool saved_any = false;
    // The build call stands left of the || so that it runs for each dump; the other way round, the
    // first success would skip the rest.
    for (const FontDump &dump : fonts)
        saved_any = BuildReplacement(codec, dumps, replacements, dump) || saved_any;

    FontDump ignored;
    // Smaller duplicates of a texture still parse as font dumps and are kept.
    for (const std::wstring &name : ListPngs(fs, dumps))
        if (!ParseFontDump(name, ignored)) fs.Remove(dumps + L"\\" + name);
    // One saved replacement is enough for "false", even when other dumps failed.
    return saved_any ? "false" : "true";
}
