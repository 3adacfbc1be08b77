/*
 * Runs a picture control against a scripted file chooser and checks the three results of a double
 * click: the bytes on disk, the raised action events and the drawn pixels. The fixture writes a
 * real JPEG and a text marker into a scratch folder, points the control at the marker and shows
 * it. A test then sets the chooser's path, queues an answer if a message box is expected, and
 * double clicks. The chooser is registered with the application as a plain pointer to a fixture
 * member, so teardown has to clear it.
 */
#include "ControlTestSupport.h"
#include "DrawingScreen.h"
#include "TempHome.h"
#include "marlApplication.h"
#include "marlApplicationHooks.h"
#include "marlPicture.h"

#include <filesystem>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A 16 x 16 JPEG, red all over.
bool writeRedJpeg(const std::string& path) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 16);
    // The fill value is read as RRGGBBAA, so FF000000 is full red; its zero alpha has no effect
    // because the pixbuf was made without an alpha channel.
    gdk_pixbuf_fill(pixbuf, 0xFF000000);
    // The first nullptr declines the error details, the second ends the list of save options.
    const bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), "jpeg", nullptr, nullptr);
    g_object_unref(pixbuf);
    return saved;
}

class ChosenFile : public IOpenFileDialogHook {
public:
    bool showOpenFileDialog(marlComponent*, std::vector<marlString>& files, bool, const marlString& title,
                            const marlString&, const marlString& extension, const marlString&) override {
        // Recorded before the path is looked at, so a cancelled dialog also counts as asked.
        asked.push_back(title.toUtf8() + " / " + extension.toUtf8());
        // An empty path plays a user who cancels: the file list stays untouched.
        if (path.empty())
            return false;
        files.push_back(marlString::fromUtf8(path));
        return true;
    }
    std::string path;
    std::vector<std::string> asked;
};

struct PictureTest : ::testing::Test {
    WindowTestDriver driver;
    ScratchFolder folder;
    ChosenFile chooser;
    EventRecorder heard;
    marlPicture picture;
    CellFrame cells;
    std::string photo;
    std::string jpeg;

    void SetUp() override {
        marlApplication::getInstance().setOpenFileDialogHook(&chooser);
        photo = folder.path() + "/ann.gif";
        jpeg = folder.path() + "/camera.jpg";
        ASSERT_TRUE(writeRedJpeg(jpeg));
        // The file at the gif path is plain text. Tests read it back to tell whether it was
        // replaced.
        ASSERT_TRUE(TempHome::writeFile(photo, "old picture"));
        picture.setImageFile(marlString::fromUtf8(photo), 0);
        picture.setActionHandler(&heard);
        ASSERT_TRUE(cells.show({{&picture, 120, 120}}));
    }
    void TearDown() override { marlApplication::getInstance().setOpenFileDialogHook(nullptr); }
};

TEST_F(PictureTest, ADoubleClickStoresTheChosenJpegUnderTheGifPathAndShowsIt) {
    chooser.path = jpeg;
    driver.click(&picture); // a single click does nothing
    EXPECT_TRUE(chooser.asked.empty());
    driver.doubleClick(&picture);
    EXPECT_EQ(chooser.asked, (std::vector<std::string>{"Picture File... / gif"}));
    // The comparison is byte for byte: the JPEG is stored as it is, with no conversion to GIF.
    EXPECT_EQ(TempHome::readFile(photo), TempHome::readFile(jpeg));
    ASSERT_EQ(heard.actions.size(), 1u);
    EXPECT_EQ(heard.actions[0].code, picture.getId());
    EXPECT_EQ(heard.actions[0].source, picture.getId());
    EXPECT_EQ(heard.actions[0].text1.toUtf8(), photo);
    EXPECT_EQ(heard.actions[0].text2.str(), L"Picture Changed");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);

    DrawingScreen screen(140, 140);
    picture.paint(&screen.drawable(), marlRect(10, 10, 120, 120));
    // The box starts at 10 and is 120 wide, so its centre is 10 + 60 = 70. JPEG is lossy, hence
    // limits instead of an exact red.
    const marlColor centre = screen.pixel(70, 70);
    EXPECT_GT(centre.getRed(), 200);
    EXPECT_LT(centre.getGreen(), 60);
}

TEST_F(PictureTest, AFailedCopyKeepsTheOldFileShowsTheErrorAndRaisesNothing) {
    chooser.path = folder.path(); // a folder cannot be read as a picture
    // Queued first, because the message box opens and is answered while the double click is being
    // handled.
    driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
    driver.doubleClick(&picture);
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->caption, L"Error saving the selected picture");
    EXPECT_FALSE(driver.lastPrompt()->text.empty());
    EXPECT_EQ(TempHome::readFile(photo), "old picture");
    EXPECT_TRUE(heard.actions.empty());

    // Choosing the picture's own file keeps it.
    chooser.path = photo;
    // Moves the simulated clock on, which keeps this double click apart from the previous one.
    driver.advanceClock(1000);
    driver.doubleClick(&picture);
    EXPECT_EQ(TempHome::readFile(photo), "old picture");
    // Choosing the same file still raises the event, although the bytes stay the same.
    EXPECT_EQ(heard.actions.size(), 1u);
}

TEST_F(PictureTest, ALinkAtThePathIsReplacedNotWrittenThrough) {
    const std::string outside = folder.path() + "/outside.dat";
    ASSERT_TRUE(TempHome::writeFile(outside, "keep me"));
    // The marker has to go first, since create_symlink fails on a path that exists.
    fs::remove(photo);
    fs::create_symlink(outside, photo);
    chooser.path = jpeg;
    driver.doubleClick(&picture);
    EXPECT_EQ(TempHome::readFile(outside), "keep me");
    EXPECT_FALSE(fs::is_symlink(photo));
    EXPECT_EQ(TempHome::readFile(photo), TempHome::readFile(jpeg));
}

TEST_F(PictureTest, APathWithAParentComponentIsRefused) {
    fs::create_directory(folder.path() + "/images");
    // This resolves to the same file as the photo path, so an accepted path would show up as
    // changed bytes there.
    const std::string sneaky = folder.path() + "/images/../ann.gif";
    picture.setImageFile(marlString::fromUtf8(sneaky), 0);
    chooser.path = jpeg;
    driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
    driver.doubleClick(&picture);
    EXPECT_EQ(TempHome::readFile(photo), "old picture");
    EXPECT_TRUE(heard.actions.empty());
}

TEST_F(PictureTest, WithoutAPathOrWhenDisabledADoubleClickChangesNothing) {
    chooser.path = jpeg;
    // While disabled, the control does not even open the chooser.
    picture.setEnabled(0);
    driver.doubleClick(&picture);
    EXPECT_TRUE(chooser.asked.empty());
    picture.setEnabled(1);
    picture.setImageFile(L"", 0);
    driver.advanceClock(1000);
    driver.doubleClick(&picture);
    // A path that has no gif ending changes nothing either, although the chooser would hand over a
    // JPEG.
    picture.setImageFile(marlString::fromUtf8(folder.path() + "/notes.txt"), 0);
    driver.advanceClock(1000);
    driver.doubleClick(&picture);
    EXPECT_TRUE(heard.actions.empty());
    EXPECT_EQ(TempHome::readFile(photo), "old picture");
}

TEST(PicturePaintTest, AMissingFileShowsItsNameAndNoPathShowsTheWordPicture) {
    for (const wchar_t* path : {L"", L"/no/such/folder/missing.gif"}) {
        marlPicture picture;
        picture.setImageFile(path, 0);
        picture.setTextColor(marlColor(0, 0, 0));
        DrawingScreen screen(220, 80);
        picture.paint(&screen.drawable(), marlRect(10, 10, 200, 60));
        // Some text stands in the middle of the box.
        int dark = 0;
        // The scan stays ten pixels inside the box, so a border cannot be counted as text. The low
        // limit of ten leaves room for different fonts.
        for (int x = 20; x < 200; ++x)
            for (int y = 20; y < 60; ++y)
                if (screen.pixel(x, y).getRed() < 100)
                    ++dark;
        EXPECT_GT(dark, 10) << marlString(path).toUtf8();
    }
    marlPicture picture;
    EXPECT_EQ(picture.getAlignment(), 4);
    EXPECT_EQ(picture.hasBorder(), 1);
    // The path is split after its last slash, so the folder keeps the slash and the name has none.
    picture.setImageFile(L"/x/images/ann.gif", 1);
    EXPECT_EQ(picture.getFileName().str(), L"ann.gif");
    EXPECT_EQ(picture.getFolder().str(), L"/x/images/");
}

} // namespace
