#include "shell/user_data_setup.h"

#include "platform/ui_services.h"
#include "shell/folder_copy.h"
#include "shell/install_stamp.h"
#include "shell/settings/user_folders.h"

#include <ctime>

namespace {

// Start-up errors: stop icon, system-modal.
void StopBox(const std::string& text)
{
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
}

int StartUpError(const char* number)
{
    StopBox(std::string("Error #") + number
                        + ". Failure to initialize the application.\n"
                          "This is usually caused by installation problems.\n"
                          "Please reinstall the software.");
    return -1;
}

} // namespace

int SetUpUserData(const std::string& title, const std::string& stampFolder, bool reportSuccess)
{
    const int64_t now = int64_t(std::time(nullptr));
    const std::string documents = GetUserDocumentsFolder(title);
    const std::string data = GetUserAppDataFolder(title);
    const bool haveDocuments = DirectoryExists(documents);
    const bool haveData = DirectoryExists(data);

    if (haveDocuments && haveData) {
        const int64_t installed = ReadInstallTime(WithFinalSlash(stampFolder));
        if (installed == 0 || installed > now)
            return StartUpError("0001");
        const int64_t copied = ReadInstallTime(data);
        if (copied != 0 && copied <= now && copied >= installed)
            return 0;
    }

    const std::string common = WithFinalSlash(GetCommonDataFolder(title));
    if (!DirectoryExists(common))
        return StartUpError("0002");
    CopyReport report;
    if (!haveDocuments && !CreateDirectoryPath(documents))
        return StartUpError("0003");
    CopyFolderTree(common + "Documents/", documents, report);
    if (!haveData && !CreateDirectoryPath(data))
        return StartUpError("0004");
    CopyFolderTree(common + "AppData/", data, report);

    if (report.failures > 0) {
        // Without a stamp the next start tries the copy again.
        StopBox("The initialization was not finished: " + std::to_string(report.failures)
                            + " file(s) or folder(s) could not be copied, the first:\n" + report.firstFailed
                            + "\nThe copy will be tried again at the next start.");
        return 1;
    }
    if (!WriteInstallTime(data, now))
        return StartUpError("0005");
    if (reportSuccess)
        AfxMessageBox("The initialization was finished successfully!", MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
    return 1;
}
