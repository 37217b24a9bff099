// The credits window's own texts, the three languages side by side.
#pragma once

#include "core/texts/language.h"

// Constants for the credits window's labels and its copy message, given in English, Spanish and
// Portuguese in the field order of LocalisedText. TextIn or L3 picks one variant by language code;
// the page address at the end is a plain string and skips that choice. The single "&" in this
// title is enough, because a title bar draws it as it is.
inline constexpr LocalisedText kCreditsWindowTitle = {
    L"Project Credits & Legal Disclaimer",
    L"Créditos del Proyecto y Descargo Legal (Disclaimer)",
    L"Créditos do Projeto & Isenção de Responsabilidade Legal (Disclaimer)",
};
// Written for a control, where "&&" shows as one ampersand and a lone "&" would be taken as a
// shortcut mark and not drawn. The Spanish variant says "Y" and needs no doubling.
inline constexpr LocalisedText kCreditsTitle = {
    L"DRIFTMARK - HOLLOWMOOR 3 — CREDITS && LEGAL DISCLAIMER",
    L"DRIFTMARK - HOLLOWMOOR 3 — CRÉDITOS Y DESCARGO LEGAL",
    L"DRIFTMARK - HOLLOWMOOR 3 — CRÉDITOS && TERMOS LEGAIS",
};
inline constexpr LocalisedText kCreditsSubtitle = {
    L"Complete attributions for every tool and source used, with the legal terms of the project.",
    L"Atribuciones completas de todas las herramientas y fuentes usadas, con los términos legales del "
    L"proyecto.",
    L"Atribuições completas de todas as ferramentas e fontes usadas, com os termos legais do projeto.",
};
inline constexpr LocalisedText kCreditsCopyButton = {L"Copy Full Text", L"Copiar Texto Completo",
                                                     L"Copiar Texto Completo"};
// The same label in every language.
inline constexpr LocalisedText kCreditsFrameworkButton = {
    L"Abrir Portwright (Corvane)",
    L"Abrir Portwright (Corvane)",
    L"Abrir Portwright (Corvane)",
};
inline constexpr LocalisedText kCreditsCloseButton = {L"Close", L"Cerrar", L"Fechar"};
// The message after a copy to the clipboard; kCreditsCopiedTitle is the caption that goes with it.
inline constexpr LocalisedText kCreditsCopiedText = {
    L"Credits and legal terms copied to clipboard!",
    L"¡Los créditos y términos legales se copiaron al portapapeles!",
    L"Os créditos e termos legais foram copiados para a sua área de transferência!",
};
inline constexpr LocalisedText kCreditsCopiedTitle = {L"Copied", L"Copiado con Éxito",
                                                      L"Copiado com Sucesso"};

// The recompiler framework's project page, opened by the framework page button.
inline constexpr const wchar_t *kFrameworkPageUrl = L"https://portwright.corvane.example/";
