// Writing screenshot files beneath the screenshots folder with *at() calls that never follow links.
#include "app/automation/screenshot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "app/automation/request.h"

namespace automation {
namespace {

namespace fs = std::filesystem;

// Checks a requested file name and writes PNG bytes beneath a fixed folder. checkScreenshotName
// has to pass first, as writeScreenshotFile relies on the name having at least one step and no
// '..'. The writer goes down the tree through openFolder, each folder opened relative to the
// descriptor of the one above, fills a temporary file with writeAll and renames it into place. Fd
// objects hold the descriptors and close them on every return path.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Swaps, so the descriptor held before passes to the other object and is closed with it;
    // assigning a temporary closes it at the end of the statement.
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Opens (making it when missing) the folder `name` inside `parent` without following a link.
bool openFolder(int parent, const std::string& name, const std::string& shownName, Fd& out, std::string& error) {
    // EEXIST is accepted whatever stands there; the open below sorts out a link or a plain file.
    if (::mkdirat(parent, name.c_str(), 0755) != 0 && errno != EEXIST) {
        error = "cannot make the folder " + shownName + ": " + std::strerror(errno);
        return false;
    }
    int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = (errno == ELOOP || errno == ENOTDIR)
                    ? shownName + " is a link or not a folder; refused"
                    : "cannot open the folder " + shownName + ": " + std::strerror(errno);
        return false;
    }
    out = Fd(fd);
    return true;
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop carries on from `done`. An empty
        // vector succeeds without a call.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

}  // namespace

void checkScreenshotName(const std::string& file) {
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
    // characters.
    for (unsigned char c : file)
        if (c < 0x20 || c == 0x7f) throw RequestError("field 'file' may not hold control characters");
    fs::path relative(file);
    if (file.empty() || relative.is_absolute())
        throw RequestError("field 'file' must be a relative path (written under the data folder's screenshots)");
    for (const fs::path& part : relative)
        if (part == ".." || part == ".") throw RequestError("field 'file' may not contain '.' or '..' steps");
    // A bare '.png' is refused because a leading dot starts a stem, not an extension; 'a.png/' is
    // refused because its last step is empty.
    if (relative.extension() != ".png" || !relative.has_stem()) throw RequestError("field 'file' must end in .png");
}

bool writeScreenshotFile(const fs::path& screenshots, const std::string& file, const std::vector<std::uint8_t>& png,
                         std::string& error) {
    // The data folder itself is the user's choice and may be a link; everything below it is ours.
    Fd folder(::open(screenshots.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        error = "cannot open the data folder " + screenshots.parent_path().string() + ": " + std::strerror(errno);
        return false;
    }
    std::string shownPath = screenshots.filename().string();
    Fd next;
    if (!openFolder(folder.get(), shownPath, shownPath, next, error)) return false;
    folder = std::move(next);
    fs::path relative(file);
    std::vector<std::string> steps;
    for (const fs::path& part : relative)
        if (!part.empty()) steps.push_back(part.string());
    // 'a/b/shot.png' leaves the steps a and b to open, and shot.png as the name.
    const std::string name = steps.back();
    steps.pop_back();
    for (const std::string& step : steps) {
        shownPath += "/" + step;
        if (!openFolder(folder.get(), step, shownPath, next, error)) return false;
        folder = std::move(next);
    }
    shownPath += "/" + name;

    struct stat existing {};
    if (::fstatat(folder.get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(existing.st_mode)) {
        error = shownPath + " is a link or not a file; refused";
        return false;
    }
    std::random_device random;
    const std::string temp = "." + name + "." + std::to_string(random()) + ".tmp";
    // O_EXCL fails if the name is already taken, and keeping the file in the target folder lets
    // the rename replace an old one in a single step.
    Fd out(::openat(folder.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.get() < 0) {
        error = "cannot write " + shownPath + ": " + std::strerror(errno);
        return false;
    }
    const bool written = writeAll(out.get(), png);
    const int writeErrno = errno;
    // A failed write skips the rename, so an earlier screenshot of that name stays as it was.
    if (!written || ::renameat(folder.get(), temp.c_str(), folder.get(), name.c_str()) != 0) {
        error = "cannot write " + shownPath + ": " + std::strerror(written ? errno : writeErrno);
        ::unlinkat(folder.get(), temp.c_str(), 0);
        return false;
    }
    return true;
}

}  // namespace automation
