// The salon's database run as the restaurant edition, the administrator logged in and the modules'
// screens hooked in; the plain edition and no user again afterwards.
#pragma once
#include "App_Software.h"
#include "ModulesStartup.h"
#include "SalonTestFixture.h"
#include "UserRights.h"
#include "marlApplication.h"

class RestaurantTest : public SalonTest {
protected:
    void SetUp() override {
        SalonTest::SetUp();
        Edition::set(L"ToviRestaurant");
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        invalidateUserRights();
        setModulesHooks();
    }
    void TearDown() override {
        marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
        invalidateUserRights();
        Edition::set(L"ToviPOS");
        SalonTest::TearDown();
    }

private:
    class Edition : public App_Software {
    public:
        static void set(const wchar_t* name) {
            void (App_Software::*setter)(const marlString&) = &Edition::setEditionName;
            (App_Software::getInstance().*setter)(marlString(name));
        }
    };
};
