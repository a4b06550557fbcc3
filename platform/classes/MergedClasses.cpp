// SPDX-License-Identifier: GPL-3.0-or-later
#include "MergedClasses.h"

namespace virlo {

MergedClasses::MergedClasses(ClassesStore store, std::unique_ptr<ClassesView> desktop)
    : store_(std::move(store)), desktop_(std::move(desktop))
{
}

MergedClasses MergedClasses::ForUser()
{
    return MergedClasses(ClassesStore(ClassesStore::DefaultPath()),
                         std::make_unique<DesktopClasses>(XdgDirectories::FromEnvironment()));
}

bool MergedClasses::HasKey(const std::string& path) const
{
    return store_.HasKey(path) || desktop_->HasKey(path);
}

std::optional<std::string> MergedClasses::DefaultValue(const std::string& path) const
{
    return store_.HasKey(path) ? store_.DefaultValue(path) : desktop_->DefaultValue(path);
}

std::vector<std::string> MergedClasses::Subkeys(const std::string& path) const
{
    std::vector<std::string> names = store_.Subkeys(path);
    const std::vector<std::string> desktop = desktop_->Subkeys(path);
    names.insert(names.end(), desktop.begin(), desktop.end());
    SortKeyNames(names); // a name in both keeps the store's spelling, which comes first
    return names;
}

} // namespace virlo
