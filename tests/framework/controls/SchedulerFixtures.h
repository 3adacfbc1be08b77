// A scheduler listener that writes one line per call, with scripted answers.
#pragma once

#include "marlCalendarSchedulerListener.h"

#include <map>
#include <string>
#include <vector>

// Writes one line per call; permission and result answers come from `answers` (1 by default).
class RecordingListener : public marlCalendarSchedulerListener {
public:
    // The log in call order, compared as exact text. Permission questions leave no line here, so
    // an empty log means that no change was requested, not that nothing was asked.
    std::vector<std::string> calls;
    std::map<std::string, int> answers;
    marlString bookError;

    // A name without an entry answers 1, so a test lists just its refusals, as in
    // answers["update"] = 0.
    int answer(const std::string& name) {
        const auto it = answers.find(name);
        return it == answers.end() ? 1 : it->second;
    }
    // The line is stored before the answer is looked up, so a refused call is logged too.
    int note(const std::string& line, const std::string& name) {
        calls.push_back(line);
        return answer(name);
    }
    static std::string s(const marlString& text) { return text.toUtf8(); }
    // Numbers are not padded: nine o'clock is logged as 9:0, and expected strings must be written
    // that way.
    static std::string n(int value) { return std::to_string(value); }

    int canCreateAppointment() override { return answer("canCreate"); }
    int canEditAppointment() override { return answer("canEdit"); }
    int canCancelAppointment() override { return answer("canCancel"); }
    int canDeleteAppointment() override { return answer("canDelete"); }
    int canMoveAppointmentDate() override { return answer("canMove"); }
    int isLinked(const marlString&) override { return answer("isLinked"); }
    int canLink(const marlString&) override { return answer("canLink"); }
    // From here on, fixed answers play a listener without records or customers; the output
    // arguments are left as they came.
    int chooseRecord(marlString&, marlString&) override { return 0; }
    int createCustomer(marlString&, marlString&) override { return 0; }
    marlString customerTelephone(const marlString&) override { return marlString(); }
    int usesServiceCatalogue() override { return 1; }
    void getServiceCategories(std::vector<marlProperty>&) override {}
    void getServicesOfCategory(const marlString&, std::vector<marlProperty>&) override {}
    void getServicesOfProvider(const marlString&, std::vector<marlString>&) override {}
    int bookAppointment(const marlString& date, const marlString& providerId, const marlString& customerId,
                        const marlString&, const marlString& serviceId, const marlString&, const marlString&,
                        const marlString&, int sh, int sm, int eh, int em, const marlString& status,
                        marlString&, marlString& error) override {
        // The error is handed over even when the answer is 1, so the answer alone decides whether
        // the booking counts as failed.
        error = bookError;
        // Reads like "book 20250310 p3 c9 s1 9:0-9:30 ACTIVE": date, provider, customer, service,
        // span, status. The unnamed arguments are not logged.
        return note("book " + s(date) + " " + s(providerId) + " " + s(customerId) + " " + s(serviceId) + " " +
                        n(sh) + ":" + n(sm) + "-" + n(eh) + ":" + n(em) + " " + s(status),
                    "book");
    }
    int updateAppointmentTime(const marlString& date, const marlString& providerId, const marlString& uid,
                              int sh, int sm, int eh, int em, int length) override {
        // Reads like "update 20250310 p2 a1 11 15 11 45 30": start 11:15, end 11:45, then the
        // length in minutes.
        return note("update " + s(date) + " " + s(providerId) + " " + s(uid) + " " + n(sh) + " " + n(sm) +
                        " " + n(eh) + " " + n(em) + " " + n(length),
                    "update");
    }
    int cancelAppointment(const marlString& uid) override { return note("cancel " + s(uid), "cancel"); }
    int deleteAppointment(const marlString& uid) override { return note("delete " + s(uid), "delete"); }
    int beginDateChange(const marlString& uid) override { return note("dateChange " + s(uid), "dateChange"); }
    int unlinkAppointment(const marlString& uid) override { return note("unlink " + s(uid), "unlink"); }
    int linkAppointments(const marlString& a, const marlString& b) override {
        return note("link " + s(a) + " " + s(b), "link");
    }
    int isTimeBooked(const marlString&, const marlString&, const marlString&, int, int, int) override {
        return 0;
    }
    int setAppointmentStatus(const marlString& uid, const marlString& status) override {
        return note("status " + s(uid) + " " + s(status), "status");
    }
    void getExtraMenuItems(std::vector<marlString>& items, const marlString&, const marlString&) override {
        // Replaces whatever the caller's list held; it does not append.
        items = extras;
    }
    int checkoutAppointment(const marlString& item, const marlString& uid, const marlString& customerId,
                            const marlString& status) override {
        return note("checkout " + s(item) + " " + s(uid) + " " + s(customerId) + " " + s(status), "checkout");
    }
    // There is no result to script, so the line goes straight into the log.
    void refreshSchedule() override { calls.push_back("refresh"); }
    // The default of 1 applies here as well, so a listener without a "movePending" entry reports a
    // move in progress. Tests that click on blocks or cells set it to 0 first.
    int isMovePending() override { return answer("movePending"); }
    int moveAppointment(const marlString& providerId, int hour, int minute) override {
        return note("move " + s(providerId) + " " + n(hour) + ":" + n(minute), "move");
    }
    // Texts offered as additional entries of the block menu; the chosen one comes back as the item
    // of the checkout call.
    std::vector<marlString> extras;
};
