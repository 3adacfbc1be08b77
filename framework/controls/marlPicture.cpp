/*
 * Shows an image file, or a text in its place, and lets a double press overwrite that file with
 * another one. setImageFile only stores the path; paint looks the file up on disk again each time
 * it draws, so a repaint is enough to show new content. mousePressed asks for a file, checks the
 * stored path and passes both to replaceFileWithCopy, which fills a temporary file and renames it
 * over the target. Listeners are told after the rename has succeeded.
 */
#include "marlPicture.h"

#include "PosixFile.h"
#include "marlDrawable.h"
#include "marlFile.h"
#include "marlFont.h"
#include "marlSharedOverrides.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

const wchar_t* const marlPicture::className = L"marlPicture";

namespace {

// Splits at both kinds of slash and compares whole components, so "a/../b" matches while "a..b"
// does not. When the last piece ends at the text's size, start becomes size + 1 and the loop
// stops.
bool hasParentComponent(const marlString& path) {
    const std::wstring& text = path.str();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(L"/\\", start);
        if (end == std::wstring::npos)
            end = text.size();
        if (text.compare(start, end - start, L"..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool endsWithImageExtension(const marlString& path) {
    static const wchar_t* const kEndings[] = {L".gif", L".jpg", L".png", L".bmp"};
    for (const wchar_t* ending : kEndings)
        if (path.endsWith(ending, false))
            return true;
    return false;
}

// The code is a parameter because a close or unlink made before the message is built may change
// errno.
marlString systemError(const char* what, int code) {
    return marlString::fromUtf8(std::string(what) + ": " + std::strerror(code));
}

// write may take fewer bytes than asked, so the loop goes on from the count done so far. An
// interrupted call is repeated; another error returns false with errno still set for the caller.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

} // namespace

marlPicture::marlPicture() {
    setClassName(className);
    setFocusable(0);
    setFrameShown(1);
    setAlignment(AlignCentre);
}

marlPicture::~marlPicture() = default;

int marlPicture::setImageFile(const marlString& path, int fit) {
    m_imagePath = path;
    m_fit = fit;
    m_fileName = marlFile::getFileName(path);
    m_folder = marlFile::getFolder(path);
    repaint();
    return 1;
}

void marlPicture::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable || !isPaintEnabled())
        return;
    drawable->fillFaceRect(content);
    if (!isVisible() || content.getWidth() == 0 || content.getHeight() == 0)
        return;
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    if (isFillFollowingTheme()) {
        drawable->fillFaceRect(content);
    } else {
        marlColor fill;
        getFillColor(fill);
        drawable->fillRectWithColor(content, fill);
    }
    // A picture not made yet (an employee's before one is chosen) is no file name to show.
    if (m_imagePath.isEmpty() || !marlFile::exists(m_imagePath)) {
        drawable->drawMultilineText(L"Picture", content, AlignCentre);
    } else {
        marlRect placed;
        if (!drawable->drawImage(m_imagePath, content, m_fit, placed, getAlignment()))
            drawable->drawMultilineText(m_fileName, content, AlignCentre);
    }
    if (hasBorder())
        drawable->drawBorder(content);
}

bool marlPicture::replaceFileWithCopy(const marlString& source, const marlString& target, marlString& error) {
    // The source is read whole before anything is written, so picking the picture's own file still
    // works.
    std::string bytes;
    if (!PosixFile::readWholeFile(source, bytes)) {
        error = marlString(L"The chosen file cannot be read: ") + source;
        return false;
    }
    const std::string targetPath = PosixFile::toSystemPath(target);
    // The temporary file goes into the target's folder because rename cannot cross file systems.
    // For /data/a.png, process 410 and counter 1 it is /data/.a.png.410.1.tmp.
    const size_t slash = targetPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : targetPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? targetPath : targetPath.substr(slash + 1);
    static std::atomic<unsigned> counter{0};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        temporary =
            folder + "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".tmp";
        // O_EXCL makes open fail on a name already taken; the next counter value is then tried, up
        // to 20 attempts. Another error ends the loop at once.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = systemError("Cannot create the new picture file", errno);
        return false;
    }
    // The bytes are flushed before the rename, so that a crash does not leave the target's name on
    // a file with missing content. The error code is kept at once because close can overwrite
    // errno.
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int code = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        error = systemError("Cannot write the new picture file", code);
        return false;
    }
    if (::rename(temporary.c_str(), targetPath.c_str()) != 0) {
        code = errno;
        ::unlink(temporary.c_str());
        error = systemError("Cannot replace the picture file", code);
        return false;
    }
    return true;
}

void marlPicture::mousePressed(MouseEvent& event) {
    if (!m_changeable || event.getClickCount() < 2 || !isEnabled() || !isVisible())
        return;
    std::vector<marlString> files;
    if (!marlFile::showOpenFileDialog(this, files, true, L"Picture File...", nullptr, L"gif", nullptr) ||
        files.empty() || files[0].isEmpty())
        return;
    // The ending is checked on the stored path, since that is the name written to, not on the
    // chosen file.
    if (m_imagePath.isEmpty() || !endsWithImageExtension(m_imagePath))
        return;
    const marlString title = L"Error saving the selected picture";
    if (hasParentComponent(m_imagePath)) {
        showErrorMessage(marlString(L"The picture cannot be stored at this path: ") + m_imagePath, title);
        return;
    }
    marlString error;
    // The chosen bytes go under the picture's own path and name, whatever their format.
    if (!replaceFileWithCopy(files[0], m_imagePath, error)) {
        showErrorMessage(error, title);
        repaint();
        return;
    }
    repaint();
    ActionEvent changed;
    changed.setCode(getId());
    // The path sent is the same as before the change; what differs is the content behind it.
    changed.setSourceId(getId());
    changed.setText1(m_imagePath);
    changed.setActionText1(L"Picture Changed");
    fireActionEvent(changed);
}

void marlPicture::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}
