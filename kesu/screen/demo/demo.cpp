// kesu-screen-demo: the screens of kesu on their own, with sample texts built
// in or, with --resources, the resource files of the current directory.
//   kesu-screen-demo --headless --keys KEYS --screens DIR
#include "kesu/screen/layout.h"
#include "kesu/screen/screen.h"

#include "platform/program.h"

#include <string>

namespace {

// Sample resources in the files' own format (code page 437, CR LF).
std::string DosLines(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines)
        out.append(l).append("\r\n");
    return out;
}

// The line before _000001 is a heading outside the record. The blank fifth entry keeps its place,
// which makes Ende item 6, the number on which RunSampleMenu returns.
const std::string kSampleMenus = DosLines({
    "Demonstration of the screens: menu 1",
    "_000001",
    "Text",
    "Name",
    "Frage",
    "Druck",
    "",
    "Ende",
    "",
    "",
    "",
    "",
});

const std::string kSampleTexts = DosLines({
    "_000001",
    "Die Fenster des Bildschirms",
    "",
    "Links die Men\x81spalte M, rechts",
    "die Arbeitsfl\x84"
    "che A, unten die",
    "Meldungszeile E.",
    "",
    "Ein Men\x81punkt wird mit seinem",
    "ersten Buchstaben gew\x84hlt.",
    "",
    "T  ein Textblock",
    "N  eine Eingabe mit dem Zeileneditor",
    "F  die Best\x84tigungsfrage",
    "D  Bild und Zeile zum Drucker",
    "E  Ende",
    "",
    "",
    "",
    "",
    "",
    "",
    "Zeile 21: 32 Zeichen sichtbar...X",
    "_000023",
    "Ein Textblock f\x81llt bis zu 21",
    "Zeilen des Fensters A.",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
});

// Each message has two lines, the second left blank where one is enough. Message 2 is the menu
// prompt; 6, 10 and 11 are shown by RunSampleMenu, so their numbers must agree with its calls.
const std::string kSampleMessages = DosLines({
    "_001",
    "J",
    "N",
    "_002",
    "Ihre Wahl:",
    "",
    "_003",
    "Weiter mit der Leertaste",
    "",
    "_005",
    "Wirklich? (J/N)",
    "",
    "_006",
    "Name:",
    "",
    "_010",
    "Die Antwort war ja.",
    "",
    "_011",
    "Die Antwort war nein.",
    "",
});

void LoadSamples() {
    kesu::DosTextReader menus(kSampleMenus, "menus");
    kesu::readMenus(menus);
    kesu::DosTextReader texts(kSampleTexts, "texts");
    kesu::readTextBlocks(texts);
    kesu::DosTextReader messages(kSampleMessages, "messages");
    kesu::readMessages(messages);
}

// The sample screens: menu 1 and its actions until Ende.
void RunSampleMenu() {
    using namespace kesu;
    // Block 1 is drawn once here; the choices that cover it draw it again themselves, while the
    // menu is drawn anew on every round.
    ShowTextBlock(1);
    for (;;) {
        ShowMenu(1);
        switch (ChooseMenuItem(1)) {
        case 1:
            ShowTextBlock(23);
            WaitSpace();
            ShowTextBlock(1);
            break;
        case 2: {
            ShowMessage(6);
            const std::string name = InputLine(kNewGamePrompt);
            SelectWindow('A');
            // The name goes to column 20 of row 4 in window A, counted from 0, which is pixel
            // (160, 32), and FieldOut cuts it to 8 characters.
            FieldOut(8 * 20, 8 * 4, 8, name);
            WaitSpace();
            ShowTextBlock(1);
            break;
        }
        case 3:
            ShowMessage(ConfirmAction() ? 10 : 11);
            WaitSpace();
            break;
        case 4:
            PrintScreen();
            PrinterLine("kesu-screen-demo: eine Zeile zum Drucker");
            break;
        case 6:
            return;
        default:
            break;
        }
    }
}

// The resource files of the current directory: the introduction and the
// main menu as the game shows them, one choice.
void RunFileScreens() {
    using namespace kesu;
    ShowMenu(1);
    ShowTextBlock(1);
    SelectWindow('E');
    ClearWindow();
    ShowMessage(23);
    WaitSpace();
    ShowTextBlock(2);
    SelectWindow('E');
    ClearWindow();
    ShowMenu(2);
    // The chosen number is not used: one valid key ends the demonstration.
    ChooseMenuItem(2);
}

} // namespace

int main(int argc, char** argv) {
    // Set by the option's callback and read by the program body; both lambdas hold a reference, so
    // it has to live until runProgram returns.
    bool fromFiles = false;
    platform::ProgramInfo info;
    info.name = "kesu-screen-demo";
    info.version = KESU_VERSION;
    info.summary = "The screens of kesu: title page, windows, a text block, a menu and messages.";
    info.graphicsLayout = kesu::KesuScreenTextLayout();
    info.options.push_back({"--resources", "",
                            "read KESU.MNU, KESU.TXT and KESU.SPR from the current directory",
                            [&fromFiles](const std::string&) { fromFiles = true; }});
    return platform::runProgram(argc, argv, info, [&fromFiles](platform::Machine&) {
        kesu::OpenPrinter();
        kesu::ShowTitleScreen();
        if (fromFiles) {
            kesu::loadMenus();
            kesu::loadTextBlocks();
            kesu::loadMessages();
        } else {
            LoadSamples();
        }
        // The tables are filled by now, because the menus and text blocks shown next are looked up
        // in them by number.
        kesu::InitScreen();
        kesu::DrawFrame();
        if (fromFiles) {
            RunFileScreens();
        } else {
            RunSampleMenu();
        }
        return 0;
    });
}
