// The product and edition identity of this build.
#pragma once

#include "marlString.h"

class App_Software {
public:
    static App_Software& getInstance();
    virtual ~App_Software();

    App_Software(const App_Software&) = delete;
    App_Software& operator=(const App_Software&) = delete;

    marlString getProductName() const { return m_productName; }
    marlString getEditionName() const { return m_editionName; }
    void setSalonEdition();
    // The edition by its short name ("retail", "restaurant", "gas", "salon", "rental",
    // "wholesale", "jewelry", "cellular"); false, with the edition unchanged, for any other name.
    bool setEditionByChoice(const marlString& choice);
    // The short names setEditionByChoice takes, in that order, separated by ", ".
    static marlString editionChoices();
    void setOptionFlag(int value) { m_optionFlag = value; }
    int getOptionFlag() const { return m_optionFlag; }

    bool isRetailEdition() const;
    bool isRestaurantEdition() const;
    bool isGasStationEdition() const;
    bool isSalonEdition() const;
    bool isRentalEdition() const;
    bool isWholesaleEdition() const;
    bool isJewelryEdition() const;
    bool isCellularEdition() const;

    // The configured edition's name, or the maker's name while no edition is configured.
    void getEditionProductName(marlString& out) const;

    marlString getMakerName() const { return m_makerName; }
    marlString getWebAddress() const { return m_webAddress; }
    marlString getSupportEmail() const { return m_supportEmail; }
    marlString getPostalAddress() const { return m_postalAddress; }
    marlString getCityStateZip() const { return m_cityStateZip; }

protected:
    App_Software();
    // Another build (or a test) picks its edition here, the way setSalonEdition picks this one.
    void setEditionName(const marlString& name) { m_editionName = name; }

private:
    marlString m_productName;
    marlString m_makerName;
    marlString m_webAddress;
    marlString m_supportEmail;
    marlString m_postalAddress;
    marlString m_cityStateZip;
    marlString m_editionName;
    int m_optionFlag = 0;
};
