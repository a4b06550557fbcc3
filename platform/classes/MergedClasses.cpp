// SPDX-License-Identifier: GPL-3.0-or-later
#include "MergedClasses.h"

#include "DesktopSourcesStamp.h"

namespace virlo {

MergedClasses::MergedClasses(ClassesStore store, std::unique_ptr<ClassesView> desktop)
    : store_(std::move(store)), desktop_(std::move(desktop))
{
}

MergedClasses::MergedClasses(ClassesStore store, XdgDirectories dirs)
    : store_(std::move(store)), dirs_(std::move(dirs)), desktopStamp_(DesktopSourcesStamp(*dirs_))
{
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
    desktop_ = std::make_unique<DesktopClasses>(*dirs_);
    return true;
}

bool MergedClasses::IsDesktopKeyShown(const std::string& path) const
{
    return desktop_->HasKey(path) && !IsAtOrBelowAny(FoldedKeyPath(path), store_.HiddenPaths());
}

bool MergedClasses::HasKey(const std::string& path) const
{
    return store_.HasKey(path) || IsDesktopKeyShown(path);
}

std::optional<std::string> MergedClasses::DefaultValue(const std::string& path) const
{
    if (store_.HasKey(path))
        return store_.DefaultValue(path);
    return IsDesktopKeyShown(path) ? desktop_->DefaultValue(path) : std::nullopt;
}

std::vector<std::string> MergedClasses::Subkeys(const std::string& path) const
{
    std::vector<std::string> names = store_.Subkeys(path);
    const std::set<std::string> hidden = store_.HiddenPaths(); // read once, not per name
    const std::string folded = FoldedKeyPath(path);
    for (const std::string& name : desktop_->Subkeys(path))
        if (!IsAtOrBelowAny(JoinKeyPath(folded, FoldedKeyName(name)), hidden))
            names.push_back(name);
    SortKeyNames(names); // a name in both keeps the store's spelling, which comes first
    return names;
}

bool MergedClasses::CreateKey(const std::string& path)
{
    if (FoldedKeyPath(path).empty())
        return false;
    if (desktop_->HasKey(path) && store_.HiddenPaths().contains(FoldedKeyPath(path)))
        return store_.Unhide(path);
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
    if (IsDesktopKey(path))
        return store_.DeleteAndHide(path) ? Removal::Hidden : Removal::Failed;
    return store_.DeleteKey(path) ? Removal::Removed : Removal::Failed;
}

} // namespace virlo
