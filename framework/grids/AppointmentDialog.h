// The modal form in which a new appointment is put together: the customer, the date, one or more
// services each with its provider, start and length, a comment, a telephone number and a status.
// It stores nothing; its opener books what it holds after OK.
#pragma once

#include "marlButton.h"
#include "marlButtonGrid.h"
#include "marlCalendarSchedulerListener.h"
#include "marlCheckBox.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlHorizontalCalendar.h"
#include "marlLabel.h"
#include "marlSpinner.h"
#include "marlTextField.h"

#include <vector>

class AppointmentDialog : public marlDialog,
                          public marlMouseHandler,
                          public marlDataChangeHandler,
                          public marlSelectionHandler {
public:
    struct SelectedService {
        marlString rowId;
        marlString date;
        marlString providerId;
        marlString providerName;
        marlString serviceId;
        marlString serviceName;
        int startHour = 0;
        int endHour = 0;
        int startMinute = 0;
        int endMinute = 0;
        int length = 0;
        // Set at OK: the span was booked then and the user agreed to double-book it.
        int doubleBookingAgreed = 0;
    };

    explicit AppointmentDialog(marlCalendarSchedulerListener* listener);
    ~AppointmentDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;
    // Enter and Escape do nothing: only OK and Cancel end the form.
    void onDefaultAction() override {}
    void onCancel() override {}

    void addServiceProvider(const marlString& id, const marlString& name);
    void refreshServiceButtons();

    // Set by the opener before showModal, read by it afterwards.
    marlString date;
    marlString providerId;
    int startHour = 0;
    int startMinute = 0;
    int result = 0;
    marlString customerId;
    marlString customerName;
    marlString description;
    marlString telephone;
    marlString status = L"ACTIVE";
    int endHour = 0;
    int endMinute = 0;
    int length = 15;
    const std::vector<SelectedService>& getSelectedServices() const { return m_selected; }
    int isSimpleLayout() const { return m_simpleLayout; }

    // The controls, for the tests that drive the form.
    marlButton& okButton() { return m_ok; }
    marlButton& cancelButton() { return m_cancel; }
    marlButton& selectCustomerButton() { return m_selectCustomer; }
    marlButton& deleteServiceButton() { return m_deleteService; }
    marlButtonGrid& categoriesGrid() { return m_categories; }
    marlButtonGrid& servicesGrid() { return m_services; }
    marlGridMemory& selectedGrid() { return m_selectedGrid; }
    marlHorizontalCalendar& calendar() { return m_calendar; }
    marlTextField& commentField() { return m_comment; }
    marlTextField& telephoneField() { return m_telephone; }
    marlSpinner& lengthSpinner() { return m_length; }
    marlCheckBox& showAllBox() { return m_showAll; }

private:
    void buildSimpleLayout();
    void buildFullLayout();
    void loadCatalogue();
    void chooseCustomer(bool create);
    void addService(const marlString& serviceId, const marlString& serviceName);
    void editService();
    void deleteService();
    void pressOk();
    void renewGridTitle();
    marlString providerNameOf(const marlString& id) const;

    marlCalendarSchedulerListener* m_listener = nullptr;
    int m_simpleLayout = 1;
    int m_catalogueLoaded = 0;
    int m_nextRowId = 1;
    std::vector<marlProperty> m_providers;
    std::vector<marlString> m_servicesOfProvider;
    std::vector<marlProperty> m_servicesOfCategory;
    std::vector<SelectedService> m_selected;

    marlLabel m_customerLabel;
    marlLabel m_commentLabel;
    marlLabel m_telephoneLabel;
    marlLabel m_timeLabel;
    marlLabel m_lengthLabel;
    marlLabel m_statusLabel;
    marlTextField m_customer;
    marlTextField m_comment;
    marlTextField m_telephone;
    marlSpinner m_length;
    marlLabel m_timeValue;
    marlComboBox m_status;
    marlCheckBox m_showAll;
    marlButton m_selectCustomer;
    marlButton m_newCustomer;
    marlButton m_editService;
    marlButton m_deleteService;
    marlButton m_ok;
    marlButton m_cancel;
    marlButtonGrid m_categories;
    marlButtonGrid m_services;
    marlGridMemory m_selectedGrid;
    marlHorizontalCalendar m_calendar;
};
