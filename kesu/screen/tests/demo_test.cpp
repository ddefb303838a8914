// The demonstration driver played headless: its screen dumps as text and pictures.
#include "screen_fixture.h"

#include "platform/png.h"
#include "platform/recognise.h"
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kesu {
namespace {

std::vector<std::string> FileLines(const std::string& path) {
    return testsupport::TextLines(testsupport::FileBytes(path));
}

int RunDemo(const std::string& keys) {
    std::ofstream("keys.txt") << keys;
    const std::filesystem::path here = std::filesystem::current_path();
    testsupport::Launch launch{
        {KESU_SCREEN_DEMO, "--headless", "--keys", "keys.txt", "--screens", "shots"},
        here,
        here / "stderr.txt"};
    return testsupport::RunAndWait(launch);
}

TEST(ScreenDemo, TextBlockMenuAndMessageInTheDumps) {
    const testsupport::CurrentScratchFolder dir("kesu-screen");
    ASSERT_EQ(RunDemo("N<Up>hanz<Backspace>s<Enter> E"), 0);
    // Dump 1: the first key wait, the menu prompt over the sample text.
    const std::vector<std::string> first = FileLines("shots/00001.txt");
    ASSERT_EQ(first.size(), 23u);
    EXPECT_EQ(first[0], "       |Die Fenster des Bildschirms     ");
    EXPECT_EQ(first[2], "Text   |Links die Menüspalte M, rechts  ");
    EXPECT_EQ(first[20], "       |Zeile 21: 32 Zeichen sichtbar...");
    EXPECT_EQ(first[21], "Ihre Wahl:" + std::string(29, ' '));
    // After the name was typed: the name in its field, the space-bar prompt.
    const std::vector<std::string> named = FileLines("shots/00010.txt");
    ASSERT_EQ(named.size(), 23u);
    EXPECT_EQ(named[4], "Name   |Meldungszeile E.    hans        ");
    EXPECT_EQ(named[21], "Weiter mit der Leertaste" + std::string(15, ' '));

    const std::optional<platform::Framebuffer> picture = platform::readScreenPng("shots/00001.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->at(0, 0), 3);   // the frame
    EXPECT_EQ(picture->at(1, 1), 0);   // its gap
    EXPECT_EQ(picture->at(59, 90), 0); // between the frames of M and A
    const platform::RecognisedCell key = platform::recogniseCell(*picture, 2, 18);
    EXPECT_EQ(key.code, 'T');
    EXPECT_EQ(key.colour, 2);
    EXPECT_EQ(platform::recogniseCell(*picture, 10, 18).colour, 3);
}

TEST(ScreenDemo, AnExhaustedScriptStopsWithStatus97) {
    const testsupport::CurrentScratchFolder dir("kesu-screen");
    EXPECT_EQ(RunDemo("x"), 97);
    std::stringstream err;
    err << std::ifstream("stderr.txt").rdbuf();
    EXPECT_NE(err.str().find("key script exhausted"), std::string::npos);
}

} // namespace
} // namespace kesu
