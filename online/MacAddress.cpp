/*
 * Finds this machine's wired Ethernet address. ListAdapters reads the link-layer entries of
 * getifaddrs into plain AdapterInfo records, and SelectEthernetAddress picks the first one that
 * qualifies and formats it. Keeping the selection apart from the system call lets it run on a
 * prepared list.
 */
#include "online/MacAddress.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// A wireless interface has a wireless entry in its sysfs folder. Any error, such as a missing
// folder, reads as not wireless.
bool IsWireless(const std::string& name) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::path("/sys/class/net") / name / "wireless", ignored);
}

}  // namespace

std::vector<AdapterInfo> ListAdapters() {
    std::vector<AdapterInfo> adapters;
    ifaddrs* list = nullptr;
    // When the system listing fails, the result is an empty list, which the selection turns into
    // nothing.
    if (getifaddrs(&list) != 0) {
        return adapters;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // Only AF_PACKET entries carry the hardware address. Skipping the IPv4 and IPv6 entries
        // keeps an interface from being listed again for each of its IP addresses.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) {
            continue;
        }
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        AdapterInfo adapter;
        adapter.name = entry->ifa_name;
        adapter.hardwareType = link->sll_hatype;
        // sll_addr holds eight bytes, so the copy is capped at 8 whatever sll_halen says.
        adapter.address.assign(link->sll_addr, link->sll_addr + std::min<size_t>(link->sll_halen, 8));
        adapter.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        adapter.wireless = IsWireless(adapter.name);
        adapters.push_back(std::move(adapter));
    }
    freeifaddrs(list);
    return adapters;
}

std::optional<std::string> SelectEthernetAddress(const std::vector<AdapterInfo>& adapters) {
    for (const AdapterInfo& adapter : adapters) {
        if (adapter.loopback || adapter.wireless || adapter.hardwareType != ARPHRD_ETHER ||
            adapter.address.size() != 6) {
            continue;
        }
        const std::vector<uint8_t>& a = adapter.address;
        // Six bytes of two hex digits each, joined by five dashes, make 17 characters; with the
        // terminating zero that is 18.
        char text[18];
        // For example, the bytes 0x00 0x1A 0x2B 0x3C 0x4D 0x5E give "00-1A-2B-3C-4D-5E".
        std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
        return std::string(text);
    }
    return std::nullopt;
}

std::optional<std::string> GetMacAddress() {
    return SelectEthernetAddress(ListAdapters());
}
