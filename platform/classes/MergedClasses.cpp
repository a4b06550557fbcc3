// SPDX-License-Identifier: GPL-3.0-or-later
#include "MergedClasses.h"

#include "DesktopSourcesStamp.h"

namespace virlo {

// No directories are kept, so RefreshDesktop always returns false for classes made this way.
MergedClasses::MergedClasses(ClassesStore store, std::unique_ptr<ClassesView> desktop)
    : store_(std::move(store)), desktop_(std::move(desktop))
{
}

MergedClasses::MergedClasses(ClassesStore store, XdgDirectories dirs)
    : store_(std::move(store)), dirs_(std::move(dirs)), desktopStamp_(DesktopSourcesStamp(*dirs_))
{
    // desktopStamp_ was taken in the initializer list, before this read, so a change made while
    // reading makes the next stamp differ and the next refresh read again.
    desktop_ = std::make_unique<DesktopClasses>(*dirs_);
}

MergedClasses MergedClasses::ForUser()
{
    return MergedClasses(ClassesStore(ClassesStore::DefaultPath()), XdgDirectories::FromEnvironment());
}

bool MergedClasses::RefreshDesktop()
{
    if (!dirs_)
        return false;
    std::string stamp = DesktopSourcesStamp(*dirs_);
    if (stamp == desktopStamp_)
        return false;
    desktopStamp_ = std::move(stamp);
    // The whole desktop view is rebuilt rather than patched.
    desktop_ = std::make_unique<DesktopClasses>(*dirs_);
    return true;
}

// One look at the store per question: the association editor asks thousands of them per fill.
bool MergedClasses::HasKey(const std::string& path) const
{
    const ClassesStore::Lookup own = store_.Find(path);
    // The store's own key wins; a key the store hides hides the desktop's, and the desktop is
    // asked only when the store has neither.
    return own.exists || (!own.hidden && desktop_->HasKey(path));
}

std::optional<std::string> MergedClasses::DefaultValue(const std::string& path) const
{
    ClassesStore::Lookup own = store_.Find(path);
    if (own.exists)
        return std::move(own.value);
    // The desktop's value counts only for a key the desktop has and the store does not hide.
    return !own.hidden && desktop_->HasKey(path) ? desktop_->DefaultValue(path) : std::nullopt;
}

std::vector<std::string> MergedClasses::Subkeys(const std::string& path) const
{
    std::vector<std::string> names = store_.Subkeys(path);
    std::vector<std::string> desktopNames = desktop_->Subkeys(path);
    // Desktop names that the store hides are removed before merging, so a removed desktop key
    // stays out of listings.
    store_.EraseHidden(path, desktopNames);
    names.insert(names.end(), desktopNames.begin(), desktopNames.end());
    SortKeyNames(names); // a name in both keeps the store's spelling, which comes first
    return names;
}

bool MergedClasses::CreateKey(const std::string& path)
{
    // The root folds to an empty path and cannot be created.
    if (FoldedKeyPath(path).empty())
        return false;
    // A hidden desktop key is unhidden rather than copied into the store, so it comes back with
    // the desktop's values.
    if (desktop_->HasKey(path) && store_.IsHiddenItself(path))
        return store_.Unhide(path);
    // HasKey is checked first so that an existing key, from either side, is left untouched.
    return HasKey(path) || store_.CreateKey(path);
}

bool MergedClasses::SetDefaultValue(const std::string& path, const std::string& value)
{
    return store_.SetDefaultValue(path, value);
}

bool MergedClasses::SetDefaultValues(const std::vector<std::pair<std::string, std::string>>& values)
{
    return store_.SetDefaultValues(values);
}

MergedClasses::Removal MergedClasses::RemoveKey(const std::string& path)
{
    if (FoldedKeyPath(path).empty() || !HasKey(path))
        return Removal::Missing;
    // HasKey has passed, so the key is not hidden; as the desktop's files are not written, the
    // store drops its own key and hides the desktop's.
    if (IsDesktopKey(path))
        return store_.DeleteAndHide(path) ? Removal::Hidden : Removal::Failed;
    return store_.DeleteKey(path) ? Removal::Removed : Removal::Failed;
}

} // namespace virlo
