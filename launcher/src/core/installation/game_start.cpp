// The game start's decisions and texts.
#include "core/installation/game_start.h"

#include "core/installation/build_folder.h"
#include "core/texts/language.h"

// Decides how the game is started and words the messages for when it cannot be. PlanLaunch gathers
// the executable, command line, working folder and bonus value into a LaunchPlan without starting
// anything, taking the BIOS from an InstallStatus the caller has already obtained. The two message
// functions join translated pieces in the current language.
std::wstring RuntimeExecutable(const FileSystem &fs, const std::wstring &buildDir) {
    const std::wstring first = buildDir + L"\\" + kRuntimeExeName;
    return fs.Exists(first) ? first : buildDir + L"\\" + kRuntimeExeFallbackName;
}

// Keeps only the file name of the accepted image: a path ending in \bios\SCPH1001.BIN gives
// bios\SCPH1001.BIN.
std::wstring BiosArgument(const InstallStatus &status) {
    // The runtime looks only directly inside bios\, whatever folder bios.cfg named.
    if (status.biosFound && !status.biosPath.empty())
        return L"bios\\" + PathAfterLastSeparator(status.biosPath);
    // The fallback is not tested for existence here, so a plan can be made even when no BIOS was
    // accepted.
    return L"bios\\openbios.bin";
}

// The quotes keep a path with blanks as one argument. A Windows file name cannot contain a double
// quote, so none needs escaping.
std::wstring GameCommandLine(const std::wstring &executable, const std::wstring &biosArgument) {
    return L"\"" + executable + L"\" --bios \"" + biosArgument + L"\"";
}

LaunchPlan PlanLaunch(const FileSystem &fs, const std::wstring &buildDir, const InstallStatus &status,
                      bool bonus) {
    LaunchPlan plan;
    // Looked up once and used for both fields, so the executable and the command line name the
    // same file.
    plan.executable = RuntimeExecutable(fs, buildDir);
    plan.commandLine = GameCommandLine(plan.executable, BiosArgument(status));
    plan.workingFolder = buildDir;
    if (bonus) plan.bonusVariable = L"1";
    return plan;
}

namespace {

constexpr LocalisedText kSetupTitle = {L"Setup Required", L"Instalación Requerida", L"Instalação Necessária"};
// The pieces are joined with nothing between them: each carries its own line breaks, and those
// before a mark end in a blank.
constexpr LocalisedText kIntroduction = {
    L"The required files to run the game have not been set up yet:\n\n- BIOS (OpenBIOS / SCPH1001): ",
    L"Los archivos necesarios para ejecutar el juego aún no están configurados:\n\n- BIOS (OpenBIOS / "
    L"SCPH1001): ",
    L"Os arquivos necessários para rodar o jogo ainda não foram configurados:\n\n- BIOS (OpenBIOS / "
    L"SCPH1001): ",
};
constexpr LocalisedText kDiscPiece = {L"\n- Disc Image: ", L"\n- Imagen del Disco: ",
                                      L"\n- Imagem do Disco: "};
constexpr LocalisedText kExecutablePiece = {L"\n- SLUS_099.99 Executable: ", L"\n- Ejecutable SLUS_099.99: ",
                                            L"\n- Executável SLUS_099.99: "};
constexpr LocalisedText kQuestion = {
    L"\n\nWould you like to open the Setup Wizard now to configure them automatically?",
    L"\n\n¿Desea abrir el Asistente de Instalación ahora para configurarlos automáticamente?",
    L"\n\nDeseja abrir o Assistente de Instalação agora para configurar automaticamente?",
};
// The same in all three languages, but kept as a LocalisedText so that Mark can choose between it
// and the missing mark in one expression.
constexpr LocalisedText kFoundMark = {L"\u2713 OK", L"\u2713 OK", L"\u2713 OK"};
constexpr LocalisedText kMissingMark = {L"\u274C MISSING", L"\u274C FALTA", L"\u274C AUSENTE"};

constexpr LocalisedText kLaunchErrorTitle = {L"Launch Error", L"Error al Iniciar", L"Erro ao Iniciar"};
constexpr LocalisedText kLaunchErrorText = {
    L"Could not launch the game.\nPlease verify that the executable is in the folder.",
    L"No se pudo iniciar el juego.\nCompruebe que el ejecutable esté en la carpeta.",
    L"Não foi possível iniciar o jogo.\nVerifique se o executável está na pasta.",
};

std::wstring Mark(bool found) {
    return L3(found ? kFoundMark : kMissingMark);
}

} // namespace

// The marks must follow the order of the pieces: BIOS, disc image, executable. With only the BIOS
// found, the first line ends in the OK mark and the other two in the missing mark.
MessageText SetupRequiredMessage(const InstallStatus &status) {
    return {L3(kSetupTitle), L3(kIntroduction) + Mark(status.biosFound) + L3(kDiscPiece) +
                                 Mark(status.discFound) + L3(kExecutablePiece) + Mark(status.slusFound) +
                                 L3(kQuestion)};
}

MessageText LaunchErrorMessage() {
    return {L3(kLaunchErrorTitle), L3(kLaunchErrorText)};
}
