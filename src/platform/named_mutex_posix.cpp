#include "platform/named_mutex.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace oramiq {

// On Linux the name lives in the abstract socket namespace: it exists while
// a copy of the program holds it and goes away with the last one, as a named
// mutex does.  A second copy's claim fails quietly.
void CreateStartupMutex() {
#ifdef __linux__
    static int holder = -1;
    if (holder != -1) return;
    holder = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (holder == -1) return;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const char name[] = "Oramiq";
    std::memcpy(address.sun_path + 1, name, sizeof name - 1);  // leading NUL: abstract
    bind(holder, reinterpret_cast<sockaddr*>(&address),
         static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + sizeof name - 1));
#endif
}

}  // namespace oramiq
