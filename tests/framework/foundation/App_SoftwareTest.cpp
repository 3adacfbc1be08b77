/*
 * Checks how an identity's edition name decides the answers of the eight edition tests and the
 * product name shown for it. The cases set the edition by full name or by a short choice word,
 * then pass the identity to expectOnlyEdition, which asks every test in the table. Most work on a
 * fresh Identity object; the last one changes the process-wide instance and leaves it set to
 * Salon.
 */
#include "App_Software.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A private identity, so each case starts unconfigured whatever the singleton went through.
class Identity : public App_Software {
public:
    using App_Software::setEditionName;
};

// Pairs an edition name with a pointer to the member function that must answer true for it, so one
// loop can call them all.
struct EditionCase {
    const wchar_t* name;
    bool (App_Software::*test)() const;
};

const EditionCase kEditions[] = {
    {L"ToviRetail", &App_Software::isRetailEdition},
    {L"ToviRestaurant", &App_Software::isRestaurantEdition},
    {L"ToviGasStation", &App_Software::isGasStationEdition},
    {L"ToviSalon", &App_Software::isSalonEdition},
    {L"ToviRental", &App_Software::isRentalEdition},
    {L"ToviWholesale", &App_Software::isWholesaleEdition},
    {L"ToviJewelry", &App_Software::isJewelryEdition},
    {L"ToviCellular", &App_Software::isCellularEdition},
};

// A null name means that no edition may answer. The null check must stay first, since building a
// wstring from null is undefined; the wstring then compares text and not addresses.
void expectOnlyEdition(const App_Software& identity, const wchar_t* name) {
    for (const EditionCase& e : kEditions) {
        const bool want = name != nullptr && std::wstring(name) == e.name;
        EXPECT_EQ((identity.*e.test)(), want) << std::wstring(e.name);
    }
}

// Without an edition the edition's product name falls back to the maker's name, so it is never
// empty.
TEST(App_SoftwareTest, UnconfiguredIdentityAnswersNoEdition) {
    const Identity identity;
    EXPECT_EQ(identity.getProductName().str(), L"ToviPointOfSale");
    EXPECT_TRUE(identity.getEditionName().isEmpty());
    EXPECT_EQ(identity.getOptionFlag(), 0);
    expectOnlyEdition(identity, nullptr);
    marlString name;
    identity.getEditionProductName(name);
    EXPECT_EQ(name.str(), identity.getMakerName().str());
    EXPECT_FALSE(name.isEmpty());
}

TEST(App_SoftwareTest, EachEditionAnswersOnlyItsOwnTestInAnyLetterCase) {
    for (const EditionCase& e : kEditions) {
        for (bool upper : {false, true}) {
            Identity identity;
            marlString name(e.name);
            // With TOVISALON the Salon test must still answer true, and the product name must come
            // back in the table's own spelling, ToviSalon.
            if (upper) {
                name.toUpper();
            }
            identity.setEditionName(name);
            expectOnlyEdition(identity, e.name);
            marlString product;
            identity.getEditionProductName(product);
            EXPECT_EQ(product.str(), e.name);
        }
    }
}

TEST(App_SoftwareTest, EachChoiceNamesOneEditionAndOtherNamesChangeNothing) {
    const struct {
        const wchar_t* choice;
        const wchar_t* edition;
    } cases[] = {
        {L"retail", L"ToviRetail"},   {L"restaurant", L"ToviRestaurant"}, {L"gas", L"ToviGasStation"},
        {L"salon", L"ToviSalon"},     {L"rental", L"ToviRental"},         {L"wholesale", L"ToviWholesale"},
        {L"jewelry", L"ToviJewelry"}, {L"cellular", L"ToviCellular"},
    };
    for (const auto& c : cases) {
        Identity identity;
        EXPECT_TRUE(identity.setEditionByChoice(c.choice));
        expectOnlyEdition(identity, c.edition);
        // Choice words match exactly: a capital letter, a trailing space or the full edition name
        // is refused. Each refusal follows a successful choice, so the check shows that the
        // earlier edition is kept and not cleared.
        for (const wchar_t* wrong : {L"", L"bakery", L"Retail", L"gasstation", L"ToviSalon", L"salon "}) {
            EXPECT_FALSE(identity.setEditionByChoice(wrong)) << std::wstring(wrong);
            EXPECT_EQ(identity.getEditionName().str(), c.edition);
        }
    }
    EXPECT_EQ(App_Software::editionChoices().str(),
              L"retail, restaurant, gas, salon, rental, wholesale, jewelry, cellular");
}

TEST(App_SoftwareTest, SingleInstanceRunsAsSalon) {
    App_Software& software = App_Software::getInstance();
    EXPECT_EQ(&software, &App_Software::getInstance());
    software.setSalonEdition();
    software.setOptionFlag(0);
    EXPECT_EQ(software.getEditionName().str(), L"ToviSalon");
    expectOnlyEdition(software, L"ToviSalon");
    EXPECT_FALSE(software.getWebAddress().isEmpty());
    EXPECT_FALSE(software.getSupportEmail().isEmpty());
}

} // namespace
