// The rental edition's main screen: the retail dashboard's title line and customer account with
// the rental counter's five commands.
#pragma once

#include "App_Dashboard_Pos.h"

class App_Dashboard_TitleRental : public App_Dashboard_Pos {
public:
    App_Dashboard_TitleRental();
    ~App_Dashboard_TitleRental() override;

    void actionPerformed(ActionEvent& event) override;

private:
    void build();
    void runCommand(ActionEvent& event) override;
};
