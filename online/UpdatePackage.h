#pragma once

#include <filesystem>
#include <string>

#include "online/UpdateDecision.h"

// The installer's file name in the package folder.
inline constexpr const char* kInstallerFileName = "TarvoclipsqueezeSetup.exe";

// The folder downloaded installers go to ("Tarvo Software/Tarvoclipsqueeze/Package" in the
// application-data folder), created when missing.
std::filesystem::path PackageFolder();

// 0 when the package folder holds fileName and its MD5 equals md5 exactly (lower-case digits),
// -1 otherwise.
int FindDownloadedPackage(const std::string& fileName, const std::string& md5);

// Starts fileName from the package folder: 0 when it started, -1 when not.
int RunDownloadedPackage(const std::string& fileName);

// What follows the user's confirmation of an update.
enum class ConfirmedUpdateStep {
    Download,  // no intact installer is at hand: open the download window
    End,       // an intact installer is at hand but did not start: the check ends silently
};

// Called when the user confirms the upgrade prompt. An installer already downloaded whose MD5 matches
// the offer is started and the process ends (this call does not return then).
ConfirmedUpdateStep ConfirmUpdate(const UpdateOffer& offer);
