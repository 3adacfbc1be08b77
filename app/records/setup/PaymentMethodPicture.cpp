#include "PaymentMethodPicture.h"

#include "marlApplication.h"

marlString paymentMethodPictureName(const marlString& methodName) {
    std::wstring name = methodName.str();
    for (wchar_t& c : name)
        if (c == L'/' || c == L'\\' || c < 0x20 || c == 0x7F)
            c = L'_';
    if (name.empty() || name == L"." || name == L"..")
        return marlString();
    return marlString(name);
}

marlString paymentMethodPicturePath(const marlString& methodName) {
    const marlString name = paymentMethodPictureName(methodName);
    if (name.isEmpty())
        return marlString();
    return marlApplication::getInstance().getImagesFolder() + L"/" + name + L".gif";
}
