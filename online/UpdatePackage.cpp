/*
 * Handles the installer kept in the package folder: it checks whether an intact copy is there,
 * starts that copy, and after the user confirms an update either starts it and ends the process or
 * asks for a download.
 */
#include "online/UpdatePackage.h"

#include <system_error>

#include "online/DetachedProcess.h"
#include "online/FileMd5.h"
#include "settings/WorkingFolders.h"

std::filesystem::path PackageFolder() {
    return GetAppDataSubdir(kPackageSubdir);
}

int FindDownloadedPackage(const std::string& fileName, const std::string& md5) {
    const std::filesystem::path path = PackageFolder() / fileName;
    std::error_code error;
    // An error while checking for the file counts as absent.
    if (!std::filesystem::exists(path, error)) {
        return -1;
    }
    const std::string digest = GetFileMd5(path);
    // An empty digest, from a file that could not be hashed, counts as missing even when md5 is
    // empty too.
    return !digest.empty() && digest == md5 ? 0 : -1;
}

int RunDownloadedPackage(const std::string& fileName) {
    return StartInstaller(PackageFolder() / fileName) ? 0 : -1;
}

ConfirmedUpdateStep ConfirmUpdate(const UpdateOffer& offer) {
    if (FindDownloadedPackage(kInstallerFileName, offer.md5) != 0) {
        return ConfirmedUpdateStep::Download;
    }
    // Only a started installer ends the process. A failed start falls through to End rather than
    // downloading again.
    if (RunDownloadedPackage(kInstallerFileName) == 0) {
        EndProcessNow(0);
    }
    return ConfirmedUpdateStep::End;
}
