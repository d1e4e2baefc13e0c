// One copy of the program per user session: a lock file in $XDG_RUNTIME_DIR (the session's
// own folder) held while the first copy runs, and a local socket beside it on which a
// later copy asks the first one to come to the front.
#pragma once
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

class CSingleInstanceGuard {
public:
    // name: the lock's name ("OrvelleAppMutex"); nothing is locked yet.
    explicit CSingleInstanceGuard(const std::string& name);
    ~CSingleInstanceGuard();  // releases
    CSingleInstanceGuard(const CSingleInstanceGuard&) = delete;
    CSingleInstanceGuard& operator=(const CSingleInstanceGuard&) = delete;

    // Takes the lock without waiting. The lock is the system's lock on the file, so it goes
    // with the process that held it: a copy that died leaves nothing that blocks, and a
    // live copy's lock is never taken, however long it has run. On success the first copy
    // listens for later copies, each of which makes onActivate run (in the Qt event loop).
    // 1: locked; 0: another copy holds the lock; -1: no lock can be made here (the session
    // folder cannot be written), which says nothing about other copies.
    int TryLock(std::function<void()> onActivate);
    bool IsLocked() const;
    // A later copy: asks the copy holding the lock to come to the front (waits at most
    // about a second). False when no copy answered.
    bool ActivateFirstCopy() const;
    void Release();

    // The session folder: $XDG_RUNTIME_DIR when it names an absolute folder, else a
    // private folder of this user under the temporary folder.
    static std::string RuntimeFolder();
    std::string LockPath() const;
    std::string SocketPath() const;

private:
    std::string m_name;
    int m_lockFd = -1;
    int m_serverFd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_onActivate;
};
