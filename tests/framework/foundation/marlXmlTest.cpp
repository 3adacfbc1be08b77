/*
 * Exercises marlXml on small documents written into a temporary directory that each test creates
 * and removes. Lookups take a starting element or null: for a path, null means start below the
 * root, while for firstChildElement it means the document, whose child is the root itself. Names
 * can be given as wide text or as UTF-8, and one test holds the two forms against each other. The
 * elements returned are pointers into the loaded document, so the tests look them up afresh after
 * another loadFile.
 */
#include "marlXml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <tinyxml2.h>

namespace {

namespace fs = std::filesystem;

class marlXmlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer; afterwards pattern
        // holds the name of the directory it created.
        std::string pattern = (fs::temp_directory_path() / "marlXmlTest.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        // Passing an error code keeps remove_all from throwing, so a failed cleanup does not fail
        // the test.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    marlString write(const std::string& name, const std::string& content) {
        const fs::path file = m_dir / name;
        // The stream is a temporary and closes at the end of this statement, so the content is on
        // disk before the path is returned. Binary mode writes the bytes unchanged.
        std::ofstream(file, std::ios::binary) << content;
        return marlString::fromUtf8(file.string());
    }

    fs::path m_dir;
};

// Made for the edge cases: a number with leading zeros, empty elements, a Refund between two
// Sales, character references, an Amount without text, and an Item with spaces at both ends.
const char* const kJournal = R"(<?xml version="1.0" encoding="UTF-8"?>
<Journal>
  <Header><StoreNumber>0042</StoreNumber><Note/></Header>
  <Sale id="1"><Amount>3.50</Amount><Item>Caf&#233; &amp; cr&#232;me</Item></Sale>
  <Refund id="9"/>
  <Sale id="2" kind="fuel"><Amount></Amount><Item>  two  spaces </Item></Sale>
</Journal>
)";

TEST_F(marlXmlTest, PathLookupIgnoresExtraSlashesAndStartsBelowTheRoot) {
    marlXml xml;
    ASSERT_TRUE(xml.loadFile(write("journal.xml", kJournal)));

    tinyxml2::XMLElement* store = xml.findElementByPath(L"Header/StoreNumber", nullptr);
    ASSERT_NE(store, nullptr);
    // Text comes back as written, with its leading zeros.
    EXPECT_EQ(xml.getText(store).str(), L"0042");
    for (const wchar_t* path : {L"/Header/StoreNumber", L"Header/StoreNumber/", L"Header//StoreNumber"})
        EXPECT_EQ(xml.findElementByPath(path, nullptr), store) << path;

    // One part names a child of the root, never the root itself.
    EXPECT_EQ(xml.findElementByPath(L"Journal", nullptr), nullptr);
    EXPECT_NE(xml.findElementByPath(L"Header", nullptr), nullptr);
    EXPECT_EQ(xml.findElementByPath(L"Header/Missing", nullptr), nullptr);
    EXPECT_EQ(xml.findElementByPath(L"", nullptr), nullptr);
    // Slashes alone contain no name, so this is the same as an empty path.
    EXPECT_EQ(xml.findElementByPath(L"///", nullptr), nullptr);

    tinyxml2::XMLElement* header = xml.findElementByPath(L"Header", nullptr);
    // With an element given, the path starts at that element's children, so "Header" is not
    // repeated.
    EXPECT_EQ(xml.findElementByPath(L"StoreNumber", header), store);
}

TEST_F(marlXmlTest, NamesMatchExactlyAndSiblingsWalkInOrder) {
    marlXml xml;
    ASSERT_TRUE(xml.loadFile(write("journal.xml", kJournal)));
    // An empty name matches any element, and a null parent stands for the document, so this finds
    // the root whatever its name.
    tinyxml2::XMLElement* root = xml.firstChildElement(L"", nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(xml.getName(root).str(), L"Journal");
    // Case must match, both for the root and for the elements below it.
    EXPECT_EQ(xml.firstChildElement(L"journal", nullptr), nullptr);
    EXPECT_EQ(xml.firstChildElement(L"header", root), nullptr);

    std::vector<std::wstring> ids;
    // The walk by name passes over the Refund that stands between the two Sales.
    for (auto* sale = xml.firstChildElement(L"Sale", root); sale != nullptr;
         sale = xml.nextSiblingElement(L"Sale", sale))
        ids.push_back(xml.getAttribute(L"id", sale).str());
    EXPECT_EQ(ids, (std::vector<std::wstring>{L"1", L"2"}));

    std::vector<std::wstring> names;
    for (auto* e = xml.firstChildElement(L"", root); e != nullptr; e = xml.nextSiblingElement(L"", e))
        names.push_back(xml.getName(e).str());
    // With an empty name each child is visited, in the order of the document.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Header", L"Sale", L"Refund", L"Sale"}));
    EXPECT_EQ(xml.nextSiblingElement(L"", nullptr), nullptr);
}

TEST_F(marlXmlTest, TextsAttributesAndMissingValues) {
    marlXml xml;
    ASSERT_TRUE(xml.loadFile(write("journal.xml", kJournal)));
    tinyxml2::XMLElement* root = xml.firstChildElement(L"Journal", nullptr);
    tinyxml2::XMLElement* first = xml.firstChildElement(L"Sale", root);
    tinyxml2::XMLElement* second = xml.nextSiblingElement(L"Sale", first);
    ASSERT_NE(second, nullptr);

    // The numeric references and &amp; arrive as the characters they stand for.
    EXPECT_EQ(xml.getChildText(L"Item", first).str(), L"Caf\u00e9 & cr\u00e8me");
    // Spaces at both ends and in the middle are kept.
    EXPECT_EQ(xml.getChildText(L"Item", second).str(), L"  two  spaces ");
    EXPECT_EQ(xml.getChildText(L"Amount", first).str(), L"3.50");
    // A child without text reads the same as a missing child.
    EXPECT_EQ(xml.getChildText(L"Amount", second).str(), L"");
    EXPECT_EQ(xml.getChildText(L"Missing", second).str(), L"");
    // A null element reads as empty text, so the result of a failed lookup can be passed on
    // without a check.
    EXPECT_EQ(xml.getText(nullptr).str(), L"");
    EXPECT_EQ(xml.getName(nullptr).str(), L"");

    EXPECT_EQ(xml.getAttribute(L"kind", second).str(), L"fuel");
    EXPECT_EQ(xml.getAttribute(L"Kind", second).str(), L"");
    EXPECT_EQ(xml.getAttribute(L"kind", first).str(), L"");
    EXPECT_EQ(xml.getAttribute(L"kind", nullptr).str(), L"");
}

// The reader of large files names elements in UTF-8: every answer is the wide form's.
TEST_F(marlXmlTest, UtfEightNamesAnswerAsTheWideOnes) {
    marlXml xml;
    // Some elements carry the prefix n: and some do not, so names can be tried with it, without it
    // and with a different one.
    ASSERT_TRUE(xml.loadFile(write("prefixed.xml", "<n:Journal xmlns:n=\"urn:j\"><n:Header><n:StoreNumber>7"
                                                   "</n:StoreNumber></n:Header><Sale id=\"3\"><Item/></Sale>"
                                                   "<Sale><Item>tea</Item></Sale></n:Journal>")));
    for (const char* path :
         {"Header/StoreNumber", "/Header//StoreNumber/", "header/StoreNumber", "Header/storenumber",
          "n:Header/n:StoreNumber", "Header/x:StoreNumber", "Sale/Item", "Missing", "", "///"}) {
        SCOPED_TRACE(path);
        // Only agreement is checked here, and two nulls agree as well. The check after the loop
        // makes sure that the plain path finds the prefixed element.
        EXPECT_EQ(xml.findElementByPath(path, nullptr),
                  xml.findElementByPath(marlString::fromUtf8(path), nullptr));
    }
    EXPECT_NE(xml.findElementByPath("Header/StoreNumber", nullptr), nullptr);

    tinyxml2::XMLElement* root = xml.firstChildElement("", nullptr);
    EXPECT_EQ(root, xml.firstChildElement(L"Journal", nullptr));
    tinyxml2::XMLElement* first = xml.firstChildElement("Sale", root);
    tinyxml2::XMLElement* second = xml.nextSiblingElement("Sale", first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first, xml.firstChildElement(L"Sale", root));
    EXPECT_EQ(xml.nextSiblingElement("", first), second);
    EXPECT_EQ(xml.nextSiblingElement("Sale", second), nullptr);
    EXPECT_EQ(xml.firstChildElement("sale", root), nullptr);

    // A text read into a string replaces what it held; no text reads empty, as the wide form.
    marlString text(L"left from the line before");
    xml.readChildText("Item", second, text);
    EXPECT_EQ(text.str(), L"tea");
    // The string held "tea" from the call before; the empty Item must clear it.
    xml.readChildText("Item", first, text);
    EXPECT_EQ(text.str(), L"");
    xml.readChildText("StoreNumber", xml.firstChildElement("Header", root), text);
    EXPECT_EQ(text.str(), L"7");
    // The UTF-8 getters answer null both for a missing child and for one without text, where the
    // wide forms give an empty string. Callers must test for null.
    EXPECT_STREQ(xml.getChildTextUtf8("Item", second), "tea");
    EXPECT_EQ(xml.getChildTextUtf8("Item", first), nullptr);
    EXPECT_EQ(xml.getChildTextUtf8("Missing", first), nullptr);
    EXPECT_STREQ(xml.getAttributeUtf8("id", first), "3");
    EXPECT_EQ(xml.getAttributeUtf8("ID", first), nullptr);
    // For attributes an empty name matches nothing, unlike for elements, where it matches any.
    EXPECT_EQ(xml.getAttributeUtf8("", first), nullptr);
    EXPECT_EQ(xml.getTextUtf8(nullptr), nullptr);

    // The Sale element is not closed, so parsing fails. From here on root, first and second, which
    // came from the earlier document, are no longer used.
    EXPECT_FALSE(xml.loadFile(write("broken.xml", "<Journal><Sale></Journal>")));
    EXPECT_EQ(xml.firstChildElement("", nullptr), nullptr);
    EXPECT_EQ(xml.findElementByPath("Sale", nullptr), nullptr);
    // text still holds "7" at this point; reading from a null parent must empty it too.
    xml.readChildText("Item", nullptr, text);
    EXPECT_EQ(text.str(), L"");
}

TEST_F(marlXmlTest, AFailedLoadAnswersNothingEvenAfterAGoodOne) {
    marlXml xml;
    // Before any load the object answers like one whose load failed.
    EXPECT_EQ(xml.firstChildElement(L"", nullptr), nullptr);
    ASSERT_TRUE(xml.loadFile(write("journal.xml", kJournal)));
    ASSERT_NE(xml.findElementByPath(L"Header/StoreNumber", nullptr), nullptr);

    EXPECT_FALSE(xml.loadFile(write("broken.xml", "<Journal><Header></Journal>")));
    // The good document must be gone: a caller that missed the failed load would otherwise read
    // the previous file's figures.
    EXPECT_EQ(xml.firstChildElement(L"", nullptr), nullptr);
    EXPECT_EQ(xml.findElementByPath(L"Header/StoreNumber", nullptr), nullptr);
    EXPECT_EQ(xml.getChildText(L"Header", nullptr).str(), L"");

    EXPECT_FALSE(xml.loadFile(marlString::fromUtf8((m_dir / "missing.xml").string())));
    // A missing file and an empty path are reported by the return value, just as broken content
    // is.
    EXPECT_FALSE(xml.loadFile(L""));
    // A non-ASCII path reaches the library as UTF-8.
    EXPECT_TRUE(xml.loadFile(write("j\u00f6urnal.xml", kJournal)));
    // Also shows that the same object works again after several failed loads.
    EXPECT_EQ(xml.getText(xml.findElementByPath(L"Header/StoreNumber", nullptr)).str(), L"0042");
}

} // namespace
