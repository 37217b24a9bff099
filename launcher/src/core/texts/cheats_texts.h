// The cheats window's texts and the main window's cheats button, the three
// languages side by side.
#pragma once

#include "core/texts/language.h"

// A window's title bar draws an ampersand as it stands, so it is written once here. The heading
// inside the window needs it doubled.
inline constexpr LocalisedText kCheatsWindowTitle = {
    L"Game Modifiers & Cheat Selector",
    L"Modificadores del Juego y Selector de Trucos",
    L"Modificadores de Jogo & Seletor de Cheats",
};
// Win32 controls take a single ampersand in their text as the mark of a shortcut letter and hide
// it; two in a row show as one. The Spanish wording uses "y" and needs none.
inline constexpr LocalisedText kCheatsTitle = {
    L"Game Modifiers && Cheat Selector",
    L"Modificadores del Juego y Selector de Trucos (Cheats)",
    L"Modificadores de Jogo && Seletor de Cheats",
};
// Points the player to a button in another window, so the three wordings have to follow if that
// button is moved or removed.
inline constexpr LocalisedText kCheatsSubtitle = {
    L"Uncheck to disable. The Vanteros has its own button in the main window.",
    L"Desmarque para desactivar. The Vanteros tiene su propio botón en la ventana principal.",
    L"Desmarque para desativar. The Vanteros tem botão próprio na janela principal.",
};
// Both rules meet here: doubled ampersands for a control's text, and two blanks at each end as in
// the captions of the advanced options.
inline constexpr LocalisedText kCheatsGroup = {
    L"  Cheat Codes && Gameplay Options  ",
    L"  Opciones de Trucos y Modificadores  ",
    L"  Opções de Trapaças && Modificadores  ",
};
// Promises effects that the game itself produces; the launcher's part is to write infinite_health
// to settings.toml. A change in the game's behaviour needs a change of wording here.
inline constexpr LocalisedText kCheatsHealth = {
    L"Infinite health (health is refilled continuously; cures poison)",
    L"Salud infinita (la salud se restaura continuamente; cura veneno)",
    L"Vida infinita (vida restaurada continuamente; cura veneno)",
};
inline constexpr LocalisedText kCheatsAmmo = {
    L"Infinite ammo (weapons and ammo are refilled continuously)",
    L"Munición infinita (armas y munición se recargan continuamente)",
    L"Munição infinita (armas e munição recarregadas continuamente)",
};
inline constexpr LocalisedText kCheatsRibbons = {
    L"Infinite Ink Ribbons (Save your game as many times as you want)",
    L"Cintas de Tinta Infinitas (Guarda la partida tantas veces como quieras)",
    L"Fitas de Salvamento Infinitas (Salve o jogo quantas vezes quiser)",
};
// The keys it names are the game runtime's; the launcher only shows them.
inline constexpr LocalisedText kCheatsShortcuts = {
    L"In-game shortcuts: [F6] Toggle God Mode  |  [F7] Infinite Ammo  |  [F8] Max Ammo",
    L"Atajos en juego: [F6] Alternar God Mode  |  [F7] Munición Infinita  |  [F8] Munición Máxima",
    L"Atalhos no jogo: [F6] Alternar God Mode  |  [F7] Munição Infinita  |  [F8] Munição Máxima",
};
inline constexpr LocalisedText kCheatsReset = {L"Reset All (Off)", L"Desactivar Todo", L"Desativar Tudo"};
// English and Portuguese double the ampersand, as in the other control texts; a single one would
// vanish and underline the character after it.
inline constexpr LocalisedText kCheatsSave = {L"Save && Apply", L"Guardar y Aplicar", L"Salvar && Aplicar"};
inline constexpr LocalisedText kCheatsClose = {L"Cancel / Close", L"Cancelar / Cerrar", L"Cancelar / Fechar"};

// The main window's cheats button.
inline constexpr LocalisedText kCheatsButtonActive = {
    L"Cheats && Mods (ACTIVE)",
    L"Trucos / Cheats (ACTIVO)",
    L"Cheats && Mods (ATIVO)",
};
// The counterpart of kCheatsButtonActive for the same button. The dots at the end follow the
// Windows custom for a command that opens a window for more input.
inline constexpr LocalisedText kCheatsButtonInactive = {
    L"Cheats && Modifiers...",
    L"Trucos y Modificadores...",
    L"Cheats && Modificadores...",
};
