// The wholesale edition's main screen: the chosen customer's account over the retail dashboard's
// commands, without a title line.
#pragma once

#include "App_Dashboard_Pos.h"

class App_Dashboard_Wholesale : public App_Dashboard_Pos {
public:
    App_Dashboard_Wholesale();
    ~App_Dashboard_Wholesale() override;

private:
    void layOut();
};
