// The main window as a player sees it: its controls where they belong, their
// texts in the three languages, the switch between them, every change saved
// at once, the install status and the commands.
#include "main_window_fixture.h"

#include "control_table.h"

#include <commctrl.h>
#include <uxtheme.h>

#include "core/texts/language.h"
#include "window_pixels.h"
#include "windows/kit/window_kit.h"
#include "windows/main/banner.h"
#include "windows/main/gui_config_win32.h"
#include "windows/main/status_display.h"

namespace {

// Opens the main window over files laid out beforehand, acts on it through window messages, and
// reads back its controls, pixels, globals and settings file. The controls are global handles that
// Open fills, so they are used only after it. Requests for the other windows are read from
// g_secondaryWindowCalls. The BannerPainting tests at the end need no window: they paint into a
// bitmap in memory and look at its pixels. Positions, texts and colours are written out here as
// literals, so a deliberate change of layout or wording has to be made here as well.
std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThem) {
    Open();
    RECT client = {};
    GetClientRect(g_hWndMain, &client);
    EXPECT_EQ(client.right, 544);
    EXPECT_EQ(client.bottom, 614);
    EXPECT_EQ(Text(g_hWndMain), L"Driftmark - Hollowmoor 3 (v2.3.1)");
    EXPECT_EQ(ClassOf(g_hWndMain), L"EmberlaneLauncherClass");
    const LONG_PTR style = GetWindowLongPtrW(g_hWndMain, GWL_STYLE);
    EXPECT_TRUE((style & WS_MINIMIZEBOX) && (style & WS_SYSMENU));
    // Neither bit may be set: the window has a fixed size, which the positions below depend on.
    EXPECT_FALSE(style & (WS_MAXIMIZEBOX | WS_THICKFRAME));

    // The list's scroll bar belongs to its drop-down part.
    const DWORD list = CBS_DROPDOWNLIST | WS_TABSTOP;
    // Each row gives the handle, class, style, left, top, width, height, command id and font. The
    // numbers hang together: the setting rows are 32 apart, and each label stands 3 below the top
    // of its list (229 and 226, 261 and 258). Inside the group the right edges meet at 510, as in
    // 180 + 330, 278 + 232 and 34 + 476. Outside it they meet at 526, as in 18 + 508 and 350 +
    // 176, which leaves the left margin of 18 free on the right of the 544 wide client area too.
    const ExpectedControl rows[] = {
        {&g_hLblInstallStatus, L"Static", SS_LEFT, 20, 166, 320, 22, 0, &g_hFontBold},
        {&g_hBtnOpenSetup, L"Button", BS_PUSHBUTTON | WS_TABSTOP, 350, 160, 176, 32, 1021, &g_hFontBold},
        {&g_hGrpVideo, L"Button", BS_GROUPBOX, 18, 202, 508, 292, 0, &g_hFontBold},
        {&g_hLblLanguage, L"Static", SS_LEFT, 34, 229, 140, 20, 0, &g_hFontBody},
        {&g_hComboLanguage, L"ComboBox", list, 180, 226, 330, 0, 1020, &g_hFontBody},
        {&g_hLblDisplay, L"Static", SS_LEFT, 34, 261, 140, 20, 0, &g_hFontBody},
        {&g_hComboDisplay, L"ComboBox", list, 180, 258, 330, 0, 1006, &g_hFontBody},
        {&g_hLblAspect, L"Static", SS_LEFT, 34, 293, 140, 20, 0, &g_hFontBody},
        {&g_hComboAspect, L"ComboBox", list, 180, 290, 330, 0, 1005, &g_hFontBody},
        {&g_hLblRes, L"Static", SS_LEFT, 34, 325, 140, 20, 0, &g_hFontBody},
        {&g_hComboInternalRes, L"ComboBox", list, 180, 322, 330, 0, 1008, &g_hFontBody},
        {&g_hLblCtrlMode, L"Static", SS_LEFT, 34, 357, 140, 20, 0, &g_hFontBody},
        {&g_hComboControls, L"ComboBox", list, 180, 354, 330, 0, 1010, &g_hFontBody},
        {&g_hChkSharpFont, L"Button", BS_AUTOCHECKBOX | WS_TABSTOP, 34, 390, 476, 22, 1039, &g_hFontBody},
        {&g_hChkFastDoors, L"Button", BS_AUTOCHECKBOX | WS_TABSTOP, 34, 416, 476, 22, 1037, &g_hFontBody},
        {&g_hBtnAdvanced, L"Button", BS_PUSHBUTTON | WS_TABSTOP, 34, 448, 232, 30, 1040, &g_hFontBody},
        {&g_hBtnOpenCheats, L"Button", BS_PUSHBUTTON | WS_TABSTOP, 278, 448, 232, 30, 1026, &g_hFontBody},
        {&g_hBtnLaunch, L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 18, 506, 324, 54, 1001, &g_hFontTitle},
        {&g_hBtnVanteros, L"Button", BS_PUSHBUTTON | WS_TABSTOP, 350, 506, 176, 54, 1045, &g_hFontBold},
        {&g_hBtnCredits, L"Button", BS_PUSHBUTTON | WS_TABSTOP, 18, 572, 176, 30, 1016, &g_hFontBody},
        {&g_hLblLegalNote, L"Static", SS_RIGHT, 204, 570, 322, 34, 0, &g_hFontSmall},
    };
    ExpectControls(g_hWndMain, rows);
}

// Every text of the main window in one language, as GetWindowText reads it.
struct LanguageTexts {
    // The code as written into settings.toml. It need not be one the launcher knows, as the French
    // case shows.
    const char *settingsLanguage;
    // The index in the language list: 0 English, 1 Spanish, 2 Portuguese.
    int languageItem;
    std::vector<std::wstring> labels; // language, group, screen, picture, quality, controls
    std::vector<std::wstring> display, aspect, quality, controls;
    std::wstring fastDoors, advanced, play, bonus, credits, legal, status, setup;
};
void PrintTo(const LanguageTexts &texts, std::ostream *out) {
    *out << texts.settingsLanguage;
}

// Also the base of the French case, so a change here changes both. The credits text holds two
// ampersands because a button draws "&&" as a single one, while GetWindowText returns both.
const LanguageTexts kEnglish = {
    "en",
    0,
    {L"Language", L"  Settings  ", L"Screen", L"Picture", L"Quality", L"Controls"},
    {L"Window", L"Fullscreen"},
    {L"16:9 stretched", L"4:3 original", L"16:9 zoomed, no distortion (menus 4:3)"},
    {L"High - 1080p (recommended)", L"Maximum - 4K", L"Very high - 1440p", L"Medium - 720p",
     L"Original PS1 - 240p"},
    {L"Classic (tank, as on the PS1)", L"Modern (stick follows the camera)"},
    L"Fast doors (skip the door animation)",
    L"Advanced options...",
    L"PLAY",
    L"THE VANTEROS",
    L"Credits && legal",
    L"Non-commercial fan project.\nRequires your own copy of Hollowmoor 3 (USA).",
    L"Choose your HM3 disc to begin",
    L"Install Game...",
};

// Takes the parameter through WithParamInterface, since MainWindowTest already brings in
// testing::Test and TestWithParam would bring it in a second time.
class TextsInEachLanguage : public MainWindowTest, public testing::WithParamInterface<LanguageTexts> {};

// The language comes from the settings file, which therefore has to be written before Open. Whole
// lists are compared, so an item that is missing, added or out of order fails as well as a wrong
// text.
TEST_P(TextsInEachLanguage, EveryControlReadsInTheLoadedLanguage) {
    const LanguageTexts &expected = GetParam();
    Settings(std::string("language = \"") + expected.settingsLanguage + "\"\r\n");
    Open();
    EXPECT_EQ(Items(g_hComboLanguage),
              (std::vector<std::wstring>{L"English", L"Español", L"Português (Brasil)"}));
    EXPECT_EQ(Selection(g_hComboLanguage), expected.languageItem);
    EXPECT_EQ((std::vector<std::wstring>{Text(g_hLblLanguage), Text(g_hGrpVideo), Text(g_hLblDisplay),
                                         Text(g_hLblAspect), Text(g_hLblRes), Text(g_hLblCtrlMode)}),
              expected.labels);
    EXPECT_EQ(Items(g_hComboDisplay), expected.display);
    EXPECT_EQ(Items(g_hComboAspect), expected.aspect);
    EXPECT_EQ(Items(g_hComboInternalRes), expected.quality);
    EXPECT_EQ(Items(g_hComboControls), expected.controls);
    EXPECT_EQ(Text(g_hChkFastDoors), expected.fastDoors);
    EXPECT_EQ(Text(g_hBtnAdvanced), expected.advanced);
    EXPECT_EQ(Text(g_hBtnLaunch), expected.play);
    EXPECT_EQ(Text(g_hBtnVanteros), expected.bonus);
    EXPECT_EQ(Text(g_hBtnCredits), expected.credits);
    EXPECT_EQ(Text(g_hLblLegalNote), expected.legal);
    EXPECT_EQ(Text(g_hLblInstallStatus), expected.status);
    EXPECT_EQ(Text(g_hBtnOpenSetup), expected.setup);
    EXPECT_GE(g_cheatsButtonTextUpdates, 1);
    EXPECT_GE(g_advancedTextUpdates, 1);
}

// A code the launcher does not know has to give the complete English window with item 0 chosen.
// Only the code differs from kEnglish; it goes into the settings file and into the name of the
// test.
LanguageTexts InFrench() {
    LanguageTexts texts = kEnglish;
    texts.settingsLanguage = "fr";
    return texts;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TextsInEachLanguage,
    testing::Values(
        kEnglish,
        LanguageTexts{"es",
                      1,
                      {L"Idioma", L"  Ajustes  ", L"Pantalla", L"Imagen", L"Calidad", L"Controles"},
                      {L"Ventana", L"Pantalla completa"},
                      {L"16:9 estirada", L"4:3 original", L"16:9 ampliada, sin distorsión (menús 4:3)"},
                      {L"Alta - 1080p (recomendada)", L"Máxima - 4K", L"Muy alta - 1440p", L"Media - 720p",
                       L"PS1 original - 240p"},
                      {L"Clásico (tanque, como en PS1)", L"Moderno (el stick sigue la cámara)"},
                      L"Puertas rápidas (salta la animación)",
                      L"Opciones avanzadas...",
                      L"JUGAR",
                      L"THE VANTEROS",
                      L"Créditos y aviso legal",
                      L"Proyecto fan no comercial.\nRequiere tu propia copia de Hollowmoor 3 (USA).",
                      L"Elige tu disco de HM3 para empezar",
                      L"Instalar Juego..."},
        LanguageTexts{"pt-br",
                      2,
                      {L"Idioma", L"  Ajustes  ", L"Tela", L"Imagem", L"Qualidade", L"Controles"},
                      {L"Janela", L"Tela cheia"},
                      {L"16:9 esticada", L"4:3 original", L"16:9 ampliada, sem distorção (menus 4:3)"},
                      {L"Alta - 1080p (recomendada)", L"Máxima - 4K", L"Muito alta - 1440p", L"Média - 720p",
                       L"PS1 original - 240p"},
                      {L"Clássico (tanque, como no PS1)", L"Moderno (o analógico segue a câmera)"},
                      L"Portas rápidas (pula a animação das portas)",
                      L"Opções avançadas...",
                      L"JOGAR",
                      L"THE VANTEROS",
                      L"Créditos e aviso legal",
                      L"Projeto de fã, não comercial.\nRequer sua própria cópia de Hollowmoor 3 (USA).",
                      L"Escolha o seu disco do HM3 para começar",
                      L"Instalar Jogo..."},
        InFrench()),
    [](const auto &info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the hyphen of
        // "pt-br" has to go. The std::string makes this a comparison of characters; two plain
        // pointers would be compared by address.
        return std::string(info.param.settingsLanguage == std::string("pt-br") ? "pt_br"
                                                                               : info.param.settingsLanguage);
    });

// Switching the language gives the lists new items, and the choice must survive that. Both lists
// start on item 1, so a selection that fell back to the first item would show.
TEST_F(MainWindowTest, SwitchingTheLanguageKeepsTheChoicesAndSavesAtOnce) {
    Settings("fullscreen = 1\r\naspect_ratio = \"4:3\"\r\n");
    Open();
    ASSERT_EQ(Selection(g_hComboDisplay), 1);
    Choose(g_hComboLanguage, 1);
    EXPECT_EQ(g_currentLang, L"es");
    EXPECT_EQ(Items(g_hComboDisplay), (std::vector<std::wstring>{L"Ventana", L"Pantalla completa"}));
    EXPECT_EQ(Selection(g_hComboDisplay), 1);
    EXPECT_EQ(Selection(g_hComboAspect), 1);
    EXPECT_EQ(Text(g_hBtnLaunch), L"JUGAR");
    // Read straight after the choice, with no further action, which is what "at once" means here.
    // The other two settings must be in the same file: saving the language may not lose them.
    const std::string saved = SavedSettings();
    EXPECT_TRUE(HasLine(saved, "language            = \"es\""));
    EXPECT_TRUE(HasLine(saved, "fullscreen          = 1"));
    EXPECT_TRUE(HasLine(saved, "aspect_ratio        = \"4:3\""));
    // The configuration in memory has to follow too, not just the file and the texts.
    EXPECT_EQ(g_cachedConfig.language, L"es");

    Choose(g_hComboLanguage, 2);
    EXPECT_EQ(Text(g_hLblDisplay), L"Tela");
    EXPECT_TRUE(HasLine(SavedSettings(), "language            = \"pt-br\""));
    Choose(g_hComboLanguage, 0);
    EXPECT_EQ(Text(g_hLblDisplay), L"Screen");
    EXPECT_TRUE(HasLine(SavedSettings(), "language            = \"en\""));
}

// Uses values that no list offers as such. The aspect "21:9" together with ws_layers = true picks
// item 2, the zoomed picture, and the resolution "900p" picks item 0. After the next change the
// file holds what those items stand for: "16:9" with ws_layers still true, and "1080p".
TEST_F(MainWindowTest, LoadedSettingsPickTheirItems) {
    Settings("aspect_ratio = \"21:9\"\r\nws_layers = true\r\ninternal_resolution = \"900p\"\r\n"
             "fullscreen = 0\r\nmodern_controls = true\r\nfast_doors = false\r\n");
    Open();
    EXPECT_EQ(Selection(g_hComboAspect), 2);
    EXPECT_EQ(Selection(g_hComboInternalRes), 0);
    EXPECT_EQ(Selection(g_hComboDisplay), 0);
    EXPECT_EQ(Selection(g_hComboControls), 1);
    EXPECT_EQ(SendMessageW(g_hChkFastDoors, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Opening saves nothing; the next change writes what the lists show.
    PutFile(L"settings.toml", "untouched");
    PumpMessages();
    EXPECT_EQ(SavedSettings(), "untouched");
    // The list stood on 1, so this is a real change. It rewrites the whole file, including
    // settings the player has not touched, and "untouched" is gone.
    Choose(g_hComboControls, 0);
    const std::string saved = SavedSettings();
    EXPECT_TRUE(HasLine(saved, "aspect_ratio        = \"16:9\""));
    EXPECT_TRUE(HasLine(saved, "ws_layers           = true"));
    EXPECT_TRUE(HasLine(saved, "internal_resolution = \"1080p\""));
    EXPECT_TRUE(HasLine(saved, "modern_controls     = false"));
}

// One change to one control and the line it must leave in the settings file. The name becomes part
// of the test's name, so it is kept to letters.
struct ChangeCase {
    const char *name;
    // The address of the global handle, not the handle: the table is built before any window
    // exists, and the test follows the pointer only after Open.
    HWND *control;
    int item; // -1: a click
    // The complete line without its CR LF. Keys are padded to 20 characters before the equals
    // sign, so "fullscreen" is followed by ten blanks and the sign.
    const char *line;
};
void PrintTo(const ChangeCase &c, std::ostream *out) {
    *out << c.name;
}

class EveryChangeIsSaved : public MainWindowTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(EveryChangeIsSaved, SettingsAreRewrittenAtOnce) {
    Open();
    // With the file gone, the line can only come from the change made below; if nothing is saved,
    // SavedSettings is empty and the check fails.
    DeleteFileW(InBuildFolder(L"settings.toml").c_str());
    const ChangeCase &c = GetParam();
    if (c.item < 0)
        Click(*c.control);
    else
        Choose(*c.control, c.item);
    EXPECT_TRUE(HasLine(SavedSettings(), c.line));
}

// The zoomed picture is checked through ws_layers, since its aspect_ratio line alone would not
// tell it from the stretched one. The click on fast doors expects false because the box starts out
// checked when there are no settings.
INSTANTIATE_TEST_SUITE_P(
    Controls, EveryChangeIsSaved,
    testing::Values(ChangeCase{"Display", &g_hComboDisplay, 0, "fullscreen          = 0"},
                    ChangeCase{"Aspect", &g_hComboAspect, 1, "aspect_ratio        = \"4:3\""},
                    ChangeCase{"Zoomed", &g_hComboAspect, 2, "ws_layers           = true"},
                    ChangeCase{"Quality", &g_hComboInternalRes, 4, "internal_resolution = \"native\""},
                    ChangeCase{"Controls", &g_hComboControls, 1, "modern_controls     = true"},
                    ChangeCase{"FastDoors", &g_hChkFastDoors, -1, "fast_doors          = false"}),
    [](const auto &info) { return std::string(info.param.name); });

// The files are laid out after Open, so the window still shows the old status until
// UpdateInstallStatusUI looks again. From then on a change of language has to pick the text for
// "installed" in the new language, and not go back to the request for a disc.
TEST_F(MainWindowTest, InstallStatusShowsReadyOnceTheFilesAreThere) {
    Settings("language = \"es\"\r\n");
    Open();
    EXPECT_FALSE(g_installedCached);
    LayOutInstallation();
    UpdateInstallStatusUI();
    EXPECT_TRUE(g_installedCached);
    EXPECT_EQ(Text(g_hLblInstallStatus), L"\u25CF Listo para jugar");
    EXPECT_EQ(Text(g_hBtnOpenSetup), L"Cambiar disco...");
    // Neither the files nor the status are touched between the switches; only the language
    // changes.
    Choose(g_hComboLanguage, 2);
    EXPECT_EQ(Text(g_hLblInstallStatus), L"\u25CF Pronto para jogar");
    EXPECT_EQ(Text(g_hBtnOpenSetup), L"Trocar disco...");
    Choose(g_hComboLanguage, 0);
    EXPECT_EQ(Text(g_hLblInstallStatus), L"\u25CF Ready to play");
    EXPECT_EQ(Text(g_hBtnOpenSetup), L"Change disc...");
}

// The colour a label or box is painted in, as the window answers its request.
COLORREF StaticColourOf(HWND control, LRESULT *brush = nullptr) {
    // The window answers by setting colours on the device context it is handed and returning a
    // brush. A context in memory is enough to receive them, so nothing has to be shown or drawn.
    HDC dc = CreateCompatibleDC(nullptr);
    const LRESULT answer = SendMessageW(g_hWndMain, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(control));
    if (brush) *brush = answer;
    const COLORREF colour = GetTextColor(dc);
    // Checked for every control asked about: the text is drawn without a box behind it, and the
    // background colour is that of the window.
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetBkColor(dc), RGB(22, 22, 26));
    DeleteDC(dc);
    return colour;
}

// The status label is the one whose colour depends on state: orange while the game is missing,
// green once the files are found. The others are told apart by the control handle passed with the
// message.
TEST_F(MainWindowTest, LabelsAndBoxesTakeTheirColours) {
    Open();
    LRESULT brush = 0;
    EXPECT_EQ(StaticColourOf(g_hLblInstallStatus, &brush), RGB(240, 150, 60));
    // The brush has to be the window's shared background brush, so the area behind the text
    // matches the rest of the window.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), g_hBrBg);
    EXPECT_EQ(StaticColourOf(g_hGrpVideo), RGB(200, 40, 40));
    EXPECT_EQ(StaticColourOf(g_hLblLegalNote), RGB(140, 140, 150));
    EXPECT_EQ(StaticColourOf(g_hChkFastDoors), RGB(225, 225, 230));
    EXPECT_EQ(StaticColourOf(g_hLblLanguage), RGB(225, 225, 230));
    LayOutInstallation();
    UpdateInstallStatusUI();
    EXPECT_EQ(StaticColourOf(g_hLblInstallStatus), RGB(90, 210, 110));
}

// A text is drawn in its colour when a good part of its strokes has it exactly
// (the rest are smoothed edges).
constexpr int kStrokePixels = 20;

// The shown window as drawn, sampled where the layout fixes a colour.
TEST_F(MainWindowTest, DrawnInItsColours) {
    Open();
    ShowWindow(g_hWndMain, SW_SHOWNORMAL);
    PumpMessages();
    const WindowPixels drawn(g_hWndMain);
    EXPECT_EQ(drawn.At(5, 5), RGB(22, 22, 26)) << "background";
    // The corners are the outermost pixels of the outline: 18 + 507 = 525 across and 14 + 135 =
    // 149 down.
    for (POINT corner : {POINT{18, 14}, POINT{525, 14}, POINT{18, 149}, POINT{525, 149}})
        EXPECT_EQ(drawn.At(corner.x, corner.y), RGB(130, 20, 20))
            << "banner outline at " << corner.x << "," << corner.y;
    const RECT group = AreaInParent(g_hGrpVideo);
    // Counts only the strip of 120 by 16 pixels at the group's top left, where the caption stands.
    EXPECT_GT(drawn.Count({group.left, group.top, group.left + 120, group.top + 16}, RGB(200, 40, 40)),
              kStrokePixels)
        << "group caption";
    EXPECT_GT(drawn.Count(AreaInParent(g_hLblInstallStatus), RGB(240, 150, 60)), kStrokePixels) << "status";
    EXPECT_GT(drawn.Count(AreaInParent(g_hLblLegalNote), RGB(140, 140, 150)), kStrokePixels) << "legal note";
    EXPECT_GT(drawn.Count(AreaInParent(g_hLblLanguage), RGB(225, 225, 230)), kStrokePixels) << "label";
    EXPECT_GT(drawn.Count(AreaInParent(g_hChkFastDoors), RGB(225, 225, 230)), kStrokePixels) << "check box";
    // The push buttons draw their faces, all alike, apart from the background.
    const RECT play = AreaInParent(g_hBtnLaunch);
    // Near the left edge at half height, so that the centred text is not hit. For PLAY, at 18, 506
    // and 324 by 54 in size, that is the point 24, 533.
    const COLORREF face = drawn.At(play.left + 6, (play.top + play.bottom) / 2);
    EXPECT_NE(face, RGB(22, 22, 26));
    for (HWND button : {g_hBtnOpenSetup, g_hBtnAdvanced, g_hBtnOpenCheats, g_hBtnVanteros, g_hBtnCredits}) {
        const RECT area = AreaInParent(button);
        EXPECT_EQ(drawn.At(area.left + 6, (area.top + area.bottom) / 2), face) << GetDlgCtrlID(button);
    }

    LayOutInstallation();
    UpdateInstallStatusUI();
    // The window is sampled anew, because the first picture was taken before the status changed.
    EXPECT_GT(WindowPixels(g_hWndMain).Count(AreaInParent(g_hLblInstallStatus), RGB(90, 210, 110)),
              kStrokePixels)
        << "status once installed";
}

// The order of the list is the order of the actions, and each entry must name the main window as
// owner. F1 and the credits button lead to the same window, so "credits" stands first and last.
TEST_F(MainWindowTest, ButtonsAndF1OpenTheirWindowsOwnedByTheMainWindow) {
    Open();
    SendMessageW(g_hWndMain, WM_KEYDOWN, VK_F1, 0);
    // Has no entry in the expected list: a key other than F1 must open nothing.
    SendMessageW(g_hWndMain, WM_KEYDOWN, VK_F2, 0);
    Click(g_hBtnOpenSetup);
    Click(g_hBtnAdvanced);
    Click(g_hBtnOpenCheats);
    Click(g_hBtnCredits);
    const std::vector<SecondaryWindowCall> expected = {{L"credits", g_hWndMain},
                                                       {L"setup", g_hWndMain},
                                                       {L"advanced", g_hWndMain},
                                                       {L"cheats", g_hWndMain},
                                                       {L"credits", g_hWndMain}};
    EXPECT_EQ(g_secondaryWindowCalls, expected);
}

// Lays out the package's manifest and a state file that has the sharp font pack enabled, both
// before Open, since the build happens while the window is created. No play session has left any
// texts to build from, so the label asks for one although the box is checked.
TEST_F(MainWindowTest, TheSharpFontIsRebuiltAtStartWhenItIsOn) {
    PutFile(L"mods\\bundled\\psx.enhancement.hd-textures\\1.0.0\\manifest.toml", "");
    PutFile(L"mods\\state.toml", "[[package]]\nid = \"psx.enhancement.hd-textures\"\n\n[[feature]]\n"
                                 "package_id = \"psx.enhancement.hd-textures\"\nenabled = true\n"
                                 "pack = \"x/hd-pack/sharp-font\"\n");
    Open();
    EXPECT_TRUE(FileExists(L"mods\\hd-pack\\sharp-font\\replacements")) << "the build made its folders";
    EXPECT_EQ(SendMessageW(g_hChkSharpFont, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(g_hChkSharpFont));
    EXPECT_EQ(Text(g_hChkSharpFont), L"Sharp font: play until any text shows, then reopen the launcher");
    // Turning it off changes the label and also strips the package and feature entries from
    // state.toml, leaving just the version line.
    Click(g_hChkSharpFont);
    EXPECT_EQ(Text(g_hChkSharpFont), L"Sharp font (needs one play session to set up)");
    EXPECT_EQ(ReadBytes(L"mods\\state.toml"), "format_version = 2\n") << "turned off: the configuration goes";
}

// SetUp has emptied the build folder, so there is no mods folder at all. The box is then disabled
// and its label gives the reason, which has to follow a change of language like any other text.
TEST_F(MainWindowTest, WithoutTheHdPackageTheSharpFontIsUnavailable) {
    Open();
    EXPECT_FALSE(IsWindowEnabled(g_hChkSharpFont));
    EXPECT_EQ(Text(g_hChkSharpFont), L"Sharp font (unavailable: mods\\bundled is missing)");
    Choose(g_hComboLanguage, 1);
    EXPECT_EQ(Text(g_hChkSharpFont), L"Fuente nítida (no disponible: falta mods\\bundled)");
}

// Goes through the sources in turn: the resource of the given module, then banner.jpg in the build
// folder, then nullptr. A file that is there but cannot be decoded counts as no banner. The caller
// owns each bitmap it gets, hence the two deletes at the end.
TEST_F(MainWindowTest, TheBannerComesFromTheResourceOrTheBuildFolder) {
    Gdiplus::Bitmap *fromResource = LoadBannerBitmap(g_hInst);
    ASSERT_NE(fromResource, nullptr);
    EXPECT_GT(fromResource->GetWidth(), 0u);
    // Another module without the resource: banner.jpg of the build folder, if any.
    HINSTANCE noBanner = GetModuleHandleW(L"kernel32.dll");
    EXPECT_EQ(LoadBannerBitmap(noBanner), nullptr);
    PutFile(L"banner.jpg", "not a picture");
    EXPECT_EQ(LoadBannerBitmap(noBanner), nullptr);
    // The program's own banner supplies the bytes of a valid file, so the picture read from it
    // must be as wide as the one from the resource.
    HRSRC resource = FindResourceW(g_hInst, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(10));
    const char *jpeg = static_cast<const char *>(LockResource(LoadResource(g_hInst, resource)));
    // The size is passed along because a JPEG holds zero bytes, at which a plain C string would
    // end.
    PutFile(L"banner.jpg", std::string(jpeg, SizeofResource(g_hInst, resource)));
    Gdiplus::Bitmap *fromFile = LoadBannerBitmap(noBanner);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->GetWidth(), fromResource->GetWidth());
    delete fromFile;
    delete fromResource;
}

} // namespace

namespace {

// A 544 × 614 picture of the client area as the banner painting leaves it.
class ClientPicture {
  public:
    // A DIB section can be drawn on through its device context and read through pixels_ as plain
    // memory, which spares a GetPixel call for each pixel.
    ClientPicture() {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = 544;
        info.bmiHeader.biHeight = -614; // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ =
            CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void **>(&pixels_), nullptr, 0);
        // The bitmap selected before is kept, since the destructor has to put it back.
        previous_ = SelectObject(dc_, bitmap_);
        RECT all = {0, 0, 544, 614};
        HBRUSH background = CreateSolidBrush(RGB(22, 22, 26));
        // Starts from the window's background colour, so a pixel the painting left alone can be
        // told from one it drew.
        FillRect(dc_, &all, background);
        DeleteObject(background);
    }
    ~ClientPicture() {
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back in first.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const {
        // GDI may hold drawing calls back in a batch; without the flush the memory could still
        // lack them.
        GdiFlush();
        const uint32_t pixel = pixels_[y * 544 + x];
        // The bitmap keeps red in the high byte and blue in the low one, while a COLORREF has them
        // the other way round. The outline is stored as 0x821414 and comes out as RGB(130, 20,
        // 20).
        return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
    }
    // Right and bottom are exclusive, so areas that share an edge do not count a pixel twice.
    int CountOf(COLORREF colour, RECT area) const {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += At(x, y) == colour;
        return count;
    }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
    uint32_t *pixels_ = nullptr;
};

// The picture is scaled to a height of 132, which makes its width 1376 * 132 / 768 = 236.5, cut to
// 236. In the box of 508 by 136 pixels, outline included, that leaves 136 to either side and 2
// above and below, so it starts at 18 + 136 = 154 and 14 + 2 = 16.
TEST(BannerPainting, TheImageIsCentredInABlackOutlinedBox) {
    Gdiplus::Bitmap banner(1376, 768, PixelFormat32bppARGB);
    // Opaque white stands out against both the black fill and the red outline.
    Gdiplus::Graphics(&banner).Clear(Gdiplus::Color(255, 255, 255, 255));
    ClientPicture picture;
    PaintBanner(picture.dc(), &banner);
    EXPECT_EQ(picture.At(18, 14), RGB(130, 20, 20)) << "outline";
    EXPECT_EQ(picture.At(525, 149), RGB(130, 20, 20)) << "outline, 507 x 135";
    EXPECT_EQ(picture.At(100, 80), RGB(0, 0, 0)) << "box fill beside the image";
    // Drawn 236 x 132 at (154, 16).
    EXPECT_EQ(picture.At(160, 20), RGB(255, 255, 255));
    // The image ends at 154 + 236 = 390 and 16 + 132 = 148. This point lies 6 inside both edges,
    // and 148 and 396 below lie 6 outside on the left and right, clear of any smoothing at the
    // border.
    EXPECT_EQ(picture.At(384, 142), RGB(255, 255, 255));
    EXPECT_EQ(picture.At(148, 80), RGB(0, 0, 0));
    EXPECT_EQ(picture.At(396, 80), RGB(0, 0, 0));
    EXPECT_EQ(picture.At(10, 10), RGB(22, 22, 26)) << "nothing outside the box";
}

TEST(BannerPainting, WithoutAnImageTheNameStandsInRed) {
    // No main window is created here, so the fonts the text needs are made by the test and deleted
    // at its end.
    CreateLauncherFonts();
    ClientPicture picture;
    PaintBanner(picture.dc(), nullptr);
    const int red = picture.CountOf(RGB(180, 20, 20), {18, 14, 526, 150});
    EXPECT_GT(red, 100) << "the text is drawn";
    // Centred: as much of it left of the middle as right of it, roughly.
    const int left = picture.CountOf(RGB(180, 20, 20), {18, 14, 272, 150});
    // 272 is the middle between 18 and 526. With 500 red pixels the halves may differ by 100, so
    // 300 against 200 still passes; letters are not symmetrical, and an exact match would be too
    // strict.
    EXPECT_NEAR(left, red - left, red / 5);
    // The band from 14 to 60 lies above the text, whose middle belongs at 82, halfway between 14
    // and 150.
    EXPECT_EQ(picture.CountOf(RGB(180, 20, 20), {18, 14, 526, 60}), 0) << "vertically centred";
    EXPECT_EQ(picture.At(18, 14), RGB(22, 22, 26)) << "no box without an image";
    DeleteLauncherFonts();
}

} // namespace
