// SPDX-License-Identifier: GPL-3.0-or-later
#include "AssociationsForm.h"

#include "AddProgramForm.h"
#include "ExecLine.h"
#include "FileOpsTexts.h"
#include "MergedClasses.h"
#include "Prompter.h"
#include "ShellTexts.h"
#include "TextCompare.h"

#include <QString>
#include <algorithm>

namespace virlo {

namespace {

constexpr size_t kMaxTypeKey = 255; // NAME_MAX: an extension is part of a file name

// Descriptions (not key names) match without regard to case as the user reads them.
bool SameText(const std::string& a, const std::string& b)
{
    // Both texts are decoded from UTF-8 first, so letters beyond ASCII also match regardless of
    // case.
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

std::string Trimmed(const std::string& text)
{
    const size_t start = text.find_first_not_of(' ');
    // Only spaces are trimmed: "  doc " gives "doc", and all blanks give "".
    return start == std::string::npos ? std::string() : text.substr(start, text.find_last_not_of(' ') - start + 1);
}

} // namespace

AssociationsForm::AssociationsForm(MergedClasses& classes, Prompter& prompter)
    : classes_(classes), prompter_(prompter)
{
}

void AssociationsForm::Show(const char* text, const char* caption) const
{
    prompter_.Message(text, caption ? caption : texts::kCaptionMessage, Prompter::Buttons::Ok,
                      Prompter::Icon::Information);
}

std::optional<std::string> AssociationsForm::EntryTextOf(const std::string& programType) const
{
    // A program type without a description still gets an entry; its text then begins with the
    // blank before "(".
    const std::string description = classes_.DefaultValue(programType).value_or("");
    // Description "Text Editor" and open command "vim %1" give "Text Editor (vim %1)". A type with
    // only a print command gets two blanks before the "(" instead.
    if (const auto open = classes_.DefaultValue(JoinKeyPath(programType, kOpenCommandKey)))
        return description + " (" + *open + ")";
    if (const auto print = classes_.DefaultValue(JoinKeyPath(programType, kPrintCommandKey)))
        return description + "  (" + *print + ")";
    return std::nullopt;
}

void AssociationsForm::Fill()
{
    // Every list and selection is cleared first, so nothing chosen before a change survives into
    // the new lists.
    types_.clear();
    desktopTypes_.clear();
    programs_.clear();
    selectedType_.clear();
    description_.clear();
    programText_.clear();
    selectedProgram_ = -1;
    readable_ = classes_.Store().IsReadable();
    if (!readable_) {
        // The listener runs before the message, so the dialog already shows the empty lists when
        // the message appears.
        if (onFilled_)
            onFilled_();
        prompter_.Message(texts::kCannotOpenClasses, texts::kCaptionMessage, Prompter::Buttons::Ok,
                          Prompter::Icon::Exclamation);
        return;
    }
    for (const std::string& name : classes_.Subkeys("")) {
        // Of the top-level keys, those beginning with "." are file types and the rest are
        // candidate program types.
        if (name.starts_with('.')) {
            types_.push_back(name); // Subkeys sorts them already
            desktopTypes_.push_back(classes_.IsDesktopKey(name));
        } else if (std::optional<std::string> text = EntryTextOf(name)) {
            programs_.push_back({std::move(*text), name, classes_.IsDesktopKey(name)});
        }
    }
    // A stable sort keeps the store's order for texts that differ only in case.
    std::stable_sort(programs_.begin(), programs_.end(), [](const ProgramEntry& a, const ProgramEntry& b) {
        return CompareNoCase(a.text, b.text) < 0;
    });
    // Entry 0 is "  <<None>>".
    SelectProgram(0);
    if (onFilled_)
        onFilled_();
}

std::vector<std::string> AssociationsForm::ProgramEntries() const
{
    std::vector<std::string> entries;
    if (!readable_)
        return entries;
    entries.reserve(programs_.size() + 1);
    entries.push_back(texts::kNoProgram);
    for (const ProgramEntry& entry : programs_)
        entries.push_back(entry.text);
    return entries;
}

bool AssociationsForm::IsDesktopType(int index) const
{
    // desktopTypes_ runs parallel to types_.
    return index >= 0 && index < int(desktopTypes_.size()) && desktopTypes_[size_t(index)];
}

bool AssociationsForm::IsDesktopProgram(int index) const
{
    // Entry 0 is "  <<None>>", so entry i is programs_[i - 1].
    return index >= 1 && index <= int(programs_.size()) && programs_[size_t(index) - 1].fromDesktop;
}

void AssociationsForm::SelectProgram(int index)
{
    // An index equal to programs_.size() is valid: it is the last program.
    if (!readable_ || index < 0 || index > int(programs_.size()))
        return;
    selectedProgram_ = index;
    programText_ = index == 0 ? texts::kNoProgram : programs_[size_t(index) - 1].text;
}

void AssociationsForm::SelectType(const std::string& type)
{
    selectedType_ = type;
    // A type's default value names its program type, and that key's default value is the
    // description: ".txt" -> "txtfile" -> "Text Document".
    const std::string programType = classes_.DefaultValue(type).value_or("");
    description_ = programType.empty() ? std::string() : classes_.DefaultValue(programType).value_or("");
    int entry = 0;
    // The type's own program, not just the first entry that begins with its description: two
    // programs may share one.
    if (!description_.empty())
        for (size_t i = 0; i < programs_.size(); ++i)
            if (SameKeyName(programs_[i].programType, programType)) {
                // The offset of 1 skips "  <<None>>".
                entry = int(i) + 1;
                break;
            }
    SelectProgram(entry);
}

bool AssociationsForm::IsValidTypeKey(const std::string& key)
{
    // "." alone and names longer than kMaxTypeKey are refused.
    if (key.size() < 2 || key.size() > kMaxTypeKey || key.front() != '.')
        return false;
    return std::none_of(key.begin() + 1, key.end(), [](char c) {
        // The cast keeps bytes of 0x80 and above (UTF-8) from counting as control characters.
        // ".tar.gz" is refused because of its second ".".
        return c == '/' || c == '\\' || c == '.' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

void AssociationsForm::AddNewType(const std::string& text)
{
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty())
        return;
    const std::string key = trimmed.starts_with('.') ? trimmed : "." + trimmed;
    // The store is only asked to create names that pass IsValidTypeKey.
    if (!IsValidTypeKey(key) || !classes_.CreateKey(key)) {
        Show(texts::kKeyNotAdded);
        return;
    }
    Fill();
    // The lookup ignores case, so the type is chosen as it is spelled in the list.
    const auto listed = std::find_if(types_.begin(), types_.end(), [&key](const std::string& t) { return SameKeyName(t, key); });
    SelectType(listed != types_.end() ? *listed : key);
}

void AssociationsForm::RemoveType()
{
    if (selectedType_.empty()) {
        Show(texts::kPickTypeToRemove);
        return;
    }
    if (prompter_.Message(texts::kConfirmRemoveTypePrefix + selectedType_, texts::kRemoveFileTypeCaption,
                          Prompter::Buttons::OkCancel, Prompter::Icon::Question)
        != Prompter::Answer::Ok)
        return;
    // The copy is needed because Fill clears selectedType_.
    const std::string type = selectedType_;
    const MergedClasses::Removal removal = classes_.RemoveKey(type);
    // The lists are refilled before the message, so the message speaks of the lists as they now
    // are.
    Fill();
    if (removal == MergedClasses::Removal::Hidden)
        Show((texts::kDesktopTypeHiddenPrefix + type + texts::kDesktopTypeHiddenSuffix).c_str());
    else if (removal == MergedClasses::Removal::Failed)
        Show(texts::kCannotAccessType);
}

bool AssociationsForm::AddProgram(const AddProgramForm& program)
{
    const std::string& type = program.shorthandName;
    const std::string quoted = ExecLine::Quoted(program.programPath);
    std::vector<std::pair<std::string, std::string>> values;
    if (program.canOpen)
        values.emplace_back(JoinKeyPath(type, kOpenCommandKey), quoted + " %1");
    if (program.canPrint)
        values.emplace_back(JoinKeyPath(type, kPrintCommandKey), quoted + " /p %1");
    // A description is added only when a command is written. SelectType looks for the program's
    // entry only when the description is non-empty, so without one the new program could never be
    // chosen for a type.
    if (!values.empty() && classes_.DefaultValue(type).value_or("").empty())
        values.emplace_back(type, type);
    // When nothing needs writing, that counts as success.
    const bool written = values.empty() || classes_.SetDefaultValues(values);
    // Saved before Fill clears it.
    const std::string chosenType = selectedType_;
    Fill();
    if (!written) {
        Show(texts::kKeyNotAdded);
        return false;
    }
    // Ready for "Associate": the type chosen before, and the new program.
    if (std::find(types_.begin(), types_.end(), chosenType) != types_.end())
        SelectType(chosenType);
    // The loop does not stop at the first match, so if several entries match, the last one stays
    // chosen.
    for (size_t i = 0; i < programs_.size(); ++i)
        if (SameKeyName(programs_[i].programType, type))
            SelectProgram(int(i) + 1);
    return true;
}

bool AssociationsForm::CheckProgramText()
{
    // "  <<None>>" and any typed text that begins with a blank fail here, as does text shorter
    // than five characters.
    if (programText_.size() >= 5 && programText_.front() != ' ')
        return true;
    Show(texts::kSelectProgram);
    return false;
}

std::optional<std::string> AssociationsForm::ProgramTypeOfEntry(const std::string& text) const
{
    for (const ProgramEntry& entry : programs_)
        if (entry.text == text)
            return entry.programType;
    // "Text Editor (vim %1)" gives "Text Editor". Without a "(" the whole text is used, and text
    // made only of blanks becomes "".
    std::string description = text.substr(0, text.rfind('('));
    description.erase(description.find_last_not_of(' ') + 1);
    // The store is read afresh, so a program type with a description but no command can still
    // match.
    for (const std::string& name : classes_.Subkeys(""))
        if (!name.starts_with('.') && SameText(classes_.DefaultValue(name).value_or(""), description))
            return name;
    return std::nullopt;
}

void AssociationsForm::Associate()
{
    if (!CheckProgramText())
        return;
    // An empty selection or "." alone names no type.
    if (selectedType_.size() <= 1) {
        Show(texts::kSelectType);
        return;
    }
    const std::string type = selectedType_;
    // The type may have disappeared from the store since the lists were filled.
    if (!classes_.HasKey(type)) {
        Show(texts::kCannotAccessType);
        return;
    }
    // A typed text that names no program must not wipe the type's association.
    const std::optional<std::string> programType = ProgramTypeOfEntry(programText_);
    if (!programType) {
        Show(texts::kSelectProgram);
        return;
    }
    // The association is the type key's default value naming the program type.
    if (!classes_.SetDefaultValue(type, *programType)) {
        Show(texts::kCannotAccessType);
        return;
    }
    Fill();
    // Fill clears the selection, so the type is chosen again to show its new description and
    // program.
    SelectType(type);
}

void AssociationsForm::RemoveProgram()
{
    if (!CheckProgramText())
        return;
    const std::optional<std::string> programType = ProgramTypeOfEntry(programText_);
    // The store may have lost the key since the lists were filled.
    if (!programType || !classes_.HasKey(*programType)) {
        Show(texts::kCannotAccessType);
        return;
    }
    if (prompter_.Message(texts::kConfirmRemoveProgram, texts::kCaptionConfirmation, Prompter::Buttons::OkCancel,
                          Prompter::Icon::Question)
        != Prompter::Answer::Ok)
        return;
    const MergedClasses::Removal removal = classes_.RemoveKey(*programType);
    Fill();
    if (removal == MergedClasses::Removal::Hidden)
        Show(texts::kDesktopProgramHidden);
    else if (removal == MergedClasses::Removal::Failed)
        Show(texts::kCannotAccessType);
}

} // namespace virlo
