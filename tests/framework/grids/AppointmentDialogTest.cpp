// The appointment dialog and the "Appointment Info" form, driven through their windows.
#include "AppointmentDialog.h"
#include "DrawingContext.h"
#include "WindowTestDriver.h"
#include "marlAppointmentForms.h"
#include "marlFrame.h"
#include "marlGeneralInputDialog.h"
#include "marlSpinner.h"
#include "marlTablePanel.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;

// Parent window for the modal dialogs and forms below; the fixture shows it before each test body
// runs.
class PlainFrame : public marlFrame {
public:
    PlainFrame() { setTitle(L"Salon"); }
};

// Answers the dialog's questions from fixed data, with no windows and no storage. The dialog gets
// a plain pointer to it, so the listener has to live until showModal returns. Tests steer it
// through its fields, even while the dialog is open.
class SalonListener : public marlCalendarSchedulerListener {
public:
    // Nonzero gives the full form with categories and services, 0 the simple form with a free
    // description. Tests set it before they construct the dialog.
    int catalogue = 1;
    // The answer isTimeBooked gives for any span, whatever the date, provider or time, so one
    // assignment turns conflicts on or off between two clicks.
    int booked = 0;
    // One line per isTimeBooked call, in call order. "[] 20300115 p1 10:0 30" is an empty uid, the
    // date, the provider, the start and the length in minutes.
    std::vector<std::string> checks;
    int canCreateAppointment() override { return 1; }
    int canEditAppointment() override { return 1; }
    int canCancelAppointment() override { return 1; }
    int canDeleteAppointment() override { return 1; }
    int canMoveAppointmentDate() override { return 1; }
    int isLinked(const marlString&) override { return 0; }
    int canLink(const marlString&) override { return 0; }
    // Picks a customer at once, without a window, so a single click on the select button is enough
    // to fill customerId and customerName.
    int chooseRecord(marlString& id, marlString& name) override {
        id = L"c1";
        name = L"Kim Lee";
        return 1;
    }
    int createCustomer(marlString&, marlString&) override { return 0; }
    marlString customerTelephone(const marlString&) override { return marlString(); }
    int usesServiceCatalogue() override { return catalogue; }
    // The second category must not become a button. Its name is lower case here and "System" in
    // TwoCategoryListener, so between them the tests cover both spellings.
    void getServiceCategories(std::vector<marlProperty>& out) override {
        out = {marlProperty(L"k1", L"Hair"), marlProperty(L"k0", L"system")};
    }
    // The category is ignored. The int value is the duration in minutes: Cut's 30 shows up as the
    // button's "ServiceDuration" and later as the length of the selected service.
    void getServicesOfCategory(const marlString&, std::vector<marlProperty>& out) override {
        out = {marlProperty(L"s1", L"Cut"), marlProperty(L"s2", L"Colour")};
        out[0].setIntValue(30);
        out[1].setIntValue(60);
    }
    // The id is upper case while the catalogue says "s1"; the provider filter has to match without
    // regard to case, or Cut would vanish from the narrowed list.
    void getServicesOfProvider(const marlString&, std::vector<marlString>& out) override { out = {L"S1"}; }
    int bookAppointment(const marlString&, const marlString&, const marlString&, const marlString&,
                        const marlString&, const marlString&, const marlString&, const marlString&, int, int,
                        int, int, const marlString&, marlString&, marlString&) override {
        return 1;
    }
    int updateAppointmentTime(const marlString&, const marlString&, const marlString&, int, int, int, int,
                              int) override {
        return 1;
    }
    int cancelAppointment(const marlString&) override { return 1; }
    int deleteAppointment(const marlString&) override { return 1; }
    int beginDateChange(const marlString&) override { return 1; }
    int unlinkAppointment(const marlString&) override { return 1; }
    int linkAppointments(const marlString&, const marlString&) override { return 1; }
    // Records the question before answering, so free spans are logged too. std::to_string does not
    // pad, which is why ten o'clock reads "10:0".
    int isTimeBooked(const marlString& uid, const marlString& date, const marlString& provider, int hour,
                     int minute, int length) override {
        checks.push_back("[" + uid.toUtf8() + "] " + date.toUtf8() + " " + provider.toUtf8() + " " +
                         std::to_string(hour) + ":" + std::to_string(minute) + " " + std::to_string(length));
        return booked;
    }
    int setAppointmentStatus(const marlString&, const marlString&) override { return 1; }
    void getExtraMenuItems(std::vector<marlString>&, const marlString&, const marlString&) override {}
    int checkoutAppointment(const marlString&, const marlString&, const marlString&,
                            const marlString&) override {
        return 1;
    }
    void refreshSchedule() override {}
    int isMovePending() override { return 0; }
    int moveAppointment(const marlString&, int, int) override { return 0; }
};

// Members are built in this order and destroyed in reverse, so the driver exists before the frame
// is shown and is still there when the frame goes.
struct AppointmentDialogTest : ::testing::Test {
    WindowTestDriver driver;
    PlainFrame frame;
    SalonListener listener;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs over a frame
    // that did not open.
    void SetUp() override { ASSERT_EQ(frame.showFrame(), 1); }

    // Clicks the middle of the button's hitRect through the window that owns the grid: a rectangle
    // at x 10, 80 wide, is clicked at x 50. The index must be valid, since the button pointer is
    // used unchecked; tests therefore assert the button count first where it matters.
    void pressButton(marlButtonGrid& grid, int index) {
        const marlRect r = grid.getButton(index)->hitRect;
        driver.clickAt(grid.getOwnerWindow(), r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
    }
    // Confirms the next "Appointment Info" form as it opens.
    void confirmNextInfoForm() {
        // Has to be queued before the action that opens the form, because that action returns only
        // once the form has been closed.
        driver.whenIdle([this] {
            // The cast gives null if some other window is active. The ASSERT then leaves only this
            // lambda, so no click is sent to the wrong window.
            auto* form = dynamic_cast<marlGeneralInputDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            // The form hands out its button as const, while the driver's click wants a pointer it
            // may change.
            driver.click(const_cast<marlButton*>(&form->getOkButton()));
        });
    }
    // Text of the latest prompt, or empty text if none has been shown. Tests read it right after
    // the click that should have raised the prompt.
    std::wstring lastText() const { return driver.lastPrompt() ? driver.lastPrompt()->text : L""; }
};

// The steps build on each other: the customer is checked before the services, so the second
// message can appear only once a customer is chosen, and the conflict question only once a service
// is in the list.
TEST_F(AppointmentDialogTest, TheFullFormChecksCustomerAndServicesAndHandsBackEachService) {
    AppointmentDialog dialog(&listener);
    dialog.setTitle(L"New Appointment");
    dialog.date = L"20300115";
    dialog.addServiceProvider(L"p1", L"Ann");
    // With a second provider present, the later checks for "Ann" and "p1" show that the given
    // providerId decides, not merely that there was one to take.
    dialog.addServiceProvider(L"p2", L"Bob");
    dialog.providerId = L"p1";
    dialog.startHour = 10;
    dialog.startMinute = 0;
    // Runs while showModal below is waiting. It captures locals by reference, which holds because
    // showModal returns before they go out of scope.
    driver.whenIdle([&] {
        EXPECT_FALSE(dialog.isSimpleLayout());
        ASSERT_EQ(dialog.categoriesGrid().getButtonCount(), 1); // "system" is left out
        // The answer is queued before the click, since the message box opens inside the click and
        // would otherwise wait for a reply.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.okButton());
        EXPECT_EQ(lastText(), L"Please select a customer");
        driver.click(&dialog.selectCustomerButton());
        // OK without a service keeps the form open.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.okButton());
        EXPECT_EQ(lastText(), L"Please select at least one service");
        EXPECT_FALSE(dialog.isClosed());

        pressButton(dialog.categoriesGrid(), 0);
        EXPECT_EQ(dialog.servicesGrid().getButtonCount(), 2);
        driver.click(&dialog.showAllBox()); // only the provider's own services now
        // The box starts ticked, so the click above cleared it. Of Cut and Colour, only Cut is
        // among the provider's services.
        ASSERT_EQ(dialog.servicesGrid().getButtonCount(), 1);
        EXPECT_EQ(dialog.servicesGrid().getButtonProperty(L"s1", L"ServiceDuration").str(), L"30");
        confirmNextInfoForm();
        // Pressing a service opens the info form, which the step queued just before confirms; only
        // then does the service join the selected list.
        pressButton(dialog.servicesGrid(), 0);
        ASSERT_EQ(dialog.getSelectedServices().size(), 1u);
        marlString cell;
        // Row ids count from 1 although the row index passed in is 0.
        dialog.selectedGrid().getValueByColumnName(0, L"rowID", cell);
        EXPECT_EQ(cell.str(), L"1");
        // The grid pads the minutes, "10:00", while the conflict message further down writes the
        // same time as "10:0".
        dialog.selectedGrid().getValueByColumnName(0, L"startTime", cell);
        EXPECT_EQ(cell.str(), L"10:00");
        dialog.selectedGrid().getValueByColumnName(0, L"serviceProviderName", cell);
        EXPECT_EQ(cell.str(), L"Ann");
        // A conflict at OK is asked about; No keeps the form open.
        listener.booked = 1;
        // The span was free when the service was added, so no question came then. OK checks each
        // span anew, which is how this later conflict is noticed.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&dialog.okButton());
        EXPECT_EQ(lastText(),
                  L"The appointment for service Cut at 10:0 conflicts with another appointment, are "
                  L"you sure you want to double-book this spot?");
        EXPECT_FALSE(dialog.isClosed());
        // With the span free again the same OK raises no question and closes the dialog, which
        // lets showModal return.
        listener.booked = 0;
        driver.click(&dialog.okButton());
    });
    dialog.showModal(&frame);
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(dialog.customerId.str(), L"c1");
    EXPECT_EQ(dialog.customerName.str(), L"Kim Lee");
    // No step above sets a status, so "ACTIVE" is what the dialog itself supplies for a new
    // appointment.
    EXPECT_EQ(dialog.status.str(), L"ACTIVE");
    ASSERT_EQ(dialog.getSelectedServices().size(), 1u);
    const AppointmentDialog::SelectedService& cut = dialog.getSelectedServices()[0];
    EXPECT_EQ(cut.serviceId.str(), L"s1");
    EXPECT_EQ(cut.providerId.str(), L"p1");
    EXPECT_EQ(cut.length, 30);
    // The end is derived from start and length: 10:00 plus 30 minutes is 10:30.
    EXPECT_EQ(cut.endHour, 10);
    EXPECT_EQ(cut.endMinute, 30);
    // The first question dates from adding the service, before any OK. Its uid is empty because
    // the appointment does not exist yet.
    EXPECT_EQ(listener.checks.front(), "[] 20300115 p1 10:0 30");
}

// A span booked already, agreed to at OK, is handed back with the agreement, so that the booking
// does not ask again; a span free at OK carries none.
TEST_F(AppointmentDialogTest, ADoubleBookingAgreedToAtOkIsHandedBackWithItsService) {
    // Goes through marlAppointmentForms, which creates the dialog itself; the steps therefore find
    // it as the active window instead of holding a local object.
    marlAppointmentForms forms;
    // The same steps run once with the span taken and once with it free, so the flag is shown to
    // follow the agreement and not to be set for every service.
    for (const int booked : {1, 0}) {
        SCOPED_TRACE(booked);
        listener.booked = booked;
        marlNewAppointmentRequest request;
        request.title = L"New Appointment";
        request.date = L"20300115";
        request.providers = {marlProperty(L"p1", L"Ann")};
        request.providerId = L"p1";
        request.startHour = 10;
        // An idle step serves one dialog, so it is queued anew on each pass, before
        // runAppointmentDialog opens the window.
        driver.whenIdle([&] {
            auto* dialog = dynamic_cast<AppointmentDialog*>(driver.activeWindow());
            ASSERT_NE(dialog, nullptr);
            driver.click(&dialog->selectCustomerButton());
            pressButton(dialog->categoriesGrid(), 0);
            confirmNextInfoForm();
            // A taken span is asked about twice, on adding and again at OK, and each needs its own
            // answer. With booked at 0 no box opens, so none is queued.
            if (booked)
                driver.answerNextMessageBox(MessageBoxAnswer::Yes); // as the service is added
            pressButton(dialog->servicesGrid(), 0);
            if (booked)
                driver.answerNextMessageBox(MessageBoxAnswer::Yes); // at OK
            driver.click(&dialog->okButton());
        });
        marlNewAppointment appointment;
        // A fatal check: services[0] is read below only if the dialog was accepted and gave back
        // exactly one service.
        ASSERT_EQ(forms.runAppointmentDialog(&frame, &listener, request, appointment), 1);
        ASSERT_EQ(appointment.services.size(), 1u);
        EXPECT_EQ(appointment.services[0].doubleBookingAgreed, booked);
    }
}

// Two categories of their own services.
class TwoCategoryListener : public SalonListener {
public:
    void getServiceCategories(std::vector<marlProperty>& out) override {
        out = {marlProperty(L"k1", L"Hair"), marlProperty(L"k2", L"Nails"), marlProperty(L"k0", L"System")};
    }
    // Answers by category id. The last branch serves "k0", whose s9 must never be listed, not even
    // while all services are shown.
    void getServicesOfCategory(const marlString& category, std::vector<marlProperty>& out) override {
        if (category.str() == L"k1")
            out = {marlProperty(L"s1", L"Cut"), marlProperty(L"s2", L"Colour")};
        else if (category.str() == L"k2")
            out = {marlProperty(L"s3", L"Polish"),
                   marlProperty(L"s4", L"Deep Conditioning Treatment With Massage")};
        else
            out = {marlProperty(L"s9", L"Gift Card")};
    }
};

// "Show All Services" is ticked as the form opens: the list shows every category's services before
// any category is pressed, and a pressed category narrows it to its own.
TEST_F(AppointmentDialogTest, ShowAllServicesListsEveryServiceBeforeACategoryIsPressed) {
    TwoCategoryListener twoCategories;
    AppointmentDialog dialog(&twoCategories);
    dialog.setTitle(L"New Appointment");
    dialog.date = L"20300115";
    dialog.addServiceProvider(L"p1", L"Ann");
    dialog.providerId = L"p1";
    driver.whenIdle([&] {
        ASSERT_TRUE(dialog.showAllBox().isChecked());
        std::vector<std::string> shown;
        for (int i = 0; i < dialog.servicesGrid().getButtonCount(); ++i)
            shown.push_back(dialog.servicesGrid().getButton(i)->key.toUtf8());
        // The order is that of the categories, then of the services within each: Hair's s1 and s2,
        // then Nails' s3 and s4.
        EXPECT_EQ(shown, (std::vector<std::string>{"s1", "s2", "s3", "s4"}));
        // A long service name goes on lines of its own; none is cut off.
        std::vector<std::string> cut;
        // The listener is static and captures the local vector by reference, so it has to be taken
        // off again before that vector goes out of scope.
        platform::DrawingContext::setClippedLineListener(
            [&cut](const std::string& text, int, int) { cut.push_back(text); });
        dialog.repaint();
        // Lets the requested repaint happen while the listener is still in place; without it the
        // empty result would prove nothing.
        driver.pump();
        platform::DrawingContext::setClippedLineListener(nullptr);
        EXPECT_EQ(cut, std::vector<std::string>{});
        driver.click(&dialog.showAllBox()); // the provider's own services of them
        EXPECT_EQ(dialog.servicesGrid().getButtonCount(), 1);
        // Ticked again before the category is pressed: neither s3 nor s4 is among the provider's
        // services, so the filter would leave Nails empty.
        driver.click(&dialog.showAllBox());
        pressButton(dialog.categoriesGrid(), 1);
        ASSERT_EQ(dialog.servicesGrid().getButtonCount(), 2);
        EXPECT_EQ(dialog.servicesGrid().getButton(0)->key.toUtf8(), "s3");
        // Closed from code without pressing a button, so the result is set by hand first.
        dialog.result = 0;
        dialog.closeWindow();
    });
    dialog.showModal(&frame);
}

TEST_F(AppointmentDialogTest, TheSimpleFormNeedsADescriptionAndBooksItAsOneService) {
    listener.catalogue = 0;
    AppointmentDialog dialog(&listener);
    dialog.date = L"20300115";
    dialog.startHour = 9;
    dialog.startMinute = 45;
    driver.whenIdle([&] {
        EXPECT_TRUE(dialog.isSimpleLayout());
        driver.click(&dialog.selectCustomerButton());
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.okButton());
        EXPECT_EQ(lastText(), L"Please enter a description for the appointment");
        // The same field that holds the comment supplies the service name here; the booked service
        // gets the id "0", as there is no catalogue entry behind it.
        dialog.commentField().setText(L"Wash and blow-dry");
        driver.click(&dialog.okButton());
    });
    dialog.showModal(&frame);
    EXPECT_EQ(dialog.result, 1);
    ASSERT_EQ(dialog.getSelectedServices().size(), 1u);
    const AppointmentDialog::SelectedService& only = dialog.getSelectedServices()[0];
    EXPECT_EQ(only.serviceId.str(), L"0");
    EXPECT_EQ(only.serviceName.str(), L"Wash and blow-dry");
    // The untouched length is 15 minutes, and 9:45 plus 15 crosses the hour: minute 60 becomes
    // hour 10, minute 0.
    EXPECT_EQ(only.endHour, 10);
    EXPECT_EQ(only.endMinute, 0);
}

// The length is a whole number of minutes: a fraction typed into it is refused by the one rule
// and the form stays open.
TEST_F(AppointmentDialogTest, TheLengthRefusesAFraction) {
    listener.catalogue = 0;
    AppointmentDialog dialog(&listener);
    dialog.date = L"20300115";
    dialog.startHour = 9;
    driver.whenIdle([&] {
        driver.click(&dialog.selectCustomerButton());
        dialog.commentField().setText(L"Wash");
        driver.click(&dialog.lengthSpinner());
        // Clears the preset length so that only the typed text is left; four presses are more than
        // its digits need.
        for (int i = 0; i < 4; ++i)
            driver.pressKey(platform::vk::Delete);
        driver.typeText(L"22.5");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.okButton());
        EXPECT_EQ(lastText(), L"Length (In Minutes) must be a whole number");
        EXPECT_FALSE(dialog.isClosed());
        // Cancel asks for confirmation once something has been entered, so the Yes must be waiting
        // before the click.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Cancel"
        driver.click(&dialog.cancelButton());
    });
    dialog.showModal(&frame);
    EXPECT_EQ(dialog.result, 0);
    // The refused OK must not have left a half-made service behind.
    EXPECT_TRUE(dialog.getSelectedServices().empty());
}

TEST_F(AppointmentDialogTest, TheInfoFormWithoutChoicesHandsBackTheGivenProvider) {
    // Start goes in as "1130" and comes back through the same variable as "11:30".
    marlString start = L"1130";
    marlString length = L"500";
    marlAppointmentInfo info;
    confirmNextInfoForm();
    ASSERT_EQ(showAppointmentInfoForm(&frame, {}, L"p7", L"Zoe", start, length, info), 1);
    EXPECT_EQ(info.providerId.str(), L"p7");
    EXPECT_EQ(info.providerName.str(), L"Zoe");
    EXPECT_EQ(start.str(), L"11:30");
    EXPECT_EQ(info.length, 360); // brought into 15 .. 360
    // Uses the limited length, not the given 500: 11:30 is minute 690, plus 360 is 1050, which is
    // 17:30.
    EXPECT_EQ(info.endHour, 17);
    EXPECT_EQ(info.endMinute, 30);
    // Cancelled: nothing comes back.
    driver.whenIdle([this] {
        auto* form = dynamic_cast<marlGeneralInputDialog*>(driver.activeWindow());
        ASSERT_NE(form, nullptr);
        driver.click(const_cast<marlButton*>(&form->getCancelButton()));
    });
    marlAppointmentInfo none;
    // This time there is a provider to choose from, so cancelling is tried with the choice
    // present.
    EXPECT_EQ(showAppointmentInfoForm(&frame, {marlProperty(L"p1", L"Ann")}, L"p1", L"", start, length, none),
              0);
}

// The length typed into the form is a count of minutes up to 360, read by the one rule: a
// fraction or a longer one is refused naming the field, and nothing is handed back.
TEST_F(AppointmentDialogTest, TheInfoFormRefusesALengthThatIsNoCountOfItsRange) {
    // A fraction, a number above the limit and a number with a letter behind it. A typed 9999 is
    // refused, whereas the too long preset of the test above was quietly brought down to 360.
    const struct {
        std::wstring typed;
        std::wstring refusal;
    } cases[] = {
        {L"22.5", L"Length In Minutes must be a whole number"},
        {L"9999", L"Length In Minutes cannot be more than 360"},
        {L"60x", L"Length In Minutes must be a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(marlString(c.typed.c_str()).toUtf8());
        // Declared inside the loop because the form takes both by reference; each case starts from
        // the same values.
        marlString start = L"1000";
        marlString length = L"30";
        driver.whenIdle([&] {
            auto* form = dynamic_cast<marlGeneralInputDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            auto* spinner = dynamic_cast<marlSpinner*>(form->getControl(L"duration"));
            ASSERT_NE(spinner, nullptr);
            driver.click(spinner);
            // Moves the caret to the start wherever the click put it, so that the Delete presses
            // after it remove the whole "30".
            for (int i = 0; i < 4; ++i)
                driver.pressKey(platform::vk::Left);
            for (int i = 0; i < 4; ++i)
                driver.pressKey(platform::vk::Delete);
            driver.typeText(c.typed);
            // Makes sure the field took the text as typed, point and letter included. The refusal
            // then comes from reading the value at OK, not from keys being dropped.
            ASSERT_EQ(spinner->getValue().str(), c.typed);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(const_cast<marlButton*>(&form->getOkButton()));
        });
        marlAppointmentInfo info;
        // The refused OK ends the call with 0 and no further click, unlike the appointment dialog,
        // which stays open after a refusal.
        EXPECT_EQ(showAppointmentInfoForm(&frame, {}, L"p7", L"Zoe", start, length, info), 0);
        EXPECT_EQ(lastText(), c.refusal);
        EXPECT_EQ(info.length, 0);
    }
}

} // namespace
