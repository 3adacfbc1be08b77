#include "FiveStringAmountRecord.h"

int clearFiveStringAmountRecord(marlString& first, marlString& second, marlString& third, marlString& fourth,
                                marlString& fifth, double& amount) {
    for (marlString* text : {&first, &second, &third, &fourth, &fifth})
        *text = marlString();
    amount = 0.0;
    return 1;
}
