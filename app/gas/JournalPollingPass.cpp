#include "JournalPollingPass.h"

#include <vector>

#include "JournalDocumentSave.h"
#include "JournalFolder.h"
#include "JournalXmlImport.h"
#include "marlFile.h"
#include "marlLog.h"

namespace {

void logRefusal(const marlString& path, const marlString& reason) {
    writeLog(L"Journal file " + marlFile::getFileName(path) + L" went to Error: " + reason);
}

} // namespace

JournalPollingPass::JournalPollingPass(const GasStationPollingSettingsRecord& settings)
    : m_settings(settings) {}

void JournalPollingPass::fileAway(const marlString& path, const marlString& folder) {
    if (!m_settings.MoveFilesAfterProcessing)
        return;
    if (folder.isEmpty() || !fileJournalAway(path, folder))
        writeLog(L"Journal file " + marlFile::getFileName(path) +
                 L" could not be moved; it stays in the input folder");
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
        if (!isJournalFile(path))
            continue;
        if (!importJournalXml(path, m_document)) {
            logRefusal(path, marlString(L"not a readable XML journal"));
            fileAway(path, error);
            continue;
        }
        ++result.filesProcessed;
        int inserted = 0;
        marlString failure;
        if (!saveJournalDocument(m_document, inserted, failure)) {
            logRefusal(path, failure);
            fileAway(path, error);
            continue;
        }
        result.recordsImported += inserted;
        if (result.recordsImported > 0 && m_rowsImported)
            m_rowsImported();
        fileAway(path, success);
    }
    return result;
}
