// The main window's texts, the three languages of each side by side.
#include "core/texts/main_window_texts.h"

#include <span>

// Supplies the main window's label table and converts between language codes and positions in the
// language list. Labels are stored in all three languages and chosen later, while the functions
// below work on codes and positions alone. The list order, English 0, Spanish 1, Portuguese 2, is
// repeated in three functions, which have to change together.
const MainWindowTexts kMainWindowTexts = {
    .languageLabel = {L"Language", L"Idioma", L"Idioma"},
    .settingsGroup = {L"  Settings  ", L"  Ajustes  ", L"  Ajustes  "},
    .screenLabel = {L"Screen", L"Pantalla", L"Tela"},
    .pictureLabel = {L"Picture", L"Imagen", L"Imagem"},
    .qualityLabel = {L"Quality", L"Calidad", L"Qualidade"},
    .controlsLabel = {L"Controls", L"Controles", L"Controles"},
    .fastDoorsBox = {L"Fast doors (skip the door animation)", L"Puertas rápidas (salta la animación)",
                     L"Portas rápidas (pula a animação das portas)"},
    .advancedButton = {L"Advanced options...", L"Opciones avanzadas...", L"Opções avançadas..."},
    .playButton = {L"PLAY", L"JUGAR", L"JOGAR"},
    .bonusButton = {L"THE VANTEROS", L"THE VANTEROS", L"THE VANTEROS"},
    .creditsButton = {L"Credits && legal", L"Créditos y aviso legal", L"Créditos e aviso legal"},
    .legalNote = {L"Non-commercial fan project.\nRequires your own copy of Hollowmoor 3 (USA).",
                  L"Proyecto fan no comercial.\nRequiere tu propia copia de Hollowmoor 3 (USA).",
                  L"Projeto de fã, não comercial.\nRequer sua própria cópia de Hollowmoor 3 (USA)."},
};

std::vector<std::wstring> LanguageListItems() {
    return {L"English", L"Español", L"Português (Brasil)"};
}

// A list without a selection reports -1, which falls through to "en" just as 0 does.
std::wstring LanguageForSelection(int selection) {
    if (selection == 1) return L"es";
    if (selection == 2) return L"pt-br";
    return L"en";
}

// Inverse of LanguageForSelection for the three known codes: "pt-br" gives 2, and 2 gives "pt-br"
// back.
int SelectionForLanguage(const std::wstring &code) {
    if (code == L"pt-br") return 2;
    if (code == L"es") return 1;
    return 0;
}

// An empty or unknown code, such as "fr", becomes "en".
std::wstring StartupLanguage(const std::wstring &loaded) {
    return loaded == L"es" || loaded == L"pt-br" ? loaded : L"en";
}
