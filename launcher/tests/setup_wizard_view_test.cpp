// What the setup wizard shows: status texts by the installation check and by
// a picked file, their colours, and the file dialogs' filters.
#include "core/texts/language.h"
#include "core/texts/setup_wizard_view.h"

#include <gtest/gtest.h>

namespace {

// The view's functions take the language from the global g_currentLang. It goes back to English
// after each test, because the tests share one process and start out expecting English.
class SetupWizardView : public testing::Test {
  protected:
    void TearDown() override { g_currentLang = L"en"; }
};

// An empty path stands for a BIOS that was not found, so flag and path cannot contradict each
// other; the disc flag is set independently.
InstallStatus Found(const std::wstring &biosPath, bool disc) {
    InstallStatus status;
    status.biosFound = !biosPath.empty();
    status.biosPath = biosPath;
    status.discFound = disc;
    return status;
}

TEST_F(SetupWizardView, StatusesAfterTheCheck) {
    EXPECT_EQ(SetupBiosStatus(Found(L"C:\\Jogos Léo\\bios\\openbios.bin", true)),
              L"[OK] OpenBIOS (Default / Open-Source MIT)");
    EXPECT_EQ(SetupBiosStatus(Found(L"C:\\Jogos Léo\\bios\\SCPH1001.BIN", true)),
              L"[OK] Custom SCPH BIOS Installed");
    // The OpenBIOS name is matched in its own case only.
    EXPECT_EQ(SetupBiosStatus(Found(L"C:\\Jogos Léo\\bios\\OpenBIOS.bin", true)),
              L"[OK] Custom SCPH BIOS Installed");
    EXPECT_EQ(SetupBiosStatus(Found(L"", false)), L"[!] BIOS not configured. Click Change BIOS.");
    EXPECT_EQ(SetupDiscStatus(Found(L"", true)), L"[OK] Disc image configured.");
    EXPECT_EQ(SetupDiscStatus(Found(L"", false)), L"[!] Disc image not configured. Click Browse.");
    g_currentLang = L"pt-br";
    // The disc is missing here and the path is relative: neither changes the BIOS status, which
    // depends on the BIOS fields alone.
    EXPECT_EQ(SetupBiosStatus(Found(L"x\\openbios.bin", false)),
              L"[OK] OpenBIOS (Padrão / Código Aberto MIT)");
    EXPECT_EQ(SetupDiscStatus(Found(L"", false)), L"[!] Imagem não configurada. Clique em Procurar.");
    g_currentLang = L"es";
    EXPECT_EQ(SetupWelcome(true),
              L"Todos los archivos ya están instalados.\r\nPuede iniciar una reinstalación si "
              L"desea cambiar la BIOS o la imagen.\r\n");
}

TEST_F(SetupWizardView, PickedBiosIsJudgedByItsSize) {
    // Only the exact size of 512 * 1024 = 524,288 bytes is accepted; one byte more or less already
    // gives the warning.
    EXPECT_EQ(PickedBiosStatus(524'288), L"[OK] BIOS selected (512 KB)");
    EXPECT_EQ(PickedBiosStatus(524'289), L"[!] Unexpected size: a PS1 BIOS is 512 KB");
    EXPECT_EQ(PickedBiosStatus(524'287), L"[!] Unexpected size: a PS1 BIOS is 512 KB");
    g_currentLang = L"es";
    // An empty file gets the same warning as any other wrong size, not a text of its own.
    EXPECT_EQ(PickedBiosStatus(0), L"[!] Tamaño inesperado: una BIOS de PS1 tiene 512 KB");
    EXPECT_EQ(PickedDiscStatus(), L"Seleccionada. Se verificará al iniciar la instalación.");
}

TEST_F(SetupWizardView, ColourByTheMarkInTheFirst127Characters) {
    EXPECT_EQ(SetupStatusColourOf(L"[OK] BIOS selected (512 KB)"), SetupStatusColour::Ok);
    EXPECT_EQ(SetupStatusColourOf(L"[!] Unexpected size: a PS1 BIOS is 512 KB"), SetupStatusColour::Warning);
    // The [OK] mark wins even when [!] stands before it, so the order of the marks in the text
    // does not matter.
    EXPECT_EQ(SetupStatusColourOf(L"[!] then [OK]"), SetupStatusColour::Ok);
    EXPECT_EQ(SetupStatusColourOf(L"Selected. It will be checked when you start the installation."),
              SetupStatusColour::Plain);
    EXPECT_EQ(SetupStatusColourOf(L""), SetupStatusColour::Plain);
    // The mark has to fit whole: 123 blanks and four characters make 127, while with 124 blanks
    // the closing bracket is the 128th character and the mark no longer counts.
    EXPECT_EQ(SetupStatusColourOf(std::wstring(123, L' ') + L"[OK]"), SetupStatusColour::Ok);
    EXPECT_EQ(SetupStatusColourOf(std::wstring(124, L' ') + L"[OK]"), SetupStatusColour::Plain);
}

TEST_F(SetupWizardView, FiltersHoldTwoEntriesEndedByTwoNuls) {
    using namespace std::string_literals;
    // The s suffix takes the literal's full length. Without it the string would end at the first
    // NUL, and the comparison would cover only the first label. Each entry is a label and its
    // patterns, both ended by a NUL, and one more NUL closes the list.
    EXPECT_EQ(SetupBiosFilter(), L"PlayStation BIOS (*.bin;*.rom)\0*.bin;*.rom\0All Files (*.*)\0*.*\0\0"s);
    EXPECT_EQ(SetupDiscFilter(),
              L"Disc Images (*.cue;*.bin;*.img)\0*.cue;*.bin;*.img\0All Files (*.*)\0*.*\0\0"s);
    g_currentLang = L"es";
    EXPECT_EQ(SetupBiosFilter(),
              L"BIOS de PlayStation (*.bin;*.rom)\0*.bin;*.rom\0Todos los Archivos (*.*)\0*.*\0\0"s);
    g_currentLang = L"pt-br";
    EXPECT_EQ(SetupDiscFilter(),
              L"Imagens de CD (*.cue;*.bin;*.img)\0*.cue;*.bin;*.img\0Todos os Arquivos (*.*)\0*.*\0\0"s);
}

} // namespace
