// The game start's command line, executable, bonus-mode variable and the
// not-ready question.
#include "core/installation/game_start.h"

#include <gtest/gtest.h>

#include "core/texts/language.h"
#include "doubles/memory_file_system.h"

namespace {

// Checks how a game start is worked out before any process exists: the BIOS argument, the quoted
// command line, the launch plan and the message texts. PlanLaunch gets its files from a
// MemoryFileSystem, so the tests decide which runtime names are present without touching the disk.
// WithBios builds the status of an accepted BIOS that the argument and plan tests pass in. The
// message tests switch the global g_currentLang and put it back to English at the end, because
// tests in the same process share it.
InstallStatus WithBios(const std::wstring &path) {
    InstallStatus status;
    status.biosFound = true;
    status.biosPath = path;
    return status;
}

TEST(BiosArgument, NamesTheAcceptedFileDirectlyInsideBios) {
    EXPECT_EQ(BiosArgument(WithBios(L"C:\\Games\\build\\bios\\SCPH1001.BIN")), L"bios\\SCPH1001.BIN");
    // bios.cfg may name a subfolder with forward slashes: only the file name stays.
    EXPECT_EQ(BiosArgument(WithBios(L"C:\\Games\\build\\bios/old/x.bin")), L"bios\\x.bin");
    // A path without a separator is already a bare file name, and the folder is still put in front
    // of it.
    EXPECT_EQ(BiosArgument(WithBios(L"plain.bin")), L"bios\\plain.bin");
    // Accepted but with an empty path: there is no file name to use, so the default name stands
    // in.
    EXPECT_EQ(BiosArgument(WithBios(L"")), L"bios\\openbios.bin");
    EXPECT_EQ(BiosArgument(InstallStatus{}), L"bios\\openbios.bin");
    // biosFound keeps its default here, so the path is ignored although it is filled in: the flag
    // decides, not the path.
    InstallStatus notAccepted;
    notAccepted.biosPath = L"C:\\b\\bios\\SCPH5552.BIN";
    EXPECT_EQ(BiosArgument(notAccepted), L"bios\\openbios.bin");
}

TEST(GameCommandLine, QuotesBothPaths) {
    // The blank in "Jogos Léo" would split the executable's path into two arguments without the
    // quotes. The BIOS part is quoted too, since its file name may hold blanks.
    EXPECT_EQ(GameCommandLine(L"C:\\Jogos Léo\\Hollowmoor3.exe", L"bios\\SCPH1001.BIN"),
              L"\"C:\\Jogos Léo\\Hollowmoor3.exe\" --bios \"bios\\SCPH1001.BIN\"");
}

TEST(PlanLaunch, PrefersTheFirstRuntimeNameAndSetsTheBonusVariable) {
    MemoryFileSystem fs;
    const std::wstring build = L"C:\\Jogos Léo";
    fs.AddFile(build + L"\\Hollowmoor3.exe", "");
    const InstallStatus status = WithBios(build + L"\\bios\\openbios.bin");

    const LaunchPlan fallback = PlanLaunch(fs, build, status, false);
    EXPECT_EQ(fallback.executable, build + L"\\Hollowmoor3.exe");
    EXPECT_EQ(fallback.commandLine, L"\"C:\\Jogos Léo\\Hollowmoor3.exe\" --bios \"bios\\openbios.bin\"");
    EXPECT_EQ(fallback.workingFolder, build);
    // The normal mode leaves the variable absent, which is not the same as an empty or "0" value.
    EXPECT_EQ(fallback.bonusVariable, std::nullopt);

    // The second name's file stays in place, so the changed result comes from the order of
    // preference alone.
    fs.AddFile(build + L"\\Hollowmoor_3__Kelthorn_Recompiled.exe", "");
    const LaunchPlan bonus = PlanLaunch(fs, build, status, true);
    EXPECT_EQ(bonus.executable, build + L"\\Hollowmoor_3__Kelthorn_Recompiled.exe");
    EXPECT_EQ(bonus.bonusVariable, L"1");
}

TEST(PlanLaunch, WithNeitherRuntimeTheSecondNameIsLeftToProcessCreation) {
    MemoryFileSystem fs;
    // The plan carries no error of its own: it names a path even in an empty file system, and the
    // missing file shows when the start is tried.
    EXPECT_EQ(PlanLaunch(fs, L"C:\\b", InstallStatus{}, false).executable, L"C:\\b\\Hollowmoor3.exe");
}

// One language with the found flags and the exact text they lead to. In the first row the disc
// alone is missing and in the second it alone is found, so its mark is seen to differ from its
// neighbours' both ways.
struct QuestionCase {
    const wchar_t *language;
    bool bios, disc, slus;
    const wchar_t *title;
    const wchar_t *body;
};

TEST(SetupRequiredMessage, MarksEachFileAndAsks) {
    const QuestionCase cases[] = {
        {L"en", true, false, true, L"Setup Required",
         L"The required files to run the game have not been set up yet:\n\n- BIOS (OpenBIOS / SCPH1001): "
         L"\u2713 OK"
         L"\n- Disc Image: \u274C MISSING\n- SLUS_099.99 Executable: \u2713 OK"
         L"\n\nWould you like to open the Setup Wizard now to configure them automatically?"},
        {L"es", false, true, false, L"Instalación Requerida",
         L"Los archivos necesarios para ejecutar el juego aún no están configurados:\n\n- BIOS (OpenBIOS / "
         L"SCPH1001): "
         L"\u274C FALTA\n- Imagen del Disco: \u2713 OK\n- Ejecutable SLUS_099.99: \u274C FALTA"
         L"\n\n¿Desea abrir el Asistente de Instalación ahora para configurarlos automáticamente?"},
        {L"pt-br", false, false, false, L"Instalação Necessária",
         L"Os arquivos necessários para rodar o jogo ainda não foram configurados:\n\n- BIOS (OpenBIOS / "
         L"SCPH1001): "
         L"\u274C AUSENTE\n- Imagem do Disco: \u274C AUSENTE\n- Executável SLUS_099.99: \u274C AUSENTE"
         L"\n\nDeseja abrir o Assistente de Instalação agora para configurar automaticamente?"},
    };
    for (const QuestionCase &c : cases) {
        // SetupRequiredMessage takes only the status, so the language has to be in the global
        // before the call.
        g_currentLang = c.language;
        InstallStatus status;
        status.biosFound = c.bios;
        status.discFound = c.disc;
        status.slusFound = c.slus;
        const MessageText message = SetupRequiredMessage(status);
        EXPECT_EQ(message.title, c.title);
        EXPECT_EQ(message.body, c.body);
    }
    g_currentLang = L"en";
}

TEST(LaunchErrorMessage, InTheThreeLanguages) {
    const std::pair<const wchar_t *, MessageText> cases[] = {
        {L"en",
         {L"Launch Error",
          L"Could not launch the game.\nPlease verify that the executable is in the folder."}},
        {L"es",
         {L"Error al Iniciar",
          L"No se pudo iniciar el juego.\nCompruebe que el ejecutable esté en la carpeta."}},
        {L"pt-br",
         {L"Erro ao Iniciar", L"Não foi possível iniciar o jogo.\nVerifique se o executável está na pasta."}},
    };
    for (const auto &[language, expected] : cases) {
        // LaunchErrorMessage has no parameters at all; the global is its one input here.
        g_currentLang = language;
        EXPECT_EQ(LaunchErrorMessage().title, expected.title);
        EXPECT_EQ(LaunchErrorMessage().body, expected.body);
    }
    g_currentLang = L"en";
}

} // namespace
