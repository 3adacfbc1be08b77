/*
 * Checks the key folding, the hash map of value lists, the dictionary with its two storage modes,
 * and the language dictionary used for translating labels. The separator "~|~" is the link between
 * the lower layers: a value that contains it is split in the map and cut short in the hashed
 * dictionary, but kept whole in list mode. The translation tests then rely on the folded keys, so
 * that labels differing in case, outer spaces or a final colon share one entry.
 */
#include "marlDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> texts(const std::vector<marlString>& v) {
    std::vector<std::wstring> out;
    for (const auto& s : v) {
        out.push_back(s.str());
    }
    return out;
}

std::vector<marlString> values(std::initializer_list<const wchar_t*> list) {
    std::vector<marlString> out;
    for (const wchar_t* s : list) {
        out.emplace_back(s);
    }
    return out;
}

TEST(toDictionaryKeyTest, KeepsListedCharactersAndFoldsTheRestIntoSingleSpaces) {
    // Characters that are not kept become blanks, runs of blanks shrink to one, and the ends are
    // trimmed: "Grüße" turns its two foreign letters into a single blank. Only one final colon is
    // dropped, so "Total::" keeps the other. Case stays as it is, because the containers ignore it
    // on lookup.
    struct {
        const wchar_t *in, *key;
    } cases[] = {
        {L"Customer  Name:", L"Customer Name"},
        {L"customer name", L"customer name"},
        {L"&Save", L"&Save"},
        {L"!@#$%&*(){}[]/\\<>?:;|_-+=.,~`", L"!@#$%&*(){}[]/\\<>?:;|_-+=.,~`"},
        {L"Grüße", L"Gr e"},
        {L"it's \"on\"^", L"it s on"},
        {L"a\tb\r\nc", L"a b c"},
        {L"  Total::  ", L"Total:"},
        {L"\u2626 x", L"x"},
        {L"   ", L""},
        {L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toDictionaryKey(marlString(c.in)).str(), c.key) << std::wstring(c.in);
    }
}

TEST(marlHashMapTest, KeysIgnoreCaseAndTheLastPutWins) {
    marlHashMap map;
    EXPECT_FALSE(map.containsKey(marlString(L"a")));
    EXPECT_TRUE(map.put(marlString(L"a"), values({L"first"})));
    EXPECT_TRUE(map.put(marlString(L"A"), values({L"second", L"third"})));
    EXPECT_EQ(map.getCount(), 1);
    std::vector<marlString> got;
    ASSERT_TRUE(map.get(marlString(L"a"), got));
    EXPECT_EQ(texts(got), (std::vector<std::wstring>{L"second", L"third"}));

    // An empty list is refused and creates no key, and a failed get leaves the caller's vector as
    // it was, so the return value has to be checked.
    EXPECT_FALSE(map.put(marlString(L"b"), {}));
    EXPECT_FALSE(map.containsKey(marlString(L"b")));
    std::vector<marlString> untouched = values({L"keep"});
    EXPECT_FALSE(map.get(marlString(L"b"), untouched));
    EXPECT_EQ(texts(untouched), std::vector<std::wstring>{L"keep"});

    map.clear();
    EXPECT_EQ(map.getCount(), 0);
}

TEST(marlHashMapTest, AValueHoldingTheSeparatorComesBackAsSeveral) {
    marlHashMap map;
    // Two values go in and three come out, because the text inside the first splits it. The empty
    // value at the end is still returned.
    map.put(marlString(L"k"), values({L"x~|~y", L""}));
    std::vector<marlString> got;
    ASSERT_TRUE(map.get(marlString(L"K"), got));
    EXPECT_EQ(texts(got), (std::vector<std::wstring>{L"x", L"y", L""}));
}

// The parameter is the hashed mode, on or off; both ways of storing must give the same results for
// ordinary values.
class DictionaryModes : public testing::TestWithParam<bool> {};

TEST_P(DictionaryModes, OneValuePerKeyIgnoringCase) {
    marlDictionary dict;
    dict.setHashedMode(GetParam());
    // An empty key is ignored without an error, so the count stays 0.
    dict.setValue(marlString(), marlString(L"lost"));
    EXPECT_EQ(dict.getCount(), 0);
    EXPECT_TRUE(dict.getValue(marlString()).isEmpty());
    EXPECT_FALSE(dict.containsKey(marlString()));

    dict.setValue(marlString(L"Color"), marlString(L"red"));
    dict.setValue(marlString(L"COLOR"), marlString(L"blue"));
    dict.setValue(marlString(L"size"), marlString(L"L"));
    EXPECT_EQ(dict.getCount(), 2);
    EXPECT_EQ(dict.getValue(marlString(L"color")).str(), L"blue");
    EXPECT_TRUE(dict.containsKey(marlString(L"SIZE")));
    EXPECT_TRUE(dict.getValue(marlString(L"weight")).isEmpty());
    dict.clear();
    EXPECT_EQ(dict.getCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(HashedAndList, DictionaryModes, testing::Bool());

TEST(marlDictionaryTest, HashedModeReturnsOnlyTheTextBeforeTheSeparator) {
    // No mode is set here, so this also fixes hashed as the mode a new dictionary starts in.
    marlDictionary hashed;
    hashed.setValue(marlString(L"k"), marlString(L"a~|~b"));
    EXPECT_EQ(hashed.getValue(marlString(L"k")).str(), L"a");
    marlDictionary list;
    list.setHashedMode(false);
    list.setValue(marlString(L"k"), marlString(L"a~|~b"));
    EXPECT_EQ(list.getValue(marlString(L"k")).str(), L"a~|~b");
}

class Translation : public testing::Test {
protected:
    marlString translate(const wchar_t* s) const { return dict.translate(marlString(s)); }
    void set(const wchar_t* text, const wchar_t* translation) {
        dict.setTranslation(marlString(text), marlString(translation));
    }
    marlLanguageDictionary dict;
};

TEST_F(Translation, ColonsSpacesAndMissingEntries) {
    set(L"name", L"  Nom ");
    set(L"City", L"Ville:");
    // "Name:" is looked up as "Name", finds "name" regardless of case, and gets its colon back
    // after the trimmed "Nom". A translation that already ends in a colon does not get a second
    // one. A missing entry returns the input with its spaces, but input whose key is empty, such
    // as two quotes, returns an empty text.
    struct {
        const wchar_t *in, *out;
    } cases[] = {
        {L"Name:", L"Nom:"}, {L"  NAME  ", L"Nom"},        {L"City:", L"Ville:"}, {L"City", L"Ville:"},
        {L"   ", L""},       {L"  Other  ", L"  Other  "}, {L"'\"", L""},         {L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translate(c.in).str(), c.out) << std::wstring(c.in);
    }
}

TEST_F(Translation, KeysAndTextsAreCutTo99Characters) {
    const std::wstring longText(150, L'x');
    set(L"Note", longText.c_str());
    EXPECT_EQ(translate(L"Note").str(), std::wstring(99, L'x'));

    // The stored key is cut to 99 characters, and a lookup must cut the label the same way or long
    // labels would never be found. Labels that differ only after that point therefore share one
    // entry.
    const std::wstring longLabel = std::wstring(120, L'a') + L" label";
    set(longLabel.c_str(), L"short");
    EXPECT_TRUE(dict.containsKey(marlString(std::wstring(99, L'a'))));
    EXPECT_EQ(translate(longLabel.c_str()).str(), L"short");
}

TEST_F(Translation, EmptyTranslationKeepsTheOldOneAndCaseChangesAreKept) {
    set(L"Save", L"Sauver");
    set(L"Save", L"");
    EXPECT_EQ(translate(L"Save").str(), L"Sauver");
    set(L"Save", L"SAUVER");
    EXPECT_EQ(translate(L"Save").str(), L"SAUVER");
    set(L"", L"ignored");
    set(L"   ", L"ignored");
    // Only "Save" is stored: the empty translation and the blank keys added nothing.
    EXPECT_EQ(dict.getCount(), 1);
}

TEST(LanguageDictionaryTest, OneGlobalInstance) {
    EXPECT_EQ(&getLanguageDictionary(), &getLanguageDictionary());
}

} // namespace
