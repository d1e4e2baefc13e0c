// Replacing a file without ever losing the old one: the new contents go to a temporary
// file beside the target, which is renamed over the target only when every byte was
// written and reached the disk. Every save of the program goes through here.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

class CSafeSave {
public:
    CSafeSave() = default;
    ~CSafeSave();  // an open save is abandoned
    CSafeSave(const CSafeSave&) = delete;
    CSafeSave& operator=(const CSafeSave&) = delete;

    // false when the target exists but may not be written (not a regular file, no write
    // bit, even for a privileged user, or no write access), or when the temporary file
    // cannot be made (folder missing or not writable). A symbolic link is followed: the
    // link stays and its target is replaced. A replaced file keeps its permission bits, a
    // new one gets 0666 less the umask.
    bool Open(const char* path);
    // The temporary file, for writers that open files by name (write it, then Commit).
    const std::string& TempPath() const { return m_temp; }
    // A binary stream on the temporary file, owned by the save; null when not open.
    FILE* Stream();
    bool Write(const void* data, size_t size);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
    // Flushes, syncs and renames over the target; false when anything failed, and then
    // the temporary file is gone and the target is as it was.
    bool Commit();
    // Removes the temporary file; the target is untouched.
    void Abort();

private:
    int m_fd = -1;
    FILE* m_stream = nullptr;  // owns m_fd once made
    std::string m_temp;
    std::string m_target;
};
