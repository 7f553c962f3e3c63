#include "platform/DataFolder.h"

#include "platform/BrowserStorage.h"
#include "platform/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hp {
namespace {

std::string& overrideFolder() {
    static std::string folder;
    return folder;
}

bool& interruptBeforeRename() {
    static bool on = false;
    return on;
}

std::string withoutTrailingSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string errnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool makeFolders(const std::string& path, std::string& error) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = path + " exists and is not a folder";
        return false;
    }
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash), error)) return false;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = errnoText("cannot create", path);
        return false;
    }
    return true;
}

// What this process last wrote to or read from a small data file, and the
// file as it was then (inode, size, change time), so that writing the same
// bytes again can be skipped while the file is still the one it wrote or read.
struct KnownFile {
    std::string bytes;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};
};
constexpr size_t MaxKnownBytes = 64u << 10;

std::map<std::string, KnownFile>& knownFiles() {
    static std::map<std::string, KnownFile> files;
    return files;
}

void remember(const std::string& path, std::string_view bytes, const struct stat& st) {
    if (bytes.size() > MaxKnownBytes) {
        knownFiles().erase(path);
        return;
    }
    KnownFile& k = knownFiles()[path];
    k.bytes.assign(bytes);
    k.dev = st.st_dev;
    k.ino = st.st_ino;
    k.size = st.st_size;
    k.mtime = st.st_mtim;
    k.ctime = st.st_ctim;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The file at `path` holds `data` already: this process wrote or read exactly
// these bytes, the file is still that one (same inode, size and times: a
// replacement or a rename over it shows), and it reads back as these bytes (a
// change in place within the file system's clock tick keeps the times).
bool holdsAlready(const std::string& path, std::string_view data) {
    auto it = knownFiles().find(path);
    if (it == knownFiles().end() || it->second.bytes != data) return false;
    const KnownFile& k = it->second;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == k.dev && st.st_ino == k.ino &&
                st.st_size == k.size && sameTime(st.st_mtim, k.mtime) && sameTime(st.st_ctim, k.ctime);
    if (same) {
        std::string now(data.size() + 1, '\0');  // one byte more: a file grown meanwhile differs
        size_t got = 0;
        for (;;) {
            const ssize_t n = ::read(fd, now.data() + got, now.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                same = n == 0;
                break;
            }
            got += size_t(n);
            if (got == now.size()) break;
        }
        same = same && got == data.size() && std::string_view(now.data(), got) == data;
    }
    ::close(fd);
    return same;
}

}  // namespace

void DataFolder::SetOverride(const std::string& folder) { overrideFolder() = withoutTrailingSlash(folder); }

std::string DataFolder::Path() {
    if (!overrideFolder().empty()) return overrideFolder();
    // The base directory specification ignores relative paths in XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return withoutTrailingSlash(xdg) + "/hexpop";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw && pw->pw_dir && pw->pw_dir[0] ? pw->pw_dir : ".";
    }
    return withoutTrailingSlash(std::string(home)) + "/.local/share/hexpop";
}

bool DataFolder::CreateFolder(const std::string& folder, std::string* error) {
    std::string text;
    if (makeFolders(withoutTrailingSlash(folder), text)) return true;
    if (error) *error = text;
    return false;
}

bool DataFolder::Ensure() {
    std::string error;
    if (CreateFolder(Path(), &error)) return true;
    Log::error("data folder: " + error);
    return false;
}

bool DataFolder::StartLog() {
    if (!Ensure()) return false;
    Log::setFile(Path() + "/hexpop.log");
    return true;
}

DataFolder::ReadResult DataFolder::ReadFile(const std::string& path, size_t maxBytes) {
    ReadResult r;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            r.status = ReadStatus::Missing;
        } else {
            r.error = errnoText("cannot open", path);
        }
        return r;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.error = path + " is not a readable file";
        ::close(fd);
        return r;
    }
    if (uint64_t(st.st_size) > maxBytes) {
        r.error = path + " is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
        ::close(fd);
        return r;
    }
    // Read up to one byte more than allowed, in case the file grew meanwhile.
    r.bytes.resize(size_t(st.st_size));
    size_t got = 0;
    char extra;
    for (;;) {
        char* dst = got < r.bytes.size() ? r.bytes.data() + got : &extra;
        size_t want = got < r.bytes.size() ? r.bytes.size() - got : 1;
        ssize_t n = ::read(fd, dst, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.error = errnoText("cannot read", path);
            ::close(fd);
            r.bytes.clear();
            return r;
        }
        if (n == 0) break;
        if (got >= r.bytes.size()) {
            r.error = path + " changed while it was read";
            ::close(fd);
            r.bytes.clear();
            return r;
        }
        got += size_t(n);
    }
    ::close(fd);
    r.bytes.resize(got);
    r.status = ReadStatus::Ok;
    if (size_t(st.st_size) == got) remember(path, r.bytes, st);
    return r;
}

std::string DataFolder::TempPathFor(const std::string& path) { return path + ".tmp"; }

bool DataFolder::WriteFileAtomically(const std::string& path, std::string_view data, std::string* error) {
    // The same bytes again (a second save of unchanged progress or settings): the
    // file on disk is already this content, written and synced, so nothing is done.
    if (holdsAlready(path, data)) return true;
    std::string tmp = TempPathFor(path);
    auto failWith = [&](std::string text, bool removeTemp) {
        if (removeTemp) ::unlink(tmp.c_str());
        if (error) *error = std::move(text);
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return failWith(errnoText("cannot create", tmp), false);
    if (!WriteAll(fd, data)) {
        std::string text = errnoText("cannot write", tmp);
        ::close(fd);
        return failWith(text, true);
    }
    if (::fsync(fd) != 0) {
        std::string text = errnoText("cannot sync", tmp);
        ::close(fd);
        return failWith(text, true);
    }
    struct stat written;
    const bool measured = ::fstat(fd, &written) == 0;
    if (::close(fd) != 0) return failWith(errnoText("cannot close", tmp), true);
    knownFiles().erase(path);  // until the new file is in place
    if (interruptBeforeRename()) return failWith("interrupted before the rename of " + tmp, false);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return failWith(errnoText("cannot rename " + tmp + " to", path), true);
    // Make the rename itself durable.
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // The rename changes the file's change time: it is measured again once in place.
    struct stat placed;
    if (measured && ::stat(path.c_str(), &placed) == 0 && placed.st_ino == written.st_ino) remember(path, data, placed);
    BrowserStorage::Sync();
    return true;
}

void DataFolder::SetInterruptBeforeRenameForTesting(bool on) { interruptBeforeRename() = on; }

bool DataFolder::WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

}  // namespace hp
