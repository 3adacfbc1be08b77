// The salon's answers to the day planner: the open-day rule, the service catalogue, and every
// booking, move, status change, link and cancellation stored at once, and the checkout of a chain
// on the sale screen. The salon dashboard derives from it and reloads its day through the two hooks.
#pragma once

#include "AppointmentRecord.h"
#include "marlCalendarSchedulerListener.h"

class marlComponent;

class App_SalonAppointments : public marlCalendarSchedulerListener {
public:
    // Messages and questions are shown over the owner.
    explicit App_SalonAppointments(marlComponent* owner = nullptr);
    ~App_SalonAppointments() override = default;

    void setShownDate(const marlString& date) { m_shownDate = date; }
    const marlString& shownDate() const { return m_shownDate; }
    void clearMovePending() { m_movePending = 0; }

    int canCreateAppointment() override;
    int canEditAppointment() override;
    int canCancelAppointment() override;
    int canDeleteAppointment() override;
    int canMoveAppointmentDate() override;
    int isLinked(const marlString& uid) override;
    int canLink(const marlString& uid) override;
    int chooseRecord(marlString& customerId, marlString& customerName) override;
    int createCustomer(marlString& customerId, marlString& customerName) override;
    marlString customerTelephone(const marlString& customerId) override;
    int usesServiceCatalogue() override;
    void getServiceCategories(std::vector<marlProperty>& categories) override;
    void getServicesOfCategory(const marlString& categoryId, std::vector<marlProperty>& services) override;
    void getServicesOfProvider(const marlString& providerId, std::vector<marlString>& serviceIds) override;
    int bookAppointment(const marlString& date, const marlString& providerId, const marlString& customerId,
                        const marlString& customerName, const marlString& serviceId,
                        const marlString& serviceName, const marlString& description,
                        const marlString& telephone, int startHour, int startMinute, int endHour,
                        int endMinute, const marlString& status, marlString& uid, marlString& error) override;
    // The span is checked again under the stylist's booking lock, in the booking's transaction.
    marlBookingResult bookNewService(const marlNewAppointment& appointment, const marlBookedService& service,
                                     marlString& uid, marlString& error) override;
    // A drag, an edit or a move: the new span is checked as a new booking is.
    int updateAppointmentTime(const marlString& date, const marlString& providerId, const marlString& uid,
                              int startHour, int startMinute, int endHour, int endMinute,
                              int length) override;
    int cancelAppointment(const marlString& uid) override;
    int deleteAppointment(const marlString& uid) override;
    int beginDateChange(const marlString& uid) override;
    int unlinkAppointment(const marlString& uid) override;
    int linkAppointments(const marlString& sourceUid, const marlString& targetUid) override;
    int isTimeBooked(const marlString& uidToLeaveOut, const marlString& date, const marlString& providerId,
                     int startHour, int startMinute, int length) override;
    int setAppointmentStatus(const marlString& uid, const marlString& status) override;
    void getExtraMenuItems(std::vector<marlString>& items, const marlString& uid,
                           const marlString& status) override;
    int checkoutAppointment(const marlString& item, const marlString& uid, const marlString& customerId,
                            const marlString& status) override;
    void refreshSchedule() override;
    int isMovePending() override;
    int moveAppointment(const marlString& providerId, int hour, int minute) override;

protected:
    // The dashboard's own reloads of its stylists and of the shown day's appointments.
    virtual void reloadServiceProviders() {}
    virtual void reloadAppointments() {}

private:
    int isShownDayOpen() const;
    // The appointment's new stylist, day, start and length, checked under the stylist's lock as a
    // new booking is; a collision asks, and No stores nothing. 1 when stored.
    int storeNewSpan(const AppointmentRecord& appointment);
    // Cancels (1) or deletes (0) the appointment, or its whole chain when the user says so.
    int endAppointment(const marlString& uid, int cancel);
    // The chain as one unit; 0 with the error shown when any member fails, nothing changed then.
    int endChain(const std::vector<AppointmentRecord>& chain, int cancel);

    marlComponent* m_owner = nullptr;
    marlString m_shownDate;
    int m_movePending = 0;
    // Only the key is held: the move reloads the row at the click.
    marlString m_heldUid;
};
