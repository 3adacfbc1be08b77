#include "marlGlobalServices.h"

#include "Windowing.h"
#include "marlInstallation.h"
#include "marlMessageHook.h"

#include <cerrno>
#include <cmath>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

marlString& currentThemeName() {
    static marlString name(L"silver");
    return name;
}

// Calculators started earlier are reaped here, so that none lingers as a zombie.
std::vector<pid_t>& launchedPrograms() {
    static std::vector<pid_t> pids;
    return pids;
}

} // namespace

bool isAllowedTypedChar(int c) {
    // Every printable character of any script is typed as it is; controls (Tab, Return, Escape,
    // the C1 range) are keys, not text.
    return c > 0 && isPrintableChar(static_cast<wchar_t>(c));
}

bool copyToClipboard(const marlString& text) {
    if (text.isEmpty()) {
        return false;
    }
    return platform::setClipboardText(text.str());
}

bool pasteFromClipboard(marlString& text) {
    std::wstring pasted;
    if (!platform::getClipboardText(pasted)) {
        return false;
    }
    text = marlString(pasted);
    return true;
}

bool parseCardTrack1(const marlString& track, marlString& account, marlString& expiry, marlString& name) {
    account = marlString();
    expiry = marlString();
    name = marlString();
    if (track.isEmpty() || track.getCharAt(0) != L'%' || track.getCharAt(1) != L'B') {
        return false;
    }
    int field = 0;
    for (int i = 2; i < track.length(); ++i) {
        wchar_t c = track.getCharAt(i);
        if (c == L'^') {
            if (++field > 2) {
                break;
            }
            continue;
        }
        if (field == 0) {
            account += c;
        } else if (field == 1) {
            name += c;
        } else {
            expiry += c;
            if (expiry.length() == 4) {
                break;
            }
        }
    }
    expiry.trim();
    account.trim();
    name.trim();
    if (expiry.length() != 4 || account.isEmpty() || name.isEmpty()) {
        return false;
    }
    name.replace(L"/", L" ");
    return true;
}

double computeLoanPayment(double amount, double annualRatePercent, int payments, double& payment) {
    if (payments < 1) {
        payment = amount;
    } else if (annualRatePercent <= 0.009) {
        payment = amount / payments;
    } else {
        const double r = annualRatePercent / 100.0 / 12.0;
        const double f = std::pow(1.0 + r, payments);
        // On a very long loan the power overflows; the payment then tends to the interest alone.
        payment = std::isinf(f) ? r * amount : r * amount * f / (f - 1.0);
    }
    return payment;
}

bool launchCalculator(marlString& shownProgram) {
    std::vector<pid_t>& pids = launchedPrograms();
    for (auto it = pids.begin(); it != pids.end();) {
        int status = 0;
        it = waitpid(*it, &status, WNOHANG) != 0 ? pids.erase(it) : it + 1;
    }
    marlString program = marlInstallation::getInstance().getValue(L"CalculatorProgram");
    program.trim();
    std::string path = program.isEmpty() ? std::string("gnome-calculator") : program.toUtf8();
    shownProgram = marlString::fromUtf8(path);
    char* argv[] = {path.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    pids.push_back(pid);
    return true;
}

void setCurrentThemeName(const marlString& name) {
    currentThemeName() = name;
}

marlString getCurrentThemeName() {
    return currentThemeName();
}

void showReencryptionNote() {
    showMessage(marlMessageKind::Plain, marlString(),
                marlString(L"Change the logic so newly added records using the new encryption do not get "
                           L"re-encrypted"));
}
