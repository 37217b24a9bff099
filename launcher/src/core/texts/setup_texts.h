// The setup wizard's texts, its window's and its run's log lines, the three
// languages of each side by side. In control texts "&&" shows as one ampersand.
#pragma once

#include "core/texts/language.h"

// Window texts.
inline constexpr LocalisedText kSetupWindowTitle = {
    L"Installation & Setup Wizard — Driftmark - Hollowmoor 3",
    L"Asistente de Instalación y Montaje — Driftmark - Hollowmoor 3",
    L"Assistente de Instalação e Montagem — Driftmark - Hollowmoor 3",
};
// Only the English variant has an ampersand, doubled because this is control text; the window
// title above uses a single one, since title bars do not treat it as a shortcut mark.
inline constexpr LocalisedText kSetupTitle = {
    L"Game Installation && Disc Setup Wizard",
    L"Asistente de Instalación y Montaje",
    L"Assistente de Instalação e Montagem",
};
// Adjacent literals join into one string, so the space before a closing quote is what separates
// "SLUS_099.99" from the next word. The commas separate the languages: a missing one would join
// two of them and leave the last field null, which still compiles, but L3 cannot build a string
// from null.
inline constexpr LocalisedText kSetupSubtitle = {
    L"Select your original files. The installer will copy the BIOS, set up the CD, and extract SLUS_099.99 "
    L"automatically.",
    L"Seleccione los archivos originales. El instalador copiará la BIOS y el CD, y extraerá SLUS_099.99 "
    L"automáticamente.",
    L"Selecione os arquivos originais. O instalador copiará a BIOS e o CD, e extrairá o SLUS_099.99 "
    L"automaticamente.",
};
// The two spaces at both ends belong to the caption and set it off from the frame; the other group
// captions here follow the same pattern.
inline constexpr LocalisedText kSetupBiosGroup = {
    L"  1. PlayStation BIOS (OpenBIOS Default / SCPH Optional)  ",
    L"  1. BIOS de PlayStation (OpenBIOS Predeterminada / SCPH Opcional)  ",
    L"  1. BIOS do PlayStation (OpenBIOS Padrão / SCPH Opcional)  ",
};
// kSetupBiosMissing tells the user to click this button by name, so a new label has to be carried
// over there in all three languages.
inline constexpr LocalisedText kSetupBiosButton = {L"Change BIOS...", L"Cambiar BIOS...", L"Trocar BIOS..."};
inline constexpr LocalisedText kSetupDiscGroup = {
    L"  2. Hollowmoor 3 CD image (USA, .cue / .bin)  ",
    L"  2. Imagen del CD de Hollowmoor 3 (USA, .cue / .bin)  ",
    L"  2. Imagem do CD de Hollowmoor 3 (USA, .cue / .bin)  ",
};
// kSetupDiscMissing refers to this button by its first word: "Browse", "Examinar" or "Procurar".
inline constexpr LocalisedText kSetupDiscButton = {L"Browse Disc...", L"Examinar Disco...",
                                                   L"Procurar Disco..."};
inline constexpr LocalisedText kSetupLogGroup = {
    L"  Operation Log && Progress  ",
    L"  Registro y Progreso de la Operación  ",
    L"  Relatório && Progresso da Operação  ",
};
// kSetupWelcomeNotReady quotes the opening words of this label, so the two have to change
// together.
inline constexpr LocalisedText kSetupStartButton = {
    L"Start Installation && Extraction",
    L"Iniciar Instalación y Extracción",
    L"Iniciar Instalação && Extração",
};
inline constexpr LocalisedText kSetupCloseButton = {L"Close", L"Cerrar", L"Fechar"};
// Windows edit controls break lines at CR LF, hence "\r\n" and not "\n" alone. The closing pair
// puts whatever is appended next on a line of its own; the run's log lines further down carry no
// line end themselves.
inline constexpr LocalisedText kSetupWelcomeReady = {
    L"All required files are already installed.\r\nYou can run setup again if you want to replace the BIOS "
    L"or "
    L"disc image.\r\n",
    L"Todos los archivos ya están instalados.\r\nPuede iniciar una reinstalación si desea cambiar la BIOS o "
    L"la "
    L"imagen.\r\n",
    L"Todos os arquivos já estão instalados.\r\nVocê pode reinstalar se desejar trocar a BIOS ou a imagem do "
    L"jogo.\r\n",
};
inline constexpr LocalisedText kSetupWelcomeNotReady = {
    L"Welcome. Select the BIOS and disc image above, then click 'Start Installation'.\r\n",
    L"Bienvenido. Seleccione la BIOS y la imagen de disco arriba y haga clic en 'Iniciar Instalación'.\r\n",
    L"Bem-vindo. Selecione a BIOS e a imagem do disco acima e clique em 'Iniciar Instalação'.\r\n",
};

// Status texts; "[OK]" and "[!]" choose their colour.
inline constexpr LocalisedText kSetupBiosOpenBios = {
    L"[OK] OpenBIOS (Default / Open-Source MIT)",
    L"[OK] OpenBIOS (Predeterminada / Código Abierto MIT)",
    L"[OK] OpenBIOS (Padrão / Código Aberto MIT)",
};
// The mark in front is part of the text and the same in the three languages. Translating or
// dropping it would change the colour, not just the wording.
inline constexpr LocalisedText kSetupBiosCustom = {
    L"[OK] Custom SCPH BIOS Installed",
    L"[OK] BIOS SCPH Personalizada Instalada",
    L"[OK] BIOS SCPH Personalizada Instalada",
};
inline constexpr LocalisedText kSetupBiosMissing = {
    L"[!] BIOS not configured. Click Change BIOS.",
    L"[!] BIOS no configurada. Haga clic en Cambiar BIOS.",
    L"[!] BIOS não configurada. Clique em Trocar BIOS.",
};
// 512 KB is 524288 bytes, the size of a PS1 BIOS image. The text speaks of size alone and says
// nothing about the contents.
inline constexpr LocalisedText kSetupBiosSelected = {
    L"[OK] BIOS selected (512 KB)",
    L"[OK] BIOS seleccionada (512 KB)",
    L"[OK] BIOS selecionada (512 KB)",
};
// Counterpart of kSetupBiosSelected for a file of another size. It names the expected size, not
// the one found, so it needs no number filled in.
inline constexpr LocalisedText kSetupBiosUnexpectedSize = {
    L"[!] Unexpected size: a PS1 BIOS is 512 KB",
    L"[!] Tamaño inesperado: una BIOS de PS1 tiene 512 KB",
    L"[!] Tamanho inesperado: uma BIOS de PS1 tem 512 KB",
};
inline constexpr LocalisedText kSetupDiscConfigured = {
    L"[OK] Disc image configured.",
    L"[OK] Imagen de disco configurada.",
    L"[OK] Imagem do disco configurada.",
};
inline constexpr LocalisedText kSetupDiscMissing = {
    L"[!] Disc image not configured. Click Browse.",
    L"[!] Imagen no configurada. Haga clic en Examinar.",
    L"[!] Imagem não configurada. Clique em Procurar.",
};
// Carries neither "[OK]" nor "[!]", because at this point the image has only been picked; the
// check waits until the run starts.
inline constexpr LocalisedText kSetupDiscSelected = {
    L"Selected. It will be checked when you start the installation.",
    L"Seleccionada. Se verificará al iniciar la instalación.",
    L"Selecionada. Será verificada ao iniciar a instalação.",
};

// File dialog filter descriptions; the patterns are the same in every language.
inline constexpr LocalisedText kSetupBiosFilter = {
    L"PlayStation BIOS (*.bin;*.rom)",
    L"BIOS de PlayStation (*.bin;*.rom)",
    L"BIOS do PlayStation (*.bin;*.rom)",
};
// The patterns in parentheses are only for the reader. A Windows file dialog filters by a separate
// pattern string, so a new extension has to be added both there and in this description.
inline constexpr LocalisedText kSetupDiscFilter = {
    L"Disc Images (*.cue;*.bin;*.img)",
    L"Imágenes de CD (*.cue;*.bin;*.img)",
    L"Imagens de CD (*.cue;*.bin;*.img)",
};
inline constexpr LocalisedText kSetupAllFilesFilter = {
    L"All Files (*.*)",
    L"Todos los Archivos (*.*)",
    L"Todos os Arquivos (*.*)",
};

// Log lines of a run, in the order in which they can appear.
inline constexpr LocalisedText kSetupLogStart = {
    L"Starting setup...",
    L"Iniciando la instalación...",
    L"Iniciando a instalação...",
};
// The number in front is the step: 1 for the BIOS, 2 for the disc image, 3 for the outcome. Lines
// that start with two spaces are details under the step line before them.
inline constexpr LocalisedText kSetupLogBiosCopying = {
    L"[1/3] Copying BIOS...",
    L"[1/3] Copiando la BIOS...",
    L"[1/3] Copiando a BIOS...",
};
inline constexpr LocalisedText kSetupLogBiosCopyError = {
    L"  ERROR: could not copy the BIOS.",
    L"  ERROR: no se pudo copiar la BIOS.",
    L"  ERRO: não foi possível copiar a BIOS.",
};
inline constexpr LocalisedText kSetupLogBiosCfgError = {
    L"  ERROR: could not write bios.cfg.",
    L"  ERROR: no se pudo escribir bios.cfg.",
    L"  ERRO: não foi possível gravar o bios.cfg.",
};
// Takes the place of the copying line when the bundled BIOS is used, so the log still shows a
// first step.
inline constexpr LocalisedText kSetupLogOpenBiosInPlace = {
    L"[1/3] Using the bundled OpenBIOS.",
    L"[1/3] Usando la OpenBIOS incluida.",
    L"[1/3] Usando a OpenBIOS incluída.",
};
// Has the step number and the error in one line, as there is no earlier line for this step to
// indent under. kSetupLogNoDisc does the same for step 2.
inline constexpr LocalisedText kSetupLogNoBios = {
    L"[1/3] ERROR: no BIOS selected or found.",
    L"[1/3] ERROR: ninguna BIOS seleccionada o encontrada.",
    L"[1/3] ERRO: nenhuma BIOS selecionada ou encontrada.",
};
inline constexpr LocalisedText kSetupLogNoDisc = {
    L"[2/3] ERROR: no disc image selected or found.",
    L"[2/3] ERROR: ninguna imagen de disco seleccionada o encontrada.",
    L"[2/3] ERRO: nenhuma imagem de disco selecionada ou encontrada.",
};
inline constexpr LocalisedText kSetupLogChecking = {
    L"[2/3] Checking the disc image...",
    L"[2/3] Verificando la imagen del disco...",
    L"[2/3] Verificando a imagem do disco...",
};
// Only the start of a line: the trailing space separates it from the reason that is added after
// it.
inline constexpr LocalisedText kSetupLogErrorPrefix = {L"  ERROR: ", L"  ERROR: ", L"  ERRO: "};
// "\\" in the source is one backslash, so the line ends in "disc\" and a full stop.
inline constexpr LocalisedText kSetupLogExtracted = {
    L"  OK: SLUS_099.99 (USA) found and extracted to disc\\.",
    L"  OK: SLUS_099.99 (USA) encontrado y extraído en disc\\.",
    L"  OK: SLUS_099.99 (USA) encontrado e extraído em disc\\.",
};
// Worded as a warning, not an error: an image of another size may still work, so this line does
// not announce a failure.
inline constexpr LocalisedText kSetupLogSizeWarning = {
    L"  WARNING: the image size differs from the known USA dump. It may be modified or a different dump; "
    L"problems may occur.",
    L"  AVISO: el tamaño de la imagen difiere del volcado USA conocido. Puede estar modificada; pueden "
    L"ocurrir "
    L"problemas.",
    L"  AVISO: o tamanho da imagem difere do dump USA conhecido. Ela pode estar modificada; podem ocorrer "
    L"problemas.",
};
// Gives the size and asks for patience because copying about 700 MB can take a while with no
// further line in the log.
inline constexpr LocalisedText kSetupLogImageCopying = {
    L"  Copying the disc image to gamedata\\ (about 700 MB, please wait)...",
    L"  Copiando la imagen a gamedata\\ (unos 700 MB, espere)...",
    L"  Copiando a imagem para gamedata\\ (cerca de 700 MB, aguarde)...",
};
// The full disk is offered as a likely cause, with a question mark; the text does not claim to
// know the reason.
inline constexpr LocalisedText kSetupLogImageCopyError = {
    L"  ERROR: could not copy the disc image (disk full?).",
    L"  ERROR: no se pudo copiar la imagen (¿disco lleno?).",
    L"  ERRO: não foi possível copiar a imagem (disco cheio?).",
};
// A cue sheet is the small text file that describes the tracks of a disc image, so this failure is
// separate from that of copying the image.
inline constexpr LocalisedText kSetupLogCueSheetError = {
    L"  ERROR: could not write the cue sheet.",
    L"  ERROR: no se pudo escribir la hoja cue.",
    L"  ERRO: não foi possível gravar a folha cue.",
};
// One of two closing lines for step 3; kSetupLogNotCompleted is the other, and a run can
// truthfully end with just one of them.
inline constexpr LocalisedText kSetupLogComplete = {
    L"[3/3] Setup complete. You can play now.",
    L"[3/3] Instalación completa. Ya puede jugar.",
    L"[3/3] Instalação concluída. Você já pode jogar.",
};
// Points to the errors above, so it makes sense only after a line that names the failure has been
// logged.
inline constexpr LocalisedText kSetupLogNotCompleted = {
    L"[3/3] Setup was not completed. See the errors above.",
    L"[3/3] La instalación no se completó. Vea los errores arriba.",
    L"[3/3] A instalação não foi concluída. Veja os erros acima.",
};

// The message box of a completed run.
inline constexpr LocalisedText kSetupCompleteText = {
    L"Setup complete. Click 'PLAY HOLLOWMOOR 3' to start.",
    L"Instalación completa. Haga clic en 'JUGAR HOLLOWMOOR 3' para empezar.",
    L"Instalação concluída. Clique em 'JOGAR HOLLOWMOOR 3' para começar.",
};
// Caption for kSetupCompleteText, in the same language as the message when both are picked by the
// same code.
inline constexpr LocalisedText kSetupCompleteCaption = {L"Setup", L"Instalación", L"Instalação"};
