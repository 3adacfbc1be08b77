/*
 * Takes journal files one at a time through reading, saving and filing away. runFiles has
 * readJournalFile fill m_document, which is reused from file to file, passes it to
 * saveJournalDocument and then files the input under Success or, through refuse, under Error. A
 * file that may still be growing stays in the input folder, and the caller's JournalQuietFiles
 * remembers it from one pass to the next.
 */
#include "JournalPollingPass.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

#include "JournalDocumentSave.h"
#include "JournalFolder.h"
#include "JournalXmlImport.h"
#include "marlFile.h"
#include "marlLog.h"

namespace fs = std::filesystem;

namespace {

void logRefusal(const marlString& path, const marlString& reason) {
    writeLog(L"Journal file " + marlFile::getFileName(path) + L" went to Error: " + reason);
}

// The grade ids of the stored fuel lines that no fuel type carries, each once.
marlString unmappedGradeIds(const JournalDocument& document) {
    // The reader does not set gradeUnmapped, so this runs after the save. Grades 4, 7, 4 give "4,
    // 7".
    std::vector<std::wstring> seen;
    marlString ids;
    for (const JournalFuelLine& line : document.fuelLines) {
        if (!line.gradeUnmapped || line.isMovement)
            continue;
        marlString id = line.FuelGradeID;
        id.trim();
        if (std::find(seen.begin(), seen.end(), id.str()) != seen.end())
            continue;
        seen.push_back(id.str());
        ids += (ids.isEmpty() ? L"" : L", ") + id;
    }
    return ids;
}

} // namespace

// A size that cannot be read becomes the largest value and an unreadable time stays 0, so a file
// that vanishes or appears counts as changed.
JournalQuietFiles::Stamp JournalQuietFiles::stampOf(const marlString& path) {
    Stamp stamp;
    std::error_code error;
    const fs::path file(path.toUtf8());
    stamp.size = fs::file_size(file, error);
    if (error)
        stamp.size = static_cast<uintmax_t>(-1);
    const fs::file_time_type modified = fs::last_write_time(file, error);
    if (!error)
        stamp.modified =
            std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    return stamp;
}

bool JournalQuietFiles::hasSettled(const marlString& path, uint64_t now) {
    const Stamp stamp = stampOf(path);
    // try_emplace leaves an existing note alone, so the first failure starts the clock and later
    // calls compare against it. Noted at 10000, an unchanged file is refused at 11999 and settled
    // at 12000.
    const auto [noted, added] = m_files.try_emplace(path.str(), Noted{stamp, now});
    if (added)
        return false;
    if (!(noted->second.stamp == stamp)) {
        // A changed file starts its whole quiet period again.
        noted->second = Noted{stamp, now};
        return false;
    }
    return now - noted->second.since >= kQuietMs;
}

void JournalQuietFiles::forget(const marlString& path) {
    m_files.erase(path.str());
}

// Looks at times only and keeps the notes; whether a file changed meanwhile is found by hasSettled
// when the file is tried again.
std::vector<marlString> JournalQuietFiles::dueFiles(uint64_t now) const {
    std::vector<marlString> due;
    for (const auto& [path, noted] : m_files)
        if (now - noted.since >= kQuietMs)
            due.emplace_back(path);
    return due;
}

JournalPollingPass::JournalPollingPass(const GasStationPollingSettingsRecord& settings)
    : m_settings(settings) {}

marlString JournalPollingPass::fileAway(const marlString& path, const marlString& folder) {
    marlString filed;
    if (!m_settings.MoveFilesAfterProcessing)
        return filed;
    // An empty folder setting ends here too, before any copy is tried.
    if (folder.isEmpty() || !fileJournalAway(path, folder, filed))
        writeLog(L"Journal file " + marlFile::getFileName(path) +
                 L" could not be moved; it stays in the input folder");
    return filed;
}

void JournalPollingPass::refuse(const marlString& path, const marlString& folder, const marlString& reason,
                                JournalPassResult& result) {
    logRefusal(path, reason);
    const marlString filed = fileAway(path, folder);
    // With moving switched off or failed there is no name in Error to report, so the refusal
    // appears in the log alone.
    if (!filed.isEmpty())
        result.sentToError.push_back({marlFile::getFileName(path), marlFile::getFileName(filed), reason});
}

JournalPassResult JournalPollingPass::run() {
    std::vector<marlString> files;
    if (!listJournalFiles(resolveJournalFolder(m_settings.InputFolderPath), files))
        return JournalPassResult();
    return runFiles(files);
}

JournalPassResult JournalPollingPass::runFiles(const std::vector<marlString>& files) {
    JournalPassResult result;
    const marlString success = resolveJournalFolder(m_settings.SuccessFolderPath);
    const marlString error = resolveJournalFolder(m_settings.ErrorFolderPath);
    if (!success.isEmpty())
        marlFile::createFolders(success);
    if (!error.isEmpty())
        marlFile::createFolders(error);
    for (const marlString& path : files) {
        // Checked again because the caller may pass any path and a listed file can be gone by now;
        // its note is dropped so that it does not stay due.
        if (!isJournalFile(path)) {
            if (m_quiet)
                m_quiet->forget(path);
            continue;
        }
        const JournalFileOutcome read = readJournalFile(path, m_document);
        if (!read.isRead()) {
            // Perhaps not yet written whole: tried again once it has stood still for a while.
            const bool mayBeUnfinished =
                read.result == JournalFileResult::CannotOpen || read.result == JournalFileResult::NotXml;
            // The order matters: hasSettled also notes the file, so it is asked only about
            // failures that more writing could cure. The other refusals go to Error at once.
            if (mayBeUnfinished && m_quiet && !m_quiet->hasSettled(path, m_now)) {
                ++result.filesWaiting;
                continue;
            }
            if (m_quiet)
                m_quiet->forget(path);
            refuse(path, error, read.reason(), result);
            continue;
        }
        if (m_quiet)
            m_quiet->forget(path);
        // Counts parsed files, so one whose save fails below is included.
        ++result.filesProcessed;
        int inserted = 0;
        marlString failure;
        if (!saveJournalDocument(m_document, inserted, failure)) {
            refuse(path, error, failure, result);
            continue;
        }
        result.recordsImported += inserted;
        const marlString unmapped = unmappedGradeIds(m_document);
        if (!unmapped.isEmpty()) {
            writeLog(L"Journal file " + marlFile::getFileName(path) +
                     L": the following Fuel Grade ID(s) have not been mapped to fuel types: " + unmapped);
            result.unmappedGrades.push_back({marlFile::getFileName(path), unmapped});
        }
        if (result.recordsImported > 0 && m_rowsImported)
            m_rowsImported();
        // Filed only after the save: if the program stops in between, the file is read again and
        // its stored keys are skipped.
        fileAway(path, success);
    }
    return result;
}
