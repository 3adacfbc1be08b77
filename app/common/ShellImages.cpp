#include "ShellImages.h"

#include "marlApplication.h"

marlString shellImagePath(const wchar_t* fileName) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + fileName;
}
