/*
 * Answers the scheduler's questions and carries out its changes on the appointment records for the
 * salon screen. Linked appointments form a chain: members hold the uid of a head in
 * LinkedToAppointmentID, and the head holds none, so work on a chain first resolves the head and
 * then loads the group. Changes of a whole chain run in one transaction through
 * changeWholeChain(). New times and moves go through storeNewSpan(), which asks before it
 * double-books. A date move takes two calls, beginDateChange() and later moveAppointment(), joined
 * by m_heldUid and m_movePending.
 */
#include "App_SalonAppointments.h"

#include "AppointmentRecord.h"
#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "IDatabase.h"
#include "OrderHeaderRecord.h"
#include "RecordColumn.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "ShellSlots.h"
#include "marlAppointmentFormsHook.h"
#include "marlDates.h"
#include "marlMessageBox.h"

#include <algorithm>

namespace {

const wchar_t* const kReadError = L"Error retrieving the selected appointment information";

bool sameText(const marlString& a, const marlString& b) {
    return a.equalsIgnoreCase(b);
}

// Opens the filtered, ordered recordset; the data layer leaves out inactive rows.
bool openFiltered(RecordsetHandle& recordset, const marlString& table,
                  const std::vector<std::pair<const wchar_t*, marlString>>& filters,
                  const marlString& orderBy) {
    if (!recordset.isValid())
        return false;
    IDatabase* db = recordset.database();
    for (const auto& filter : filters)
        db->RecordsetAddFilterColumn(recordset.id(), marlString(filter.first), marlString(L"="),
                                     filter.second, 0, 0);
    return db->RecordsetOpen(recordset.id(), table, orderBy, 1) != 0;
}

// Changes every member in one transaction: on a failure nothing stays changed and the error is shown.
template <class Change>
int changeWholeChain(marlComponent* owner, std::vector<AppointmentRecord>& chain, Change change) {
    RecordTransaction transaction(RecordStore::database());
    marlString error;
    // If no transaction could be started, stored is false from the outset, the loop changes
    // nothing and the error branch runs.
    bool stored = transaction.isActive();
    for (AppointmentRecord& member : chain) {
        if (!stored)
            break;
        stored = change(member, error);
    }
    if (stored && transaction.commit())
        return 1;
    // A change may fail without a text, as a removal does, and a failed commit has none either;
    // the database's last error then fills the gap.
    if (error.isEmpty())
        RecordStore::failWithDatabaseError(error);
    showErrorMessage(owner, error, marlString());
    return 0;
}

// The orders of this location made from the reference.
// The orders of the chain that still stand: a voided one checked nothing out.
std::vector<marlString> ordersOfReference(const marlString& referenceId) {
    std::vector<marlString> uids;
    RecordsetHandle orders(RecordStore::database());
    if (RecordStore::openMatching(
            orders, OrderHeaderRecord::tableName(), RecordScope::Location,
            {ColumnValuePair(marlString(L"ReferenceID"), referenceId),
             ColumnValuePair(marlString(L"ReferenceType"), marlString(kAppointmentReference))}) !=
        RecordLookup::Found)
        return uids;
    IDatabase* db = orders.database();
    marlString status;
    // The loop reads before it moves, since a Found lookup already stands on its first row. In a
    // do-while, continue goes on to the condition, so a voided order still moves to the next row.
    do {
        // Emptied for each row, so that a failed read cannot leave the previous order's status in
        // place.
        status = marlString();
        db->RecordsetGetColumnValue(orders.id(), marlString(L"OrderStatus"), status);
        if (status.trim().equalsIgnoreCaseChars(L"Voided"))
            continue;
        uids.emplace_back();
        db->RecordsetGetColumnValue(orders.id(), marlString(L"marluid"), uids.back());
    } while (db->RecordsetMoveNext(orders.id()));
    return uids;
}

marlString columnText(RecordsetHandle& recordset, const wchar_t* column) {
    marlString value;
    recordset.database()->RecordsetGetColumnValue(recordset.id(), marlString(column), value);
    return value;
}

} // namespace

App_SalonAppointments::App_SalonAppointments(marlComponent* owner) : m_owner(owner) {
    getTodayDate(m_shownDate);
}

int App_SalonAppointments::isShownDayOpen() const {
    marlString today;
    getTodayDate(today);
    // The dates are compared as text, which needs both in one form that sorts by time. Today
    // itself counts as open; earlier days are closed.
    return m_shownDate.compare(today) >= 0 ? 1 : 0;
}

int App_SalonAppointments::canCreateAppointment() {
    return isShownDayOpen();
}

int App_SalonAppointments::canEditAppointment() {
    return isShownDayOpen();
}

int App_SalonAppointments::canCancelAppointment() {
    return isShownDayOpen();
}

int App_SalonAppointments::canDeleteAppointment() {
    return isShownDayOpen();
}

int App_SalonAppointments::canMoveAppointmentDate() {
    // Unlike the other permissions this does not look at the shown day, so an appointment of a
    // past day can be moved to another.
    return 1;
}

int App_SalonAppointments::isLinked(const marlString& uid) {
    AppointmentRecord appointment;
    // True for a member that points at a head. The head itself answers 0 here; canLink() finds it
    // by the size of its group.
    return appointment.loadByUid(uid) && !appointment.LinkedToAppointmentID.isEmpty() ? 1 : 0;
}

int App_SalonAppointments::canLink(const marlString& uid) {
    AppointmentRecord appointment;
    // Free to link means neither pointing at another nor being pointed at: the first shows in the
    // appointment's own column, the second in a group larger than itself.
    if (!appointment.loadByUid(uid) || !appointment.LinkedToAppointmentID.isEmpty())
        return 0;
    std::vector<AppointmentRecord> chain;
    return loadAppointmentGroup(appointment.marluid, chain) && chain.size() == 1 ? 1 : 0;
}

// The customer pickers are not part of the salon screen yet.
int App_SalonAppointments::chooseRecord(marlString& customerId, marlString& customerName) {
    RecordSelector selector;
    return selector.SelectCustomer(m_owner, customerId, customerName, 1, 1, 1, 0);
}

int App_SalonAppointments::createCustomer(marlString& customerId, marlString& customerName) {
    CustomerRecord customer;
    customer.clear();
    if (!RecordSelector::CreateQuickCustomer(m_owner, customer))
        return 0;
    customerId = customer.marluid;
    customerName = customer.Name.isEmpty() ? customer.FirstName + L" " + customer.LastName : customer.Name;
    return 1;
}

marlString App_SalonAppointments::customerTelephone(const marlString& customerId) {
    CustomerRecord customer;
    return customer.loadByUid(customerId) ? customer.Telephone : marlString();
}

int App_SalonAppointments::usesServiceCatalogue() {
    return 1;
}

void App_SalonAppointments::getServiceCategories(std::vector<marlProperty>& categories) {
    categories.clear();
    CategoryRecord system;
    // The uid of the category named System is looked up first so that its row can be left out of
    // the list below; if it is not found, nothing is skipped.
    const marlString systemUid =
        system.loadByNameAndType(L"System", L"STOCK") ? system.marluid : marlString();
    RecordsetHandle recordset(RecordStore::database());
    if (!openFiltered(recordset, L"Category", {{L"categorytype", L"STOCK"}}, L"SortOrder"))
        return;
    IDatabase* db = recordset.database();
    for (int more = db->RecordsetMoveFirst(recordset.id()); more;
         more = db->RecordsetMoveNext(recordset.id())) {
        const marlString uid = columnText(recordset, L"marluid");
        if (!systemUid.isEmpty() && sameText(uid, systemUid))
            continue;
        categories.emplace_back(uid, columnText(recordset, L"Name"));
    }
}

void App_SalonAppointments::getServicesOfCategory(const marlString& categoryId,
                                                  std::vector<marlProperty>& services) {
    services.clear();
    RecordsetHandle recordset(RecordStore::database());
    if (!openFiltered(recordset, L"Product", {{L"CategoryID", categoryId}, {L"IsServiceProduct", L"Y"}},
                      L"SortOrder"))
        return;
    IDatabase* db = recordset.database();
    for (int more = db->RecordsetMoveFirst(recordset.id()); more;
         more = db->RecordsetMoveNext(recordset.id())) {
        marlProperty entry(columnText(recordset, L"marluid"), columnText(recordset, L"Name"));
        // Starts at 0 for each row, so one service's duration cannot carry over to the next; the
        // entry's integer value takes the minutes along to the scheduler.
        int minutes = 0;
        db->RecordsetGetColumnInt(recordset.id(), marlString(L"ServiceDuration"), minutes);
        entry.setIntValue(minutes);
        services.push_back(entry);
    }
}

void App_SalonAppointments::getServicesOfProvider(const marlString& providerId,
                                                  std::vector<marlString>& serviceIds) {
    serviceIds.clear();
    // An empty provider gives an empty list at once instead of a search for rows with an empty
    // EmployeeID.
    if (providerId.isEmpty())
        return;
    RecordsetHandle recordset(RecordStore::database());
    if (!openFiltered(recordset, L"EmployeeService", {{L"EmployeeID", providerId}}, marlString()))
        return;
    IDatabase* db = recordset.database();
    for (int more = db->RecordsetMoveFirst(recordset.id()); more;
         more = db->RecordsetMoveNext(recordset.id()))
        serviceIds.push_back(columnText(recordset, L"ProductID"));
}

namespace {

// A service without a date of its own falls on the shown day.
AppointmentRecord newAppointment(const marlNewAppointment& booking, const marlBookedService& service,
                                 const marlString& shownDate) {
    NewAppointment row;
    row.date = service.date.length() == 8 ? service.date : shownDate;
    row.staffId = service.providerId;
    row.customerId = booking.customerId;
    row.customerName = booking.customerName;
    row.telephone = booking.telephone;
    row.serviceId = service.serviceId;
    row.serviceName = service.serviceName;
    row.description = booking.description;
    row.startHour = service.startHour;
    row.startMinute = service.startMinute;
    row.endHour = service.endHour;
    row.endMinute = service.endMinute;
    row.status = booking.status;
    return AppointmentRecord::fromBooking(row);
}

} // namespace

// The scheduler shows the error itself; a booking made here is never linked.
int App_SalonAppointments::bookAppointment(const marlString& date, const marlString& providerId,
                                           const marlString& customerId, const marlString& customerName,
                                           const marlString& serviceId, const marlString& serviceName,
                                           const marlString& description, const marlString& telephone,
                                           int startHour, int startMinute, int endHour, int endMinute,
                                           const marlString& status, marlString& uid, marlString& error) {
    // A booking ends a move still waiting for its spot, so that a later click is not taken for the
    // move's target. bookNewService(), updateAppointmentTime() and endAppointment() do the same.
    m_movePending = 0;
    marlNewAppointment booking;
    booking.customerId = customerId;
    booking.customerName = customerName;
    booking.description = description;
    booking.telephone = telephone;
    booking.status = status;
    marlBookedService service;
    service.date = date;
    service.providerId = providerId;
    service.serviceId = serviceId;
    service.serviceName = serviceName;
    service.startHour = startHour;
    service.startMinute = startMinute;
    service.endHour = endHour;
    service.endMinute = endMinute;
    AppointmentRecord appointment = newAppointment(booking, service, m_shownDate);
    // The slot is not checked here: isTimeBooked() answers that separately, and bookNewService()
    // checks as part of the booking.
    if (!appointment.save(error))
        return 0;
    uid = appointment.marluid;
    return 1;
}

marlBookingResult App_SalonAppointments::bookNewService(const marlNewAppointment& booking,
                                                        const marlBookedService& service, marlString& uid,
                                                        marlString& error) {
    m_movePending = 0;
    AppointmentRecord appointment = newAppointment(booking, service, m_shownDate);
    // The terms carry the user's consent to a double booking and the uids already booked with this
    // one, for bookAppointmentIfFree() to weigh against the slot.
    SlotBookingTerms terms;
    terms.doubleBookingAgreed = service.doubleBookingAgreed != 0;
    terms.bookedAlongside = booking.bookedUids;
    switch (bookAppointmentIfFree(appointment, terms, error)) {
    case SlotBooking::Booked:
        uid = appointment.marluid;
        return marlBookingResult::Booked;
    case SlotBooking::Taken:
        // A taken slot is reported apart from a failure, so the caller can ask about double
        // booking and call again with doubleBookingAgreed set.
        return marlBookingResult::SlotTaken;
    case SlotBooking::Failed:
        break;
    }
    return marlBookingResult::Failed;
}

int App_SalonAppointments::updateAppointmentTime(const marlString& date, const marlString& providerId,
                                                 const marlString& uid, int startHour, int startMinute,
                                                 int endHour, int endMinute, int) {
    m_movePending = 0;
    AppointmentRecord appointment;
    if (!appointment.loadByUid(uid))
        return 0;
    // An empty provider or a date that is not 8 characters long keeps what the row has, so the
    // same call serves a change of time alone.
    if (!providerId.isEmpty())
        appointment.ScheduleeID = providerId;
    if (date.length() == 8)
        appointment.AppointmentDate = date;
    makeTimeText(appointment.AppointmentTime, startHour, startMinute);
    // The end is stored as a length: 9:30 to 10:15 gives 45 minutes.
    minutesBetweenTimes(startHour, startMinute, endHour, endMinute, appointment.AppointmentLengthInMinutes);
    return storeNewSpan(appointment);
}

int App_SalonAppointments::storeNewSpan(const AppointmentRecord& appointment) {
    marlString error;
    // The first try is made without consent to overlap. Only a taken slot leads to the question,
    // and a Yes repeats the call with consent; any other answer leaves the stored row as it was.
    SlotBooking stored = rescheduleAppointmentIfFree(appointment, false, error);
    if (stored == SlotBooking::Taken) {
        if (askQuestion(m_owner, kDoubleBookingQuestion, L"Confirm Booking", QuestionYesNo) != AnswerYes)
            return 0;
        stored = rescheduleAppointmentIfFree(appointment, true, error);
    }
    if (stored == SlotBooking::Booked)
        return 1;
    if (!error.isEmpty())
        showErrorMessage(m_owner, error, marlString());
    return 0;
}

int App_SalonAppointments::endChain(const std::vector<AppointmentRecord>& chain, int cancel) {
    // The status change writes to the members, so the caller's chain is copied first.
    std::vector<AppointmentRecord> members = chain;
    return changeWholeChain(m_owner, members, [cancel](AppointmentRecord& member, marlString& error) {
        // Removal goes by uid and gives no error text; changeWholeChain() then asks the database
        // for one.
        if (!cancel)
            return AppointmentRecord::remove(member.marluid) != 0;
        member.AppointmentStatus = L"CANCELLED";
        return member.save(error) != 0;
    });
}

int App_SalonAppointments::endAppointment(const marlString& uid, int cancel) {
    m_movePending = 0;
    AppointmentRecord appointment;
    std::vector<AppointmentRecord> chain;
    // Either end of a link leads to the same group: if B points at A, ending B loads the group of
    // A's uid, and ending A loads the group of its own.
    if (!appointment.loadByUid(uid) ||
        !loadAppointmentGroup(appointment.LinkedToAppointmentID.isEmpty() ? appointment.marluid
                                                                          : appointment.LinkedToAppointmentID,
                              chain) ||
        chain.empty()) {
        showErrorMessage(m_owner, kReadError, L"Database error");
        return 0;
    }
    if (chain.size() > 1) {
        // Yes means the whole chain and needs a second confirmation, No goes on to this
        // appointment alone, and an answer that is neither ends the call with nothing changed.
        const int chainAnswer = askQuestion(
            m_owner,
            cancel
                ? L"This appointment is linked to other appointments, click Yes to cancel the entire chain, "
                  L"or No to cancel this appointment ONLY."
                : L"This appointment is linked to other appointments, click Yes to delete the entire chain, "
                  L"or No to delete this appointment ONLY.",
            L"Confirm Deletion", QuestionYesNo);
        if (chainAnswer == AnswerYes) {
            if (askQuestion(m_owner,
                            cancel ? L"Are you sure you want to cancel the full appointment chain?"
                                   : L"Are you sure you want to delete the full appointment chain?",
                            L"Confirm Deletion", QuestionYesNo) != AnswerYes)
                return 0;
            return endChain(chain, cancel);
        }
        if (chainAnswer != AnswerNo)
            return 0;
    }
    if (!cancel)
        return AppointmentRecord::remove(appointment.marluid);
    // A cancellation keeps the row and changes its status, by which checkoutAppointment() later
    // leaves the member out of the sale.
    appointment.AppointmentStatus = L"CANCELLED";
    marlString error;
    if (appointment.save(error))
        return 1;
    showErrorMessage(m_owner, error, marlString());
    return 0;
}

int App_SalonAppointments::cancelAppointment(const marlString& uid) {
    return endAppointment(uid, 1);
}

int App_SalonAppointments::deleteAppointment(const marlString& uid) {
    return endAppointment(uid, 0);
}

int App_SalonAppointments::beginDateChange(const marlString& uid) {
    AppointmentRecord appointment;
    if (!appointment.loadByUid(uid))
        return 0;
    m_heldUid = appointment.marluid;
    showInformationMessage(
        m_owner,
        L"You can now change to the date that you want to move this appointment to, and then "
        L"click on any available spot to move the appointment to that spot",
        marlString());
    // From here moveAppointment() accepts a click. A booking, a new time or a request to end an
    // appointment clears the flag and so gives up the move; the held uid alone starts nothing.
    m_movePending = 1;
    return 1;
}

int App_SalonAppointments::unlinkAppointment(const marlString& uid) {
    AppointmentRecord appointment;
    // A head cannot be unlinked from its own side, as it holds no link; each member pointing at it
    // has to be unlinked.
    if (!appointment.loadByUid(uid) || appointment.LinkedToAppointmentID.isEmpty())
        return 0;
    appointment.LinkedToAppointmentID = marlString();
    marlString error;
    return appointment.save(error);
}

int App_SalonAppointments::linkAppointments(const marlString& sourceUid, const marlString& targetUid) {
    // A member linked to another counts as linked, whatever its own chain holds.
    for (const marlString* uid : {&sourceUid, &targetUid}) {
        std::vector<AppointmentRecord> chain;
        AppointmentRecord appointment;
        const bool linkedMember = appointment.loadByUid(*uid) && !appointment.LinkedToAppointmentID.isEmpty();
        // Both tests are needed: a member shows by its own link, a head by a group of more than
        // one. One of the two uids failing is enough to refuse.
        if (linkedMember || (loadAppointmentGroup(*uid, chain) && chain.size() > 1)) {
            showWarningMessage(m_owner, L"Only unlinked appointments can be linked together", marlString());
            return 0;
        }
    }
    AppointmentRecord source;
    AppointmentRecord target;
    if (!source.loadByUid(sourceUid) || !target.loadByUid(targetUid))
        return 0;
    if (askQuestion(m_owner, L"Are you sure you want to link these two appointments?", L"Confirm links",
                    QuestionYesNo) != AnswerYes)
        return 0;
    // The link runs from source to target and only the source row is saved: the target becomes the
    // head, and its uid the id of the chain.
    source.LinkedToAppointmentID = target.marluid;
    marlString error;
    if (source.save(error))
        return 1;
    showErrorMessage(m_owner, error, L"Error");
    return 0;
}

int App_SalonAppointments::isTimeBooked(const marlString& uidToLeaveOut, const marlString& date,
                                        const marlString& providerId, int startHour, int startMinute,
                                        int length) {
    return hasOverlappingAppointment(uidToLeaveOut, date, providerId, startHour, startMinute, length);
}

int App_SalonAppointments::setAppointmentStatus(const marlString& uid, const marlString& status) {
    if (sameText(status, L"COMPLETED")) {
        showWarningMessage(
            m_owner, L"Completed status can only be set by the system when an appointment is checked out",
            marlString());
        return 0;
    }
    AppointmentRecord appointment;
    if (!appointment.loadByUid(uid))
        return 0;
    // Checked before the cancellation below, so a completed appointment cannot be cancelled
    // through its status either.
    if (sameText(appointment.AppointmentStatus, L"COMPLETED")) {
        showErrorMessage(m_owner,
                         L"This appointment is marked as completed; therefore, its status cannot be changed.",
                         L"Invalid request");
        return 0;
    }
    // Sent through cancelAppointment() so that a linked appointment gets the question about the
    // whole chain, which a plain save of the status would skip.
    if (sameText(status, L"CANCELLED"))
        return cancelAppointment(uid);
    appointment.AppointmentStatus = status;
    marlString error;
    return appointment.save(error);
}

void App_SalonAppointments::getExtraMenuItems(std::vector<marlString>& items, const marlString& uid,
                                              const marlString& status) {
    items.clear();
    if (sameText(status, L"CANCELLED") || !isShownDayOpen())
        return;
    AppointmentRecord appointment;
    // An appointment that cannot be read still gets the entry; checkoutAppointment() reads the row
    // again and returns 0 for it.
    if (appointment.loadByUid(uid) && appointment.IsCheckedOut)
        return;
    items.emplace_back(L"Checkout");
}

// The chain is paid on one order; it counts as checked out only once that order is stored.
int App_SalonAppointments::checkoutAppointment(const marlString& item, const marlString& uid,
                                               const marlString& customerId, const marlString&) {
    if (!sameText(item, L"Checkout"))
        return 0;
    AppointmentRecord appointment;
    if (!appointment.loadByUid(uid) || sameText(appointment.AppointmentStatus, L"CANCELLED"))
        return 0;
    if (appointment.IsCheckedOut) {
        showWarningMessage(m_owner,
                           L"This appointment appears to have already been checked out, you can click the "
                           L"\"Sale\" button to open the order creation screen if you wish to checkout a "
                           L"customer's other purchases.",
                           marlString());
        return 0;
    }
    const NewSaleHook& sale = shellSlots().newSale.get();
    // The head's uid serves as the order's reference, so a checkout started from any member
    // charges and finds the same chain.
    const marlString chainId =
        appointment.LinkedToAppointmentID.isEmpty() ? appointment.marluid : appointment.LinkedToAppointmentID;
    std::vector<AppointmentRecord> chain;
    if (!sale || !loadAppointmentGroup(chainId, chain))
        return 0;
    // A member cancelled on its own is neither charged nor checked out.
    std::vector<AppointmentRecord> due;
    std::vector<SaleStartItem> services;
    for (const AppointmentRecord& member : chain) {
        if (sameText(member.AppointmentStatus, L"CANCELLED"))
            continue;
        // due and services grow together: what is charged is what gets marked afterwards, one line
        // a member.
        due.push_back(member);
        // The stylist who gave the service is credited with its line (the commission is hers).
        services.push_back({member.ServiceID, member.ScheduleeID});
    }
    // Has to be read before the sale opens, because the comparison below needs the orders that
    // existed beforehand.
    const std::vector<marlString> earlier = ordersOfReference(chainId);
    marlString orderUid;
    const int sold = sale(m_owner, L"Pickup", orderUid, customerId, services, chainId, kAppointmentReference);
    // A screen left by Exit or Settle reports no sale though it may have stored one; an order made
    // before this sale is not it, and one voided before the screen closed checked nothing out.
    const std::vector<marlString> now = ordersOfReference(chainId);
    // A reported sale stands when its uid is among the orders that are not voided. Without a
    // report, an order that was not there before counts: earlier O1 and now O1 and O2 gives true,
    // earlier O1 and now O1 gives false.
    const bool stands = sold && !orderUid.isEmpty()
                            ? std::find(now.begin(), now.end(), orderUid) != now.end()
                            : std::any_of(now.begin(), now.end(), [&earlier](const marlString& uid) {
                                  return std::find(earlier.begin(), earlier.end(), uid) == earlier.end();
                              });
    if (!stands) {
        reloadAppointments();
        return 0;
    }
    // One transaction covers all the charged members, so the chain is not left half marked; the
    // order was stored earlier and lies outside it.
    return changeWholeChain(m_owner, due, [](AppointmentRecord& member, marlString& error) {
        member.IsCheckedOut = true;
        member.AppointmentStatus = L"CHECKEDOUT";
        return member.save(error) != 0;
    });
}

void App_SalonAppointments::refreshSchedule() {
    reloadServiceProviders();
    reloadAppointments();
}

int App_SalonAppointments::isMovePending() {
    return m_movePending;
}

// The row is read again at the click, so a status or link changed since the move began stays.
int App_SalonAppointments::moveAppointment(const marlString& providerId, int hour, int minute) {
    if (!m_movePending || m_heldUid.isEmpty())
        return 0;
    // Any answer but Yes leaves the move pending, and another spot can be clicked.
    if (askQuestion(m_owner, L"Are you sure you want to move the appointment to this new spot?",
                    L"Confirm appointment move", QuestionYesNo) != AnswerYes)
        return 0;
    AppointmentRecord appointment;
    if (!appointment.loadByUid(m_heldUid)) {
        // The held appointment can no longer be read, so the move is given up rather than tried at
        // each further click.
        m_movePending = 0;
        return 0;
    }
    // Provider, day and start change; the length stays, so an appointment of 45 minutes moved to
    // 14:00 occupies 14:00 to 14:45.
    appointment.ScheduleeID = providerId;
    appointment.AppointmentDate = m_shownDate;
    makeTimeText(appointment.AppointmentTime, hour, minute);
    // A spot booked meanwhile asks as a new booking does; No leaves the move pending.
    if (storeNewSpan(appointment)) {
        m_movePending = 0;
        reloadAppointments();
    }
    // 0 is returned after a stored move too; the reload above is what brings the new spot to the
    // schedule.
    return 0;
}
