#include "spellkey/SpellKey.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// The embedded tables, generated at build time from spellkey/tables/*.txt.
namespace spellkey::data {
extern const unsigned char PY[];
extern const std::size_t PY_size;
extern const unsigned char WB[];
extern const std::size_t WB_size;
} // namespace spellkey::data

namespace {

constexpr std::size_t kMaxResult = 255;
constexpr std::size_t kMaxCode = 10;

struct TableSource {
    const char* fileName;
    const unsigned char* data;
    std::size_t size;
};

const TableSource& tableFor(int mode)
{
    static const TableSource wubi{"五笔V100.TXT", spellkey::data::WB, spellkey::data::WB_size};
    static const TableSource pinyin{"拼音V100.TXT", spellkey::data::PY, spellkey::data::PY_size};
    return mode <= 2 ? wubi : pinyin;
}

std::string cacheDir()
{
    if (const char* dir = std::getenv("SPELLKEY_CACHE_DIR"); dir && *dir)
        return dir;
    // XDG asks to ignore a relative XDG_CACHE_HOME.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/quillmart";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else {
        std::vector<char> buf(16384);
        passwd pw{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
            home = found->pw_dir;
    }
    if (home.empty())
        return {};
    return home + "/.cache/quillmart";
}

bool makeDirs(const std::string& dir)
{
    for (std::size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos < dir.size() && dir[pos] != '/')
            continue;
        const std::string part = dir.substr(0, pos);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st{};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// Written beside the target and moved into place whole, so that the other program (both
// share the folder) never reads half a table, and a crash never leaves a cut file that
// would then be kept for good.
void writeTable(const std::string& dir, const std::string& path, const TableSource& table)
{
    if (!makeDirs(dir))
        return;
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, table.data, table.size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return;
    // A file system without the no-replace rename: an existing file holds the same bytes.
    if (ok && (errno == EINVAL || errno == ENOSYS) && ::rename(temp.c_str(), path.c_str()) == 0)
        return;
    ::unlink(temp.c_str());
}

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime{};
    timespec ctime{};

    static FileStamp of(const struct stat& st)
    {
        return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    }
    bool operator==(const FileStamp& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec
            && mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec
            && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

// The table file indexed by the character's two bytes. For each character the first line
// that starts with it wins, as a top-down search of the file would find it.
class TableIndex {
public:
    bool matches(const std::string& path, const FileStamp& stamp) const
    {
        return m_loaded && path == m_path && stamp == m_stamp;
    }

    bool load(const std::string& path)
    {
        m_loaded = false;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st{};
        std::string bytes;
        bool ok = ::fstat(fd, &st) == 0;
        if (ok) {
            bytes.reserve(std::size_t(st.st_size));
            char chunk[65536];
            for (;;) {
                const ssize_t n = ::read(fd, chunk, sizeof chunk);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    ok = false;
                if (n <= 0)
                    break;
                bytes.append(chunk, std::size_t(n));
            }
        }
        ::close(fd);
        if (!ok)
            return false;
        build(bytes);
        m_path = path;
        m_stamp = FileStamp::of(st);
        m_loaded = true;
        return true;
    }

    // The code of the character lead:trail, empty when the table lacks it.
    std::string_view code(unsigned char lead, unsigned char trail) const
    {
        const Slot& s = m_slots[slotOf(lead, trail)];
        return std::string_view(m_codes).substr(s.offset, s.length);
    }

private:
    struct Slot {
        std::uint32_t offset = 0;
        std::uint8_t length = 0;
        bool seen = false;
    };

    // Only lead bytes above 0x7F are ever looked up.
    static std::size_t slotOf(unsigned char lead, unsigned char trail)
    {
        return std::size_t(lead - 0x80) << 8 | trail;
    }

    static bool isBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

    void build(const std::string& bytes)
    {
        m_slots.assign(128 * 256, Slot{});
        m_codes.clear();
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            // A line ends at CR LF, LF or CR alone.
            std::size_t end = bytes.find_first_of("\r\n", pos);
            if (end == std::string::npos)
                end = bytes.size();
            addLine(std::string_view(bytes).substr(pos, end - pos));
            pos = end;
            if (pos < bytes.size() && bytes[pos] == '\r')
                ++pos;
            if (pos < bytes.size() && bytes[pos] == '\n')
                ++pos;
        }
    }

    void addLine(std::string_view line)
    {
        if (line.size() < 2)
            return;
        const auto lead = static_cast<unsigned char>(line[0]);
        if (lead < 0x80)
            return;
        Slot& slot = m_slots[slotOf(lead, static_cast<unsigned char>(line[1]))];
        if (slot.seen)
            return;
        slot.seen = true;
        std::string_view code = line.substr(2, kMaxCode);
        while (!code.empty() && isBlank(code.front()))
            code.remove_prefix(1);
        while (!code.empty() && isBlank(code.back()))
            code.remove_suffix(1);
        slot.offset = std::uint32_t(m_codes.size());
        slot.length = std::uint8_t(code.size());
        m_codes.append(code);
    }

    bool m_loaded = false;
    std::string m_path;
    FileStamp m_stamp;
    std::vector<Slot> m_slots;
    std::string m_codes;
};

std::mutex g_mutex;
std::array<TableIndex, 2> g_indexes; // wubi, pinyin

// The index of the mode's table file, written first when it is missing, re-read when the
// file changed since the last call; null when there is no file to read.
const TableIndex* openTable(int mode)
{
    const TableSource& table = tableFor(mode);
    const std::string dir = cacheDir();
    if (dir.empty())
        return nullptr;
    const std::string path = dir + "/" + table.fileName;

    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) {
        writeTable(dir, path, table);
        if (::stat(path.c_str(), &st) != 0)
            return nullptr;
    }
    TableIndex& index = g_indexes[mode <= 2 ? 0 : 1];
    if (!index.matches(path, FileStamp::of(st)) && !index.load(path))
        return nullptr;
    return &index;
}

} // namespace

extern "C" SPELLKEY_EXPORT int getbm(unsigned char* buffer, int capacity, int mode)
{
    if (!buffer || mode < 1 || mode > 4)
        return 0;
    try {
        std::lock_guard lock(g_mutex);
        const TableIndex* table = openTable(mode);
        if (!table)
            return 0;

        const bool initials = mode == 1 || mode == 3;
        unsigned char result[kMaxResult];
        std::size_t length = 0;
        auto add = [&](std::string_view bytes) {
            const std::size_t n = std::min(bytes.size(), kMaxResult - length);
            std::memcpy(result + length, bytes.data(), n);
            length += n;
        };

        const std::size_t textLength = buffer[0];
        for (std::size_t i = 1; i <= textLength && length < kMaxResult; ++i) {
            // Only 0x81-0xFE lead a two-byte GBK character; 0x80 (the euro sign of code
            // page 936) and 0xFF stand alone and, like ASCII, add nothing.
            if (buffer[i] < 0x81 || buffer[i] > 0xFE)
                continue;
            if (i == textLength)
                break; // a lead byte with no byte after it
            const std::string_view code = table->code(buffer[i], buffer[i + 1]);
            ++i;
            if (code.empty())
                continue;
            if (initials) {
                add(code.substr(0, 1));
            } else {
                add(code);
                add(" ");
            }
        }

        const std::size_t kept = std::min(length, std::size_t(std::max(capacity, 0)));
        std::memcpy(buffer + 1, result, kept);
        buffer[0] = static_cast<unsigned char>(kept);
        return 1;
    } catch (...) {
        // Nothing may cross into a C caller; only an allocation can fail here.
        return 0;
    }
}
