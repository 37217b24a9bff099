// The main window's texts, the three languages of each side by side.
#include "main_window_texts.h"

#include <span>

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

namespace {

constexpr LocalisedText kDisplayItems[] = {
    {L"Window", L"Ventana", L"Janela"},
    {L"Fullscreen", L"Pantalla completa", L"Tela cheia"},
};
constexpr LocalisedText kAspectItems[] = {
    {L"16:9 stretched", L"16:9 estirada", L"16:9 esticada"},
    {L"4:3 original", L"4:3 original", L"4:3 original"},
    {L"16:9 zoomed, no distortion (menus 4:3)", L"16:9 ampliada, sin distorsión (menús 4:3)",
     L"16:9 ampliada, sem distorção (menus 4:3)"},
};
constexpr LocalisedText kQualityItems[] = {
    {L"High - 1080p (recommended)", L"Alta - 1080p (recomendada)", L"Alta - 1080p (recomendada)"},
    {L"Maximum - 4K", L"Máxima - 4K", L"Máxima - 4K"},
    {L"Very high - 1440p", L"Muy alta - 1440p", L"Muito alta - 1440p"},
    {L"Medium - 720p", L"Media - 720p", L"Média - 720p"},
    {L"Original PS1 - 240p", L"PS1 original - 240p", L"PS1 original - 240p"},
};
constexpr LocalisedText kControlsItems[] = {
    {L"Classic (tank, as on the PS1)", L"Clásico (tanque, como en PS1)", L"Clássico (tanque, como no PS1)"},
    {L"Modern (stick follows the camera)", L"Moderno (el stick sigue la cámara)",
     L"Moderno (o analógico segue a câmera)"},
};

std::vector<std::wstring> InCurrentLanguage(std::span<const LocalisedText> items) {
    std::vector<std::wstring> texts;
    for (const LocalisedText &item : items)
        texts.push_back(L3(item));
    return texts;
}

} // namespace

std::vector<std::wstring> DisplayListItems() {
    return InCurrentLanguage(kDisplayItems);
}
std::vector<std::wstring> AspectListItems() {
    return InCurrentLanguage(kAspectItems);
}
std::vector<std::wstring> QualityListItems() {
    return InCurrentLanguage(kQualityItems);
}
std::vector<std::wstring> ControlsListItems() {
    return InCurrentLanguage(kControlsItems);
}

std::vector<std::wstring> LanguageListItems() {
    return {L"English", L"Español", L"Português (Brasil)"};
}

std::wstring LanguageForSelection(int selection) {
    if (selection == 1) return L"es";
    if (selection == 2) return L"pt-br";
    return L"en";
}

int SelectionForLanguage(const std::wstring &code) {
    if (code == L"pt-br") return 2;
    if (code == L"es") return 1;
    return 0;
}

std::wstring StartupLanguage(const std::wstring &loaded) {
    return loaded == L"es" || loaded == L"pt-br" ? loaded : L"en";
}
