// Every control that is handed an image name keeps it while the name resolves to a file: the
// program's own names (no file in the images folder) to the icon theme, a user's picture to itself.
#include "DrawingScreen.h"
#include "ThemeIcons.h"
#include "marlButtonGrid.h"
#include "marlIconGrid.h"
#include "marlToolBar.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Consumer {
    const char* control;
    // The image the control keeps after being handed the name.
    std::function<marlString(const marlString&)> keeps;
};

const Consumer kConsumers[] = {
    {"tool bar",
     [](const marlString& image) {
         marlToolBar bar;
         bar.addButton(L"Save", 7, image, 1, 2, 0);
         bar.addPopupButton(L"More", 8, image, 1, 2);
         EXPECT_EQ(bar.getItems()[1].imagePath.str(), bar.getItems()[0].imagePath.str());
         return bar.getItems()[0].imagePath;
     }},
    {"button grid",
     [](const marlString& image) {
         marlButtonGrid grid;
         grid.addButton(L"Cut", L"1", image, marlColor(), marlColor());
         marlString caption, added, updated;
         marlColor face, text;
         grid.getButtonInfo(L"1", caption, added, face, text);
         grid.updateButton(L"1", L"Cut", image, marlColor(), marlColor());
         grid.getButtonInfo(L"1", caption, updated, face, text);
         EXPECT_EQ(updated.str(), added.str());
         return added;
     }},
    {"floor tiles",
     [](const marlString& image) {
         marlIconGrid grid;
         grid.addTile(L"1", L"T1", L"Table 1", 0, 0, 1, 1, image, marlColor(), marlColor());
         return grid.getTiles()[0].imageFile;
     }},
};

TEST(ImageNames, EveryControlKeepsANameThatResolvesAndDropsOneThatDoesNot) {
    ScratchFolder images;
    const marlString folder = marlString::fromUtf8(images.path() + "/");
    ASSERT_TRUE(writeTestPng(images.path() + "/Product_17.gif", 8, 8));
    const marlString themed = folder + L"save.gif";
    const marlString stored = marlString(L"C:\\Tovi\\images\\") + L"order.gif";
    const marlString own = folder + L"Product_17.gif";
    const marlString missing = folder + L"Product_18.gif";
    ASSERT_FALSE(themeIconPath(themed).isEmpty()) << "the icon theme is not installed";
    for (const Consumer& consumer : kConsumers) {
        SCOPED_TRACE(consumer.control);
        // The name itself is kept, so that a stored layout or a repainted button keeps it.
        EXPECT_EQ(consumer.keeps(themed).str(), themed.str());
        EXPECT_EQ(consumer.keeps(stored).str(), stored.str());
        EXPECT_EQ(consumer.keeps(own).str(), own.str());
        EXPECT_TRUE(consumer.keeps(missing).isEmpty());
        EXPECT_TRUE(consumer.keeps(marlString()).isEmpty());
    }
}

TEST(ImageNames, AToolBarButtonDrawsTheThemeIconForAProgramName) {
    ScratchFolder images;
    DrawingScreen withIcon(200, 60), captionOnly(200, 60);
    marlRect imageRect;
    for (auto [screen, image] : {std::pair{&withIcon, marlString::fromUtf8(images.path() + "/save.gif")},
                                 std::pair{&captionOnly, marlString()}}) {
        marlToolBar bar;
        bar.addButton(marlString(), 7, image, 0, 2, 0);
        bar.setBounds(0, 0, 200, 60);
        bar.paint(&screen->drawable(), marlRect(0, 0, 200, 60));
        imageRect = bar.getItems()[0].imageRect;
    }
    int differing = 0;
    for (int y = imageRect.getY(); y < imageRect.getY() + imageRect.getHeight(); ++y)
        for (int x = imageRect.getX(); x < imageRect.getX() + imageRect.getWidth(); ++x)
            differing += sameColor(withIcon.pixel(x, y), captionOnly.pixel(x, y)) ? 0 : 1;
    EXPECT_GT(differing, 200);
}

} // namespace
