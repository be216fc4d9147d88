#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One network adapter as the system lists it.
struct AdapterInfo {
    std::string name;
    unsigned hardwareType = 0;  // ARPHRD_* of the link layer
    std::vector<uint8_t> address;
    bool wireless = false;
    bool loopback = false;
};

// The adapters of this machine in the order the system lists them (getifaddrs, link-layer entries).
std::vector<AdapterInfo> ListAdapters();

// The address of the first wired Ethernet adapter with a 6-byte address, as "AA-BB-CC-DD-EE-FF";
// nothing when no adapter qualifies. Loopback and wireless adapters are passed over.
std::optional<std::string> SelectEthernetAddress(const std::vector<AdapterInfo>& adapters);

// SelectEthernetAddress over this machine's adapters.
std::optional<std::string> GetMacAddress();
