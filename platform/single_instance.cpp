#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The socket address of the path; false when the path does not fit one.
bool SocketAddress(const std::string& path, sockaddr_un* addr)
{
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr->sun_path)
        return false;
    std::memcpy(addr->sun_path, path.c_str(), path.size());
    return true;
}

}  // namespace

CSingleInstanceGuard::CSingleInstanceGuard(const std::string& name) : m_name(name) {}

CSingleInstanceGuard::~CSingleInstanceGuard()
{
    Release();
}

std::string CSingleInstanceGuard::RuntimeFolder()
{
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    struct stat st;
    if (xdg && xdg[0] == '/' && stat(xdg, &st) == 0 && S_ISDIR(st.st_mode))
        return xdg;
    // Qt's fallback: a folder of this user only, made when missing.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toUtf8().toStdString();
}

std::string CSingleInstanceGuard::LockPath() const
{
    return RuntimeFolder() + "/" + m_name + ".lock";
}

std::string CSingleInstanceGuard::SocketPath() const
{
    return RuntimeFolder() + "/" + m_name + ".sock";
}

bool CSingleInstanceGuard::IsLocked() const
{
    return m_lockFd >= 0;
}

int CSingleInstanceGuard::TryLock(std::function<void()> onActivate)
{
    if (IsLocked())
        return 1;
    const int fd = open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? 0 : -1;
    }
    m_lockFd = fd;
    m_onActivate = std::move(onActivate);

    // Holding the lock, a socket file left by a copy that died is ours to replace.
    sockaddr_un addr;
    const std::string socketPath = SocketPath();
    if (!SocketAddress(socketPath, &addr))
        return 1;  // too long a path: one copy still, only without the raising
    unlink(socketPath.c_str());
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (server < 0)
        return 1;
    const mode_t oldMask = umask(0077);
    const bool listening = bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && listen(server, 8) == 0;
    umask(oldMask);
    if (!listening) {
        close(server);
        return 1;
    }
    m_serverFd = server;
    if (!QCoreApplication::instance())
        return 1;  // no loop to answer in: the lock alone
    m_notifier = std::make_unique<QSocketNotifier>(server, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        // Every connection is one request; it carries nothing else.
        bool any = false;
        for (int c; (c = accept4(m_serverFd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            close(c);
            any = true;
        }
        if (any && m_onActivate)
            m_onActivate();
    });
    return 1;
}

bool CSingleInstanceGuard::ActivateFirstCopy() const
{
    sockaddr_un addr;
    if (!SocketAddress(SocketPath(), &addr))
        return false;
    const int c = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (c < 0)
        return false;
    // A listening local socket takes the connection at once (it waits in the backlog
    // until the first copy's loop accepts it); a timeout keeps a wedged one from hanging us.
    timeval timeout{1, 0};
    setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const bool ok = connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(c);
    return ok;
}

void CSingleInstanceGuard::Release()
{
    m_notifier.reset();
    if (m_serverFd >= 0) {
        close(m_serverFd);
        m_serverFd = -1;
        unlink(SocketPath().c_str());
    }
    if (m_lockFd >= 0) {
        // The socket goes while the lock is still held, so no later copy loses its own.
        flock(m_lockFd, LOCK_UN);
        close(m_lockFd);
        m_lockFd = -1;
    }
    m_onActivate = nullptr;
}
