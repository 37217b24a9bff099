// The advanced options dialog's texts, the three languages side by side.
#pragma once

#include "core/texts/language.h"

// Each text is given in the order English, Spanish, Portuguese, matched by position alone. The
// constants are inline, so several source files can include this header and share one object for
// each. Accented letters stand directly in the literals, so the file must be saved in the encoding
// the compiler reads.
inline constexpr LocalisedText kAdvancedTitle = {L"Advanced options", L"Opciones avanzadas",
                                                 L"Opções avançadas"};

// The two blanks at each end are part of the caption and set it off from whatever is drawn beside
// it; keep them in each language.
inline constexpr LocalisedText kAdvancedPictureGroup = {L"  Picture  ", L"  Imagen  ", L"  Imagem  "};
inline constexpr LocalisedText kAdvancedRendererLabel = {L"Renderer", L"Renderizador", L"Renderizador"};
// Only a label: the settings file stores "opengl" or "software", never this text. A third renderer
// would also need its own case in ApplyKey, which reads any name it does not know as opengl.
inline constexpr LocalisedText kAdvancedRendererOpenGl = {L"OpenGL (recommended)", L"OpenGL (recomendado)",
                                                          L"OpenGL (recomendado)"};
inline constexpr LocalisedText kAdvancedRendererSoftware = {
    L"Software (no GPU, slower)",
    L"Software (sin GPU, más lento)",
    L"Software (sem GPU, mais lento)",
};
inline constexpr LocalisedText kAdvancedPerspective = {
    L"Textures without warping (perspective correction)",
    L"Texturas sin deformación (corrección de perspectiva)",
    L"Texturas sem deformação (correção de perspectiva)",
};
inline constexpr LocalisedText kAdvancedSmoothEdges = {L"Smooth edges (FXAA)", L"Bordes suaves (FXAA)",
                                                       L"Bordas suaves (FXAA)"};
inline constexpr LocalisedText kAdvancedSteadyModels = {
    L"Steady 3D models (PGXP)",
    L"Modelos 3D estables (PGXP)",
    L"Modelos 3D estáveis (PGXP)",
};
// The longest text in this header: 76 characters in English, 87 in Spanish and 82 in Portuguese. A
// control that shows it has to be sized for the Spanish wording, not the English one.
inline constexpr LocalisedText kAdvancedSmoothMotion = {
    L"Smooth motion: in-between frames up to your monitor's refresh (experimental)",
    L"Movimiento suave: fotogramas intermedios hasta la frecuencia del monitor (experimental)",
    L"Movimento suave: quadros intermediários até a frequência do monitor (experimental)",
};
// Carries the same blanks at both ends as the picture group's caption.
inline constexpr LocalisedText kAdvancedSoundGroup = {L"  Sound and controller  ", L"  Sonido y mando  ",
                                                      L"  Som e controle  "};
inline constexpr LocalisedText kAdvancedAudioMixing = {
    L"Experimental audio mixing (may sound clipped)",
    L"Mezcla de audio experimental (puede saturar)",
    L"Mixagem de áudio experimental (pode estourar)",
};
inline constexpr LocalisedText kAdvancedSkipMovies = {
    L"Skip movies automatically",
    L"Saltar vídeos automáticamente",
    L"Pular vídeos automaticamente",
};
inline constexpr LocalisedText kAdvancedDirectInput = {
    L"Old generic controllers (DirectInput, slower startup)",
    L"Mandos genéricos antiguos (DirectInput, inicio más lento)",
    L"Controles genéricos antigos (DirectInput, abre mais devagar)",
};
inline constexpr LocalisedText kAdvancedKeyboardKeys = {L"Edit keyboard keys", L"Editar teclas",
                                                        L"Editar teclas do teclado"};
inline constexpr LocalisedText kAdvancedSavesFolder = {L"Open saves folder", L"Abrir carpeta de partidas",
                                                       L"Abrir pasta dos saves"};
inline constexpr LocalisedText kAdvancedRestoreDefaults = {L"Restore defaults", L"Restaurar valores",
                                                           L"Restaurar padrões"};
// Repeated for each language although the word is the same, so that a lookup by language finds a
// text in each position.
inline constexpr LocalisedText kAdvancedOk = {L"OK", L"OK", L"OK"};
inline constexpr LocalisedText kAdvancedCancel = {L"Cancel", L"Cancelar", L"Cancelar"};
