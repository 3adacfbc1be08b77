/*
 * Joins the application's images folder and a file name with a slash.
 */
#include "SetupImages.h"

#include "marlApplication.h"

marlString setupImagePath(const wchar_t* fileName) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + fileName;
}
