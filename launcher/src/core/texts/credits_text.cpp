// The credits text: its wording as one table with the three languages side by
// side, and the layout (banner, ruled section headings, wrapped paragraphs,
// numbered entries) as one formatter shared by all three.
#include "core/texts/credits_text.h"

#include <iterator>

#include "core/texts/language.h"

namespace {

// A title and its paragraph, wrapped by the formatter; titles in capitals.
struct Subsection {
    // Printed on one line behind its number and never wrapped, so the wording itself has to stay
    // within the line width in each language.
    LocalisedText title;
    // One paragraph as a single string. The compiler joins the neighbouring literals without
    // adding anything, so each piece but the last must end in a blank, or two words run together.
    LocalisedText text;
};

// A name in capitals and what it contributed.
struct Entry {
    // Stands behind the bracketed number and is wrapped together with the contribution, so a long
    // name may break across lines too.
    LocalisedText name;
    // Continues the line after the name and a dash, which is why the texts begin in lower case and
    // end with a full stop.
    LocalisedText contribution;
};

// The wording, the three languages of each text side by side.
constexpr LocalisedText kHeading = {L"DRIFTMARK - HOLLOWMOOR 3 — CREDITS AND LEGAL DISCLAIMER",
                                    L"DRIFTMARK - HOLLOWMOOR 3 — CRÉDITOS Y DESCARGO LEGAL",
                                    L"DRIFTMARK - HOLLOWMOOR 3 — CRÉDITOS E ISENÇÃO DE RESPONSABILIDADE"};
// Holds no section number; GetCreditsText passes that to Heading separately.
constexpr LocalisedText kDisclaimerTitle = {L"LEGAL DISCLAIMER", L"DESCARGO LEGAL",
                                            L"ISENÇÃO DE RESPONSABILIDADE"};
// The position in this table is the printed number: the first element becomes 1.1 and the fifth
// 1.5. Inserting one renumbers those after it, and the loop follows the table's size by itself. In
// each element the first inner braces hold the title in three languages, the second the paragraph.
constexpr Subsection kSubsections[] = {
    {{L"NON-COMMERCIAL PRESERVATION PROJECT", L"PROYECTO DE PRESERVACIÓN SIN FINES COMERCIALES",
      L"PROJETO DE PRESERVAÇÃO SEM FINS COMERCIAIS"},
     {L"Driftmark is a free, non-commercial fan project made to preserve Hollowmoor 3: Kelthorn and to let "
      L"its owners play it on modern computers. It is not sold, it carries no advertising, and nobody is "
      L"paid for it.",
      L"Driftmark es un proyecto de fans gratuito y sin fines comerciales, hecho para preservar Hollowmoor "
      L"3: Kelthorn y permitir que sus dueños lo jueguen en ordenadores modernos. No se vende, no lleva "
      L"publicidad y nadie cobra por él.",
      L"Driftmark é um projeto de fãs gratuito e sem fins comerciais, feito para preservar Hollowmoor 3: "
      L"Kelthorn e permitir que seus donos o joguem em computadores modernos. Não é vendido, não tem "
      L"publicidade e ninguém é pago por ele."}},
    {{L"WHAT IS AND IS NOT DISTRIBUTED", L"QUÉ SE DISTRIBUYE Y QUÉ NO", L"O QUE É E O QUE NÃO É DISTRIBUÍDO"},
     {L"This project distributes no disc images, no audio, no video, no textures, no models and no console "
      L"BIOS. The game executable holds the game's own code translated to x86-64 and nothing of its data. To "
      L"play you must own an original copy of Hollowmoor 3: Kelthorn (USA, SLUS-09999) and make the disc "
      L"image yourself.",
      L"Este proyecto no distribuye imágenes de disco, audio, vídeo, texturas, modelos ni BIOS de consola. "
      L"El ejecutable del juego contiene el código propio del juego traducido a x86-64 y nada de sus datos. "
      L"Para jugar debe tener una copia original de Hollowmoor 3: Kelthorn (USA, SLUS-09999) y crear usted "
      L"mismo la imagen del disco.",
      L"Este projeto não distribui imagens de disco, áudio, vídeo, texturas, modelos nem BIOS de console. O "
      L"executável do jogo contém o código do próprio jogo traduzido para x86-64 e nada de seus dados. Para "
      L"jogar você precisa ter uma cópia original de Hollowmoor 3: Kelthorn (USA, SLUS-09999) e criar você "
      L"mesmo a imagem do disco."}},
    {{L"HOW IT WORKS", L"CÓMO FUNCIONA", L"COMO FUNCIONA"},
     {L"The game's main executable is statically recompiled from MIPS to native code; the code that the game "
      L"loads from the disc at run time (its overlays) is translated the same way into modules. The "
      L"PlayStation hardware (graphics, geometry coprocessor, sound and CD drive) is emulated in software.",
      L"El ejecutable principal del juego se recompila estáticamente de MIPS a código nativo; el código que "
      L"el juego carga del disco durante la partida (sus overlays) se traduce del mismo modo en módulos. El "
      L"hardware de PlayStation (gráficos, coprocesador de geometría, sonido y unidad de CD) se emula por "
      L"software.",
      L"O executável principal do jogo é recompilado estaticamente de MIPS para código nativo; o código que "
      L"o jogo carrega do disco durante a partida (seus overlays) é traduzido da mesma forma em módulos. O "
      L"hardware do PlayStation (gráficos, coprocessador de geometria, som e drive de CD) é emulado por "
      L"software."}},
    {{L"TRADEMARKS", L"MARCAS", L"MARCAS REGISTRADAS"},
     {L"PlayStation is a trademark of its owner. Hollowmoor 3: Kelthorn, its characters and its artwork "
      L"belong to their respective owners. Windows and every other name mentioned here are trademarks of "
      L"their owners and are used only to identify them. This project is not affiliated with or endorsed by "
      L"any of them.",
      L"PlayStation es una marca de su propietario. Hollowmoor 3: Kelthorn, sus personajes y su arte "
      L"pertenecen a sus respectivos dueños. Windows y los demás nombres aquí citados son marcas de sus "
      L"propietarios y se usan solo para identificarlos. Este proyecto no está afiliado a ninguno de ellos "
      L"ni cuenta con su respaldo.",
      L"PlayStation é uma marca de seu proprietário. Hollowmoor 3: Kelthorn, seus personagens e sua arte "
      L"pertencem a seus respectivos donos. Windows e os demais nomes citados aqui são marcas de seus "
      L"proprietários e são usados apenas para identificá-los. Este projeto não é afiliado a nenhum deles "
      L"nem endossado por eles."}},
    {{L"NO WARRANTY AND NO LIABILITY", L"SIN GARANTÍA Y SIN RESPONSABILIDAD",
      L"SEM GARANTIA E SEM RESPONSABILIDADE"},
     {L"THIS SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING THE "
      L"WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NON-INFRINGEMENT. IN NO EVENT "
      L"SHALL THE AUTHORS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY ARISING FROM THE USE OF THIS "
      L"SOFTWARE.",
      L"ESTE SOFTWARE SE OFRECE \"TAL CUAL\", SIN GARANTÍA DE NINGÚN TIPO, EXPRESA O IMPLÍCITA, INCLUIDAS "
      L"LAS GARANTÍAS DE COMERCIABILIDAD, IDONEIDAD PARA UN FIN DETERMINADO Y NO INFRACCIÓN. EN NINGÚN CASO "
      L"LOS AUTORES SERÁN RESPONSABLES DE RECLAMACIONES, DAÑOS U OTRAS RESPONSABILIDADES DERIVADAS DEL USO "
      L"DE ESTE SOFTWARE.",
      L"ESTE SOFTWARE É FORNECIDO \"COMO ESTÁ\", SEM GARANTIA DE NENHUM TIPO, EXPRESSA OU IMPLÍCITA, "
      L"INCLUINDO AS GARANTIAS DE COMERCIALIZAÇÃO, ADEQUAÇÃO A UM FIM ESPECÍFICO E NÃO VIOLAÇÃO. EM NENHUM "
      L"CASO OS AUTORES SERÃO RESPONSÁVEIS POR QUALQUER RECLAMAÇÃO, DANO OU OUTRA RESPONSABILIDADE "
      L"DECORRENTE DO USO DESTE SOFTWARE."}},
};
// The Spanish and Portuguese titles happen to be the same word; both are still needed, because the
// fields are filled by position.
constexpr LocalisedText kCreditsTitle = {L"CREDITS", L"CRÉDITOS", L"CRÉDITOS"};
// Numbered by position like the subsections, from [1] to [26]. Nothing else refers to these
// numbers here, so entries can be added or moved without touching the formatter.
constexpr Entry kEntries[] = {
    {{L"PORTWRIGHT", L"PORTWRIGHT", L"PORTWRIGHT"},
     {L"the static recompilation framework that turns the game's MIPS code into native code.",
      L"el marco de recompilación estática que convierte el código MIPS del juego en código nativo.",
      L"o framework de recompilação estática que converte o código MIPS do jogo em código nativo."}},
    {{L"CORVANE", L"CORVANE", L"CORVANE"},
     {L"author of Portwright, its translation rules and its runtime conventions.",
      L"autor de Portwright, de sus reglas de traducción y de sus convenciones de ejecución.",
      L"autor do Portwright, de suas regras de tradução e de suas convenções de execução."}},
    {{L"PORTWRIGHT RUNTIME", L"PORTWRIGHT RUNTIME", L"PORTWRIGHT RUNTIME"},
     {L"the game runtime: emulated graphics, geometry, sound and CD drive; it hosts the modules.",
      L"el entorno del juego: gráficos, geometría, sonido y unidad de CD emulados; aloja los módulos.",
      L"o runtime do jogo: gráficos, geometria, som e drive de CD emulados; ele hospeda os módulos."}},
    {{L"OPENBIOS", L"OPENBIOS", L"OPENBIOS"},
     {L"the open-source PlayStation BIOS (MIT licence) that the port uses by default.",
      L"la BIOS de PlayStation de código abierto (licencia MIT) que el port usa por defecto.",
      L"a BIOS de PlayStation de código aberto (licença MIT) que o port usa por padrão."}},
    {{L"MIPS R3000A REFERENCES", L"REFERENCIAS DEL MIPS R3000A", L"REFERÊNCIAS DO MIPS R3000A"},
     {L"public documents on the instruction set, delay slots and load delays.",
      L"documentos públicos sobre el juego de instrucciones, los huecos de retardo y las cargas.",
      L"documentos públicos sobre o conjunto de instruções, os delay slots e os atrasos de carga."}},
    {{L"GEOMETRY COPROCESSOR NOTES", L"NOTAS DEL COPROCESADOR DE GEOMETRÍA",
      L"NOTAS DO COPROCESSADOR DE GEOMETRIA"},
     {L"public descriptions of the coprocessor-2 registers and commands.",
      L"descripciones públicas de los registros y órdenes del coprocesador 2.",
      L"descrições públicas dos registradores e comandos do coprocessador 2."}},
    {{L"PRECISION GEOMETRY (PGXP)", L"GEOMETRÍA DE PRECISIÓN (PGXP)", L"GEOMETRIA DE PRECISÃO (PGXP)"},
     {L"the technique of keeping vertices at sub-pixel precision.",
      L"la técnica de mantener los vértices con precisión subpíxel.",
      L"a técnica de manter os vértices com precisão de subpixel."}},
    {{L"ECMA-119", L"ECMA-119", L"ECMA-119"},
     {L"the ISO 9660 file system standard, read by the disc image reader.",
      L"la norma del sistema de archivos ISO 9660, que lee el lector de imágenes de disco.",
      L"a norma do sistema de arquivos ISO 9660, lida pelo leitor de imagens de disco."}},
    {{L"ECMA-130", L"ECMA-130", L"ECMA-130"},
     {L"the CD-ROM sector standard, with the CD-ROM XA Mode 2 Form 1 layout.",
      L"la norma de sectores de CD-ROM, con el formato CD-ROM XA Modo 2 Forma 1.",
      L"a norma de setores de CD-ROM, com o formato CD-ROM XA Modo 2 Forma 1."}},
    {{L"PS-X EXE NOTES", L"NOTAS DE PS-X EXE", L"NOTAS DO PS-X EXE"},
     {L"public descriptions of the PlayStation executable format.",
      L"descripciones públicas del formato de ejecutable de PlayStation.",
      L"descrições públicas do formato de executável do PlayStation."}},
    {{L"CUE SHEETS", L"HOJAS CUE", L"FOLHAS CUE"},
     {L"the plain-text track description written beside the disc image.",
      L"la descripción de pistas en texto plano escrita junto a la imagen del disco.",
      L"a descrição das faixas em texto simples gravada ao lado da imagem do disco."}},
    {{L"MINGW-W64", L"MINGW-W64", L"MINGW-W64"},
     {L"the toolchain that builds the Windows launcher and the overlay modules.",
      L"las herramientas que compilan el launcher de Windows y los módulos de overlay.",
      L"as ferramentas que compilam o launcher para Windows e os módulos de overlay."}},
    {{L"GCC AND CLANG", L"GCC Y CLANG", L"GCC E CLANG"},
     {L"the compilers of the native builds and of the fuzzing builds.",
      L"los compiladores de las versiones nativas y de las de fuzzing.",
      L"os compiladores das versões nativas e das versões de fuzzing."}},
    {{L"CMAKE AND NINJA", L"CMAKE Y NINJA", L"CMAKE E NINJA"},
     {L"the build system of every part of the project.",
      L"el sistema de compilación de todas las partes del proyecto.",
      L"o sistema de compilação de todas as partes do projeto."}},
    {{L"GOOGLETEST", L"GOOGLETEST", L"GOOGLETEST"},
     {L"the unit test framework of the launcher, the translator and the modules.",
      L"el marco de pruebas unitarias del launcher, del traductor y de los módulos.",
      L"o framework de testes unitários do launcher, do tradutor e dos módulos."}},
    {{L"LIBFUZZER", L"LIBFUZZER", L"LIBFUZZER"},
     {L"coverage-guided fuzzing of the disc image, cue sheet and settings readers.",
      L"fuzzing guiado por cobertura de los lectores de discos, hojas cue y ajustes.",
      L"fuzzing guiado por cobertura dos leitores de discos, folhas cue e configurações."}},
    {{L"WINE", L"WINE", L"WINE"},
     {L"runs the Windows tests on Linux build machines.",
      L"ejecuta las pruebas de Windows en las máquinas de compilación Linux.",
      L"executa os testes de Windows nas máquinas de compilação Linux."}},
    {{L"XVFB", L"XVFB", L"XVFB"},
     {L"the virtual display on which the window tests run.",
      L"la pantalla virtual en la que se ejecutan las pruebas de ventanas.",
      L"a tela virtual em que os testes de janelas rodam."}},
    {{L"GENISOIMAGE", L"GENISOIMAGE", L"GENISOIMAGE"},
     {L"makes the ISO 9660 test disc images.", L"crea las imágenes de disco ISO 9660 de las pruebas.",
      L"cria as imagens de disco ISO 9660 dos testes."}},
    {{L"GNU BINUTILS (MIPSEL)", L"GNU BINUTILS (MIPSEL)", L"GNU BINUTILS (MIPSEL)"},
     {L"assembles the fixture overlays of the translator's tests.",
      L"ensambla los overlays de prueba del traductor.", L"monta os overlays de teste do tradutor."}},
    {{L"GDI+", L"GDI+", L"GDI+"},
     {L"decodes the banner and the texture dumps and writes the sharp font's PNG files.",
      L"decodifica el banner y los volcados de texturas y escribe los PNG de la fuente nítida.",
      L"decodifica o banner e os dumps de texturas e grava os PNG da fonte nítida."}},
    {{L"WIN32 COMMON CONTROLS", L"CONTROLES COMUNES DE WIN32", L"CONTROLES COMUNS DO WIN32"},
     {L"the windows, buttons, lists and check boxes of the launcher.",
      L"las ventanas, botones, listas y casillas del launcher.",
      L"as janelas, botões, listas e caixas de seleção do launcher."}},
    {{L"SEGOE UI", L"SEGOE UI", L"SEGOE UI"},
     {L"the typeface of the launcher's windows.", L"la tipografía de las ventanas del launcher.",
      L"a fonte tipográfica das janelas do launcher."}},
    {{L"TOML", L"TOML", L"TOML"},
     {L"the key = value format of settings.toml and game.toml.",
      L"el formato clave = valor de settings.toml y game.toml.",
      L"o formato chave = valor do settings.toml e do game.toml."}},
    {{L"PLAYERS AND TESTERS", L"JUGADORES Y PROBADORES", L"JOGADORES E TESTADORES"},
     {L"reports, comparisons with their own discs, and patience.",
      L"informes, comparaciones con sus propios discos y paciencia.",
      L"relatos, comparações com os próprios discos e paciência."}},
    {{L"DRIFTMARK (THIS PROJECT)", L"DRIFTMARK (ESTE PROYECTO)", L"DRIFTMARK (ESTE PROJETO)"},
     {L"launcher, setup wizard, sharp font, widescreen and mod hooks, overlay module interface and modules.",
      L"launcher, asistente, fuente nítida, ganchos de panorámica y mods, interfaz de módulos y módulos.",
      L"launcher, assistente, fonte nítida, ganchos de widescreen e mods, interface de módulos e módulos."}},
};

// Windows text controls need CR LF to start a new line; a lone LF would not break the line in a
// classic edit control.
constexpr const wchar_t *kLineEnd = L"\r\n";
// Used both as the first line's prefix and as the indent of later lines, so a subsection's
// paragraph forms an even block.
constexpr size_t kParagraphIndent = 2;
// As wide as "[1] ", so the later lines of entries 1 to 9 align with the name. From [10] on the
// prefix has five characters, and the first line starts one column further right than the rest.
constexpr size_t kContinuationIndent = 4;

// Collects the text line by line in one string. The layout rules sit here and the wording in the
// tables above, so that the three languages cannot drift apart in form.
class CreditsWriter {
  public:
    // Room set aside in advance, counted in characters, to save repeated growth while lines are
    // added. It is no limit: a longer text still fits and merely allocates again.
    CreditsWriter() { text_.reserve(12'288); }

    // Without an argument it adds an empty line, which is how the spacing between blocks is made.
    // It does not check the width; that is left to Wrapped or to the wording.
    void Line(std::wstring_view line = {}) {
        text_ += line;
        text_ += kLineEnd;
    }
    // The parentheses matter: with braces the two arguments would be taken as a list of characters
    // rather than as a count and a character to repeat.
    void Rule(wchar_t mark) { Line(std::wstring(kCreditsLineWidth, mark)); }
    // Takes the number as a std::wstring because the line below is built with +, which cannot join
    // two plain character pointers.
    void Heading(const std::wstring &number, const wchar_t *title) {
        Rule(L'-');
        Line(number + L". " + title);
        Rule(L'-');
    }
    // The words of `text` laid on lines no wider than the text: the first line
    // starts with `prefix`, later lines with `indent` blanks.
    void Wrapped(std::wstring prefix, std::wstring_view text, size_t indent) {
        // Starts as the prefix alone and always holds the line not yet written. The prefix counts
        // towards the width like any other characters.
        std::wstring line = std::move(prefix);
        // Tells whether a word follows the prefix or indent. The line's length cannot tell, since
        // it is rarely zero even before the first word. The flag decides both on the blank between
        // words and on whether a break is allowed.
        bool lineHasWord = false;
        // An empty text skips the loop, and the prefix is still written as a line of its own.
        while (!text.empty()) {
            const size_t end = text.find(L' ');
            // Without a further blank, end is npos and substr takes the whole rest as the last
            // word.
            const std::wstring_view word = text.substr(0, end);
            // Drops the word and one blank after it. A blank at the very end leaves nothing and
            // adds no word; two blanks in a row yield an empty word between them, so the double
            // gap survives within a line.
            text = end == std::wstring_view::npos ? std::wstring_view() : text.substr(end + 1);
            // The 1 is the blank before the word, and a line may fill the width exactly. With a
            // width of 20, a line of 14 still takes a word of 5 (14 + 1 + 5 = 20), while a word of
            // 6 moves to the next line. A word too long for any line is not cut: it gets a line to
            // itself and runs over, because the flag is false right after a break.
            if (lineHasWord && line.size() + 1 + word.size() > kCreditsLineWidth) {
                Line(line);
                // Replaces the whole content, so the old line or the prefix is not repeated on the
                // next one.
                line.assign(indent, L' ');
                // Without this the word would get an extra blank after the indent and stand one
                // column too far right.
                lineHasWord = false;
            }
            if (lineHasWord) line += L' ';
            line += word;
            lineHasWord = true;
        }
        // The loop writes a line only when the next word does not fit, so the last one is still
        // waiting here.
        Line(line);
    }
    // Empties the writer instead of copying the text; nothing should be added after it.
    std::wstring Take() { return std::move(text_); }

  private:
    std::wstring text_;
};

} // namespace

// Builds the whole text anew on each call: banner, section 1 with its subsections, section 2 with
// its entries, closing rule. The order of the calls is the order on the page, and the language
// affects nothing but the wording.
std::wstring GetCreditsText(std::wstring_view language) {
    // Fixes the language once, so that no text below can be looked up in a different one. It keeps
    // a view of the caller's string, which is enough because the lambda does not leave this
    // function.
    const auto in = [language](const LocalisedText &text) { return TextIn(text, language); };
    CreditsWriter out;
    out.Rule(L'=');
    // Turned into a std::wstring first so that + can join the heading to it. The line is not
    // wrapped, so the heading plus its two blanks has to fit between the rules by its wording.
    out.Line(std::wstring(L"  ") + in(kHeading));
    out.Rule(L'=');
    out.Line();

    // This number is also written out as "1." in the subsection titles below; change the two
    // together.
    out.Heading(L"1", in(kDisclaimerTitle));
    out.Line();
    for (size_t i = 0; i < std::size(kSubsections); ++i) {
        // The index starts at 0 and the printed number at 1, hence i + 1: the third subsection
        // reads 1.3.
        out.Line(L"1." + std::to_wstring(i + 1) + L". " + in(kSubsections[i].title));
        out.Wrapped(std::wstring(kParagraphIndent, L' '), in(kSubsections[i].text), kParagraphIndent);
        // Follows the last paragraph as well; with the two empty lines after the loop, three
        // separate section 1 from the next heading.
        out.Line();
    }
    out.Line();
    out.Line();

    out.Heading(L"2", in(kCreditsTitle));
    // No empty lines go between the entries; the bracketed number and the indent of later lines
    // set them apart. The number goes in as the prefix, so it appears on an entry's first line
    // alone.
    for (size_t i = 0; i < std::size(kEntries); ++i)
        out.Wrapped(L"[" + std::to_wstring(i + 1) + L"] ",
                    std::wstring(in(kEntries[i].name)) + L" — " + in(kEntries[i].contribution),
                    kContinuationIndent);
    // Uses the banner's mark, not the dashes of the section headings, so the text closes the way
    // it opened.
    out.Rule(L'=');
    return out.Take();
}
