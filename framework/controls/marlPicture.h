// An image file in a framed box (a customer's, employee's or product's photograph, a logo).
// A double click lets the user pick another image, which is copied over the picture's path.
#pragma once

#include "marlComponent.h"

class marlPicture : public marlComponent {
public:
    static const wchar_t* const className;

    marlPicture();
    ~marlPicture() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    // Only a double click (click count 2) changes the picture.
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;

    int setImageFile(const marlString& path, int fit);
    const marlString& getImageFile() const { return m_imagePath; }
    const marlString& getFileName() const { return m_fileName; }
    const marlString& getFolder() const { return m_folder; }
    void setChangeable(int flag) { m_changeable = flag; }
    int isChangeable() const { return m_changeable; }

    // Puts a copy of the source at the target: written to a new file beside the target, then
    // renamed over it, so a failure leaves the old file as it was and a link at the target is
    // replaced, never written through. False with the reason when it fails.
    static bool replaceFileWithCopy(const marlString& source, const marlString& target, marlString& error);

private:
    marlString m_imagePath;
    marlString m_fileName;
    marlString m_folder;
    int m_fit = 0;
    int m_changeable = 1;
};
