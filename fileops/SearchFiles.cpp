// SPDX-License-Identifier: GPL-3.0-or-later
#include "SearchFiles.h"

#include "PathFunctions.h"
#include "SearchList.h"
#include "UniqueFd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace virlo {

namespace {

// Deeper than this, a directory's descriptor is closed once it has been read and its
// subdirectories are opened by their full paths, so no tree can use up the process's descriptors.
constexpr int kHeldDescriptors = 128;
constexpr size_t kListingBufferBytes = 64 * 1024;
constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

enum class Kind { Directory, File, SystemFile, Gone };

bool IsDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The listing's own entry type, so that nothing has to be examined; only a file system that
// reports no type costs a look at the entry itself.
Kind KindOf(int dirFd, const struct dirent64& e)
{
    switch (e.d_type) {
    case DT_DIR: return Kind::Directory;
    case DT_REG:
    case DT_LNK: return Kind::File;
    case DT_UNKNOWN: break;
    default: return Kind::SystemFile;
    }
    struct stat st {};
    if (::fstatat(dirFd, e.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Kind::Gone;
    if (S_ISDIR(st.st_mode))
        return Kind::Directory;
    return S_ISREG(st.st_mode) || S_ISLNK(st.st_mode) ? Kind::File : Kind::SystemFile;
}

class Searcher {
public:
    Searcher(const SearchOptions& options, int& counter, SearchList& list)
        : options_(options), counter_(counter), list_(list), buffer_(kListingBufferBytes)
    {
    }

    // Searches the directory open as `fd`, whose path is `path` (ending in "/"; restored on return).
    void Search(UniqueFd fd, std::string& path, int depth)
    {
        list_.Entering(path);
        Listing listing;
        ReadListing(fd.get(), listing);
        for (const std::string& name : listing.matches) {
            list_.Add(path + name);
            if (++counter_ >= options_.limit)
                return;
        }
        if (!options_.recurse)
            return;
        const bool holdParent = depth < kHeldDescriptors;
        if (!holdParent)
            fd.reset();
        const size_t length = path.size();
        for (const std::string& name : listing.subdirectories) {
            if (Over())
                return;
            path += name;
            // O_NOFOLLOW: a directory swapped for a link since the listing is not entered either.
            UniqueFd child(::openat(holdParent ? fd.get() : AT_FDCWD, holdParent ? name.c_str() : path.c_str(),
                                    kOpenFlags | O_NOFOLLOW));
            path += '/';
            if (child)
                Search(std::move(child), path, depth + 1);
            path.resize(length);
        }
    }

    bool Over() const { return counter_ >= options_.limit || list_.Stopped(); }

private:
    struct Listing {
        std::vector<std::string> matches;        // names, in the listing's order
        std::vector<std::string> subdirectories; // names, in the listing's order
    };

    bool Listed(const struct dirent64& e, Kind kind) const
    {
        const bool hidden = e.d_name[0] == '.';
        if (hidden && !options_.showHidden)
            return false;
        if (kind == Kind::SystemFile && !options_.showSystem)
            return false;
        return options_.pattern.Matches(e.d_name);
    }

    // Reads the whole directory, unless the matches found so far already reach the limit: later
    // entries could not be listed any more.
    void ReadListing(int fd, Listing& listing)
    {
        const size_t wanted = static_cast<size_t>(options_.limit - counter_);
        for (;;) {
            const ssize_t bytes = ::getdents64(fd, buffer_.data(), buffer_.size());
            if (bytes <= 0 || list_.Stopped())
                return;
            for (ssize_t offset = 0; offset < bytes;) {
                const auto& e = *reinterpret_cast<const struct dirent64*>(buffer_.data() + offset);
                offset += e.d_reclen;
                if (IsDotOrDotDot(e.d_name))
                    continue;
                const Kind kind = KindOf(fd, e);
                if (kind == Kind::Directory) {
                    if (options_.recurse)
                        listing.subdirectories.emplace_back(e.d_name);
                } else if (kind != Kind::Gone && Listed(e, kind)) {
                    listing.matches.emplace_back(e.d_name);
                    if (listing.matches.size() >= wanted)
                        return;
                }
            }
        }
    }

    const SearchOptions& options_;
    int& counter_;
    SearchList& list_;
    std::vector<char> buffer_;
};

} // namespace

void SearchFiles(const std::string& directory, const SearchOptions& options, int& counter, SearchList& list)
{
    Searcher searcher(options, counter, list);
    if (searcher.Over())
        return;
    UniqueFd fd(::open(directory.c_str(), kOpenFlags));
    if (!fd)
        return;
    std::string path = EnsureTrailingSeparator(directory);
    searcher.Search(std::move(fd), path, 0);
}

} // namespace virlo
