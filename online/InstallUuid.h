#pragma once

#include <functional>
#include <optional>
#include <string>

// Reads the value "UUID" of a key under HKEY_LOCAL_MACHINE; nothing when the key or value is missing.
using UuidValueReader = std::function<std::optional<std::string>(const std::string& key)>;
// The address of the first Ethernet adapter, or nothing.
using MacAddressSource = std::function<std::optional<std::string>()>;

// The registry keys that may hold the installation identifier, in the order they are tried.
inline constexpr const char* kMakerUuidKey = "SOFTWARE\\Wow6432Node\\Tarvo Software";
inline constexpr const char* kProductUuidKey =
    "SOFTWARE\\Wow6432Node\\Tarvo Software\\Tarvoclipsqueeze\\Tarvo Information";

// The identifier cleaned for reports and addresses: spaces and "$" removed, "\" doubled, "+" written
// as "pl_" and "/" as "vi_".
std::string CleanInstallUuid(const std::string& raw);

// The installation identifier: the maker key's value, else the product key's value (each cut at its
// first zero byte and at 256 bytes, white space trimmed), else the adapter address, else empty; cleaned.
std::string SettleInstallUuid(const UuidValueReader& readUuid, const MacAddressSource& macAddress);

// The value "UUID" of keyPath under HKEY_LOCAL_MACHINE in this machine's registry.
std::optional<std::string> ReadRegistryUuid(const std::string& keyPath);

// SettleInstallUuid over this machine's registry and adapters.
std::string SettleInstallUuid();
