// The program's images drawn from the icon theme: every name the code uses has an icon that
// gdk-pixbuf loads, and a file of that name in the images folder is drawn in its place.
#include "ThemeIcons.h"
#include "DrawingScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Every image file name written as a literal in the program's sources.
std::set<std::string> imageNamesInTheSources() {
    const std::regex literal(R"re(L"([A-Za-z0-9_]+\.(gif|ico|png|jpg|bmp))")re");
    std::set<std::string> names;
    for (const char* area : {"/app", "/framework"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(TOVI_SOURCE_DIR) + area)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
                names.insert((*it)[1].str());
        }
    }
    return names;
}

// A command's picture says what it opens: none is the theme's blank page.
TEST(ThemeIcons, NoImageIsABlankPage) {
    for (const marlString& name : themeIconImageNames()) {
        const std::string icon = themeIconPath(name).toUtf8();
        SCOPED_TRACE(name.toUtf8() + " -> " + icon);
        for (const char* blank : {"/text-x-generic.png", "/text-x-generic-template.png", "/empty.png"})
            EXPECT_FALSE(icon.ends_with(blank));
    }
}

std::string bounds(const marlRect& r) {
    return std::to_string(r.getX()) + "," + std::to_string(r.getY()) + " " + std::to_string(r.getWidth()) +
           "x" + std::to_string(r.getHeight());
}

TEST(ThemeIcons, EveryImageTheProgramNamesIsDrawnFromTheTheme) {
    const std::set<std::string> names = imageNamesInTheSources();
    ASSERT_GT(names.size(), 100u) << "the sources were not found";
    std::set<std::string> table;
    for (const marlString& name : themeIconImageNames())
        table.insert(name.toUtf8());
    ScratchFolder images;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(table.count(name), 1u);
        DrawingScreen screen(40, 40);
        marlRect placed;
        ASSERT_EQ(screen.drawable().drawImage(marlString::fromUtf8(images.path() + "/" + name),
                                              marlRect(0, 0, 40, 40), 0, placed, 4),
                  1);
        EXPECT_EQ(bounds(placed), "3,3 32x32");
        EXPECT_GT(screen.inked(), 100);
    }
}

TEST(ThemeIcons, AFileInTheImagesFolderWinsOverTheIcon) {
    ScratchFolder images;
    const std::string save = images.path() + "/save.gif";
    const marlString path = marlString::fromUtf8(save);
    const marlString icon = themeIconPath(path);
    ASSERT_FALSE(icon.isEmpty());
    EXPECT_EQ(resolveImagePath(path).str(), icon.str());
    EXPECT_EQ(themeIconPath(marlString(L"C:\\Tovi\\images\\save.gif")).str(), icon.str());

    ASSERT_TRUE(writeTestPng(save, 20, 10));
    EXPECT_EQ(resolveImagePath(path).str(), path.str());
    DrawingScreen screen(40, 40);
    marlRect placed;
    ASSERT_EQ(screen.drawable().drawImage(path, marlRect(0, 0, 40, 40), 0, placed, 0), 1);
    EXPECT_EQ(bounds(placed), "0,14 20x10");
    EXPECT_TRUE(screen.isColor(2, 20, marlColor(255, 0, 0)));

    // Names the table does not hold, and the user's own pictures, stay what they are.
    for (const wchar_t* other : {L"Product_17.gif", L"Cash.gif", L"save.gif.bak", L""}) {
        const marlString missing = marlString::fromUtf8(images.path() + "/") + other;
        EXPECT_TRUE(themeIconPath(missing).isEmpty()) << missing.toUtf8();
        EXPECT_EQ(resolveImagePath(missing).str(), missing.str());
        DrawingScreen blank(40, 40);
        EXPECT_EQ(blank.drawable().drawImage(missing, marlRect(0, 0, 40, 40), 0, placed, 0), 0);
    }
}

} // namespace
