// On Linux and other Unix systems: the kernel's release from uname, the
// memory from /proc/meminfo.  The platform family is none of the Windows
// families and shows as unknown; the build is the kernel's patch level; the
// processor is given by the type numbers Windows uses (586 for 32-bit x86,
// 8664 for x86-64), 0 for others.
#include <sys/utsname.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/system_facts.h"

namespace oramiq {
namespace {

std::uint64_t MemInfoKilobytes(const std::string& text, const char* key) {
    std::istringstream in(text);
    std::string line;
    const size_t keyLength = std::strlen(key);
    while (std::getline(in, line)) {
        if (line.compare(0, keyLength, key) != 0 || line.size() <= keyLength || line[keyLength] != ':') continue;
        unsigned long long kb = 0;
        if (std::sscanf(line.c_str() + keyLength + 1, "%llu", &kb) == 1) return kb;
    }
    return 0;
}

}  // namespace

void ReadSystemFacts(SystemFacts& facts) {
    facts.Family = PlatformFamily::Unknown;
    utsname name{};
    if (uname(&name) == 0) {
        unsigned major = 0, minor = 0, patch = 0;
        std::sscanf(name.release, "%u.%u.%u", &major, &minor, &patch);
        facts.MajorVersion = major;
        facts.MinorVersion = minor;
        facts.BuildNumber = patch;
        const std::string machine = name.machine;
        if (machine == "x86_64" || machine == "amd64")
            facts.ProcessorType = 8664;
        else if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86")
            facts.ProcessorType = 586;
        else
            facts.ProcessorType = 0;
    }
    std::ifstream meminfo("/proc/meminfo");
    std::stringstream text;
    text << meminfo.rdbuf();
    facts.TotalMemoryBytes = MemInfoKilobytes(text.str(), "MemTotal") * 1024;
    std::uint64_t available = MemInfoKilobytes(text.str(), "MemAvailable");
    if (available == 0) available = MemInfoKilobytes(text.str(), "MemFree");
    facts.AvailableMemoryBytes = available * 1024;
}

}  // namespace oramiq
